"""Stage pieces: goal pieces, bears, time bombs, mystery, chameleon, eating piece, ghost, keys,
bonus pieces and the six foods."""

import math

from svgkit import Svg, bbox, circle_pts, clip, mix, n, rounded_poly, star_verts, transform
from pieces import COLOURS, ORDER, SHAPES, candy_body, gloss, wrapper_ends
from board_panels import blob, circ

INK = "#2a0a24"


def eyes(s, cx, cy, gap=14, r=7, look=(0, 0)):
    for side in (-1, 1):
        x = cx + side * gap
        s.ellipse(x, cy, r + 2.5, r + 4, fill="#ffffff", stroke=INK, stroke_width="2.5")
        s.circle(x + look[0], cy + 1 + look[1], r * 0.6, fill=INK)
        s.circle(x + look[0] - 1.5, cy - 1.5 + look[1], r * 0.22, fill="#ffffff")


def smile(s, cx, cy, w=10, open_=0.0):
    if open_ > 0:
        s.path(f"M{n(cx - w)} {n(cy)}Q{n(cx)} {n(cy + w * (0.8 + open_))} {n(cx + w)} {n(cy)}Z",
               fill="#7a1030", stroke=INK, stroke_width="3", stroke_linejoin="round")
    else:
        s.path(f"M{n(cx - w)} {n(cy)}Q{n(cx)} {n(cy + w * 0.8)} {n(cx + w)} {n(cy)}", fill="none",
               stroke=INK, stroke_width="3.5", stroke_linecap="round")


# ---- goal pieces ----------------------------------------------------------------

def donut():
    s = Svg()
    s.path(circ(64, 68, 54) + circ(64, 68, 17), fill="#5a2d0e", opacity="0.3", fill_rule="evenodd")
    g = s.rad(52, 48, 80, [(0, "#f7c98a"), (1, "#c0782e")])
    s.path(circ(64, 64, 54) + circ(64, 64, 17), fill=g, stroke="#6e3a0e", stroke_width="4",
           fill_rule="evenodd")
    ic = blob(64, 62, 44, 9, 0.07)
    icing = "M" + " L".join(f"{n(x)} {n(y)}" for x, y in ic) + "Z" + circ(64, 62, 23)
    gi = s.rad(50, 42, 70, [(0, "#ffd0ea"), (0.6, "#ff6fb0"), (1, "#e0408a")])
    s.path(icing, fill=gi, stroke="#9c2358", stroke_width="3", fill_rule="evenodd")
    cols = ["#ffffff", "#ffcf1f", "#2e9cff", "#44cc4c", "#ffffff", "#a94cf0", "#ff8b1f", "#ffffff"]
    for i, c in enumerate(cols):
        a = 2 * math.pi * i / len(cols) + 0.3
        r = 33 + (i % 2) * 6
        x, y = 64 + r * math.cos(a), 62 + r * math.sin(a)
        s.rect(x - 5, y - 2, 10, 4, 2, fill=c, transform=f"rotate({n(math.degrees(a) * 1.7)} {n(x)} {n(y)})")
    s.ellipse(44, 38, 12, 5, fill="#ffffff", opacity="0.7", transform="rotate(-35 44 38)")
    return s


def spiral():
    s = Svg()
    s.circle(64, 68, 54, fill="#3a1d5c", opacity="0.3")
    g = s.rad(50, 46, 80, [(0, "#ffffff"), (1, "#d9c8ff")])
    s.circle(64, 64, 54, fill=g, stroke="#3a1d5c", stroke_width="4")
    pts = []
    for j in range(70):
        t = j / 69
        a = t * 5.2 * math.pi
        r = 4 + 44 * t
        pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    s.polyline(pts, stroke="#a94cf0", stroke_width="10", stroke_linecap="round")
    s.polyline(pts, stroke="#ff5aa0", stroke_width="4", stroke_linecap="round", tol=0.45)
    s.ellipse(42, 36, 13, 6, fill="#ffffff", opacity="0.8", transform="rotate(-35 42 36)")
    return s


