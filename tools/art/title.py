"""Title screen: the candy-tube logo, the portrait background and the loading bar."""

import math

from svgkit import Svg, n, rounded_poly, star_verts
from pieces import COLOURS

# Letter skeletons for "Quillaby": stroked as thick round tubes.
# Baseline y 190, x-height 100, cap/ascender 40, descender 250.
def ring(cx, cy, r):
    return f"M{cx - r} {cy}a{r} {r} 0 1 0 {2 * r} 0a{r} {r} 0 1 0 {-2 * r} 0"


LETTERS = [
    ("red", [ring(92, 122, 64), "M122 160L164 204"]),
    ("orange", ["M204 104V150Q204 190 236 190Q268 190 268 150V104", "M268 104V190"]),
    ("yellow", ["M312 112V190"], (312, 66)),
    ("green", ["M356 40V166Q356 192 380 190"]),
    ("blue", ["M408 40V166Q408 192 432 190"]),
    ("purple", [ring(488, 150, 40), "M528 110V190"]),
    ("red", ["M574 40V190", ring(614, 150, 40)]),
    ("orange", ["M692 104V140Q692 172 720 172Q748 172 748 140V104",
                "M748 104V214Q748 252 714 252Q692 252 680 238"]),
]


def logo():
    s = Svg(800, 290)
    paths = []
    for entry in LETTERS:
        colour, ds = entry[0], entry[1]
        dot = entry[2] if len(entry) > 2 else None
        paths.append((colour, ds, dot))
    tube = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
    # white sticker edge and soft shadow under the whole word
    for colour, ds, dot in paths:
        for d in ds:
            s.path(d, stroke="#3a1d5c", stroke_width="60", opacity="0.3",
                   transform="translate(0 10)", **tube)
        if dot:
            s.circle(dot[0], dot[1] + 10, 30, fill="#3a1d5c", opacity="0.3")
    for colour, ds, dot in paths:
        for d in ds:
            s.path(d, stroke="#ffffff", stroke_width="58", **tube)
        if dot:
            s.circle(dot[0], dot[1], 29, fill="#ffffff")
    for colour, ds, dot in paths:
        light, base, dark, line = COLOURS[colour]
        g = s.lin(0, 30, 0, 260, [(0, light), (0.45, base), (1, dark)])
        for d in ds:
            s.path(d, stroke=line, stroke_width="44", **tube)
        if dot:
            s.circle(dot[0], dot[1], 22, fill=line)
        for d in ds:
            s.path(d, stroke=g, stroke_width="32", **tube)
        if dot:
            gd = s.rad(dot[0] - 5, dot[1] - 6, 20, [(0, light), (1, base)])
            s.circle(dot[0], dot[1], 16, fill=gd)
        for d in ds:
            s.path(d, stroke="#ffffff", stroke_width="8", opacity="0.6",
                   transform="translate(-5 -6)", **tube)
        if dot:
            s.circle(dot[0] - 5, dot[1] - 6, 5, fill="#ffffff", opacity="0.8")
    for x, y, r in ((52, 40, 16), (784, 74, 13), (470, 56, 11), (650, 40, 9)):
        s.poly(star_verts(x, y, r, r * 0.3, 4, rot=0), fill="#ffffff")
    return s


def cloud(s, x, y, k, op="0.9"):
    s.group(f"translate({n(x)} {n(y)}) scale({n(k)})")
    for cx, cy, r in ((0, 0, 40), (44, -18, 50), (94, 0, 38), (46, 14, 40)):
        s.circle(cx, cy, r, fill="#ffffff", opacity=op)
    s.end()


def hills(s, y0, amp, freq, phase, fill, line):
    pts = [(0, 1136)]
    for i in range(33):
        x = 640 * i / 32
        pts.append((x, y0 + amp * math.sin(freq * x / 640 * 2 * math.pi + phase)))
    pts.append((640, 1136))
    s.poly(pts, fill=fill, stroke=line, stroke_width="5", stroke_linejoin="round")


def lollipop(s, x, y, r, cols, stick=90):
    s.rect(x - 5, y, 10, stick, 5, fill="#fff8ef", stroke="#8d7fb0", stroke_width="3")
    s.circle(x, y, r, fill=cols[0], stroke="#3a1d5c", stroke_width="5")
    pts = []
    for j in range(30):
        t = j / 29
        a = t * 4 * math.pi
        rr = r * 0.85 * t
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    s.polyline(pts, stroke=cols[1], stroke_width=n(r * 0.22), stroke_linecap="round")
    s.ellipse(x - r * 0.4, y - r * 0.45, r * 0.3, r * 0.14, fill="#ffffff", opacity="0.7",
              transform=f"rotate(-35 {n(x - r * 0.4)} {n(y - r * 0.45)})")


