"""Board panels: blockers, floors, cages, creators, warps, belts and big multi-cell pieces."""

import math

from svgkit import (Svg, band, bbox, circle_pts, clip, embed, mix, n, regular, rounded_poly,
                    star_verts, transform)
from pieces import COLOURS, ORDER, SHAPES, candy_body, gloss

BROWN = "#5a2d0e"


def circ(cx, cy, r):
    """Closed circle as path data (for even-odd holes)."""
    return (f"M{n(cx - r)} {n(cy)}a{n(r)} {n(r)} 0 1 0 {n(2 * r)} 0"
            f"a{n(r)} {n(r)} 0 1 0 {n(-2 * r)} 0Z")


def blob(cx, cy, r, bumps, amp, k=48, phase=0.0, ry=None):
    ry = r if ry is None else ry
    out = []
    for i in range(k):
        a = 2 * math.pi * i / k
        f = 1 + amp * math.sin(bumps * a + phase)
        out.append((cx + r * f * math.cos(a), cy + ry * f * math.sin(a)))
    return out


# ---- bread ------------------------------------------------------------------

BREAD = "M22 112V54C6 48 8 16 40 16H88C120 16 122 48 106 54V112Q106 116 102 116H26Q22 116 22 112Z"


def bread(level):
    s = Svg()
    crumb = mix("#fbe6b8", "#e9b56a", (level - 1) / 4)
    crust = mix("#c98236", "#8f4c17", (level - 1) / 4)
    top = -(level - 1) * 2.5
    # slices behind show the layer count
    for i in range(level - 1, 0, -1):
        s.group(f"translate(0 {n(top + i * 5)})")
        s.path(BREAD, fill=crust, stroke=BROWN, stroke_width="4")
        s.end()
    s.group(f"translate(0 {n(top)})")
    g = s.lin(0, 16, 0, 116, [(0, mix(crust, "#ffffff", 0.2)), (1, crust)])
    s.path(BREAD, fill=g, stroke=BROWN, stroke_width="4")
    gi = s.rad(56, 50, 60, [(0, "#fffaf0"), (1, crumb)])
    s.path(BREAD, fill=gi, transform="translate(64 66) scale(0.8) translate(-64 -66)")
    for x, y, r in ((48, 56, 4), (76, 48, 3), (60, 84, 3.5), (84, 78, 4), (42, 90, 3)):
        s.ellipse(x, y, r, r * 0.7, fill=crust, opacity="0.35")
    s.path("M32 34Q40 24 56 24", fill="none", stroke="#ffffff", stroke_width="5",
           stroke_linecap="round", opacity="0.6")
    s.end()
    return s


# ---- solid blocks -----------------------------------------------------------

def fixed_block():
    s = Svg()
    s.rect(6, 10, 116, 116, 16, fill="#1f0d04", opacity="0.35")
    g = s.lin(0, 6, 0, 122, [(0, "#8a4a26"), (1, "#4a230c")])
    s.rect(6, 6, 116, 116, 16, fill=g, stroke="#24100a", stroke_width="4")
    for x, y in ((14, 14), (66, 14), (14, 66), (66, 66)):
        gs = s.lin(0, y, 0, y + 48, [(0, "#a35e34"), (1, "#5e2e12")])
        s.rect(x, y, 48, 48, 9, fill=gs, stroke="#3a1a08", stroke_width="2.5")
        s.rect(x + 6, y + 5, 36, 8, 4, fill="#ffffff", opacity="0.22")
    return s


def scoop(s, cx, cy, r, pal):
    light, base, dark = pal
    pts = []
    k = 40
    for i in range(k):
        a = math.pi * 2 * i / k
        rr = r
        if math.sin(a) > 0.2:  # drippy lower rim
            rr = r * (0.92 + 0.1 * math.sin(a * 7))
        pts.append((cx + rr * math.cos(a), cy + rr * 0.92 * math.sin(a)))
    g = s.rad(cx - r * 0.3, cy - r * 0.4, r * 1.3, [(0, light), (0.5, base), (1, dark)])
    s.poly(pts, fill=g, stroke="#7a3050", stroke_width="3.5", stroke_linejoin="round")
    s.ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.16, fill="#ffffff", opacity="0.7",
              transform=f"rotate(-30 {n(cx - r * 0.35)} {n(cy - r * 0.45)})")


SCOOPS = [("#ffd3e6", "#ff8fc0", "#e0558f"), ("#d9fff0", "#7ee8c0", "#36b98a"),
          ("#fffbe8", "#fbe7b0", "#dcbd6e")]


def icecream(level):
    s = Svg()
    s.ellipse(64, 112, 50, 12, fill="#d6c9ee", stroke="#8d7fb0", stroke_width="3")
    if level == 1:
        scoop(s, 64, 72, 42, SCOOPS[0])
        s.circle(64, 30, 9, fill="#e8203e", stroke="#6e0719", stroke_width="3")
    elif level == 2:
        scoop(s, 64, 82, 38, SCOOPS[1])
        scoop(s, 64, 48, 32, SCOOPS[0])
    else:
        scoop(s, 64, 92, 32, SCOOPS[2])
        scoop(s, 64, 64, 29, SCOOPS[1])
        scoop(s, 64, 36, 25, SCOOPS[0])
    return s


def icecream_creator():
    s = Svg()
    g = s.lin(0, 8, 0, 120, [(0, "#f2eef8"), (1, "#a49cb8")])
    s.rect(8, 8, 112, 112, 24, fill=g, stroke="#4d4563", stroke_width="4")
    s.circle(64, 64, 44, fill="#6d6485", stroke="#3a3350", stroke_width="3")
    for a in range(0, 360, 90):
        x, y = 64 + 52 * math.cos(math.radians(a + 45)), 64 + 52 * math.sin(math.radians(a + 45))
        s.circle(x, y, 4, fill="#c9c1da", stroke="#4d4563", stroke_width="1.5")
    return s