def bear(colour):
    light, base, dark, line = COLOURS[colour]
    s = Svg()
    g = s.rad(54, 44, 90, [(0, light), (0.5, base), (1, dark)])
    st = dict(fill=g, stroke=line, stroke_width="4")
    s.ellipse(64, 118, 34, 6, fill=line, opacity="0.25")
    for x in (34, 94):
        s.circle(x, 22, 12, **st)
    for x in (40, 88):
        s.ellipse(x, 104, 14, 12, **st)
    for x in (26, 102):
        s.ellipse(x, 78, 11, 14, **st)
    s.ellipse(64, 84, 32, 30, **st)
    s.circle(64, 44, 30, **st)
    s.ellipse(64, 54, 12, 8, fill=light, opacity="0.8")
    s.ellipse(64, 50, 5, 3.5, fill=INK)
    for x in (52, 76):
        s.circle(x, 40, 4.5, fill=INK)
        s.circle(x - 1.5, 38.5, 1.5, fill="#ffffff")
    s.path("M58 58Q64 63 70 58", fill="none", stroke=INK, stroke_width="2.5", stroke_linecap="round")
    em = transform(SHAPES[colour](), 0.24, cx=64, cy=64, dy=24)
    s.poly(em, fill="#ffffff", opacity="0.9", stroke=line, stroke_width="2")
    s.ellipse(50, 26, 9, 4, fill="#ffffff", opacity="0.6", transform="rotate(-30 50 26)")
    return s


def timebomb(colour):
    """Clock bomb in the colour's own shape; the count is drawn on the face by the game."""
    light, base, dark, line = COLOURS[colour]
    s = Svg()
    shape = transform(SHAPES[colour](), 0.86, dy=6)
    candy_body(s, shape, colour, stroke=5)
    s.path("M88 30Q98 14 110 14", fill="none", stroke="#3c3450", stroke_width="6",
           stroke_linecap="round")
    s.poly(star_verts(112, 13, 11, 4, 5), fill="#ffcf1f", stroke="#ee5a00", stroke_width="2")
    s.circle(64, 74, 23, fill=line, opacity="0.35")
    s.circle(64, 72, 22, fill="#fffaf0", stroke=line, stroke_width="4")
    for a in range(0, 360, 30):
        x, y = 64 + 17 * math.cos(math.radians(a)), 72 + 17 * math.sin(math.radians(a))
        s.circle(x, y, 1.6, fill=line)
    return s


QMARK = "M50 50Q50 34 64 34Q80 34 80 48Q80 58 68 62Q64 64 64 72"


def mystery(colour):
    light, base, dark, line = COLOURS[colour]
    s = Svg()
    candy_body(s, transform(SHAPES[colour](), 0.98), colour)
    s.path(QMARK, fill="none", stroke=line, stroke_width="17", stroke_linecap="round",
           stroke_linejoin="round", transform="translate(0 6)")
    s.path(QMARK, fill="none", stroke="#ffffff", stroke_width="10", stroke_linecap="round",
           stroke_linejoin="round", transform="translate(0 6)")
    s.circle(64, 92, 8.5, fill="#ffffff", stroke=line, stroke_width="3.5")
    return s


def chameleon(colour, changing=False):
    light, base, dark, line = COLOURS[colour]
    s = Svg()
    shape = SHAPES[colour]()
    candy_body(s, shape, colour)
    if changing:
        x0, y0, x1, y1 = bbox(shape)
        inner = transform(shape, 0.86)
        for i, c in enumerate(("#ffffff", "#fff6a8", "#b0e4ff")):
            b = [(x0 - 20, y0 + 30 + i * 26), (x1 + 20, y0 + 6 + i * 26),
                 (x1 + 20, y0 + 16 + i * 26), (x0 - 20, y0 + 40 + i * 26)]
            part = clip(inner, b)
            if len(part) > 2:
                s.poly(part, fill=c, opacity="0.55")
        for x, y in ((30, 30), (100, 96), (96, 26)):
            s.poly(star_verts(x, y, 9, 3, 4, rot=0), fill="#ffffff")
    eyes(s, 64, 58, gap=15, r=7, look=(2, 0) if not changing else (-2, -1))
    smile(s, 64, 80, 9)
    return s