def background():
    s = Svg(640, 1136)
    g = s.lin(0, 0, 0, 1136, [(0, "#6ec6ff"), (0.45, "#bfe6ff"), (0.75, "#ffd6ee"), (1, "#ffc2e0")])
    s.rect(0, 0, 640, 1136, fill=g)
    # sun rays from behind the logo
    cx, cy = 320, 300
    for i in range(16):
        a0 = 2 * math.pi * i / 16
        a1 = a0 + math.pi / 16
        s.poly([(cx, cy), (cx + 1400 * math.cos(a0), cy + 1400 * math.sin(a0)),
                (cx + 1400 * math.cos(a1), cy + 1400 * math.sin(a1))], fill="#ffffff",
               opacity="0.12")
    gs = s.rad(cx, cy, 260, [(0, "#ffffff", 0.8), (1, "#ffffff", 0.0)])
    s.circle(cx, cy, 260, fill=gs)
    cloud(s, 40, 120, 0.9)
    cloud(s, 470, 80, 0.7)
    cloud(s, 500, 560, 1.0, "0.8")
    cloud(s, -30, 640, 0.8, "0.8")
    hills(s, 850, 26, 1.5, 0.5, "#9ae6c4", "#3d9e7a")
    lollipop(s, 96, 830, 56, ("#ff7eb6", "#ffffff"), 140)
    lollipop(s, 560, 860, 44, ("#ffcf1f", "#ff8b1f"), 120)
    hills(s, 930, 30, 1.2, 2.2, "#ffb0d4", "#c2579a")
    hills(s, 1030, 22, 1.8, 1.0, "#c9a8ff", "#7a4cc8")
    # scattered candies on the front hill
    for x, y, c in ((150, 1080, "#f7344b"), (300, 1060, "#2e9cff"), (450, 1090, "#44cc4c"),
                    (560, 1070, "#ffcf1f"), (60, 1110, "#a94cf0")):
        s.circle(x, y, 18, fill=c, stroke="#3a1d5c", stroke_width="4")
        s.circle(x - 6, y - 6, 5, fill="#ffffff", opacity="0.8")
    for x, y, r in ((80, 420, 12), (560, 380, 14), (600, 200, 9), (140, 260, 8), (420, 700, 10),
                    (200, 760, 8)):
        s.poly(star_verts(x, y, r, r * 0.3, 4, rot=0), fill="#ffffff", opacity="0.9")
    return s


WALL = [(0, "#b79cf2"), (0.3, "#e6d8ff"), (0.7, "#ffe0f0"), (1, "#f3b6d8")]


def stage_bg():
    """640 x 1136 behind the board: a calm candy-shop wall, brighter where the board sits."""
    s = Svg(640, 1136)
    g = s.lin(0, 0, 0, 1136, WALL)
    s.rect(0, 0, 640, 1136, fill=g)
    # soft diagonal candy stripes
    for x in range(-1136, 640, 96):
        s.poly([(x, 1136), (x + 40, 1136), (x + 1176, 0), (x + 1136, 0)], fill="#ffffff",
               opacity="0.1")
    # a glow where the board stands
    gs = s.rad(320, 600, 420, [(0, "#ffffff", 0.55), (1, "#ffffff", 0.0)])
    s.circle(320, 600, 420, fill=gs)
    # sprinkles and sparkles in the margins
    for x, y, c in ((30, 330, "#ff7eb6"), (612, 360, "#7cc8ff"), (26, 760, "#ffcf1f"),
                    (616, 820, "#44cc4c"), (40, 560, "#c07cff"), (604, 600, "#ff9c5a"),
                    (300, 290, "#ff7eb6"), (340, 920, "#7cc8ff")):
        s.rect(x - 10, y - 4, 20, 8, 4, fill=c, opacity="0.7",
               transform=f"rotate({(x * 7 + y) % 180} {x} {y})")
    for x, y, r in ((60, 440, 10), (590, 480, 12), (70, 880, 9), (580, 940, 11), (590, 300, 8)):
        s.poly(star_verts(x, y, r, r * 0.3, 4, rot=0), fill="#ffffff", opacity="0.85")
    # sugar hills along the foot, behind the booster bar
    hills(s, 1040, 18, 1.4, 0.8, "#f7a8d0", "#c2579a")
    hills(s, 1090, 14, 2.0, 2.0, "#c9a8ff", "#7a4cc8")
    return s


def loading_bg():
    s = Svg(480, 48)
    s.rect(2, 2, 476, 44, 22, fill="#3f2260", stroke="#ffffff", stroke_width="4")
    g = s.lin(0, 6, 0, 24, [(0, "#1a0b2a", 0.5), (1, "#1a0b2a", 0)])
    s.rect(8, 6, 464, 18, 9, fill=g)
    return s


def loading_fill():
    """464 x 32, shown inside the trough at (8, 8); cropped from the left, not stretched."""
    s = Svg(464, 32)
    g = s.lin(0, 0, 0, 32, [(0, "#ffb8dc"), (0.5, "#ff5aa0"), (1, "#d8236f")])
    s.rect(0, 0, 464, 32, 16, fill=g)
    for x in range(-20, 470, 28):
        s.poly([(x, 32), (x + 12, 32), (x + 32, 0), (x + 20, 0)], fill="#ffffff", opacity="0.25")
    s.rect(10, 4, 444, 8, 4, fill="#ffffff", opacity="0.55")
    s.rect(1, 1, 462, 30, 15, fill="none", stroke="#7e0c3e", stroke_width="2")
    return s


def build(out):
    out["title_logo"] = logo()
    out["title_bg"] = background()
    out["stage_bg"] = stage_bg()
    out["ui_loading_bg"] = loading_bg()
    out["ui_loading_fill"] = loading_fill()


MANIFEST = [
    ("title_logo", "800x290 word mark: Quillaby as glossy candy tubes, one colour per letter",
     "title lettering `titleTxt`"),
    ("title_bg", "640x1136 sky with rays, clouds, candy hills and lollipops",
     "title background `titleBG`"),
    ("stage_bg", "640x1136 lilac-to-pink wall with faint stripes, sprinkles and a glow where "
     "the board stands", "stage background behind the board (`MatchCamera`) and the HUD's masks "
     "above and below it (`UIBlock`)"),
    ("ui_loading_bg", "480x48 loading-bar trough", "`Progress_barbg`"),
    ("ui_loading_fill", "464x32 striped pink fill, placed at (8, 8) in the trough; a filled "
     "sprite crops it from the left", "`Progress_bar`"),
]