def icecream_swirl():
    """Rotating top of the ice-cream source (turns at a steady speed)."""
    s = Svg()
    s.circle(64, 64, 42, fill="#fbe7b0", stroke="#7a3050", stroke_width="3")
    for i, col in enumerate(("#ff8fc0", "#7ee8c0", "#ff8fc0")):
        a0 = i * 2 * math.pi / 3
        pts = []
        for j in range(16):
            t = j / 15
            a = a0 + t * 2.4
            r = 6 + 34 * t
            pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
        s.polyline(pts, stroke=col, stroke_width="11", stroke_linecap="round")
    s.circle(64, 64, 9, fill="#ffffff", stroke="#7a3050", stroke_width="2.5")
    s.ellipse(48, 42, 10, 5, fill="#ffffff", opacity="0.6", transform="rotate(-35 48 42)")
    return s


# ---- tree blocker -----------------------------------------------------------

def s_tree(level):
    s = Svg()
    s.ellipse(64, 116, 34, 7, fill="#2a163f", opacity="0.2")
    s.path("M56 118L58 78Q64 70 70 78L72 118Z", fill="#9a5a2a", stroke=BROWN, stroke_width="4",
           stroke_linejoin="round")
    crowns = {3: [(40, 58, 28), (88, 58, 28), (64, 38, 32), (64, 66, 28)],
              2: [(44, 60, 24), (84, 60, 24), (64, 44, 28)],
              1: [(64, 58, 26)]}[level]
    for cx, cy, r in crowns:
        s.circle(cx, cy + 3, r, fill="#0c4d1c", opacity="0.35")
    for cx, cy, r in crowns:
        g = s.rad(cx - r * 0.3, cy - r * 0.4, r * 1.3, [(0, "#a8f08a"), (0.5, "#44bb4c"), (1, "#1b7a30")])
        s.circle(cx, cy, r, fill=g, stroke="#0c4d1c", stroke_width="3.5")
    fruits = {3: [(36, 54), (64, 30), (92, 54), (52, 72), (80, 72)],
              2: [(44, 56), (64, 38), (84, 56)], 1: [(64, 56)]}[level]
    for i, (x, y) in enumerate(fruits):
        col = ["#f7344b", "#ffcf1f", "#2e9cff", "#a94cf0", "#ff8b1f"][i % 5]
        s.circle(x, y, 7.5, fill=col, stroke="#3a1d5c", stroke_width="2.5")
        s.circle(x - 2.5, y - 2.5, 2.2, fill="#ffffff", opacity="0.85")
    return s


# ---- coloured floor pieces --------------------------------------------------

def cracker(colour):
    s = Svg()
    s.rect(8, 12, 112, 112, 18, fill="#5a2d0e", opacity="0.3")
    g = s.lin(0, 8, 0, 120, [(0, "#f7d492"), (1, "#d59a48")])
    s.rect(8, 8, 112, 112, 18, fill=g, stroke="#7a4312", stroke_width="4")
    s.rect(16, 16, 96, 96, 12, fill="none", stroke="#c48438", stroke_width="2.5")
    for x in (26, 102):
        for y in (26, 102):
            s.circle(x, y, 3.5, fill="#a8692a")
    for x, y in ((64, 24), (64, 104), (24, 64), (104, 64)):
        s.circle(x, y, 3.5, fill="#a8692a")
    if colour is None:  # colour drawn at stage start: show a rainbow drop
        from pieces import draw_rainbow
        embed(s, draw_rainbow(), "translate(28 28) scale(0.5625)")
        return s
    shape = transform(SHAPES[colour](), 0.56)
    candy_body(s, shape, colour, stroke=3.5, shadow=False)
    return s


def ring(colour):
    light, base, dark, line = COLOURS[colour]
    s = Svg()
    s.circle(64, 64, 57, fill="none", stroke=line, stroke_width="13")
    g = s.lin(0, 6, 0, 122, [(0, light), (0.5, base), (1, dark)])
    s.circle(64, 64, 57, fill="none", stroke=g, stroke_width="8")
    s.path("M20 40A50 50 0 0 1 56 10", fill="none", stroke="#ffffff", stroke_width="3",
           stroke_linecap="round", opacity="0.8")
    for x, y in ((16, 16), (112, 16), (16, 112), (112, 112)):
        shape = transform(SHAPES[colour](), 0.16, cx=64, cy=64, dx=x - 64, dy=y - 64)
        s.poly(shape, fill=base, stroke=line, stroke_width="2")
    return s


RAINBOW6 = ["#f7344b", "#ff8b1f", "#ffcf1f", "#44cc4c", "#2e9cff", "#a94cf0"]


def magic_color():
    s = Svg()
    s.circle(64, 64, 58, fill="#ffffff", opacity="0.35")
    s.circle(64, 64, 58, fill="none", stroke="#3a1d5c", stroke_width="12")
    for i, col in enumerate(RAINBOW6):
        a0 = math.radians(i * 60 - 90)
        a1 = math.radians(i * 60 - 30)
        x0, y0 = 64 + 58 * math.cos(a0), 64 + 58 * math.sin(a0)
        x1, y1 = 64 + 58 * math.cos(a1), 64 + 58 * math.sin(a1)
        s.path(f"M{n(x0)} {n(y0)}A58 58 0 0 1 {n(x1)} {n(y1)}", fill="none", stroke=col,
               stroke_width="8")
    for x, y in ((14, 14), (114, 14), (14, 114), (114, 114)):
        s.poly(star_verts(x, y, 9, 3, 4, rot=0), fill="#ffffff")
    return s


# ---- floors ------------------------------------------------------------------

WAFER = [("#fbe7bf", "#e2b774", "#9a6428"), ("#f0c783", "#cf9240", "#7a4312"),
         ("#b07444", "#7e4620", "#3e1c08")]


