"""World map, HUD, boosters, popups, icons and the garage trucks."""

import math

from svgkit import Svg, circle_pts, clip, embed, fit_into, mix, n, rounded_poly, star_verts, transform
from pieces import COLOURS, ORDER, SHAPES, candy_body
import pieces
import board_items
import board_panels
import tiles_ui
from tiles_ui import GOLD, GREEN, GREY, PINK, RED, coin, gloss_on, glossy_rect, lock, round_button

INK = "#3a1d5c"
BLUE = ("#b0e4ff", "#2e9cff", "#1657cc", "#0b2d78")
PURPLE = ("#e6bdff", "#a94cf0", "#6520b0", "#3a0f6a")
ORANGE = ("#ffd7a0", "#ff8b1f", "#d4520a", "#7a2c00")


def disc(s, cx, cy, r, pal, stroke=5, shadow=True):
    light, base, dark, line = pal
    if shadow:
        s.circle(cx, cy + 4, r, fill=line, opacity="0.3")
    g = s.rad(cx - r * 0.3, cy - r * 0.35, r * 1.3, [(0, light), (0.45, base), (1, dark)])
    s.circle(cx, cy, r, fill=g, stroke=line, stroke_width=str(stroke))


def shine(s, cx, cy, r):
    hl = clip(circle_pts(cx, cy, r * 0.85, 32),
              circle_pts(cx - r * 0.2, cy - r * 0.5, r * 0.6, 28, ry=r * 0.28, rot=-0.3))
    g = s.lin(0, cy - r, 0, cy - r * 0.2, [(0, "#ffffff", 0.8), (1, "#ffffff", 0.08)])
    s.poly(hl, fill=g)


# ---- mascot -------------------------------------------------------------------

def mascot(happy=False):
    s = Svg()
    quills = ["#ff7eb6", "#ffcf1f", "#7ee8c0", "#7cc8ff", "#c9a8ff", "#ff9c5a"]
    for i in range(9):
        a = math.radians(200 + i * 17)
        bx, by = 62 + 40 * math.cos(a), 70 + 40 * math.sin(a)
        tx, ty = 62 + 62 * math.cos(a), 70 + 62 * math.sin(a)
        px, py = -math.sin(a) * 11, math.cos(a) * 11
        s.poly([(bx + px, by + py), (tx, ty), (bx - px, by - py)], fill=quills[i % 6],
               stroke=INK, stroke_width="3.5", stroke_linejoin="round")
    g = s.rad(56, 56, 60, [(0, "#f2c49a"), (1, "#b8703a")])
    s.ellipse(64, 76, 44, 40, fill=g, stroke=INK, stroke_width="4")
    s.ellipse(70, 84, 32, 28, fill="#fff0dc", stroke=INK, stroke_width="3")
    for x in (58, 84):
        if happy:
            s.path(f"M{x - 7} 74Q{x} 64 {x + 7} 74", fill="none", stroke=INK, stroke_width="4",
                   stroke_linecap="round")
        else:
            s.ellipse(x, 74, 6, 8, fill=INK)
            s.circle(x - 2, 71, 2.5, fill="#ffffff")
    s.ellipse(96, 86, 9, 7, fill="#fff0dc", stroke=INK, stroke_width="2.5")
    s.circle(102, 85, 4, fill=INK)
    s.ellipse(52, 90, 7, 4, fill="#ff8fb0", opacity="0.8")
    s.ellipse(90, 96, 6, 3.5, fill="#ff8fb0", opacity="0.8")
    if happy:
        s.path("M64 94Q74 108 86 96Z", fill="#c2184a", stroke=INK, stroke_width="3")
    else:
        s.path("M66 96Q74 102 82 97", fill="none", stroke=INK, stroke_width="3.5",
               stroke_linecap="round")
    for x in (46, 82):
        s.ellipse(x, 114, 12, 7, fill="#b8703a", stroke=INK, stroke_width="3")
    return s


def map_marker():
    s = Svg(128, 160)
    s.ellipse(64, 150, 30, 8, fill=INK, opacity="0.3")
    s.path("M64 150L40 110H88Z", fill="#ff5aa0", stroke=INK, stroke_width="4",
           stroke_linejoin="round")
    disc(s, 64, 70, 58, ("#fff8ef", "#ffffff", "#ffd0ec", "#c2579a"), stroke=5, shadow=False)
    embed(s, mascot(True), "translate(14 18) scale(0.78)")
    return s


# ---- world map ------------------------------------------------------------------

def stage_button(kind):
    s = Svg()
    pal = {"open": PINK, "current": GOLD, "locked": GREY, "special": PURPLE}[kind]
    if kind == "current":
        g = s.rad(64, 64, 64, [(0, "#ffffff", 0.9), (0.7, "#fff4a6", 0.6), (1, "#fff4a6", 0.0)])
        s.circle(64, 64, 64, fill=g)
    disc(s, 64, 62, 48, pal, stroke=5)
    s.circle(64, 62, 38, fill="none", stroke="#ffffff", stroke_width="3", opacity="0.5")
    shine(s, 64, 62, 48)
    return s


def path_dot():
    s = Svg(32, 32)
    s.circle(16, 18, 12, fill=INK, opacity="0.25")
    s.circle(16, 16, 12, fill="#fff8ef", stroke="#e9a9c8", stroke_width="3")
    s.circle(12, 12, 3, fill="#ffffff")
    return s


def gold_box(opened):
    s = Svg()
    st = dict(stroke="#834300", stroke_width="4", stroke_linejoin="round")
    g = s.lin(0, 50, 0, 118, [(0, "#ffcf1f"), (1, "#d4820a")])
    s.rect(18, 54, 92, 62, 10, fill=g, **st)
    s.rect(54, 54, 20, 62, fill="#ff5aa0", stroke="#7e0c3e", stroke_width="3")
    if opened:
        g2 = s.rad(64, 54, 50, [(0, "#ffffff"), (1, "#fff4a6", 0.0)])
        s.circle(64, 50, 50, fill=g2)
        for x, y in ((46, 46), (64, 38), (82, 46)):
            coin(s, x, y, 12)
        s.path("M14 30L110 14L114 34L18 50Z", fill="#ffcf1f", **st)
    else:
        s.rect(12, 36, 104, 24, 8, fill="#ffdf4a", **st)
        s.rect(54, 36, 20, 24, fill="#ff5aa0", stroke="#7e0c3e", stroke_width="3")
        s.path("M64 36Q44 12 40 30Q44 38 64 36Q84 12 88 30Q84 38 64 36Z", fill="#ff5aa0",
               stroke="#7e0c3e", stroke_width="3")
    return s


GATE_COLOURS = {1: PINK, 2: BLUE, 3: GREEN, 4: GOLD, 5: PURPLE, 8: ORANGE, 9: RED}


def gate(k):
    light, base, dark, line = GATE_COLOURS[k]
    s = Svg(256, 256)
    s.ellipse(128, 238, 110, 14, fill=INK, opacity="0.25")
    for x in (36, 188):
        g = s.lin(x, 0, x + 32, 0, [(0, light), (0.5, base), (1, dark)])
        s.rect(x, 90, 32, 148, 10, fill=g, stroke=line, stroke_width="5")
        for y in range(104, 230, 26):
            s.rect(x + 4, y, 24, 10, 5, fill="#ffffff", opacity="0.45")
        disc(s, x + 16, 84, 24, (light, base, dark, line), stroke=5, shadow=False)
    s.path("M30 110Q128 -10 226 110", fill="none", stroke=line, stroke_width="30",
           stroke_linecap="round")
    s.path("M30 110Q128 -10 226 110", fill="none", stroke=base, stroke_width="20",
           stroke_linecap="round")
    s.path("M40 96Q128 2 216 96", fill="none", stroke="#ffffff", stroke_width="5",
           stroke_linecap="round", opacity="0.6")
    s.poly(rounded_poly(star_verts(128, 52, 26, 12, 5), 3, k=3), fill="#ffcf1f", stroke="#834300",
           stroke_width="4")
    return s