def jellymon(colour, state="normal", frame=0):
    """Eating piece: a jelly blob with a mouth. state normal / full; frame opens the mouth."""
    light, base, dark, line = COLOURS[colour]
    s = Svg()
    full = state == "full"
    rx, ry = (56, 50) if full else (50, 46)
    cy = 68
    pts = []
    k = 48
    for i in range(k):
        a = 2 * math.pi * i / k
        r = 1.0
        if math.sin(a) > 0.3:  # little feet along the bottom
            r = 1 + 0.05 * math.cos(a * 8)
        pts.append((64 + rx * r * math.cos(a), cy + ry * r * math.sin(a) * (0.9 if math.sin(a) < 0 else 1)))
    s.poly(transform(pts, 1, dy=4), fill=line, opacity="0.3")
    g = s.rad(50, cy - 30, rx * 1.5, [(0, light), (0.45, base), (1, dark)])
    s.poly(pts, fill=g, stroke=line, stroke_width="5", stroke_linejoin="round")
    em = transform(SHAPES[colour](), 0.18, cx=64, cy=64, dy=cy - 64 - ry * 0.62)
    s.poly(em, fill="#ffffff", opacity="0.9", stroke=line, stroke_width="2")
    if full:
        for side in (-1, 1):  # happy closed eyes
            x = 64 + side * 18
            s.path(f"M{x - 8} {cy - 4}Q{x} {cy - 13} {x + 8} {cy - 4}", fill="none", stroke=INK,
                   stroke_width="4", stroke_linecap="round")
        s.ellipse(40, cy + 10, 7, 4, fill="#ff7a9a", opacity="0.7")
        s.ellipse(88, cy + 10, 7, 4, fill="#ff7a9a", opacity="0.7")
        smile(s, 64, cy + 10, 12, 0.3)
    else:
        eyes(s, 64, cy - 8, gap=17, r=7)
        o = [0.0, 0.6, 1.4][frame]
        if o == 0:
            smile(s, 64, cy + 14, 13)
        else:
            s.ellipse(64, cy + 18, 14, 5 + 7 * o, fill="#7a1030", stroke=INK, stroke_width="3")
            s.ellipse(64, cy + 20 + 4 * o, 7, 3 * o, fill="#ff7a9a")
    gloss(s, pts)
    return s


GHOST = "M22 112V58Q22 14 64 14Q106 14 106 58V112L92 100L78 112L64 100L50 112L36 100Z"


def ghost(kind="idle", frame=0):
    s = Svg()
    dy = [0, -4, -6, -4][frame % 4] if kind == "idle" else 0
    scale = 1.0 if kind != "play" else [0.94, 1.0, 1.06][frame % 3]
    tr = f"translate(64 {n(64 + dy)}) scale({n(scale)}) translate(-64 -64)"
    s.ellipse(64, 120, 30, 5, fill="#3a1d5c", opacity="0.25")
    s.group(tr)
    if kind in ("burst", "play"):
        s.circle(64, 60, 60, fill="#e6bdff", opacity="0.45")
    g = s.rad(52, 38, 90, [(0, "#ffffff"), (0.6, "#eee6ff"), (1, "#b9a6e8")])
    s.path(GHOST, fill=g, stroke="#4a3470", stroke_width="5", stroke_linejoin="round", opacity="0.95")
    if kind == "idle" and frame == 2:
        for x in (48, 80):
            s.path(f"M{x - 7} 54h14", stroke=INK, stroke_width="4", stroke_linecap="round")
    else:
        for x in (48, 80):
            s.ellipse(x, 54, 7, 9, fill=INK)
            s.circle(x - 2, 51, 2.5, fill="#ffffff")
    if kind in ("burst", "play"):
        s.ellipse(64, 78, 10, 12, fill="#7a1030", stroke=INK, stroke_width="3")
    else:
        smile(s, 64, 72, 8)
    s.ellipse(38, 74, 6, 3.5, fill="#ff9ccf", opacity="0.7")
    s.ellipse(90, 74, 6, 3.5, fill="#ff9ccf", opacity="0.7")
    s.ellipse(44, 30, 12, 6, fill="#ffffff", opacity="0.9", transform="rotate(-30 44 30)")
    s.end()
    return s