def wafer(level):
    light, base, dark = WAFER[level - 1]
    s = Svg()
    g = s.lin(0, 0, 0, 128, [(0, light), (1, base)])
    s.rect(3, 3, 122, 122, 14, fill=g, stroke=dark, stroke_width="3")
    for i in range(1, 4):
        v = 3 + i * 30.5
        s.path(f"M{n(v)} 6V122M6 {n(v)}H122", stroke=dark, stroke_width="5", opacity="0.55")
        s.path(f"M{n(v - 3)} 6V122M6 {n(v - 3)}H122", stroke="#ffffff", stroke_width="1.5",
               opacity="0.45")
    if level >= 2:
        for x, y in ((18, 18), (79, 49), (49, 110), (110, 79)):
            s.rect(x - 8, y - 8, 16, 16, 4, fill=dark, opacity="0.25")
    if level == 3:
        s.path("M6 40Q30 52 50 36T96 40T122 34", fill="none", stroke="#fff4e0",
               stroke_width="6", stroke_linecap="round", opacity="0.85")
    return s


def jam():
    s = Svg()
    b = blob(64, 62, 54, 7, 0.08, phase=0.4)
    s.poly(b, fill="#b0102e", opacity="0.45", transform="translate(0 4)")
    g = s.rad(50, 44, 80, [(0, "#ff7a8c"), (0.6, "#e2243f"), (1, "#a50d2a")])
    s.poly(b, fill=g, stroke="#7a0a22", stroke_width="3", opacity="0.82")
    for x, y, r in ((26, 100, 7), (96, 108, 6), (108, 36, 5)):
        s.circle(x, y, r, fill="#e2243f", stroke="#7a0a22", stroke_width="2", opacity="0.85")
    s.ellipse(44, 38, 16, 7, fill="#ffffff", opacity="0.6", transform="rotate(-30 44 38)")
    s.circle(66, 30, 3, fill="#ffffff", opacity="0.7")
    for x, y in ((58, 70), (80, 56), (46, 84)):
        s.ellipse(x, y, 3, 2, fill="#5e0616", opacity="0.5")
    return s


# ---- cages (drawn in front of the piece: keep the middle see-through) -------

def stick(s, x0, y0, x1, y1, w=12):
    ang = math.atan2(y1 - y0, x1 - x0)
    ln = math.hypot(x1 - x0, y1 - y0)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    body = band(cx, cy, ln, w, ang)
    s.poly(body, fill="#ffffff", stroke="#8a0f2a", stroke_width="2.5", stroke_linejoin="round")
    for k in range(-4, 5):
        t = k / 4.5
        sx, sy = cx + math.cos(ang) * ln / 2 * t, cy + math.sin(ang) * ln / 2 * t
        part = clip(body, band(sx, sy, 60, 8, ang + math.pi / 4))
        if len(part) > 2:
            s.poly(part, fill="#f7344b")


def lolly_cage(level):
    s = Svg()
    if level >= 2:
        for v in (34, 94):
            stick(s, v, 4, v, 124)
        for v in (34, 94):
            stick(s, 4, v, 124, v)
        for x in (34, 94):
            for y in (34, 94):
                s.circle(x, y, 9, fill="#ff9c9c", stroke="#8a0f2a", stroke_width="2.5")
                s.circle(x - 3, y - 3, 2.5, fill="#ffffff")
    else:
        stick(s, 14, 14, 114, 114)
        stick(s, 114, 14, 14, 114)
        s.circle(64, 64, 10, fill="#ff9c9c", stroke="#8a0f2a", stroke_width="2.5")
        s.circle(61, 61, 3, fill="#ffffff")
    return s


def ice_cage(level):
    s = Svg()
    op = {1: 0.32, 2: 0.45, 3: 0.58}[level]
    g = s.lin(0, 4, 128, 124, [(0, "#e8f8ff", op + 0.15), (1, "#6cc4ff", op)])
    s.rect(4, 4, 120, 120, 18, fill=g, stroke="#3d9ee0", stroke_width=str(2 + level * 1.5))
    s.path("M14 40V24Q14 14 24 14H44", fill="none", stroke="#ffffff", stroke_width="6",
           stroke_linecap="round", opacity="0.9")
    s.path("M100 116Q114 116 114 102V92", fill="none", stroke="#ffffff", stroke_width="4",
           stroke_linecap="round", opacity="0.6")
    s.path("M26 100L52 74M34 110L46 98", fill="none", stroke="#ffffff", stroke_width="4",
           stroke_linecap="round", opacity="0.55")
    if level >= 2:
        for x, y in ((4, 4), (124, 4), (4, 124), (124, 124)):
            sx = 1 if x < 64 else -1
            sy = 1 if y < 64 else -1
            s.poly([(x, y), (x + sx * 26, y), (x + sx * 14, y + sy * 8), (x + sx * 8, y + sy * 14),
                    (x, y + sy * 26)], fill="#ffffff", opacity="0.75")
    if level == 3:
        s.rect(10, 10, 108, 108, 14, fill="none", stroke="#ffffff", stroke_width="2.5",
               opacity="0.7")
    if level == 1:
        s.polyline([(84, 10), (76, 34), (90, 48), (80, 70)], stroke="#2a7cc0", stroke_width="2.5",
                   stroke_linejoin="round", opacity="0.8")
    return s


JAR = "M30 30H98Q110 30 112 44V108Q112 122 98 122H30Q16 122 16 108V44Q18 30 30 30Z"


def bottle_cage(level):
    s = Svg()
    g = s.lin(0, 30, 128, 122, [(0, "#f2fbff", 0.55), (1, "#8fd3ff", 0.35)])
    s.path(JAR, fill=g, stroke="#2f7fc0", stroke_width="6")
    s.path(JAR, fill="none", stroke="#e8f8ff", stroke_width="2",
           transform="translate(64 76) scale(0.9) translate(-64 -76)")
    s.path("M27 48V104", fill="none", stroke="#ffffff", stroke_width="8", stroke_linecap="round",
           opacity="0.9")
    s.path("M101 52V70", fill="none", stroke="#ffffff", stroke_width="5", stroke_linecap="round",
           opacity="0.7")
    if level >= 2:
        g = s.lin(0, 4, 0, 36, [(0, "#ff8b9a"), (1, "#c21a3a")])
        s.rect(20, 4, 88, 32, 10, fill=g, stroke="#6e0719", stroke_width="5")
        for x in range(32, 100, 12):
            s.path(f"M{x} 10V30", stroke="#ffffff", stroke_width="2.5", opacity="0.4")
    if level == 3:
        s.path("M16 62Q64 78 112 62", fill="none", stroke="#8a5a1a", stroke_width="9")
        s.path("M16 62Q64 78 112 62", fill="none", stroke="#f2d7a0", stroke_width="4")
        s.circle(64, 70, 9, fill="#e8c27a", stroke="#8a5a1a", stroke_width="3")
    if level == 1:
        s.polyline([(92, 34), (82, 54), (96, 64), (86, 88)], stroke="#1f5f99", stroke_width="3",
                   stroke_linejoin="round")
        s.polyline([(82, 54), (68, 58)], stroke="#1f5f99", stroke_width="2.5")
    return s