def theme_landmark(s, k):
    """What each part of the map is known for, drawn on the hills behind the road."""
    if k == 1:  # candy village: two cottages and lollipop trees
        for x, roof in ((150, "#ff5aa0"), (300, "#2e9cff")):
            s.rect(x - 46, 150, 92, 70, 8, fill="#fff2d8", stroke=INK, stroke_width="4")
            s.poly([(x - 60, 156), (x, 104), (x + 60, 156)], fill=roof, stroke=INK, stroke_width="4",
                   stroke_linejoin="round")
            s.rect(x - 14, 182, 28, 38, 6, fill="#c07cff", stroke=INK, stroke_width="3")
        for x, c in ((60, "#ffcf1f"), (400, "#44cc4c"), (455, "#ff8b1f")):
            s.rect(x - 4, 150, 8, 70, 4, fill="#ffffff", stroke=INK, stroke_width="2")
            s.circle(x, 140, 26, fill=c, stroke=INK, stroke_width="4")
            s.path(f"M{x - 14} {140}a14 14 0 1 1 14 14", fill="none", stroke="#ffffff", stroke_width="5",
                   opacity="0.8")
    elif k == 2:  # the bakery hill: a tiered cake with candles
        for w, y, c in ((260, 170, "#ffb0d4"), (190, 120, "#fff2d8"), (120, 76, "#c9a8ff")):
            s.rect(256 - w / 2, y, w, 54 if y > 100 else 48, 14, fill=c, stroke=INK, stroke_width="4")
            s.path(f"M{256 - w / 2 + 8} {y + 10}" + "".join(
                f"q{w / 16:.1f} 16 {w / 8:.1f} 0" for _ in range(7)), fill="none", stroke="#ffffff",
                stroke_width="6", stroke_linecap="round")
        for x in (226, 256, 286):
            s.rect(x - 5, 44, 10, 32, 4, fill="#7cc8ff", stroke=INK, stroke_width="2")
            s.ellipse(x, 36, 6, 10, fill="#ffcf1f")
    elif k == 3:  # ice-cream peaks
        for x, h, c in ((120, 150, "#ffffff"), (250, 190, "#ffd0ec"), (380, 140, "#c9f2e0")):
            s.poly([(x - 90, 230), (x, 230 - h), (x + 90, 230)], fill="#e8b070", stroke=INK,
                   stroke_width="4", stroke_linejoin="round")
            s.path(f"M{x - 44} {230 - h * 0.52}Q{x} {230 - h - 30} {x + 44} {230 - h * 0.52}"
                   f"Q{x + 20} {230 - h * 0.4} {x} {230 - h * 0.5}Q{x - 20} {230 - h * 0.4} {x - 44} "
                   f"{230 - h * 0.52}Z", fill=c, stroke=INK, stroke_width="4", stroke_linejoin="round")
    elif k == 4:  # the donut wheel at the fair
        cx, cy = 256, 130
        s.poly([(cx - 60, 230), (cx, cy), (cx + 60, 230)], fill="none", stroke=INK, stroke_width="6")
        s.circle(cx, cy, 84, fill="none", stroke="#ff8b1f", stroke_width="14")
        s.circle(cx, cy, 84, fill="none", stroke=INK, stroke_width="3")
        for i in range(8):
            a = 2 * math.pi * i / 8
            x, y = cx + 84 * math.cos(a), cy + 84 * math.sin(a)
            s.path(f"M{cx} {cy}L{n(x)} {n(y)}", stroke=INK, stroke_width="3")
            s.circle(x, y, 14, fill=("#ff5aa0", "#ffcf1f", "#44cc4c", "#2e9cff")[i % 4], stroke=INK,
                     stroke_width="3")
            s.circle(x, y, 5, fill="#fff2d8")
        s.circle(cx, cy, 12, fill="#fff2d8", stroke=INK, stroke_width="3")
    else:  # the candy castle
        s.rect(156, 110, 200, 120, 6, fill="#ffd0ec", stroke=INK, stroke_width="4")
        for x in (156, 236, 316):
            s.rect(x - 6, 70, 52 if x == 236 else 40, 160, 6, fill="#ffb0d4", stroke=INK, stroke_width="4")
            s.poly([(x - 12, 74), (x + (20 if x != 236 else 20), 30), (x + (46 if x != 236 else 58), 74)],
                   fill="#a94cf0", stroke=INK, stroke_width="4", stroke_linejoin="round")
        s.rect(236, 180, 40, 50, 18, fill="#7a4cc8", stroke=INK, stroke_width="3")
        for x in (176, 336):
            s.circle(x, 140, 10, fill="#fff2d8", stroke=INK, stroke_width="3")


def theme(k):
    """The picture of a map part: its landmark, the road and a food truck on it (the story
    pages of the next-stage dock, the special-mission popup)."""
    tops = ["#6ec6ff", "#ff9ccf", "#9ae6c4", "#ffd27a", "#c9a8ff"]
    hills = [("#9ae6c4", "#ffb0d4"), ("#ffd0ec", "#c9a8ff"), ("#ffe9a0", "#7ee8c0"),
             ("#ffb08a", "#ffd27a"), ("#a8d8ff", "#ffb0d4")]
    s = Svg(512, 320)
    g = s.lin(0, 0, 0, 320, [(0, tops[(k - 1) % 5]), (1, "#ffffff")])
    s.rect(0, 0, 512, 320, 28, fill=g)
    for x, y, r in ((60, 60, 22), (90, 52, 28), (120, 62, 20), (420, 48, 20), (448, 42, 26)):
        s.circle(x, y, r, fill="#ffffff", opacity="0.85")
    a, b = hills[(k - 1) % 5]
    s.path("M0 220Q128 170 256 220T512 210V292Q512 320 484 320H28Q0 320 0 292Z", fill=a)
    theme_landmark(s, k)
    s.path("M0 260Q140 220 280 262T512 250V292Q512 320 484 320H28Q0 320 0 292Z", fill=b)
    # the road and a truck of the part on it
    s.path("M0 292Q256 262 512 288", fill="none", stroke="#fff2d8", stroke_width="18")
    s.path("M0 292Q256 262 512 288", fill="none", stroke="#e0b080", stroke_width="3",
           stroke_dasharray="14 12")
    embed(s, truck(min(29, (k - 1) * 6 + 2)), fit_into(truck(0), 300, 196, 150, 108))
    s.rect(0, 0, 512, 320, 28, fill="none", stroke="#ffffff", stroke_width="8")
    return s


def map_bg():
    """640 x 1136, joins top to bottom so it can repeat down the scroll list."""
    s = Svg(640, 1136)
    s.rect(0, 0, 640, 1136, fill="#bff0d8")
    for i in range(8):
        y = i * 142
        s.ellipse(120 if i % 2 else 520, y + 70, 150, 60, fill="#a6e8c8")
    s.path("M320 0C560 140 560 300 320 426C80 552 80 710 320 852C560 994 560 1136 320 1136",
           fill="none", stroke="#fff2d8", stroke_width="70")
    s.path("M320 0C560 140 560 300 320 426C80 552 80 710 320 852C560 994 560 1136 320 1136",
           fill="none", stroke="#f2d2a8", stroke_width="6", stroke_dasharray="18 22")
    for x, y in ((90, 160), (560, 520), (110, 980), (540, 860), (80, 640), (600, 100)):
        s.rect(x - 4, y, 8, 40, 4, fill="#9a5a2a")
        s.circle(x, y, 22, fill="#44bb4c", stroke="#1b7a30", stroke_width="4")
    for x, y, c in ((200, 300, "#ff7eb6"), (470, 760, "#ffcf1f"), (260, 1050, "#7cc8ff"),
                    (420, 200, "#c9a8ff"), (160, 820, "#ff9c5a")):
        for dx, dy in ((0, 0), (14, 6), (-12, 8)):
            s.circle(x + dx, y + dy, 6, fill=c)
    return s


def sky_strip():
    """1024 x 256 sky that repeats side to side."""
    s = Svg(1024, 256)
    g = s.lin(0, 0, 0, 256, [(0, "#6ec6ff"), (1, "#d8f0ff")])
    s.rect(0, 0, 1024, 256, fill=g)
    for x, y, k in ((80, 110, 0.8), (420, 70, 1.0), (760, 130, 0.7)):
        map_cloud_into(s, x, y, k)
    return s


def map_cloud_into(s, x, y, k):
    s.group(f"translate({n(x)} {n(y)}) scale({n(k)})")
    for cx, cy, r in ((0, 0, 40), (44, -18, 50), (94, 0, 38), (46, 14, 40)):
        s.circle(cx, cy, r, fill="#ffffff", opacity="0.95")
    s.end()


