"""Particle texture sheets for the pooled board effects.

A sheet is a grid of 64 x 64 tiles read left to right, top to bottom. The effect code picks
the frames by texture index: index k owns the k-th bundle of frames (one row here), and a
particle system shows either the frame of its place in the effect or a random frame of the
row. So each row is one variant of the effect: a piece colour, or a defence level.
"""

import re

from svgkit import Svg, star_verts
from pieces import COLOURS, ORDER
from board_panels import blob
import effects

TILE = 64


def sheet(frames, cols):
    """Lays the frames out in a grid; gradient ids get a per-frame prefix."""
    rows = (len(frames) + cols - 1) // cols
    s = Svg(cols * TILE, rows * TILE)
    for k, f in enumerate(frames):
        pre = f"f{k}"

        def ren(t, pre=pre):
            t = re.sub(r'id="(g\d+)"', lambda m: f'id="{pre}{m.group(1)}"', t)
            return re.sub(r"url\(#(g\d+)\)", lambda m: f"url(#{pre}{m.group(1)})", t)

        s.defs.extend(ren(d) for d in f.defs)
        x, y = (k % cols) * TILE, (k // cols) * TILE
        sc = TILE / f.w
        s.group(f"translate({x} {y}) scale({sc:g})" if sc != 1 else f"translate({x} {y})")
        s.body.extend(ren(b) for b in f.body)
        s.end()
    return s


# ---- frames -----------------------------------------------------------------

def spark_in(colour):
    light, base, dark, line = COLOURS[colour]
    s = Svg(64, 64)
    g = s.rad(32, 32, 30, [(0, "#ffffff"), (0.45, light), (1, base, 0.0)])
    s.circle(32, 32, 30, fill=g)
    s.poly(star_verts(32, 32, 30, 5, 4, rot=0), fill="#ffffff")
    return s


def ring_in(colour):
    light, base, dark, line = COLOURS[colour]
    s = Svg(64, 64)
    s.circle(32, 32, 26, fill="none", stroke=base, stroke_width="9", opacity="0.55")
    s.circle(32, 32, 26, fill="none", stroke=light, stroke_width="4")
    return s


def lump(fill, edge, phase, bumps=5, amp=0.18, r=22, shine=True):
    s = Svg(64, 64)
    s.poly(blob(32, 32, r, bumps, amp, k=20, phase=phase), fill=fill, stroke=edge, stroke_width="3",
           stroke_linejoin="round")
    if shine:
        s.circle(25, 25, r * 0.18, fill="#ffffff", opacity="0.5")
    return s


def biscuit_crumb():
    return lump("#e8b46a", "#8a5316", 1.3, bumps=6)


def chip(fill, edge, pts, gloss=True):
    s = Svg(64, 64)
    s.poly(pts, fill=fill, stroke=edge, stroke_width="3", stroke_linejoin="round")
    if gloss:
        s.poly([(pts[0][0], pts[0][1] + 6), (pts[1][0] - 6, pts[1][1] + 4), (pts[0][0] + 4, pts[0][1] + 14)],
               fill="#ffffff", opacity="0.55")
    return s


SHARDS = [
    [(30, 4), (52, 26), (40, 60), (12, 40)],
    [(10, 12), (54, 18), (28, 58)],
    [(18, 6), (46, 10), (56, 44), (24, 56), (8, 30)],
]


def shard_row(fill, edge, scale=1.0, op="0.85"):
    out = []
    for p in SHARDS:
        q = [(32 + (x - 32) * scale, 32 + (y - 32) * scale) for x, y in p]
        f = chip(fill, edge, q)
        f.body.insert(0, f'<g opacity="{op}">')
        f.body.append("</g>")
        out.append(f)
    return out


def lump_row(fill, edge, r=22):
    return [lump(fill, edge, ph, bumps=b, r=r) for ph, b in ((0.7, 5), (2.1, 4), (3.6, 6))]


def splinter_row(stripe, r=1.0):
    out = []
    for rot, ln in ((-35, 48), (20, 36), (70, 28)):
        s = Svg(64, 64)
        s.group(f"rotate({rot} 32 32)")
        w = ln * r
        s.rect(32 - w / 2, 25, w, 14, 6, fill="#ffffff", stroke="#8a0f2a", stroke_width="3")
        x = 32 - w / 2 + 6
        while x < 32 + w / 2 - 6:
            s.poly([(x, 27), (x + 6, 27), (x + 1, 37), (x - 5, 37)], fill=stripe)
            x += 13
        s.end()
        out.append(s)
    return out


def glint():
    s = Svg(64, 64)
    g = s.rad(32, 32, 30, [(0, "#ffffff"), (1, "#cfefff", 0.0)])
    s.circle(32, 32, 30, fill=g)
    s.poly(star_verts(32, 32, 28, 4, 4, rot=0), fill="#ffffff")
    return s


# ---- sheets -------------------------------------------------------------------

# wafer floor layers: index d is the layer that just broke (d + 1 as the floor showed it)
WAFER = [("#f6d9a4", "#8f5a22"), ("#f0c060", "#7a4312"), ("#9a5a2a", "#3d1d08"), ("#6b3a1a", "#2a1004")]
# bread: index 0 takes the last slice off, the crust comes apart
BREAD = [("#c9782e", "#5e2c08"), ("#f0c27a", "#8f4c17"), ("#ecb866", "#86461a"), ("#e2a857", "#7e3f14"),
         ("#d89a4a", "#753a10"), ("#cf8d40", "#6c330c")]
ICE = [("#ffffff", "#3d9ee0", 1.0), ("#e4f6ff", "#3d9ee0", 0.9), ("#cdefff", "#3d9ee0", 0.8),
       ("#b8e6ff", "#2f7fc0", 0.7)]
ICECREAM = [("#ffd3e6", "#ff8fc0", "#a8406e"), ("#fff3c8", "#ffe08a", "#b08420"),
            ("#c8ffe6", "#7fe3b0", "#2f8a5c"), ("#e6c8a8", "#a8703c", "#5a3412")]
LOLLY = ["#f7344b", "#f7344b", "#2e9cff"]
GLASS = [("#f2fbff", "#2f7fc0", 1.0), ("#f2fbff", "#2f7fc0", 0.9), ("#f2fbff", "#2f7fc0", 0.8),
         ("#ffffff", "#7fc8f0", 0.7)]


def build(out):
    out["fx_sheet_piece"] = sheet(
        [f for c in ORDER for f in (effects.piece_bit(c), spark_in(c), ring_in(c))], 3)
    out["fx_sheet_clock"] = sheet([f for c in ORDER for f in (effects.clock_bit(c), effects.piece_bit(c))], 2)
    out["fx_sheet_cracker"] = sheet([f for c in ORDER for f in (biscuit_crumb(), effects.piece_bit(c))], 2)
    out["fx_sheet_comet"] = sheet([effects.comet(c) for c in ORDER], 6)
    out["fx_sheet_wafer"] = sheet([f for fill, edge in WAFER for f in lump_row(fill, edge, r=20)], 3)
    out["fx_sheet_bread"] = sheet(
        [f for i, (fill, edge) in enumerate(BREAD) for f in lump_row(fill, edge, r=24 if i == 0 else 19)], 3)
    out["fx_sheet_ice"] = sheet([f for fill, edge, sc in ICE for f in shard_row(fill, edge, sc)], 3)
    icecream = []
    for light, base, edge in ICECREAM:
        for ph in (0.4, 1.9, 3.3):
            s = Svg(64, 64)
            g = s.rad(26, 24, 30, [(0, light), (1, base)])
            s.poly(blob(32, 32, 21, 6, 0.2, k=30, phase=ph), fill=g, stroke=edge, stroke_width="3")
            s.ellipse(24, 22, 7, 3.5, fill="#ffffff", opacity="0.7", transform="rotate(-30 24 22)")
            icecream.append(s)
    out["fx_sheet_icecream"] = sheet(icecream, 3)
    out["fx_sheet_lolly"] = sheet([f for i, st in enumerate(LOLLY) for f in splinter_row(st, 1.0 if i else 1.2)], 3)
    glass = []
    for i, (fill, edge, sc) in enumerate(GLASS):
        row = shard_row(fill, edge, sc, "0.7")
        if i == 3:
            row[2] = glint()
        glass += row
    out["fx_sheet_glass"] = sheet(glass, 3)


MANIFEST = [
    ("fx_sheet_piece", "particle sheet 3 x 6: per colour row a chip, a coloured spark and a coloured ring",
     "`PF_DefaultPiece` (texture index colour - 1)"),
    ("fx_sheet_clock", "particle sheet 2 x 6: per colour row a clock bit and a chip", "`PF_TimeBombEffect`"),
    ("fx_sheet_cracker", "particle sheet 2 x 6: per colour row a biscuit crumb and a candy chip",
     "`PF_CrackerEffect`"),
    ("fx_sheet_comet", "particle sheet 6 x 1: a spark ball per colour", "`PF_RainbowConvertEffect` start frame"),
    ("fx_sheet_wafer", "particle sheet 3 x 4: wafer chips, row = defence left (the layer that broke)",
     "`PF_WaferEffect`, random frame in the row"),
    ("fx_sheet_bread", "particle sheet 3 x 6: bread crumbs, row 0 crust chunks", "`PF_BreadEffect`"),
    ("fx_sheet_ice", "particle sheet 3 x 4: ice shards, row 0 the largest", "`PF_IceCageEffect`"),
    ("fx_sheet_icecream", "particle sheet 3 x 4: ice-cream splats by defence", "`PF_IceCreamEffect`"),
    ("fx_sheet_lolly", "particle sheet 3 x 3: candy-cane splinters; row 1 the cage breaking, row 2 a hit",
     "`PF_LollyCageEffect`"),
    ("fx_sheet_glass", "particle sheet 3 x 4: glass shards; row 2 the jar opening, row 3 a crack glint",
     "`PF_BottleEffect`"),
]