def candybar_cage(level):
    s = Svg()
    gold = s.lin(0, 0, 128, 128, [(0, "#fff4a6"), (0.5, "#ffcc1a"), (1, "#c77a00")])
    k = {1: [0], 2: [-30, 30], 3: [-44, 0, 44]}[level]
    box = [(4, 4), (124, 4), (124, 124), (4, 124)]
    for a in (math.pi / 4, -math.pi / 4):
        for off in k:
            cx = 64 + off * math.cos(a + math.pi / 2)
            cy = 64 + off * math.sin(a + math.pi / 2)
            part = clip(band(cx, cy, 200, 10, a), box)
            if len(part) > 2:
                s.poly(part, fill=gold, stroke="#7a4a00", stroke_width="2", stroke_linejoin="round")
    if level >= 2:
        s.rect(5, 5, 118, 118, 14, fill="none", stroke="#7a4a00", stroke_width="9")
        s.rect(5, 5, 118, 118, 14, fill="none", stroke=gold, stroke_width="5")
    return s


# ---- cake (2 x 2) ----------------------------------------------------------

def cake_full(s, level):
    s.circle(128, 134, 118, fill="#5a2d0e", opacity="0.25")
    s.circle(128, 128, 118, fill="#f6e0c0", stroke="#8a5a2a", stroke_width="5")
    if level >= 2:
        g = s.rad(110, 100, 140, [(0, "#ffd7ea"), (0.7, "#ff9ccc"), (1, "#e56aa6")])
        s.circle(128, 128, 100, fill=g, stroke="#b8407a", stroke_width="4")
        s.circle(128, 128, 60, fill="none", stroke="#ffffff", stroke_width="4", opacity="0.6")
        for i in range(12):
            a = 2 * math.pi * i / 12
            x, y = 128 + 100 * math.cos(a), 128 + 100 * math.sin(a)
            s.circle(x, y, 12, fill="#fff8ef", stroke="#d6a0b8", stroke_width="2.5")
    else:
        for x, y, r in ((96, 90, 8), (170, 104, 6), (110, 170, 7), (160, 160, 9), (72, 140, 5),
                        (190, 150, 5), (140, 70, 6), (60, 80, 5)):
            s.circle(x, y, r, fill="#ff9ccc", stroke="#b8407a", stroke_width="2")
    if level == 3:
        for x, y in ((84, 84), (172, 84), (84, 172), (172, 172)):
            s.circle(x, y, 15, fill="#e8203e", stroke="#6e0719", stroke_width="3")
            s.circle(x - 5, y - 5, 4, fill="#ffffff", opacity="0.85")
            s.path(f"M{x} {y - 14}Q{x + 4} {y - 28} {x + 14} {y - 30}", fill="none",
                   stroke="#2e7a1c", stroke_width="3", stroke_linecap="round")
    if level >= 2:
        s.ellipse(92, 62, 30, 10, fill="#ffffff", opacity="0.5", transform="rotate(-30 92 62)")


def cake(quarter, level):
    qx, qy = {"a": (0, 0), "b": (1, 0), "c": (0, 1), "d": (1, 1)}[quarter]
    s = Svg()
    s.group(f"translate({-128 * qx} {-128 * qy})")
    cake_full(s, level)
    s.end()
    return s


# ---- candy bars ---------------------------------------------------------------

BARS = {  # anchor type -> (width, height, part letters in reading order)
    "r2": (2, 1, "ab"), "r2v": (1, 2, "ab"), "r4": (2, 2, "abcd"),
    "r6": (3, 2, "abcdef"), "r6v": (2, 3, "abcdef"),
}


def candybar_full(s, w, h):
    W, H = w * 128, h * 128
    s.rect(10, 14, W - 20, H - 20, 22, fill="#24100a", opacity="0.35")
    g = s.lin(0, 8, 0, H - 8, [(0, "#9c5a30"), (1, "#4e230c")])
    s.rect(10, 10, W - 20, H - 20, 22, fill=g, stroke="#24100a", stroke_width="5")
    for i in range(w):
        for j in range(h):
            x, y = i * 128 + 22, j * 128 + 22
            gs = s.lin(0, y, 0, y + 84, [(0, "#b26c3e"), (1, "#6a3414")])
            s.rect(x, y, 84, 84, 14, fill=gs, stroke="#3a1a08", stroke_width="3")
            s.rect(x + 10, y + 8, 64, 12, 6, fill="#ffffff", opacity="0.25")
    # pink paper band around the middle
    if w >= h:
        y = H / 2
        s.rect(W * 0.5 - 26, 6, 52, H - 12, 10, fill="#ff7eb6", stroke="#9c2358", stroke_width="4",
               opacity="0.95")
        s.rect(W * 0.5 - 18, 10, 10, H - 20, 5, fill="#ffffff", opacity="0.35")
    else:
        s.rect(6, H * 0.5 - 26, W - 12, 52, 10, fill="#ff7eb6", stroke="#9c2358", stroke_width="4",
               opacity="0.95")
        s.rect(10, H * 0.5 - 18, W - 20, 10, 5, fill="#ffffff", opacity="0.35")


def candybar_part(kind, letter):
    w, h, letters = BARS[kind]
    i = letters.index(letter)
    cx, cy = i % w, i // w
    s = Svg()
    s.group(f"translate({-128 * cx} {-128 * cy})")
    candybar_full(s, w, h)
    s.end()
    return s