def map_cloud(i):
    s = Svg(256, 128)
    shapes = [((60, 76, 40), (112, 56, 50), (170, 76, 40), (116, 88, 40)),
              ((50, 80, 34), (96, 60, 42), (150, 56, 46), (204, 80, 34), (130, 92, 34)),
              ((80, 74, 44), (150, 70, 52), (120, 94, 36))][i - 1]
    for cx, cy, r in shapes:
        s.circle(cx, cy + 6, r, fill="#8fb8e0", opacity="0.35")
    for cx, cy, r in shapes:
        s.circle(cx, cy, r, fill="#ffffff")
    return s


def coinbank(notice):
    h = 110 if notice else 83
    s = Svg(114, h)
    oy = h - 83
    st = dict(stroke="#7e0c3e", stroke_width="3.5")
    if notice:
        g = s.rad(57, 50, 60, [(0, "#fff4a6", 0.9), (1, "#fff4a6", 0.0)])
        s.circle(57, 52, 56, fill=g)
        coin(s, 57, 18, 14)
    gb = s.rad(48, 30 + oy, 60, [(0, "#ffd0ec"), (0.6, "#ff8fc0"), (1, "#d8407a")])
    s.ellipse(24, 42 + oy, 10, 12, fill="#ff8fc0", **st)
    s.rect(28, 62 + oy, 14, 18, 5, fill="#e0558f", **st)
    s.rect(72, 62 + oy, 14, 18, 5, fill="#e0558f", **st)
    s.ellipse(57, 46 + oy, 44, 32, fill=gb, **st)
    s.path(f"M36 {20 + oy}L42 {6 + oy}L52 {18 + oy}Z", fill="#ff8fc0", **st)
    s.ellipse(97, 48 + oy, 9, 11, fill="#ffb8d8", **st)
    s.circle(94, 46 + oy, 2, fill="#7e0c3e")
    s.circle(100, 50 + oy, 2, fill="#7e0c3e")
    s.circle(80, 36 + oy, 3.5, fill=INK)
    s.rect(48, 16 + oy, 22, 5, 2.5, fill="#7e0c3e")
    s.ellipse(44, 30 + oy, 12, 6, fill="#ffffff", opacity="0.6", transform=f"rotate(-20 44 {30 + oy})")
    return s


def stage_toggle(opened):
    s = Svg()
    round_button(s, GREEN if not opened else PINK)
    if opened:
        s.path("M44 72L64 52L84 72", fill="none", stroke="#ffffff", stroke_width="13",
               stroke_linecap="round", stroke_linejoin="round")
    else:
        s.path("M50 42L86 64L50 86Z", fill="#ffffff", stroke="#0d4d1d", stroke_width="4",
               stroke_linejoin="round")
    return s


# ---- boosters -------------------------------------------------------------------

def hammer():
    s = Svg()
    s.group("rotate(-35 64 64)")
    g = s.lin(56, 0, 72, 0, [(0, "#e8a65a"), (1, "#9a5a2a")])
    s.rect(56, 46, 16, 76, 8, fill=g, stroke="#5a2d0e", stroke_width="4")
    gh = s.lin(0, 14, 0, 58, [(0, "#ffb8d8"), (0.5, "#ff5aa0"), (1, "#c2184a")])
    s.rect(18, 14, 92, 44, 14, fill=gh, stroke="#7e0c3e", stroke_width="5")
    for x in (36, 60, 84):
        s.poly([(x, 16), (x + 10, 16), (x + 2, 56), (x - 8, 56)], fill="#ffffff", opacity="0.55")
    s.rect(24, 20, 80, 8, 4, fill="#ffffff", opacity="0.5")
    s.end()
    return s


def cross_bomb():
    s = Svg()
    s.path("M84 30Q96 10 112 14", fill="none", stroke="#5a4a3a", stroke_width="6",
           stroke_linecap="round")
    s.poly(star_verts(112, 14, 12, 4, 6), fill="#ffcf1f", stroke="#ee5a00", stroke_width="2")
    disc(s, 60, 70, 48, ("#8a9ab8", "#3c4a6a", "#1e2840", "#0e1424"))
    s.rect(72, 24, 20, 16, 5, fill="#5d6a88", stroke="#0e1424", stroke_width="4",
           transform="rotate(35 82 32)")
    for w, c in ((18, "#0b2d78"), (10, "#7cd4ff")):
        s.path("M60 40V100M30 70H90", fill="none", stroke=c, stroke_width=str(w), stroke_linecap="round")
    shine(s, 60, 70, 48)
    return s


def thunder():
    s = Svg()
    disc(s, 64, 64, 52, ("#e6bdff", "#7a3cc8", "#3a0f6a", "#1e0838"))
    bolt = [(72, 12), (34, 72), (60, 72), (50, 118), (94, 54), (66, 54), (80, 12)]
    cols = ["#f7344b", "#ff8b1f", "#ffcf1f", "#44cc4c", "#2e9cff", "#a94cf0"]
    g = s.lin(0, 12, 0, 118, [(i / 5, c) for i, c in enumerate(cols)])
    s.poly(bolt, fill=g, stroke="#ffffff", stroke_width="5", stroke_linejoin="round")
    s.poly(bolt, fill="none", stroke="#1e0838", stroke_width="2", stroke_linejoin="round")
    return s


def time_machine():
    s = Svg()
    s.rect(56, 4, 16, 16, 5, fill="#ee8a00", stroke="#834300", stroke_width="4")
    s.circle(64, 8, 9, fill="none", stroke="#834300", stroke_width="4")
    disc(s, 64, 70, 50, GOLD)
    s.circle(64, 70, 38, fill="#fffaf0", stroke="#834300", stroke_width="4")
    for a in range(0, 360, 30):
        x, y = 64 + 31 * math.cos(math.radians(a)), 70 + 31 * math.sin(math.radians(a))
        s.circle(x, y, 2.5 if a % 90 else 4, fill="#834300")
    s.path("M64 70V46M64 70L80 80", fill="none", stroke="#3a1d5c", stroke_width="6",
           stroke_linecap="round")
    s.circle(64, 70, 5, fill="#f7344b")
    s.path("M22 40A48 48 0 0 1 40 24", fill="none", stroke="#44cc4c", stroke_width="8",
           stroke_linecap="round")
    s.path("M14 30L22 44L34 34", fill="none", stroke="#44cc4c", stroke_width="7",
           stroke_linecap="round", stroke_linejoin="round")
    return s


BOOSTERS = [("hammer", hammer), ("crossbomb", cross_bomb), ("thunder", thunder),
            ("timemachine", time_machine)]


def booster_button():
    s = Svg()
    light, base, dark, line = ("#fff8ef", "#ffffff", "#e9d8f5", "#8d5fb8")
    s.rect(6, 12, 116, 112, 30, fill=line, opacity="0.45")
    g = s.lin(0, 6, 0, 118, [(0, "#ffffff"), (1, "#eadcf7")])
    s.rect(6, 6, 116, 112, 30, fill=g, stroke=line, stroke_width="5")
    s.rect(16, 12, 96, 22, 11, fill="#ffffff", opacity="0.7")
    return s


def badge(col=RED):
    s = Svg(64, 64)
    disc(s, 32, 31, 26, col, stroke=4)
    return s


def plus(pal=GREEN):
    s = Svg(64, 64)
    disc(s, 32, 31, 26, pal, stroke=4)
    for w, c in ((14, pal[3]), (8, "#ffffff")):
        s.path("M32 18V44M19 31H45", fill="none", stroke=c, stroke_width=str(w), stroke_linecap="round")
    return s


def ability_banner(kind):
    """220 x 96 banner of a truck ability: a glossy pill, the ability's sign and a big plus."""
    pal = {"move": BLUE, "score": GOLD, "bonus": PINK}[kind]
    s = Svg(220, 96)
    glossy_rect(s, 6, 8, 208, 74, 37, pal, lip=6, stroke=4)
    disc(s, 50, 45, 30, PURPLE if kind != "bonus" else GREEN, stroke=4, shadow=False)
    if kind == "move":  # a footprint of moves: two arrows stepping up
        for dx in (-9, 9):
            s.path(f"M{50 + dx} 60V34M{50 + dx - 8} 42L{50 + dx} 32L{50 + dx + 8} 42", fill="none",
                   stroke="#ffffff", stroke_width="6", stroke_linecap="round", stroke_linejoin="round")
    elif kind == "score":
        s.poly(star_verts(50, 46, 20, 9, 5, rot=-math.pi / 2), fill="#ffe14d", stroke=INK,
               stroke_width="3", stroke_linejoin="round")
    else:  # a wrapped candy
        s.ellipse(50, 46, 15, 11, fill="#ff7eb6", stroke=INK, stroke_width="3")
        for sx in (-1, 1):
            x0 = 50 + sx * 14
            s.poly([(x0, 46), (x0 + sx * 12, 36), (x0 + sx * 12, 56)], fill="#ffcf1f", stroke=INK,
                   stroke_width="3", stroke_linejoin="round")
    for w, c in ((20, pal[3]), (12, "#ffffff")):
        s.path("M150 22V68M127 45H173", fill="none", stroke=c, stroke_width=str(w), stroke_linecap="round")
    return s