def key(colour):
    light, base, dark, line = COLOURS[colour]
    s = Svg()
    s.group("rotate(-40 64 64)")
    gk = s.lin(0, 54, 0, 74, [(0, "#fff4a6"), (0.5, "#ffcc1a"), (1, "#c77a00")])
    s.path("M50 56H124V72H116V92H102V72H94V86H80V72H50Z", fill=gk, stroke="#834300",
           stroke_width="5", stroke_linejoin="round")
    s.rect(56, 59, 60, 4, 2, fill="#ffffff", opacity="0.6")
    s.end()
    shape = transform(SHAPES[colour](), 0.62, cx=64, cy=64, dx=-24, dy=-16)
    candy_body(s, shape, colour, stroke=4.5)
    s.circle(40, 48, 8, fill="#ffffff", stroke=line, stroke_width="3.5")
    return s


def bonus_cross():
    s = Svg()
    gold = ("#fff4a6", "#ffcc1a", "#ee8a00", "#834300")
    shape = rounded_poly(star_verts(64, 66, 60, 44, 8), 6, k=4)
    s.poly(transform(shape, 1, dy=4), fill=gold[3], opacity="0.3")
    g = s.rad(52, 46, 80, [(0, gold[0]), (0.45, gold[1]), (1, gold[2])])
    s.poly(shape, fill=g, stroke=gold[3], stroke_width="5", stroke_linejoin="round")
    for w, c in ((20, gold[3]), (12, "#ffffff")):
        s.path("M40 42L88 90M88 42L40 90", fill="none", stroke=c, stroke_width=str(w),
               stroke_linecap="round")
    s.ellipse(42, 34, 12, 5, fill="#ffffff", opacity="0.7", transform="rotate(-35 42 34)")
    return s


def bonus_bomb():
    import pieces
    s = Svg()
    saved = pieces.COLOURS.get("gold")
    pieces.COLOURS["gold"] = ("#fff4a6", "#ffcc1a", "#ee8a00", "#834300")
    wrapper_ends(s, "gold")
    s.circle(64, 64, 42, fill="#ffffff", opacity="0.5")
    core = circle_pts(64, 64, 34, 40)
    candy_body(s, core, "gold", stroke=4.5)
    s.poly(star_verts(64, 66, 20, 9, 5), fill="#ffffff", opacity="0.9", stroke="#834300",
           stroke_width="2")
    if saved is None:
        del pieces.COLOURS["gold"]
    return s


# ---- foods (goal pieces collected at the exits) ---------------------------------