def candybar_set(kind):
    w, h, _ = BARS[kind]
    s = Svg(128 * w, 128 * h)
    candybar_full(s, w, h)
    return s


# ---- jewel tree and jelly king (one sprite over 2 x 2 cells) ---------------

JEWEL_SPOTS = [(78, 84), (178, 84), (96, 150), (160, 150)]
JEWELS = [("#ffd0dc", "#ff3d6e", "#a80f3a"), ("#cdf0ff", "#31a8ff", "#1454b8"),
          ("#d6ffc4", "#3fd15a", "#137a2c"), ("#f0d2ff", "#b15cff", "#5d1aa8")]


def jewel_tree():
    s = Svg(256, 256)
    s.ellipse(128, 238, 70, 12, fill="#2a163f", opacity="0.22")
    s.path("M112 240L116 170Q128 150 140 170L144 240Z", fill="#9a5a2a", stroke=BROWN,
           stroke_width="5", stroke_linejoin="round")
    crown = [(70, 110, 56), (186, 110, 56), (128, 70, 64), (128, 136, 58)]
    for cx, cy, r in crown:
        s.circle(cx, cy + 5, r, fill="#0c4d1c", opacity="0.35")
    for cx, cy, r in crown:
        g = s.rad(cx - r * 0.3, cy - r * 0.4, r * 1.3, [(0, "#b2f59a"), (0.5, "#3fbf5e"), (1, "#157a3a")])
        s.circle(cx, cy, r, fill=g, stroke="#0c4d1c", stroke_width="5")
    for x, y in JEWEL_SPOTS:
        s.circle(x, y, 20, fill="#0f5a28", stroke="#0a3a1a", stroke_width="3")
        s.circle(x, y, 14, fill="#083016", opacity="0.6")
    s.ellipse(96, 52, 26, 10, fill="#ffffff", opacity="0.45", transform="rotate(-25 96 52)")
    return s


def jewel(i):
    light, base, dark = JEWELS[i]
    s = Svg()
    outer = [(36, 20), (92, 20), (116, 50), (64, 116), (12, 50)]
    s.poly(transform(outer, 1, dy=4), fill="#1e0f2e", opacity="0.3")
    s.poly(outer, fill=base, stroke="#2a163f", stroke_width="5", stroke_linejoin="round")
    s.poly([(36, 20), (92, 20), (80, 50), (48, 50)], fill=light)
    s.poly([(12, 50), (48, 50), (64, 116)], fill=mix(base, light, 0.3))
    s.poly([(80, 50), (116, 50), (64, 116)], fill=dark)
    s.poly([(48, 50), (80, 50), (64, 116)], fill=base)
    s.poly([(40, 26), (60, 26), (52, 40)], fill="#ffffff", opacity="0.85")
    return s


def jelly_king(level):
    s = Svg(256, 256)
    r = {1: 84, 2: 96, 3: 108}[level]
    cy = 150
    b = blob(128, cy, r, 5, 0.03, ry=r * 0.82)
    s.ellipse(128, cy + r * 0.8, r * 0.9, 14, fill="#2a163f", opacity="0.25")
    g = s.rad(100, cy - r * 0.5, r * 1.5, [(0, "#ffd6f5"), (0.45, "#f06fc8"), (1, "#9a1f82")])
    s.poly(b, fill=g, stroke="#5a0e4c", stroke_width="6", opacity="0.95")
    s.ellipse(92, cy - r * 0.45, r * 0.32, r * 0.14, fill="#ffffff", opacity="0.6",
              transform=f"rotate(-25 92 {n(cy - r * 0.45)})")
    # face
    for ex in (-1, 1):
        x = 128 + ex * r * 0.32
        s.ellipse(x, cy - 6, 11, 15, fill="#2a0a24")
        s.circle(x - 3, cy - 11, 4, fill="#ffffff")
    s.path(f"M{n(128 - r * 0.22)} {n(cy + 18)}Q128 {n(cy + 38)} {n(128 + r * 0.22)} {n(cy + 18)}",
           fill="none", stroke="#2a0a24", stroke_width="6", stroke_linecap="round")
    # crown
    top = cy - r * 0.82
    crown = [(92, top + 8), (92, top - 30), (110, top - 12), (128, top - 40), (146, top - 12),
             (164, top - 30), (164, top + 8)]
    gc = s.lin(0, top - 40, 0, top + 8, [(0, "#fff4a6"), (0.5, "#ffcc1a"), (1, "#ee8a00")])
    s.poly(crown, fill=gc, stroke="#834300", stroke_width="5", stroke_linejoin="round")
    for x, y, c in ((92, top - 30, "#2e9cff"), (128, top - 40, "#f7344b"), (164, top - 30, "#44cc4c")):
        s.circle(x, y, 7, fill=c, stroke="#834300", stroke_width="2.5")
    if level == 1:
        s.path(f"M{n(128 + r * 0.62)} {n(cy - r * 0.5)}q8 12 0 16q-8-4 0-16Z", fill="#bfe8ff",
               stroke="#2a7cc0", stroke_width="3")
    return s


# ---- creators ----------------------------------------------------------------

def mini_icon(s, kind, cx, cy):
    w = dict(fill="#ffffff", stroke="#3a1d5c", stroke_width="2")
    if kind == "food":
        s.rect(cx - 10, cy - 9, 20, 8, 4, **w)
        s.rect(cx - 11, cy - 1, 22, 4, 2, fill="#44cc4c", stroke="#3a1d5c", stroke_width="1.5")
        s.rect(cx - 10, cy + 3, 20, 6, 3, **w)
    elif kind == "spiral":
        s.circle(cx, cy, 10, **w)
        s.path(f"M{cx} {cy}a3 3 0 0 1 5 2a6 6 0 0 1-9 4a8 8 0 0 1 2-12", fill="none",
               stroke="#ff5aa0", stroke_width="2.5", stroke_linecap="round")
    elif kind == "timebomb":
        s.circle(cx, cy + 2, 9, **w)
        s.path(f"M{cx + 5} {cy - 5}l5-6", stroke="#3a1d5c", stroke_width="3", stroke_linecap="round")
        s.path(f"M{cx} {cy + 2}V{cy - 3}M{cx} {cy + 2}h4", stroke="#3a1d5c", stroke_width="2",
               stroke_linecap="round")
    elif kind == "key":
        s.circle(cx - 5, cy - 4, 6, **w)
        s.path(f"M{cx - 1} {cy}l10 10M{cx + 5} {cy + 6}l3-3M{cx + 8} {cy + 9}l3-3", fill="none",
               stroke="#3a1d5c", stroke_width="5", stroke_linecap="round")
        s.path(f"M{cx - 1} {cy}l10 10", fill="none", stroke="#ffffff", stroke_width="2.5",
               stroke_linecap="round")