def booster_cover():
    s = Svg()
    s.rect(6, 6, 116, 112, 30, fill="#3a1d5c", opacity="0.6")
    lock(s, 64, 62, 0.62)
    return s


def glow(col="#fff4a6"):
    s = Svg()
    g = s.rad(64, 64, 64, [(0, col, 0.95), (0.5, col, 0.5), (1, col, 0.0)])
    s.circle(64, 64, 64, fill=g)
    return s


def free_mark():
    s = Svg(96, 48)
    g = s.lin(0, 4, 0, 44, [(0, "#b0f5a0"), (1, "#1f8f35")])
    s.rect(4, 6, 88, 36, 18, fill=g, stroke="#0d4d1d", stroke_width="4")
    s.poly([(40, 14), (60, 24), (40, 34)], fill="#ffffff")
    s.rect(12, 10, 72, 8, 4, fill="#ffffff", opacity="0.45")
    return s


# ---- HUD ------------------------------------------------------------------------

def hud_panel(top):
    """192 x 128, 9-slice 48 all round: candy frame of the stage HUD."""
    s = Svg(192, 128)
    g = s.lin(0, 0, 0, 128, [(0, "#c9a8ff"), (1, "#7a4cc8")] if top else [(0, "#7a4cc8"), (1, "#c9a8ff")])
    s.rect(3, 3, 186, 122, 36, fill=g, stroke="#3a1d5c", stroke_width="4")
    s.rect(14, 14, 164, 100, 26, fill="#fff8ef", stroke="#8d5fb8", stroke_width="3", opacity="0.95")
    s.rect(10, 6, 172, 10, 5, fill="#ffffff", opacity="0.35")
    return s


def goal_slot():
    s = Svg()
    s.rect(8, 12, 112, 112, 26, fill=INK, opacity="0.25")
    g = s.lin(0, 8, 0, 120, [(0, "#ffffff"), (1, "#efe6fb")])
    s.rect(8, 8, 112, 112, 26, fill=g, stroke="#b89ad8", stroke_width="4")
    s.rect(18, 16, 92, 14, 7, fill="#ffffff")
    return s


def tick():
    s = Svg(64, 64)
    disc(s, 32, 31, 27, GREEN, stroke=4)
    for w, c in ((13, "#0d4d1d"), (7, "#ffffff")):
        s.path("M19 32L28 41L45 22", fill="none", stroke=c, stroke_width=str(w),
               stroke_linecap="round", stroke_linejoin="round")
    return s


def icon_button(draw, pal=PINK):
    s = Svg()
    round_button(s, pal)
    draw(s)
    return s


def white(**kw):
    d = dict(fill="#ffffff", stroke=INK, stroke_width="4", stroke_linejoin="round")
    d.update(kw)
    return d


def i_pause(s):
    s.rect(42, 38, 16, 52, 6, **white())
    s.rect(70, 38, 16, 52, 6, **white())


def i_play(s):
    s.path("M50 36L92 64L50 92Z", **white())


def i_replay(s):
    s.path("M86 50A28 28 0 1 0 92 70", fill="none", stroke=INK, stroke_width="18", stroke_linecap="round")
    s.path("M86 50A28 28 0 1 0 92 70", fill="none", stroke="#ffffff", stroke_width="10",
           stroke_linecap="round")
    s.path("M76 36L98 40L92 60Z", **white())


def i_next(s):
    s.path("M36 42L60 64L36 86Z", **white())
    s.path("M64 42L88 64L64 86Z", **white())


def i_home(s):
    s.path("M64 30L96 60H86V94H42V60H32Z", **white())
    s.rect(56, 70, 16, 24, 4, fill="#ff5aa0", stroke=INK, stroke_width="3")


def i_back(s):
    s.path("M34 64L62 38V54H92V74H62V90Z", **white())


def i_settings(s):
    v = rounded_poly(star_verts(64, 64, 34, 26, 8, rot=0), 3, k=3)
    s.poly(v, **white())
    s.circle(64, 64, 10, fill="#ff5aa0", stroke=INK, stroke_width="4")


def i_shop(s):
    s.path("M32 40H42L50 78H88L96 50H46", fill="none", stroke=INK, stroke_width="12",
           stroke_linecap="round", stroke_linejoin="round")
    s.path("M32 40H42L50 78H88L96 50H46", fill="none", stroke="#ffffff", stroke_width="6",
           stroke_linecap="round", stroke_linejoin="round")
    for x in (54, 84):
        s.circle(x, 90, 7, **white())


def i_music(s):
    s.path("M52 84V40L88 32V76", fill="none", stroke=INK, stroke_width="12", stroke_linejoin="round")
    s.path("M52 84V40L88 32V76", fill="none", stroke="#ffffff", stroke_width="6", stroke_linejoin="round")
    s.ellipse(44, 86, 11, 9, **white())
    s.ellipse(80, 78, 11, 9, **white())


def i_sound(s):
    s.path("M34 54H48L66 38V90L48 74H34Z", **white())
    for r in (12, 24):
        s.path(f"M{72 + r * 0.2} {64 - r}A{r} {r} 0 0 1 {72 + r * 0.2} {64 + r}", fill="none",
               stroke="#ffffff", stroke_width="6", stroke_linecap="round")


def i_bell(s):
    s.path("M44 82V60Q44 38 64 38Q84 38 84 60V82L92 88H36Z", **white())
    s.circle(64, 94, 7, **white())
    s.circle(64, 34, 5, **white())


def i_video(s):
    s.rect(30, 42, 50, 44, 10, **white())
    s.path("M80 56L98 44V84L80 72Z", **white())


def i_album(s):
    s.rect(36, 32, 56, 64, 8, **white())
    s.rect(44, 40, 40, 30, 4, fill="#7cc8ff", stroke=INK, stroke_width="3")
    s.path("M44 80H84M44 88H72", stroke=INK, stroke_width="4", stroke_linecap="round")


def i_rank(s):
    s.rect(34, 62, 20, 32, 4, **white())
    s.rect(54, 44, 20, 50, 4, **white())
    s.rect(74, 72, 20, 22, 4, **white())
    s.poly(star_verts(64, 36, 9, 4, 5), fill="#ffcf1f", stroke=INK, stroke_width="2.5")


def i_info(s):
    s.circle(64, 40, 8, **white())
    s.rect(56, 54, 16, 40, 6, **white())


def i_menu(s):
    for y in (44, 64, 84):
        s.rect(36, y - 6, 56, 12, 6, **white())


def i_garage(s):
    s.path("M30 58L64 34L98 58V94H30Z", **white())
    s.rect(42, 62, 44, 32, 3, fill="#ffcf1f", stroke=INK, stroke_width="3")
    for y in (70, 78, 86):
        s.path(f"M42 {y}H86", stroke=INK, stroke_width="2")


def i_trophy(s):
    s.path("M42 34H86V50Q86 74 64 76Q42 74 42 50Z", **white(fill="#ffcf1f"))
    s.path("M42 40H32Q30 58 46 62M86 40H96Q98 58 82 62", fill="none", stroke=INK, stroke_width="5",
           stroke_linecap="round")
    s.rect(58, 74, 12, 12, 2, **white(fill="#ffcf1f"))
    s.rect(44, 84, 40, 12, 4, **white())


def i_games(s):
    s.path("M30 60Q30 44 46 44H82Q98 44 98 60V72Q98 90 84 84L74 76H54L44 84Q30 90 30 72Z", **white())
    s.path("M46 54V70M38 62H54", stroke=INK, stroke_width="6", stroke_linecap="round")
    s.circle(80, 58, 5, fill="#ff5aa0", stroke=INK, stroke_width="3")
    s.circle(88, 68, 5, fill="#2e9cff", stroke=INK, stroke_width="3")


