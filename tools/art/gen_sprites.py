#!/usr/bin/env python3
"""Writes every generated sprite of the game into data/Sprites/.

Usage: python3 tools/art/gen_sprites.py [--only PREFIX ...]
Run from anywhere; the output folder is found relative to this file.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board_items  # noqa: E402
import boosters  # noqa: E402
import effects  # noqa: E402
import effect_sheets  # noqa: E402
import board_panels  # noqa: E402
import pieces  # noqa: E402
import screens  # noqa: E402
import services_ui  # noqa: E402
import tiles_ui  # noqa: E402
import stage_list  # noqa: E402
import title  # noqa: E402

MODULES = [pieces, tiles_ui, board_panels, board_items, effects, effect_sheets, title, screens, stage_list,
           services_ui, boosters]

LIMIT = 4096
BEGIN = "<!-- manifest: written by tools/art/gen_sprites.py -->"
END = "<!-- end of manifest -->"


def pattern_re(pat):
    out = ""
    for part in re.split(r"(<[^>]+>)", pat):
        if not part.startswith("<"):
            out += re.escape(part)
        elif part == "<colour>":
            out += "(red|yellow|green|blue|purple|orange)"
        elif re.fullmatch(r"<\d+-\d+>", part):
            a, b = map(int, part[1:-1].split("-"))
            out += "(" + "|".join(str(i) for i in range(a, b + 1)) + ")"
        else:
            out += "[A-Za-z0-9_]+"
    return re.compile(out + "$")


def manifest_table(rows):
    lines = ["| name | what it is | where it is used |", "|---|---|---|"]
    for pat, what, where in rows:
        lines.append(f"| `{pat}` | {what} | {where} |")
    return "\n".join(lines)


def write_manifest(root, rows):
    path = os.path.join(root, "docs", "ART.md")
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as f:
        doc = f.read()
    if BEGIN not in doc or END not in doc:
        return
    head, rest = doc.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    doc = head + BEGIN + "\n" + manifest_table(rows) + "\n" + END + tail
    with open(path, "w", encoding="utf-8") as f:
        f.write(doc)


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
        ids = re.findall(r'id="([^"]+)"', text)
        if len(ids) != len(set(ids)):
            print(f"  duplicate ids: {name}")
        missing = set(re.findall(r"url\(#([^)]+)\)", text)) - set(ids)
        if missing:
            print(f"  undefined gradients in {name}: {sorted(missing)}")
        with open(os.path.join(outdir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)
        written += 1
        if len(text) > LIMIT and svg.w <= 256 and svg.h <= 256:
            big.append((name, len(text)))
    rows = [r for m in MODULES for r in getattr(m, "MANIFEST", [])]
    pats = [pattern_re(r[0]) for r in rows]
    for name in sorted(sprites):
        if not any(p.match(name) for p in pats):
            print(f"  not in manifest: {name}")
    for r, p in zip(rows, pats):
        if not any(p.match(name) for name in sprites):
            print(f"  manifest row without sprite: {r[0]}")
    if not only:
        write_manifest(root, rows)
    print(f"wrote {written} sprites to {outdir}")
    for name, size in big:
        print(f"  large: {name} {size} bytes")


if __name__ == "__main__":
    main(sys.argv)