CREATORS = {
    "food": ("food", "food"), "spiral": ("spiral", "spiral"), "timebomb": ("timebomb", "timebomb"),
    "food_spiral": ("food", "spiral"), "food_timebomb": ("food", "timebomb"),
    "spiral_timebomb": ("spiral", "timebomb"), "key": ("key", "key"),
    "key_food": ("key", "food"), "key_timebomb": ("key", "timebomb"),
}


def creator(kind):
    left, right = CREATORS[kind]
    s = Svg()
    s.path("M10 4H118V30Q118 46 102 46H26Q10 46 10 30Z", fill="#3a1d5c", opacity="0.3",
           transform="translate(0 4)")
    g = s.lin(0, 2, 0, 46, [(0, "#c9a8ff"), (1, "#7a4cc8")])
    s.path("M10 2H118V30Q118 46 102 46H26Q10 46 10 30Z", fill=g, stroke="#3a1d5c",
           stroke_width="4", stroke_linejoin="round")
    for x in range(22, 110, 16):
        s.path(f"M{x} 40L{x + 8} 46", stroke="#3a1d5c", stroke_width="2", opacity="0.3")
    s.rect(16, 6, 96, 8, 4, fill="#ffffff", opacity="0.35")
    s.circle(64, 24, 15, fill="#2a163f")
    mini_icon(s, left, 32, 25)
    mini_icon(s, right, 96, 25)
    return s


def creator_handle():
    s = Svg()
    g = s.rad(54, 50, 70, [(0, "#fff4a6"), (0.5, "#ffcc1a"), (1, "#c77a00")])
    v = rounded_poly(star_verts(64, 64, 58, 44, 8, rot=0), 4, k=3)
    s.poly(v, fill=g, stroke="#834300", stroke_width="5", stroke_linejoin="round")
    s.circle(64, 64, 30, fill="#ff5aa0", stroke="#834300", stroke_width="4")
    s.circle(64, 64, 10, fill="#fff8ef", stroke="#834300", stroke_width="3")
    s.rect(60, 10, 8, 26, 4, fill="#834300")
    return s


def creator_empty():
    s = Svg()
    g = s.lin(0, 0, 0, 128, [(0, "#3a1d5c", 0.75), (1, "#3a1d5c", 0.1)])
    s.rect(4, 4, 120, 120, 18, fill=g)
    for y in (30, 58, 86):
        s.path(f"M40 {y}L64 {y + 16}L88 {y}", fill="none", stroke="#ffffff", stroke_width="7",
               stroke_linecap="round", stroke_linejoin="round", opacity=n(0.9 - y / 200))
    return s


# ---- warps, exits, bears, belts ------------------------------------------------

WARP = [("#b0e4ff", "#2e9cff", "#0b2d78"), ("#ffd0ec", "#ff5aa0", "#7e0c3e"),
        ("#c2f7a6", "#44cc4c", "#0c4d1c"), ("#fff6a8", "#ffb21f", "#8a4a00")]


def portal(s, pal, y=64, arrows=True, entering=True):
    light, base, dark = pal
    g = s.rad(64, y, 56, [(0, "#1e0f2e"), (0.55, dark), (1, base)])
    s.ellipse(64, y, 58, 22, fill=g, stroke=dark, stroke_width="4")
    s.ellipse(64, y, 58, 22, fill="none", stroke=light, stroke_width="2", opacity="0.8")
    s.path(f"M14 {y - 6}Q64 {y - 30} 114 {y - 6}", fill="none", stroke="#ffffff",
           stroke_width="3", stroke_linecap="round", opacity="0.7")
    if arrows:
        dy = 28 if entering else 30
        ys = y - dy if entering else y + 8
        for i, x in enumerate((40, 64, 88)):
            s.path(f"M{x - 8} {ys + (i % 2) * 4}l8 8l8-8", fill="none", stroke=light,
                   stroke_width="5", stroke_linecap="round", stroke_linejoin="round")


def warp_in(level):
    s = Svg()
    portal(s, WARP[level - 1], entering=True)
    return s


def warp_out(level):
    s = Svg()
    portal(s, WARP[level - 1], entering=False)
    return s


def food_exit():
    s = Svg()
    g = s.lin(0, 44, 0, 84, [(0, "#fff4a6"), (1, "#ee8a00")])
    s.rect(10, 48, 108, 32, 16, fill=g, stroke="#834300", stroke_width="4")
    for x in (30, 52, 76, 98):
        s.rect(x - 6, 52, 12, 24, 4, fill="#834300", opacity="0.25")
    s.path("M48 84L64 104L80 84Z", fill="#ff5aa0", stroke="#7e0c3e", stroke_width="4",
           stroke_linejoin="round")
    s.rect(18, 52, 92, 6, 3, fill="#ffffff", opacity="0.5")
    return s


def bear_start():
    s = Svg()
    s.ellipse(64, 70, 44, 30, fill="#8a5a2a", opacity="0.35")
    pad = dict(fill="#c98236", stroke="#5a2d0e", stroke_width="3")
    s.ellipse(64, 76, 20, 16, **pad)
    for x, y in ((38, 56), (54, 46), (74, 46), (90, 56)):
        s.ellipse(x, y, 8, 9, **pad)
    return s