def i_more(s):
    for x, y in ((46, 46), (82, 46), (46, 82), (82, 82)):
        s.rect(x - 13, y - 13, 26, 26, 8, **white())


def i_mail(s):
    s.rect(30, 40, 68, 48, 8, **white())
    s.path("M32 44L64 68L96 44", fill="none", stroke=INK, stroke_width="5", stroke_linejoin="round")


def i_globe(s):
    s.circle(64, 64, 32, **white())
    s.ellipse(64, 64, 14, 32, fill="none", stroke=INK, stroke_width="4")
    s.path("M32 64H96M38 48H90M38 80H90", stroke=INK, stroke_width="4")


def i_doc(s):
    s.path("M40 30H76L90 44V98H40Z", **white())
    s.path("M50 54H80M50 66H80M50 78H70", stroke=INK, stroke_width="5", stroke_linecap="round")


def i_cloud(up):
    def draw(s):
        s.path("M40 84Q24 84 26 68Q28 56 42 56Q44 38 62 38Q80 38 84 54Q100 54 100 70Q100 84 86 84Z", **white())
        d = "M64 78V56M54 64L64 54L74 64" if up else "M64 52V74M54 66L64 76L74 66"
        s.path(d, fill="none", stroke=INK, stroke_width="6", stroke_linecap="round", stroke_linejoin="round")
    return draw


def off_mark():
    """The "off" cover over a switch icon: a red ring and slash."""
    s = Svg()
    for w, c in ((20, INK), (12, "#f7344b")):
        s.circle(64, 64, 50, fill="none", stroke=c, stroke_width=str(w))
        s.path("M30 98L98 30", stroke=c, stroke_width=str(w), stroke_linecap="round")
    return s


def arrow_button(left):
    s = Svg()
    round_button(s, BLUE)
    d = "M76 36L48 64L76 92" if left else "M52 36L80 64L52 92"
    s.path(d, fill="none", stroke=INK, stroke_width="20", stroke_linecap="round", stroke_linejoin="round")
    s.path(d, fill="none", stroke="#ffffff", stroke_width="12", stroke_linecap="round",
           stroke_linejoin="round")
    return s


# ---- popups ---------------------------------------------------------------------

def popup_frame():
    """256 x 256, 9-slice 72 all round: the big popup card."""
    s = Svg(256, 256)
    s.rect(6, 14, 244, 236, 56, fill=INK, opacity="0.3")
    g = s.lin(0, 4, 0, 250, [(0, "#ffb8dc"), (1, "#e8508e")])
    s.rect(4, 4, 248, 240, 56, fill=g, stroke="#7e0c3e", stroke_width="5")
    s.rect(14, 8, 228, 40, 20, fill="#ffffff", opacity="0.25")
    s.rect(20, 20, 216, 208, 40, fill="#fff8ef", stroke="#e9a9c8", stroke_width="4")
    for x, y in ((22, 22), (234, 22), (22, 226), (234, 226)):
        s.circle(x, y, 7, fill="#ffcf1f", stroke="#834300", stroke_width="2.5")
    return s


def ribbon(pal):
    """384 x 112, 3-slice 112 at each end: the title ribbon."""
    light, base, dark, line = pal
    s = Svg(384, 112)
    for side in (0, 1):
        pts = [(6, 40), (70, 40), (70, 96), (6, 96), (26, 68)]
        if side:
            pts = [(384 - x, y) for x, y in pts]
        s.poly(pts, fill=dark, stroke=line, stroke_width="4", stroke_linejoin="round")
        fold = [(56, 80), (76, 80), (76, 96)] if not side else [(328, 80), (308, 80), (308, 96)]
        s.poly(fold, fill=line)
    g = s.lin(0, 14, 0, 84, [(0, light), (0.5, base), (1, dark)])
    s.rect(48, 14, 288, 68, 14, fill=g, stroke=line, stroke_width="5")
    s.rect(60, 20, 264, 14, 7, fill="#ffffff", opacity="0.45")
    return s


def talk_box():
    """192 x 128, 9-slice 40, with a tail on the lower left."""
    s = Svg(192, 128)
    s.path("M28 92L14 122L56 96Z", fill="#ffffff", stroke="#8d5fb8", stroke_width="4",
           stroke_linejoin="round")
    s.rect(4, 4, 184, 96, 30, fill="#ffffff", stroke="#8d5fb8", stroke_width="4")
    s.path("M30 94L52 94", stroke="#ffffff", stroke_width="6")
    return s


def finger():
    s = Svg()
    st = dict(fill="#fff0dc", stroke=INK, stroke_width="4", stroke_linejoin="round")
    s.path("M50 18Q50 8 58 8Q66 8 66 18V58L92 62Q106 66 104 82L98 110Q96 120 84 120H56Q46 120 40 110"
           "L24 80Q20 70 30 68Q38 68 44 76L50 84Z", **st)
    s.path("M66 58V72M80 62V74", stroke=INK, stroke_width="3", stroke_linecap="round")
    s.ellipse(56, 20, 4, 7, fill="#ffffff", opacity="0.7")
    return s


def point_arrow():
    s = Svg()
    d = "M44 10H84V62H108L64 118L20 62H44Z"
    s.path(d, fill="#ffcf1f", stroke="#834300", stroke_width="6", stroke_linejoin="round")
    s.path("M52 18H64V66", fill="none", stroke="#ffffff", stroke_width="5", stroke_linecap="round",
           opacity="0.7")
    return s


def toggle(on):
    s = Svg(128, 64)
    pal = GREEN if on else GREY
    g = s.lin(0, 6, 0, 58, [(0, pal[0]), (1, pal[2])])
    s.rect(4, 6, 120, 52, 26, fill=g, stroke=pal[3], stroke_width="4")
    cx = 94 if on else 34
    disc(s, cx, 31, 22, ("#ffffff", "#ffffff", "#e9e4f2", pal[3]), stroke=4, shadow=False)
    return s


def gift(opened):
    s = Svg()
    st = dict(stroke="#7e0c3e", stroke_width="4", stroke_linejoin="round")
    g = s.lin(0, 54, 0, 120, [(0, "#7cc8ff"), (1, "#1657cc")])
    s.rect(20, 56, 88, 62, 10, fill=g, stroke="#0b2d78", stroke_width="4")
    s.rect(56, 56, 16, 62, fill="#ff5aa0", **st)
    if opened:
        g2 = s.rad(64, 50, 56, [(0, "#ffffff"), (1, "#fff4a6", 0.0)])
        s.circle(64, 48, 56, fill=g2)
        s.path("M12 22L106 4L112 28L18 46Z", fill="#7cc8ff", stroke="#0b2d78", stroke_width="4")
        for x, y in ((40, 30), (88, 26), (64, 14)):
            s.poly(star_verts(x, y, 10, 4, 4, rot=0), fill="#ffffff")
    else:
        s.rect(12, 38, 104, 24, 8, fill="#a8dcff", stroke="#0b2d78", stroke_width="4")
        s.rect(56, 38, 16, 24, fill="#ff5aa0", **st)
        s.path("M64 38Q40 8 36 30Q42 40 64 38Q88 8 92 30Q86 40 64 38Z", fill="#ff5aa0", **st)
    return s


def medal(k):
    pal = [GOLD, ("#ffffff", "#d8dbe8", "#9096b0", "#4a5070"), ("#ffd7a0", "#d08a4a", "#8a4a1a", "#4a2408")][k - 1]
    s = Svg()
    s.poly([(40, 4), (56, 4), (72, 56), (56, 60)], fill="#2e9cff", stroke=INK, stroke_width="3")
    s.poly([(88, 4), (72, 4), (56, 56), (72, 60)], fill="#f7344b", stroke=INK, stroke_width="3")
    disc(s, 64, 82, 40, pal)
    s.poly(rounded_poly(star_verts(64, 84, 22, 10, 5), 2, k=3), fill=pal[0], stroke=pal[3],
           stroke_width="2.5")
    return s