def food(i):
    s = Svg()
    st = dict(stroke="#5a2d0e", stroke_width="4", stroke_linejoin="round")
    s.ellipse(64, 116, 40, 7, fill="#2a163f", opacity="0.22")
    if i == 1:  # strawberry cake: a slice of sponge and cream, a strawberry on top
        s.path("M14 66L64 44L114 66V104L64 118L14 104Z", fill="#ffe2a8", **st)
        s.path("M14 66L64 84L114 66", fill="none", **st)
        s.path("M64 84V118", fill="none", **st)
        s.path("M14 82L64 100L114 82", fill="none", stroke="#ff6f9c", stroke_width="7")
        s.path("M14 66L64 44L114 66L64 84Z", fill="#fff4f8", **st)
        for x, y in ((36, 66), (54, 72), (74, 72), (92, 66)):
            s.circle(x, y, 5, fill="#ffc1d6", stroke="#e0567f", stroke_width="2")
        s.path("M52 46Q50 24 64 20Q78 24 76 46Q64 56 52 46Z", fill="#f7344b", stroke="#7a0a22", stroke_width="3")
        s.path("M56 22L64 14L72 22L64 26Z", fill="#3fb83a", stroke="#1d6b1a", stroke_width="2.5")
        for x, y in ((60, 34), (68, 38), (64, 44)):
            s.ellipse(x, y, 1.6, 2.4, fill="#ffe98a")
    elif i == 2:  # chocolate piece: a bar of four squares, its foil peeled back
        s.path("M20 34H100V106H20Z", fill="#6a3416", **st)
        for x in (20, 60):
            for y in (34, 70):
                s.rect(x + 5, y + 5, 30, 26, 5, fill="#8a4a22", stroke="#3e1b08", stroke_width="2.5")
                s.path(f"M{x + 9} {y + 10}H{x + 30}", stroke="#b97845", stroke_width="3", stroke_linecap="round")
        s.path("M14 84L106 72L112 112H16Z", fill="#d8dde6", **st)
        s.path("M14 84L106 72L100 90L20 98Z", fill="#f1f4f8", stroke="#8893a4", stroke_width="2.5")
        s.path("M28 104H96", stroke="#e2243f", stroke_width="6", stroke_linecap="round")
    elif i == 3:  # mint cake: a round mint cake with chocolate chips and cream
        s.ellipse(64, 98, 48, 14, fill="#5fcf9e", **st)
        s.path("M16 60V98A48 14 0 0 0 112 98V60Z", fill="#8ee6bf", **st)
        s.ellipse(64, 60, 48, 14, fill="#c8f7e0", **st)
        for x, y in ((30, 78), (50, 92), (74, 86), (96, 76), (40, 100), (86, 100)):
            s.ellipse(x, y, 4, 3, fill="#4a2410")
        for x in (34, 52, 70, 88):
            s.path(f"M{x - 8} 58Q{x} 42 {x + 8} 58Z", fill="#ffffff", stroke="#5fa88a", stroke_width="2.5")
        s.path("M58 44Q56 30 64 28Q72 30 70 44Z", fill="#3fb83a", stroke="#1d6b1a", stroke_width="2.5")
    elif i == 4:  # parfait: a tall glass of layers under cream, a cherry and a wafer
        s.path("M32 24H96L84 92H44Z", fill="#e9f6ff", opacity="0.9", **st)
        s.path("M36 40H92L89 56H39Z", fill="#ff8cb8")
        s.path("M39 56H89L86 72H42Z", fill="#fff1d0")
        s.path("M42 72H86L84 88H44Z", fill="#8a4a22")
        s.path("M32 24H96L84 92H44Z", fill="none", **st)
        s.path("M58 92H70V108H58Z", fill="#e9f6ff", **st)
        s.ellipse(64, 110, 22, 6, fill="#e9f6ff", **st)
        s.path("M30 26Q34 8 52 14Q62 0 76 12Q94 8 98 26Z", fill="#ffffff", **st)
        s.rect(80, 2, 10, 30, 3, fill="#e8b060", stroke="#8a5a00", stroke_width="2.5", transform="rotate(20 85 17)")
        s.circle(58, 13, 8, fill="#e8203e", stroke="#6e0719", stroke_width="3")
        s.path("M58 5Q62 0 70 2", fill="none", stroke="#3a8a2a", stroke_width="2.5")
    elif i == 5:  # white cake: a round iced cake with cream roses and a candle
        s.ellipse(64, 100, 50, 14, fill="#e8e2ee", **st)
        s.path("M14 62V100A50 14 0 0 0 114 100V62Z", fill="#ffffff", **st)
        s.ellipse(64, 62, 50, 14, fill="#fffaf2", **st)
        s.path("M14 70Q24 82 34 72Q44 84 54 72Q64 84 74 72Q84 84 94 72Q104 84 114 70", fill="none",
               stroke="#d9cfe6", stroke_width="4")
        for x in (32, 52, 76, 96):
            s.circle(x, 60, 7, fill="#ffe9f2", stroke="#e0a8c0", stroke_width="2.5")
        s.rect(60, 26, 8, 32, 3, fill="#7fd0ff", stroke="#1c6cc0", stroke_width="2.5")
        s.path("M64 8Q72 18 64 24Q56 18 64 8Z", fill="#ffcf1f", stroke="#ee5a00", stroke_width="2.5")
    else:  # hamburger
        s.path("M18 62Q18 20 64 20Q110 20 110 62Z", fill="#f0a040", **st)
        s.path("M14 66H114L104 76L92 68L80 78L66 68L52 78L40 68L26 78Z", fill="#55c63a", **st)
        s.rect(18, 72, 92, 14, 7, fill="#8a3f1a", **st)
        s.path("M20 92H108Q108 110 92 110H36Q20 110 20 92Z", fill="#f0a040", **st)
        for x, y in ((44, 36), (64, 30), (84, 38), (56, 46), (76, 48)):
            s.ellipse(x, y, 3.5, 2, fill="#fff4d6")
        s.ellipse(42, 32, 10, 4, fill="#ffffff", opacity="0.5", transform="rotate(-20 42 32)")
    return s