def belt_base(s):
    s.rect(0, 14, 128, 100, fill="#3c3450")
    s.rect(0, 20, 128, 88, fill="#5d5575")
    for x in range(-8, 128, 22):
        s.path(f"M{x} 26l14 38l-14 38", fill="none", stroke="#7a7294", stroke_width="7",
               stroke_linejoin="round")
    for y in (14, 114):
        s.rect(0, y - 6, 128, 12, 6, fill="#c9c1da", stroke="#3c3450", stroke_width="3")


def belt_straight():
    s = Svg()
    belt_base(s)
    return s


def ring_band(cx, cy, r0, r1, a0, a1, k=20):
    outer = [(cx + r1 * math.cos(a0 + (a1 - a0) * i / k), cy + r1 * math.sin(a0 + (a1 - a0) * i / k))
             for i in range(k + 1)]
    inner = [(cx + r0 * math.cos(a1 - (a1 - a0) * i / k), cy + r0 * math.sin(a1 - (a1 - a0) * i / k))
             for i in range(k + 1)]
    return outer + inner


def belt_turn():
    """In from the left edge, out through the bottom edge."""
    s = Svg()
    a0, a1 = -math.pi / 2, 0
    s.poly(ring_band(0, 128, 14, 114, a0, a1), fill="#3c3450")
    s.poly(ring_band(0, 128, 20, 108, a0, a1), fill="#5d5575")
    for i in range(1, 5):
        a = a0 + (a1 - a0) * i / 5
        ca, sa = math.cos(a), math.sin(a)
        tx, ty = -sa, ca  # travel direction at this angle
        inner = (30 * ca, 128 + 30 * sa)
        outer = (98 * ca, 128 + 98 * sa)
        mid = (64 * ca + 14 * tx, 128 + 64 * sa + 14 * ty)
        s.polyline([inner, mid, outer], stroke="#7a7294", stroke_width="7",
                   stroke_linejoin="round")
    for r in (14, 114):
        s.path(f"M0 {128 - r}A{r} {r} 0 0 1 {r} 128", fill="none", stroke="#3c3450",
               stroke_width="15")
        s.path(f"M0 {128 - r}A{r} {r} 0 0 1 {r} 128", fill="none", stroke="#c9c1da",
               stroke_width="9")
    return s


def belt_arrow_straight():
    s = Svg()
    for x, op in ((36, "0.6"), (64, "0.8"), (92, "1")):
        s.path(f"M{x - 12} 40L{x + 12} 64L{x - 12} 88", fill="none", stroke="#fff4a6",
               stroke_width="12", stroke_linecap="round", stroke_linejoin="round", opacity=op)
    return s


def belt_arrow_turn():
    s = Svg()
    s.path("M8 64A56 56 0 0 1 56 108", fill="none", stroke="#fff4a6", stroke_width="12",
           stroke_linecap="round")
    s.path("M40 104L62 124L76 98", fill="none", stroke="#fff4a6", stroke_width="12",
           stroke_linecap="round", stroke_linejoin="round")
    return s


def belt_mouth():
    """Where a belt runs off the board: a slot across the edge, drawn for the left edge
    (the board lies to its right); the game turns it for the other sides."""
    s = Svg()
    s.rect(50, 6, 28, 116, 12, fill="#1f1a2e", stroke="#c9c1da", stroke_width="5")
    s.rect(58, 14, 8, 100, 4, fill="#3c3450")
    for y, r in ((34, 5), (64, 6), (94, 5)):
        s.circle(92, y, r, fill="#fff4a6", opacity="0.8")
        s.circle(108, y, r * 0.6, fill="#fff4a6", opacity="0.45")
    return s


def gravity_arrow(d):
    """Arrow showing the way pieces move; U means they come from above (point down)."""
    rot = {"u": 0, "d": 180, "l": -90, "r": 90}[d]
    s = Svg()
    s.group(f"rotate({rot} 64 64)")
    arrow = [(44, 14), (84, 14), (84, 62), (108, 62), (64, 114), (20, 62), (44, 62)]
    shape = rounded_poly(arrow, 6, k=3)
    s.poly(shape, fill="#3a1d5c", opacity="0.35", stroke="#3a1d5c", stroke_width="10",
           stroke_linejoin="round")
    g = s.lin(0, 14, 0, 114, [(0, "#ffffff", 0.4), (1, "#ffffff")])
    s.poly(shape, fill=g)
    s.end()
    return s


def build(out):
    for lv in range(1, 6):
        out[f"panel_bread_{lv}"] = bread(lv)
    out["panel_fixed_1"] = fixed_block()
    for lv in range(1, 4):
        out[f"panel_icecream_{lv}"] = icecream(lv)
        out[f"panel_s_tree_{lv}"] = s_tree(lv)
        out[f"panel_wafer_{lv}"] = wafer(lv)
        out[f"panel_ice_cage_{lv}"] = ice_cage(lv)
        out[f"panel_bottle_cage_{lv}"] = bottle_cage(lv)
        out[f"panel_candybar_cage_{lv}"] = candybar_cage(lv)
        out[f"panel_jellyking_{lv}"] = jelly_king(lv)
        for q in "abcd":
            out[f"panel_cake_{q}_{lv}"] = cake(q, lv)
    for lv in range(1, 3):
        out[f"panel_lolly_cage_{lv}"] = lolly_cage(lv)
    out["panel_icecream_creator"] = icecream_creator()
    out["panel_icecream_creator_top"] = icecream_swirl()
    for c in ORDER:
        out[f"panel_cracker_{c}"] = cracker(c)
        out[f"panel_ring_{c}"] = ring(c)
    out["panel_magiccolor"] = magic_color()
    out["panel_jam"] = jam()
    for kind, (w, h, letters) in BARS.items():
        for L in letters:
            out[f"panel_candybar_{kind}_{L}"] = candybar_part(kind, L)
        out[f"panel_candybar_set_{kind}"] = candybar_set(kind)
    out["panel_jeweltree"] = jewel_tree()
    for i in range(4):
        out[f"panel_jewel_{i + 1}"] = jewel(i)
    for k in CREATORS:
        out[f"panel_creator_{k}"] = creator(k)
    out["panel_creator_handle"] = creator_handle()
    out["panel_creator_empty"] = creator_empty()
    for lv in range(1, 5):
        out[f"panel_warp_in_{lv}"] = warp_in(lv)
        out[f"panel_warp_out_{lv}"] = warp_out(lv)
    out["panel_food_exit_1"] = food_exit()
    out["panel_bear_start"] = bear_start()
    out["panel_belt_straight"] = belt_straight()
    out["panel_belt_turn"] = belt_turn()
    out["panel_belt_arrow_straight"] = belt_arrow_straight()
    out["panel_belt_arrow_turn"] = belt_arrow_turn()
    out["panel_belt_mouth"] = belt_mouth()
    for d in "udlr":
        out[f"fx_gravity_{d}"] = gravity_arrow(d)