def gold_pile(k):
    """Gold rewards: more coins for a higher number."""
    s = Svg()
    spots = [(64, 70), (40, 84), (88, 84), (52, 54), (78, 52), (64, 36), (30, 62), (98, 64),
             (64, 96), (44, 32), (84, 30)]
    count = [1, 3, 5, 7, 9, 11][k - 1]
    r = [40, 26, 24, 22, 20, 19][k - 1]
    chosen = spots[:count] if count > 1 else [(64, 66)]
    g = s.rad(50, 40, 60, [(0, "#fff4a6"), (0.5, "#ffcc1a"), (1, "#ee8a00")], fx=48, fy=36)
    for x, y in sorted(chosen, key=lambda p: p[1]):
        if count == 1:
            coin(s, x, y, r)
            continue
        s.circle(x, y + 3, r, fill="#834300", opacity="0.3")
        s.circle(x, y, r, fill=g, stroke="#834300", stroke_width="4")
        s.circle(x, y, r * 0.66, fill="none", stroke="#ee8a00", stroke_width="3")
        s.ellipse(x - r * 0.3, y - r * 0.4, r * 0.35, r * 0.18, fill="#ffffff", opacity="0.8")
    return s


def notice_pic():
    s = Svg()
    disc(s, 64, 64, 54, GOLD)
    s.rect(56, 28, 16, 48, 8, fill="#ffffff", stroke="#834300", stroke_width="4")
    s.circle(64, 92, 9, fill="#ffffff", stroke="#834300", stroke_width="4")
    return s


def sale_icon():
    s = Svg()
    v = rounded_poly(star_verts(64, 64, 60, 48, 12, rot=0.1), 3, k=2)
    g = s.rad(52, 48, 80, [(0, "#ff9c9c"), (0.5, "#f7344b"), (1, "#b80f2e")])
    s.poly(v, fill=g, stroke="#6e0719", stroke_width="5", stroke_linejoin="round")
    s.circle(48, 50, 9, fill="none", stroke="#ffffff", stroke_width="6")
    s.circle(80, 80, 9, fill="none", stroke="#ffffff", stroke_width="6")
    s.path("M82 44L46 86", stroke="#ffffff", stroke_width="8", stroke_linecap="round")
    return s


def dim_hole():
    """Soft-edged white square used to cut highlight holes in the tutorial dim."""
    s = Svg(64, 64)
    s.rect(0, 0, 64, 64, 12, fill="#ffffff")
    return s


def combine_flash(i):
    s = Svg()
    r = [30, 50, 62][i - 1]
    g = s.rad(64, 64, r, [(0, "#ffffff"), (0.5, "#fff4a6", 0.8), (1, "#fff4a6", 0.0)])
    s.circle(64, 64, r, fill=g)
    v = star_verts(64, 64, r, r * 0.2, 8, rot=0.2 * i)
    s.poly(v, fill="#ffffff", opacity="0.8")
    return s


def reward_box_carrier():
    s = Svg(128, 192)
    s.path("M64 4V60", stroke="#8d7fb0", stroke_width="4")
    s.path("M20 30Q64 -8 108 30Z", fill="#7cc8ff", stroke="#0b2d78", stroke_width="4")
    for x in (34, 64, 94):
        s.circle(x, 34, 6, fill="#ffffff", stroke="#0b2d78", stroke_width="2")
    embed(s, gift(False), "translate(0 56)")
    return s


# ---- garage food trucks ---------------------------------------------------------

TRUCK_PAINT = ["#ff7eb6", "#7cc8ff", "#7ee8a0", "#ffcf4a", "#c9a8ff", "#ff9c5a", "#5ad0d0",
               "#f7566b", "#9ab0ff", "#b8e05a"]
FOOD_CACHE = {}