FOOD_NAMES = ["strawberry cake", "chocolate piece", "mint cake", "parfait", "white cake", "hamburger"]


def build(out):
    out["item_donut"] = donut()
    out["item_spiral"] = spiral()
    for c in ORDER:
        out[f"item_bear_{c}"] = bear(c)
        out[f"item_timebomb_{c}"] = timebomb(c)
        out[f"item_mystery_{c}"] = mystery(c)
        out[f"item_chameleon_{c}"] = chameleon(c)
        out[f"item_chameleon_{c}_change"] = chameleon(c, True)
        out[f"item_jellymon_{c}"] = jellymon(c)
        out[f"item_jellymon_{c}_full"] = jellymon(c, "full")
        for f in range(3):
            out[f"item_jellymon_{c}_eat_{f + 1}"] = jellymon(c, "normal", f)
        out[f"item_key_{c}"] = key(c)
    out["item_ghost"] = ghost("idle", 0)
    out["item_ghost_burst"] = ghost("burst")
    for f in range(4):
        out[f"item_ghost_idle_{f + 1}"] = ghost("idle", f)
    for f in range(3):
        out[f"item_ghost_play_{f + 1}"] = ghost("play", f)
    out["item_bonus_cross"] = bonus_cross()
    out["item_bonus_bomb"] = bonus_bomb()
    for i in range(1, 7):
        out[f"item_food_{i}"] = food(i)


MANIFEST = [
    ("item_donut", "pink-iced donut with sprinkles", "`Donut`"),
    ("item_spiral", "white disc with a purple and pink spiral", "`Spiral`"),
    ("item_bear_<colour>", "gummy bear with the colour shape on its belly",
     "`JellyBear` by colour"),
    ("item_timebomb_<colour>", "clock bomb in the colour shape; blank face centred at (64,72), "
     "r 22, for the move count label", "`TimeBomb` by colour"),
    ("item_mystery_<colour>", "colour candy with a big white question mark",
     "`Mystery` by colour"),
    ("item_chameleon_<colour>", "colour candy with eyes and a smile",
     "`Chameleon` sprites 0-5"),
    ("item_chameleon_<colour>_change", "the same with shimmering stripes and sparkles",
     "`Chameleon` sprites 6-11, changing look"),
    ("item_jellymon_<colour>", "jelly monster, colour shape on its head",
     "`JellyMon` sprites 0-5"),
    ("item_jellymon_<colour>_full", "the monster full and happy",
     "`JellyMon` sprites 6-11"),
    ("item_jellymon_<colour>_eat_<1-3>", "chewing frames: mouth closed, half open, open",
     "`List_AnimSprite_n`"),
    ("item_key_<colour>", "gold key whose bow is the colour candy", "`Key` by colour"),
    ("item_ghost", "friendly ghost, idle look", "`Ghost` sprite 0"),
    ("item_ghost_burst", "ghost with open mouth and a glow", "`Ghost` sprite 1"),
    ("item_ghost_idle_<1-4>", "bob and blink loop", "`List_IdleAnimSprite`"),
    ("item_ghost_play_<1-3>", "swelling glow frames", "`List_PlayAnimSprite`"),
    ("item_bonus_cross", "gold star candy with a white X", "`BonusCross`"),
    ("item_bonus_bomb", "gold wrapped candy with a star", "`BonusBomb`"),
    ("item_food_<1-6>", "food goal pieces: 1 strawberry cake, 2 chocolate piece, 3 mint cake, "
     "4 parfait, 5 white cake, 6 hamburger", "`Misson_Food1`-`6`"),
]
