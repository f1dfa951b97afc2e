"""The booster scenes (hammer, cross bomb, colour thunder), the pocket watch's bones, the
reward box with its balloon and shine, and the moves picture of the reward box's offer."""

import math

from svgkit import Svg, circle_pts, star_verts
from tiles_ui import GOLD, PINK, glossy_rect

INK = "#3f2260"


def cash_hammer():
    # a candy mallet: the head top left (over the cell), the handle running to the bottom right
    s = Svg(200, 200)
    s.group(transform="rotate(-45 100 100)")
    g = s.lin(90, 0, 110, 0, [(0, "#ffd9a0"), (0.5, "#d9904a"), (1, "#8a4b1c")])
    s.rect(91, 70, 18, 126, 9, fill=g, stroke=INK, stroke_width="4")
    for y in (150, 168):
        s.rect(91, y, 18, 6, 3, fill="#ff5aa0")
    glossy_rect(s, 36, 14, 128, 64, 24, PINK, lip=7, stroke=5)
    s.rect(52, 22, 16, 48, 8, fill="#ffffff", opacity="0.55")
    s.rect(132, 22, 16, 48, 8, fill="#7e0c3e", opacity="0.35")
    s.end()
    return s


def cash_bomb():
    # a round sugar bomb with a sparkling fuse
    s = Svg(120, 120)
    s.circle(60, 70, 42, fill=INK, opacity="0.3")
    g = s.rad(46, 54, 58, [(0, "#8f7bd9"), (0.55, "#3f2a8a"), (1, "#1b0f45")])
    s.circle(58, 66, 42, fill=g, stroke="#120830", stroke_width="4")
    s.ellipse(44, 50, 14, 9, fill="#ffffff", opacity="0.55", transform="rotate(-30 44 50)")
    s.rect(70, 18, 20, 16, 5, fill="#c9c1da", stroke="#120830", stroke_width="3", transform="rotate(35 80 26)")
    s.path("M86 18 Q96 6 104 12", fill="none", stroke="#8a4b1c", stroke_width="4", stroke_linecap="round")
    s.poly(star_verts(104, 11, 12, 5, 6), fill="#ffe44d", stroke="#ee8a00", stroke_width="2")
    s.circle(104, 11, 3.5, fill="#ffffff")
    return s


def cash_thunder():
    # a plump storm cloud dropping a golden bolt
    s = Svg(150, 190)
    bolt = [(70, 60), (98, 60), (84, 104), (108, 104), (60, 186), (72, 122), (48, 122)]
    s.poly([(x + 2, y + 4) for x, y in bolt], fill=INK, opacity="0.3")
    g = s.lin(0, 60, 0, 186, [(0, "#fff7b0"), (0.5, "#ffd21a"), (1, "#ff9a00")])
    s.poly(bolt, fill=g, stroke="#834300", stroke_width="4", stroke_linejoin="round")
    cg = s.lin(0, 6, 0, 80, [(0, "#ffffff"), (1, "#b8acd8")])
    for cx, cy, r in ((40, 52, 26), (72, 36, 32), (108, 50, 26), (76, 62, 24)):
        s.circle(cx, cy, r + 4, fill=INK)
    for cx, cy, r in ((40, 52, 26), (72, 36, 32), (108, 50, 26), (76, 62, 24)):
        s.circle(cx, cy, r, fill=cg)
    s.ellipse(62, 26, 14, 7, fill="#ffffff", opacity="0.8")
    return s


def watch_case():
    s = Svg(128, 128)
    s.circle(64, 68, 58, fill=INK, opacity="0.3")
    g = s.rad(48, 44, 80, [(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[2])])
    s.circle(64, 64, 58, fill=g, stroke=GOLD[3], stroke_width="5")
    s.circle(64, 64, 49, fill="none", stroke="#834300", stroke_width="3", opacity="0.6")
    return s


def watch_face():
    s = Svg(128, 128)
    g = s.rad(56, 50, 70, [(0, "#ffffff"), (1, "#e8ddff")])
    s.circle(64, 64, 58, fill=g, stroke="#c9c1da", stroke_width="3")
    for i in range(12):
        a = i * math.pi / 6
        r1, r2 = (44, 54) if i % 3 == 0 else (48, 54)
        s.el("line", x1=f"{64 + r1 * math.sin(a):.1f}", y1=f"{64 - r1 * math.cos(a):.1f}",
             x2=f"{64 + r2 * math.sin(a):.1f}", y2=f"{64 - r2 * math.cos(a):.1f}",
             stroke=INK, stroke_width="6" if i % 3 == 0 else "3", stroke_linecap="round")
    s.ellipse(48, 36, 22, 10, fill="#ffffff", opacity="0.7", transform="rotate(-25 48 36)")
    return s


def watch_hand_long():
    s = Svg(16, 96)
    s.poly([(8, 2), (14, 20), (11, 94), (5, 94), (2, 20)], fill="#ff5aa0", stroke=INK, stroke_width="2.5")
    return s


def watch_hand_short():
    s = Svg(18, 64)
    s.poly([(9, 2), (16, 18), (12, 62), (6, 62), (2, 18)], fill=INK)
    return s


def watch_cap():
    s = Svg(32, 32)
    s.circle(16, 16, 13, fill=GOLD[1], stroke=GOLD[3], stroke_width="3")
    s.circle(12, 12, 4, fill="#ffffff", opacity="0.8")
    return s