MANIFEST = [
    ("panel_bread_<1-5>", "bread blocker; one more slice in the stack per defence",
     "`Bread_Block`, `List_Sprite` by defence; mystery outcomes Bread1-5"),
    ("panel_fixed_1", "solid chocolate block", "`Fixed_Block`"),
    ("panel_icecream_<1-3>", "ice-cream blocker: one scoop per defence",
     "`IceCream_Block` by defence"),
    ("panel_icecream_creator", "ice-cream source base plate",
     "`IceCream_Creator`"),
    ("panel_icecream_creator_top", "swirl lid of the source, turned by the game at -150 deg/s",
     "`IceCream_Creator` rotating sprite"),
    ("panel_s_tree_<1-3>", "candy tree blocker, fuller crown and more fruit per defence",
     "`S_Tree` by defence"),
    ("panel_wafer_<1-3>", "wafer floor, light / golden / chocolate",
     "`Wafer_floor` by defence"),
    ("panel_jam", "strawberry jam splash over the floor", "`Jam` layer"),
    ("panel_cracker_<colour>", "biscuit with a candy of the colour on top",
     "`Cracker`, `List_Sprite`[colour - 1]"),
    ("panel_ring_<colour>", "coloured ring around the cell, colour shape at the corners",
     "`Ring`, `List_Sprite`[colour - 1]"),
    ("panel_magiccolor", "rainbow ring floor with corner sparkles", "`MagicColor`"),
    ("panel_lolly_cage_<1-2>", "candy-cane cage in front of the piece (2: grid, 1: X)",
     "`Lolly_Cage` by defence"),
    ("panel_ice_cage_<1-3>", "see-through ice block, thicker frost per defence, cracked at 1",
     "`Ice_Cage` by defence; mystery outcomes"),
    ("panel_bottle_cage_<1-3>", "glass jar; 3 lid and string, 2 lid, 1 open and cracked",
     "`Bottle_Cage` by defence"),
    ("panel_candybar_cage_<1-3>", "gold foil lattice, denser per defence",
     "`CandyBar_Cage` by defence"),
    ("panel_cake_<a-d>_<1-3>", "one quarter of a round 2x2 cake (a top-left, b top-right, "
     "c bottom-left, d bottom-right); 3 cherries, 2 icing, 1 crumbs on the base",
     "`Cake_A`-`Cake_D` by defence"),
    ("panel_candybar_<kind>_<part>", "one cell of a chocolate bar (kind r2 2x1, r2v 1x2, r4 2x2, "
     "r6 3x2, r6v 2x3; parts a, b, ... in reading order)",
     "`CandyBar_R2_A` ... `CandyBar_R6V_F`"),
    ("panel_candybar_set_<kind>", "whole chocolate bar, 128 per cell (e.g. r6 is 384x256)",
     "candy-bar goal flight"),
    ("panel_jeweltree", "256x256 tree over the 2x2 block with four jewel sockets at (78,84), "
     "(178,84), (96,150), (160,150)", "`JewelTree_A` sprite"),
    ("panel_jewel_<1-4>", "faceted gem (red, blue, green, purple) grown into a socket",
     "`m_ListJewel`"),
    ("panel_jellyking_<1-3>", "256x256 crowned jelly over the 2x2 block, larger per defence",
     "`JellyKing` by defence, offset (0.36, -0.36)"),
    ("panel_creator_<kind>", "dispenser cap at the top of the cell with what it makes on both "
     "sides (food, spiral, timebomb, food_spiral, food_timebomb, spiral_timebomb, key, key_food, "
     "key_timebomb); the dark socket at (64,24) takes the handle",
     "`Creator_Food` ... `Creator_Key_TimeBomb`"),
    ("panel_creator_handle", "gold crank wheel; shown about 0.25 scale over the socket and spun",
     "creator handle renderer"),
    ("panel_creator_empty", "spawner cell: fading hatch with down chevrons",
     "`Creator_Empty`"),
    ("panel_warp_in_<1-4>", "portal mouth drawn across the middle of the box (centre it on the "
     "cell's outgoing edge); arrows point down at rotation 0",
     "`Warp_In` by defence"),
    ("panel_warp_out_<1-4>", "matching portal with arrows coming out below",
     "`Warp_Out` by defence"),
    ("panel_food_exit_1", "gold exit bar with a pink arrow pointing down, centred on the edge",
     "`FoodArrive`"),
    ("panel_bear_start", "paw print", "`JellyBearStart`"),
    ("panel_belt_straight", "belt cell, pieces enter from the left and leave right",
     "`ConveyerBelt` sprite 0"),
    ("panel_belt_turn", "belt turn, in from the left edge, out through the bottom edge",
     "`ConveyerBelt` sprite 1"),
    ("panel_belt_mouth", "slot where a belt runs off the board, drawn on the left edge with sparkles "
     "toward the board", "`ConveyerBeltPanel` open side (m_Particle)"),
    ("panel_belt_arrow_straight", "glowing chevrons pointing right",
     "`m_Active_1_1`, `m_Active_1_2`"),
    ("panel_belt_arrow_turn", "curved arrow from left to bottom", "`m_Active_2_1`"),
    ("fx_gravity_<dir>", "white arrow in the direction pieces move: u points down (pieces come "
     "from above), d up, l right, r left", "`GravityDisplayer.DropDirections` by `DROP_DIR`"),
]