def truck(grade):
    paint = TRUCK_PAINT[grade % 10]
    tier = grade // 10
    dark = mix(paint, "#000000", 0.45)
    light = mix(paint, "#ffffff", 0.5)
    s = Svg(256, 192)
    s.ellipse(128, 176, 112, 10, fill=INK, opacity="0.25")
    g = s.lin(0, 40, 0, 160, [(0, light), (0.4, paint), (1, dark)])
    st = dict(stroke=INK, stroke_width="5", stroke_linejoin="round")
    s.path("M14 150V56Q14 40 30 40H170Q182 40 182 52V150Z", fill=g, **st)
    s.path("M182 70H214Q228 70 234 84L246 112V150H182Z", fill=g, **st)
    s.path("M192 80H212Q220 80 224 88L232 108H192Z", fill="#bfe8ff", stroke=INK, stroke_width="4",
           stroke_linejoin="round")
    s.rect(30, 62, 130, 52, 8, fill="#fff8ef", stroke=INK, stroke_width="4")
    if tier >= 1:  # striped awning
        for i in range(7):
            x = 24 + i * 20
            s.path(f"M{x} 52H{x + 20}V62Q{x + 10} 72 {x} 62Z", fill=["#ffffff", "#f7344b"][i % 2],
                   stroke=INK, stroke_width="2.5")
    s.rect(30, 104, 130, 10, 4, fill="#c9a07a", stroke=INK, stroke_width="3")
    food = (grade % 6) + 1
    if food not in FOOD_CACHE:
        FOOD_CACHE[food] = board_items.food(food)
    embed(s, FOOD_CACHE[food], "translate(66 58) scale(0.46)")
    # roof sign
    s.rect(50, 10, 100, 30, 12, fill="#ffcf1f" if tier < 2 else "#fff4a6", stroke=INK, stroke_width="4")
    stars = min(grade % 10 // 3 + 1, 3) + tier
    for i in range(stars):
        x = 100 + (i - (stars - 1) / 2) * 20
        s.poly(star_verts(x, 25, 8, 3.5, 5), fill="#f7344b" if tier < 2 else "#ff5aa0",
               stroke=INK, stroke_width="1.5")
    if tier == 2:
        s.path("M14 122H246", stroke="#ffcc1a", stroke_width="6")
        s.path("M14 122H246", stroke="#834300", stroke_width="1.5")
    s.rect(236, 118, 12, 12, 3, fill="#fff4a6", stroke=INK, stroke_width="3")
    for x in (60, 204):
        s.circle(x, 152, 22, fill="#3c3450", stroke=INK, stroke_width="4")
        s.circle(x, 152, 10, fill="#c9c1da" if tier < 2 else "#ffcc1a", stroke=INK, stroke_width="3")
    s.rect(24, 46, 140, 6, 3, fill="#ffffff", opacity="0.5")
    return s


# ---- the Parts' own sprite names ---------------------------------------------------

def mission_combo(a, b, sprites):
    s = Svg()
    if b is None:
        embed(s, sprites[a], "translate(8 8) scale(0.875)")
    else:
        embed(s, sprites[a], "translate(0 0) scale(0.68)")
        embed(s, sprites[b], "translate(40 40) scale(0.68)")
    return s


def squashed_bar(kind):
    w, h, _ = board_panels.BARS[kind]
    s = Svg()
    s.group(f"scale({1 / w:.4g} {1 / h:.4g})")
    board_panels.candybar_full(s, w, h)
    s.end()
    return s


def build(out):
    out["ui_mascot"] = mascot()
    out["ui_mascot_happy"] = mascot(True)
    out["map_marker"] = map_marker()
    for k in ("open", "current", "locked", "special"):
        out[f"map_stage_{k}"] = stage_button(k)
    out["map_path_dot"] = path_dot()
    out["map_goldbox"] = gold_box(False)
    out["map_goldbox_open"] = gold_box(True)
    out["map_bg"] = map_bg()
    out["map_sky"] = sky_strip()
    for i in (1, 2, 3):
        out[f"map_cloud_{i}"] = map_cloud(i)
    for k in GATE_COLOURS:
        out[f"Button{k}_1"] = gate(k)
    for k in range(1, 6):
        out[f"Theme{k}"] = theme(k)
    out["ui_coinbank_box"] = coinbank(False)
    out["ui_coinbank_box_notice"] = coinbank(True)
    out["new_picon_44"] = stage_toggle(False)
    out["new_picon_45"] = stage_toggle(True)
    for i, (name, fn) in enumerate(BOOSTERS, 1):
        pic = fn()
        out[f"booster_{name}"] = pic
        out[f"c_item_0{i}"] = pic
    out["booster_button"] = booster_button()
    out["booster_cover"] = booster_cover()
    out["ui_badge"] = badge()
    out["ui_plus"] = plus()
    for kind in ("move", "score", "bonus"):
        out[f"{kind} plus"] = ability_banner(kind)
    out["ui_glow"] = glow()
    out["ui_free"] = free_mark()
    out["hud_panel_top"] = hud_panel(True)
    out["hud_panel_bottom"] = hud_panel(False)
    out["hud_goal_slot"] = goal_slot()
    out["ui_tick"] = tick()
    out["ui_off"] = off_mark()
    icons = {"pause": (i_pause, PINK), "play": (i_play, GREEN), "replay": (i_replay, BLUE),
             "next": (i_next, GREEN), "home": (i_home, BLUE), "back": (i_back, BLUE),
             "settings": (i_settings, PURPLE), "shop": (i_shop, GOLD), "music": (i_music, PURPLE),
             "sound": (i_sound, PURPLE), "notify": (i_bell, PURPLE), "video": (i_video, GREEN),
             "album": (i_album, BLUE), "rank": (i_rank, GOLD), "info": (i_info, BLUE),
             "menu": (i_menu, PINK), "garage": (i_garage, ORANGE), "trophy": (i_trophy, BLUE),
             "games": (i_games, GREEN), "more": (i_more, ORANGE), "mail": (i_mail, BLUE),
             "globe": (i_globe, GREEN), "doc": (i_doc, BLUE), "cloud_up": (i_cloud(True), BLUE),
             "cloud_down": (i_cloud(False), BLUE)}
    for name, (fn, pal) in icons.items():
        out[f"ui_icon_{name}"] = icon_button(fn, pal)
    out["ui_arrow_left"] = arrow_button(True)
    out["ui_arrow_right"] = arrow_button(False)
    out["ui_popup"] = popup_frame()
    out["ui_ribbon"] = ribbon(PINK)
    out["ui_ribbon_blue"] = ribbon(BLUE)
    out["ui_talkbox"] = talk_box()
    out["ui_finger"] = finger()
    out["ui_pointer"] = point_arrow()
    out["ui_toggle_on"] = toggle(True)
    out["ui_toggle_off"] = toggle(False)
    out["ui_gift"] = gift(False)
    out["ui_gift_open"] = gift(True)
    for k in (1, 2, 3):
        out["ui_rank_" + ("gold", "silver", "bronze")[k - 1] + "medal"] = medal(k)
        out[f"fx_merge_{k}"] = combine_flash(k)
    for k in range(1, 7):
        out[f"gold_0{k}"] = gold_pile(k)
    out["notice"] = notice_pic()
    out["ui_sale"] = sale_icon()
    out["ui_hole"] = dim_hole()
    out["ui_rewardbox"] = reward_box_carrier()
    for g in range(30):
        out[str(g)] = truck(g)

    # goal icons and free pieces under the names the screens ask for
    for i, c in enumerate(ORDER, 1):
        out[f"item_0{i}"] = out[f"item_{c}"]
        out[f"item_0{i}_line_x"] = out[f"line_x_{c}"]
        out[f"item_0{i}_line_y"] = out[f"line_y_{c}"]
        out[f"item_0{i}_line_c"] = out[f"cross_{c}"]
        out[f"item_0{i}_bomb"] = out[f"bomb_{c}"]
        out[f"Food_0{i}"] = out[f"item_food_{i}"]
    out["item_rainbow"] = out["rainbow"]
    out["panel_bread_01"] = out["panel_bread_1"]
    out["panel_lolly_cage_00"] = out["panel_lolly_cage_2"]
    out["panel_ice_cage_01"] = out["panel_ice_cage_1"]
    out["panel_bottle_01"] = out["panel_bottle_cage_3"]
    out["panel_s_tree_03"] = out["panel_s_tree_3"]
    out["panel_wafer_01"] = out["panel_wafer_1"]
    out["panel_icecream_01"] = out["panel_icecream_1"]
    out["panel_candybar"] = out["panel_candybar_set_r2"]
    out["panel_cracker_rnd"] = board_panels.cracker(None)
    kinds = {"L": "line_x_blue", "C": "cross_green", "B": "bomb_red", "R": "rainbow"}
    for code in ("L", "LL", "C", "LC", "CC", "B", "LB", "BC", "BB", "LR", "CR", "BR", "RR"):
        a = kinds[code[0]]
        b = None
        if len(code) == 2:
            b = kinds[code[1]] if code != "LL" else "line_y_yellow"
            if code == "CC":
                b = "cross_purple"
            if code == "BB":
                b = "bomb_orange"
            if code == "RR":
                b = "rainbow"
        out[f"Mission_{code}"] = mission_combo(a, b, out)
    out["Mission_TimeBomb"] = out["item_timebomb_red"]
    out["Mission_Bear"] = out["item_bear_yellow"]
    for kind, name in (("r2v", "RV2"), ("r6v", "RV6"), ("r2", "R2"), ("r4", "R4"), ("r6", "R6")):
        out[f"CandybarSet_{name}"] = squashed_bar(kind)
    build_extra(out)


# ---- garage and shop extras -------------------------------------------------------

def garage_bg():
    s = Svg(640, 1136)
    s.rect(0, 0, 640, 1136, fill="#b8b0c8")
    g = s.lin(0, 0, 0, 1136, [(0, "#d8d2e4"), (1, "#a49cb8")])
    s.rect(0, 0, 640, 1136, fill=g)
    for y in range(140, 1136, 200):
        for x in range(40, 640, 190):
            s.path(f"M{x} {y}V{y + 150}", stroke="#ffffff", stroke_width="8", opacity="0.7",
                   stroke_linecap="round")
    s.rect(0, 0, 640, 110, fill="#7a4cc8")
    for i in range(16):
        s.path(f"M{i * 40} 110H{i * 40 + 40}V132Q{i * 40 + 20} 150 {i * 40} 132Z",
               fill=["#ffffff", "#ff5aa0"][i % 2], stroke=INK, stroke_width="2")
    for x, y in ((60, 1060), (580, 1040), (320, 1090)):
        s.circle(x, y, 26, fill="#44bb4c", stroke="#1b7a30", stroke_width="4")
    return s


def best_frame():
    """320 x 224 display frame for the best truck, 9-slice 56."""
    s = Svg(320, 224)
    s.rect(4, 10, 312, 210, 40, fill=INK, opacity="0.3")
    g = s.lin(0, 4, 0, 216, [(0, "#fff4a6"), (0.5, "#ffcc1a"), (1, "#ee8a00")])
    s.rect(4, 4, 312, 212, 40, fill=g, stroke="#834300", stroke_width="5")
    s.rect(20, 20, 280, 180, 28, fill="#fff8ef", stroke="#e0b050", stroke_width="4")
    for x, y in ((26, 26), (294, 26), (26, 194), (294, 194)):
        s.poly(star_verts(x, y, 10, 4, 5), fill="#ffffff", stroke="#834300", stroke_width="2")
    return s


def album_cell(locked):
    s = Svg()
    if locked:
        s.rect(6, 6, 116, 116, 22, fill="#241438", stroke="#120a1e", stroke_width="4")
        s.rect(14, 12, 100, 12, 6, fill="#ffffff", opacity="0.08")
    else:
        g = s.lin(0, 6, 0, 122, [(0, "#ffffff"), (1, "#e6dcf7")])
        s.rect(6, 6, 116, 116, 22, fill=g, stroke="#b89ad8", stroke_width="4")
        s.rect(14, 12, 100, 14, 7, fill="#ffffff")
    return s


def truck_box(k):
    pal = [PINK, BLUE, GOLD][k - 1]
    light, base, dark, line = pal
    s = Svg()
    s.ellipse(64, 118, 48, 7, fill=INK, opacity="0.25")
    g = s.lin(0, 44, 0, 116, [(0, light), (0.5, base), (1, dark)])
    s.rect(16, 48, 96, 66, 12, fill=g, stroke=line, stroke_width="5")
    s.rect(10, 32, 108, 26, 10, fill=light, stroke=line, stroke_width="5")
    s.path("M64 32V114", stroke="#ffffff", stroke_width="12")
    s.path("M64 32V114", stroke=line, stroke_width="2")
    for i in range(k):
        x = 64 + (i - (k - 1) / 2) * 26
        s.poly(star_verts(x, 86, 10, 4.5, 5), fill="#fff4a6", stroke=line, stroke_width="2.5")
    s.path("M34 14Q30 30 46 32M94 14Q98 30 82 32", fill="none", stroke="#ffffff", stroke_width="6",
           stroke_linecap="round")
    return s


def basket():
    s = Svg()
    s.path("M28 56Q64 0 100 56", fill="none", stroke="#8a5a2a", stroke_width="8")
    g = s.lin(0, 52, 0, 112, [(0, "#e8a65a"), (1, "#9a5a2a")])
    s.path("M14 52H114L100 112H28Z", fill=g, stroke="#5a2d0e", stroke_width="5", stroke_linejoin="round")
    for y in (68, 84, 100):
        s.path(f"M20 {y}H108", stroke="#5a2d0e", stroke_width="2.5", opacity="0.5")
    s.rect(10, 46, 108, 14, 7, fill="#f0b060", stroke="#5a2d0e", stroke_width="4")
    return s


def timer_icon():
    s = Svg(64, 64)
    disc(s, 32, 34, 26, BLUE, stroke=4)
    s.circle(32, 34, 18, fill="#ffffff", stroke="#0b2d78", stroke_width="3")
    s.path("M32 34V22M32 34L40 38", stroke="#0b2d78", stroke_width="4", stroke_linecap="round")
    s.rect(26, 2, 12, 8, 3, fill="#2e9cff", stroke="#0b2d78", stroke_width="3")
    return s


def build_extra(out):
    out["garage_bg"] = garage_bg()
    out["garage_best_frame"] = best_frame()
    out["album_cell"] = album_cell(False)
    out["album_cell_locked"] = album_cell(True)
    for k in (1, 2, 3):
        out[f"shop_box_{k}"] = truck_box(k)
    out["hud_basket"] = basket()
    out["ui_timer"] = timer_icon()


MANIFEST_EXTRA = [
    ("garage_bg", "640x1136 parking lot with an awning along the top", "garage field"),
    ("garage_best_frame", "320x224 gold display frame, 9-slice 56", "best-truck display"),
    ("album_cell", "album cell background", "album grid"),
    ("album_cell_locked", "dark cell for a truck not owned yet", "album grid"),
    ("shop_box_<1-3>", "random truck boxes with one to three stars", "truck shop box cards"),
    ("hud_basket", "wicker basket", "goal character's basket"),
    ("ui_timer", "64x64 stopwatch", "cool-down timers"),
]


MANIFEST = [
    ("ui_mascot", "Quillaby the candy-quilled hedgehog", "HUD goal character, tutorial talker"),
    ("ui_mascot_happy", "the mascot smiling", "stage clear, rewards"),
    ("map_marker", "128x160 pin with the mascot", "player marker on the stage list"),
    ("map_stage_<state>", "round stage button: open (pink), current (gold, glowing), locked "
     "(grey), special (purple); the number is a label on top", "stage list buttons"),
    ("map_path_dot", "32x32 candy dot to lay the path between buttons", "world map"),
    ("map_goldbox", "closed gold gift box", "gold-box stages of \"2_goldbox\""),
    ("map_goldbox_open", "opened box with coins", "box opening after a clear"),
    ("map_bg", "640x1136 meadow with a winding path; top and bottom join for repeating",
     "stage list background"),
    ("map_sky", "1024x256 sky strip that repeats sideways", "`SkyParallax`"),
    ("map_cloud_<1-3>", "256x128 clouds", "`Cloud` groups"),
    ("Button<n>_1", "256x256 candy gate arch (n = 1, 2, 3, 4, 5, 8, 9, one colour each)",
     "`gateway` pictures"),
    ("Theme<1-5>", "512x320 landscape card per map part", "special mission and truck info "
     "backgrounds \"Theme\" + (part + 1)"),
    ("ui_coinbank_box", "114x83 piggy bank", "coin bank icon"),
    ("ui_coinbank_box_notice", "114x110 piggy bank with a glow and a coin", "full bank"),
    ("new_picon_44", "green round button with a play triangle", "stage button, panel hidden"),
    ("new_picon_45", "pink round button with an up chevron", "stage button, panel shown"),
    ("booster_<kind>", "booster pictures: hammer, crossbomb, thunder (colour thunder), "
     "timemachine", "HUD booster buttons"),
    ("c_item_0<1-4>", "the same four pictures in booster order", "rewards, offers, goal popup, gift box"),
    ("booster_button", "white candy tile behind a booster picture", "HUD booster buttons"),
    ("booster_cover", "dark cover with a padlock", "booster lock covers"),
    ("ui_badge", "64x64 red count badge (number is a label)", "booster counts, notices"),
    ("ui_plus", "64x64 green plus", "empty booster, gold \"+\""),
    ("<word> plus", "220x96 truck-ability banners: \"move plus\", \"score plus\", \"bonus plus\"",
     "`Anim_Text` over the board (`TruckAbilityText`)"),
    ("ui_glow", "soft yellow glow", "booster and reward glows"),
    ("ui_free", "96x48 green video-free tag", "\"free\" marks, video offers"),
    ("hud_panel_<side>", "192x128 purple candy frame with cream inside, 9-slice 48; top and "
     "bottom", "stage HUD panels"),
    ("hud_goal_slot", "rounded slot for a goal icon", "goal slots"),
    ("ui_tick", "64x64 green check", "goal done, current language"),
    ("ui_icon_<name>", "round candy buttons with white symbols: pause, play, replay, next, home, "
     "back, settings, shop, music, sound, notify, video, album, rank, info, menu, garage, trophy, "
     "games, more, mail, globe, doc, cloud_up, cloud_down",
     "HUD, map menu, popups"),
    ("ui_off", "red ring and slash laid over a switch icon", "music, effects, reminders switched off"),
    ("ui_arrow_<side>", "round blue arrow buttons, left and right", "truck shop carousel"),
    ("ui_popup", "256x256 big pink popup card, 9-slice 72", "popup frames"),
    ("ui_ribbon", "384x112 pink title ribbon, 3-slice 112 at each end", "popup titles"),
    ("ui_ribbon_blue", "the ribbon in blue", "result and reward titles"),
    ("ui_talkbox", "192x128 speech box, 9-slice 40, tail lower left", "tutorial talk boxes"),
    ("ui_finger", "pointing hand, fingertip at (58, 8)", "tutorial finger"),
    ("ui_pointer", "gold arrow pointing down", "tutorial arrow"),
    ("ui_toggle_<state>", "128x64 switch, on (green) and off (grey)", "option toggles"),
    ("ui_gift", "closed blue gift box", "star gift box"),
    ("ui_gift_open", "opened gift with sparkles", "star gift box"),
    ("ui_rank_goldmedal", "gold medal", "ranking row 1"),
    ("ui_rank_silvermedal", "silver medal", "ranking row 2"),
    ("ui_rank_bronzemedal", "bronze medal", "ranking row 3"),
    ("gold_0<1-6>", "gold rewards, 1 to 11 coins", "\"gold_0\" + n rewards"),
    ("notice", "gold disc with an exclamation mark", "notice picture"),
    ("ui_sale", "red sale burst with a percent sign", "sale icon"),
    ("ui_hole", "64x64 white rounded square", "tutorial highlight holes"),
    ("ui_rewardbox", "128x192 gift hanging from a little balloon", "reward box and carrier"),
    ("fx_merge_<1-3>", "three growing flash frames", "truck merge `combinespr`"),
    ("<0-29>", "256x192 food trucks \"0\" to \"29\": paint by grade, the grade's food in the "
     "window, an awning from 10, gold trim from 20, more roof stars per grade",
     "garage, album, shop, reveal"),
    ("item_0<1-6>", "ordinary pieces by colour number (copies of item_<colour>)",
     "goal icons"),
    ("item_0<1-6>_<kind>", "specials by colour number: line_x, line_y, line_c, bomb",
     "free special piece"),
    ("item_rainbow", "copy of rainbow", "goal icon, free piece"),
    ("Food_0<1-6>", "copies of item_food_<n>", "goal icons"),
    ("panel_<goal>", "goal icons under the screen's names: panel_bread_01, panel_lolly_cage_00, "
     "panel_ice_cage_01, panel_bottle_01, panel_s_tree_03, panel_wafer_01, panel_icecream_01, "
     "panel_candybar (copies), panel_cracker_rnd (cracker with a rainbow)",
     "goal icons"),
    ("Mission_<combo>", "special-piece goals: L line, C cross, B bomb, R rainbow, two letters "
     "for a pair; TimeBomb and Bear", "goal icons"),
    ("CandybarSet_<kind>", "128x128 whole bar squashed to one cell, so the flight's scale "
     "(w, h) restores its shape", "candy-bar flight"),
]

MANIFEST += MANIFEST_EXTRA