def watch_crown():
    # the winding knob and the ring at the top of the watch
    s = Svg(48, 64)
    s.circle(24, 16, 12, fill="none", stroke=GOLD[2], stroke_width="6")
    s.rect(12, 26, 24, 30, 6, fill=GOLD[1], stroke=GOLD[3], stroke_width="3")
    for x in (18, 24, 30):
        s.rect(x - 1.5, 30, 3, 22, 1.5, fill=GOLD[2])
    return s


def watch_glint():
    s = Svg(128, 128)
    g = s.rad(64, 64, 62, [(0, "#ffffff", 0.95), (0.35, "#fff4a6", 0.55), (1, "#fff4a6", 0.0)])
    s.poly(star_verts(64, 64, 62, 12, 4), fill=g)
    return s


def rewardbox():
    # a gift box with a pink ribbon and a question mark
    s = Svg(128, 128)
    s.rect(16, 54, 96, 70, 12, fill=INK, opacity="0.3")
    g = s.lin(0, 50, 0, 122, [(0, "#b0f5a0"), (0.5, "#45c852"), (1, "#1f8f35")])
    s.rect(18, 50, 92, 70, 12, fill=g, stroke="#0d4d1d", stroke_width="4")
    glossy_rect(s, 10, 34, 108, 26, 10, PINK, lip=4, stroke=4)
    s.rect(56, 34, 16, 86, 4, fill="#ff5aa0", stroke="#7e0c3e", stroke_width="3")
    s.path("M64 34 C40 4 22 26 44 34 Z", fill="#ff5aa0", stroke="#7e0c3e", stroke_width="3")
    s.path("M64 34 C88 4 106 26 84 34 Z", fill="#ff5aa0", stroke="#7e0c3e", stroke_width="3")
    s.add('<text x="36" y="104" font-family="sans-serif" font-weight="bold" font-size="40" '
          'fill="#ffffff" stroke="#0d4d1d" stroke-width="2">?</text>')
    return s


def rewardbox_balloon():
    # the carrier: a balloon on a string that tows the box across the board
    s = Svg(96, 160)
    s.path("M48 92 Q40 118 48 158", fill="none", stroke=INK, stroke_width="3")
    s.ellipse(48, 48, 40, 46, fill=INK, opacity="0.3")
    g = s.rad(36, 32, 60, [(0, "#ffe0ef"), (0.5, "#ff5aa0"), (1, "#d8236f")])
    s.ellipse(48, 46, 40, 46, fill=g, stroke="#7e0c3e", stroke_width="4")
    s.poly([(42, 92), (54, 92), (48, 100)], fill="#d8236f", stroke="#7e0c3e", stroke_width="2")
    s.ellipse(32, 28, 10, 16, fill="#ffffff", opacity="0.6", transform="rotate(-20 32 28)")
    return s


def rewardbox_shine():
    s = Svg(200, 200)
    for i in range(12):
        a = i * math.pi / 6
        pts = [(100, 100), (100 + 98 * math.cos(a - 0.12), 100 + 98 * math.sin(a - 0.12)),
               (100 + 98 * math.cos(a + 0.12), 100 + 98 * math.sin(a + 0.12))]
        s.poly(pts, fill="#fff4a6", opacity="0.55")
    g = s.rad(100, 100, 60, [(0, "#ffffff", 0.9), (1, "#fff4a6", 0.0)])
    s.circle(100, 100, 60, fill=g)
    return s


def move_plus():
    # the moves prize: a footprint trail on a gold badge with a plus
    s = Svg(128, 128)
    s.circle(64, 68, 54, fill=INK, opacity="0.3")
    g = s.rad(50, 46, 76, [(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[2])])
    s.circle(64, 64, 54, fill=g, stroke=GOLD[3], stroke_width="5")
    for cx, cy, rot in ((46, 78, -15), (74, 50, 15)):
        s.ellipse(cx, cy, 11, 16, fill="#ffffff", stroke=INK, stroke_width="3", transform=f"rotate({rot} {cx} {cy})")
    s.rect(84, 74, 30, 10, 5, fill="#45c852", stroke="#0d4d1d", stroke_width="2.5")
    s.rect(94, 64, 10, 30, 5, fill="#45c852", stroke="#0d4d1d", stroke_width="2.5")
    return s


def build(out):
    for name, fn in (("cash_hammer", cash_hammer), ("cash_bomb", cash_bomb), ("cash_thunder", cash_thunder),
                     ("watch_case", watch_case), ("watch_face", watch_face), ("watch_hand_long", watch_hand_long),
                     ("watch_hand_short", watch_hand_short), ("watch_cap", watch_cap),
                     ("watch_crown", watch_crown), ("watch_glint", watch_glint), ("rewardbox", rewardbox),
                     ("rewardbox_balloon", rewardbox_balloon), ("rewardbox_shine", rewardbox_shine),
                     ("move_plus", move_plus)):
        out[name] = fn()


MANIFEST = [
    ("cash_hammer", "200x200 candy mallet, head top left", "the hammer booster's scene"),
    ("cash_bomb", "120x120 round sugar bomb with a lit fuse", "the cross bomb booster's scene"),
    ("cash_thunder", "150x190 storm cloud dropping a bolt", "the colour thunder booster's scene"),
    ("watch_<name>", "pocket-watch bones: case, face, hands, cap, crown, glint", "the time machine's skeleton"),
    ("rewardbox", "128x128 green gift box with a ribbon", "the reward box that crosses the board"),
    ("rewardbox_balloon", "96x160 pink balloon on a string", "the reward box's carrier"),
    ("rewardbox_shine", "200x200 rays of light", "the reward box's shine"),
    ("move_plus", "128x128 gold badge with footprints and a plus", "the reward box's moves prize"),
]
