#!/usr/bin/env python3
"""Writes every generated sprite of the game into data/Sprites/.

Usage: python3 tools/art/gen_sprites.py [--only PREFIX ...]
Run from anywhere; the output folder is found relative to this file.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pieces  # noqa: E402
import tiles_ui  # noqa: E402

MODULES = [pieces, tiles_ui]
for name in ("board", "title", "screens"):
    try:
        MODULES.append(__import__(name))
    except ImportError:
        pass

LIMIT = 4096


def main(argv):
    only = argv[1:]
    if only and only[0] == "--only":
        only = only[1:]
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    outdir = os.path.join(root, "data", "Sprites")
    os.makedirs(outdir, exist_ok=True)
    sprites = {}
    for m in MODULES:
        m.build(sprites)
    big = []
    written = 0
    for name, svg in sorted(sprites.items()):
        if only and not any(name.startswith(p) for p in only):
            continue
        text = svg.text() if hasattr(svg, "text") else svg
        with open(os.path.join(outdir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)
        written += 1
        if len(text) > LIMIT and svg.w <= 256 and svg.h <= 256:
            big.append((name, len(text)))
    print(f"wrote {written} sprites to {outdir}")
    for name, size in big:
        print(f"  large: {name} {size} bytes")


if __name__ == "__main__":
    main(sys.argv)
