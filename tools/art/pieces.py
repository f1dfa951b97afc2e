"""Board pieces: the six colours, their specials and the rainbow ball."""

import math

from svgkit import (Svg, band, bbox, circle_pts, clip, mix, regular,
                    rounded_poly, star_verts, transform, smooth_path, n, pts)

# name -> (light, base, dark, outline)
COLOURS = {
    "red": ("#ff9c9c", "#f7344b", "#b80f2e", "#6e0719"),
    "yellow": ("#fff6a8", "#ffcf1f", "#eb8c00", "#8a4a00"),
    "green": ("#c2f7a6", "#44cc4c", "#1b8a30", "#0c4d1c"),
    "blue": ("#b0e4ff", "#2e9cff", "#1657cc", "#0b2d78"),
    "purple": ("#e6bdff", "#a94cf0", "#6520b0", "#3a0f6a"),
    "orange": ("#ffd7a0", "#ff8b1f", "#d4520a", "#7a2c00"),
}
ORDER = ["red", "yellow", "green", "blue", "purple", "orange"]


# ---- the six silhouettes ---------------------------------------------------

def _fit(points, w, h, cx=64, cy=64):
    x0, y0, x1, y1 = bbox(points)
    sx, sy = w / (x1 - x0), h / (y1 - y0)
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    return [((x - mx) * sx + cx, (y - my) * sy + cy) for x, y in points]


def heart():
    out = []
    k = 72
    for i in range(k):
        t = 2 * math.pi * i / k
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        out.append((x, y))
    return _fit(out, 110, 100, cy=66)


def star():
    v = star_verts(64, 69, 65, 35, 5)
    return rounded_poly(v, [10 if i % 2 == 0 else 6 for i in range(10)], k=5)


def hexagon():
    return rounded_poly(regular(64, 64, 58, 6, rot=-math.pi / 2, ry=56), 13, k=6)


def drop():
    out = []
    k = 64
    for i in range(k):
        t = 2 * math.pi * i / k
        x = math.sin(t) * abs(math.sin(t / 2)) ** 0.9
        y = -math.cos(t)
        out.append((x, y))
    return _fit(out, 92, 112, cy=64)


def diamond():
    v = [(64, 6), (120, 62), (64, 122), (8, 62)]
    return rounded_poly(v, [10, 12, 10, 12], k=6)


def square():
    return rounded_poly([(12, 12), (116, 12), (116, 116), (12, 116)], 24, k=7)


SHAPES = {
    "red": heart,
    "yellow": star,
    "green": hexagon,
    "blue": drop,
    "purple": diamond,
    "orange": square,
}

SHAPE_NAMES = {
    "red": "heart",
    "yellow": "five-point star",
    "green": "hexagon (point up)",
    "blue": "drop (point up)",
    "purple": "diamond",
    "orange": "rounded square",
}


# ---- drawing ---------------------------------------------------------------

def candy_body(s, shape, colour, stroke=5.0, shadow=True):
    """Gradient body with outline, under-shadow, rim light and gloss."""
    light, base, dark, line = COLOURS[colour]
    x0, y0, x1, y1 = bbox(shape)
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    if shadow:
        s.poly(transform(shape, 1, cx=cx, cy=cy, dy=4), fill=line, opacity="0.3")
    g = s.rad(x0 + w * 0.4, y0 + h * 0.34, max(w, h) * 0.72,
              [(0, light), (0.42, base), (1, dark)], fx=x0 + w * 0.36, fy=y0 + h * 0.26)
    s.poly(shape, fill=g, stroke=line, stroke_width=n(stroke), stroke_linejoin="round")
    # soft rim light along the lower edge
    inner = transform(shape, 0.84, cx=cx, cy=cy, dy=2)
    rim = clip(inner, circle_pts(cx, y1 + h * 0.12, w * 0.6, 40, ry=h * 0.42))
    if len(rim) > 2:
        s.poly(rim, fill=light, opacity="0.28")
    gloss(s, shape)


def gloss(s, shape, strength=0.9):
    x0, y0, x1, y1 = bbox(shape)
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    inner = transform(shape, 0.8, cx=cx, cy=cy)
    hl = clip(inner, circle_pts(x0 + w * 0.38, y0 + h * 0.28, w * 0.3, 36,
                                ry=h * 0.16, rot=-0.45))
    if len(hl) > 2:
        hb = bbox(hl)
        g = s.lin(0, hb[1], 0, hb[3], [(0, "#ffffff", strength), (1, "#ffffff", 0.12)])
        s.poly(hl, fill=g)
    s.circle(x0 + w * 0.7, y0 + h * 0.24, max(2.5, w * 0.04), fill="#ffffff", opacity="0.85")


def piece(colour, scale=1.0):
    shape = SHAPES[colour]()
    if scale != 1.0:
        shape = transform(shape, scale)
    return shape


def draw_normal(colour):
    s = Svg()
    candy_body(s, piece(colour), colour)
    return s


def _stripe_fill(s, colour):
    return dict(fill="#ffffff", stroke=COLOURS[colour][3], stroke_width="2.5",
                stroke_linejoin="round", opacity="0.95")


def _stripes(s, colour, shape, angle):
    x0, y0, x1, y1 = bbox(shape)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    inner = transform(shape, 0.86, cx=cx, cy=cy)
    span = (y1 - y0) if angle == 0 else (x1 - x0)
    for f in (-0.24, 0, 0.24):
        if angle == 0:
            b = band(cx, cy + f * span, 200, span * 0.11, 0)
        else:
            b = band(cx + f * span, cy, 200, span * 0.11, math.pi / 2)
        part = clip(inner, b)
        if len(part) > 2:
            s.poly(part, **_stripe_fill(s, colour))


def draw_line(colour, vertical):
    s = Svg()
    shape = piece(colour)
    _base_no_gloss(s, shape, colour)
    _stripes(s, colour, shape, 1 if vertical else 0)
    gloss(s, shape, 0.7)
    return s


def _base_no_gloss(s, shape, colour, stroke=5.0):
    light, base, dark, line = COLOURS[colour]
    x0, y0, x1, y1 = bbox(shape)
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    s.poly(transform(shape, 1, cx=cx, cy=cy, dy=4), fill=line, opacity="0.3")
    g = s.rad(x0 + w * 0.4, y0 + h * 0.34, max(w, h) * 0.72,
              [(0, light), (0.42, base), (1, dark)], fx=x0 + w * 0.36, fy=y0 + h * 0.26)
    s.poly(shape, fill=g, stroke=line, stroke_width=n(stroke), stroke_linejoin="round")


def draw_cross(colour):
    s = Svg()
    shape = piece(colour)
    _base_no_gloss(s, shape, colour)
    x0, y0, x1, y1 = bbox(shape)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    inner = transform(shape, 0.86, cx=cx, cy=cy)
    st = _stripe_fill(s, colour)
    for a in (math.pi / 4, -math.pi / 4):
        part = clip(inner, band(cx, cy, 220, 15, a))
        if len(part) > 2:
            s.poly(part, **st)
    s.circle(cx, cy, 10, **st)
    gloss(s, shape, 0.7)
    return s


def wrapper_ends(s, colour, cx=64, cy=64, reach=62, inner=26, half=36):
    """Twisted wrapper ends on both sides of a wrapped candy."""
    light, base, dark, line = COLOURS[colour]
    for side in (-1, 1):
        tip = cx + side * reach
        root = cx + side * inner
        knot = [(root, cy - 9), (root + side * 10, cy - 6), (root + side * 10, cy + 6), (root, cy + 9)]
        fan = [(root + side * 6, cy - 5)]
        k = 6
        for i in range(k + 1):
            t = i / k
            y = cy - half + 2 * half * t
            bulge = 6 * math.sin(math.pi * t * 3) ** 2
            fan.append((tip - side * bulge, y))
        fan.append((root + side * 6, cy + 5))
        g = s.lin(root, 0, tip, 0, [(0, dark), (0.5, base), (1, light)])
        s.poly(fan, fill=g, stroke=line, stroke_width="4", stroke_linejoin="round")
        # pleats
        for t in (0.3, 0.7):
            y = cy - half + 2 * half * t
            s.polyline([(root + side * 10, cy + (y - cy) * 0.15), (tip - side * 8, y)],
                       stroke=line, stroke_width="2.5", stroke_linecap="round", opacity="0.55")
        s.poly(knot, fill=dark, stroke=line, stroke_width="3", stroke_linejoin="round")


def draw_bomb(colour):
    s = Svg()
    wrapper_ends(s, colour)
    shape = piece(colour, 0.64)
    # white sparkle halo behind the core
    s.circle(64, 64, 42, fill="#ffffff", opacity="0.5")
    candy_body(s, shape, colour, stroke=4.5)
    # little glints on the halo
    for ang in (0.6, 2.3, 4.1, 5.4):
        x, y = 64 + 46 * math.cos(ang), 64 + 46 * math.sin(ang)
        _spark(s, x, y, 5, "#ffffff")
    return s


def _spark(s, x, y, r, col, op=1.0):
    v = star_verts(x, y, r, r * 0.3, 4, rot=0)
    s.poly(v, fill=col, opacity=None if op == 1 else n(op))


def _wing(cx, cy, rx, ry, rot):
    return circle_pts(cx, cy, rx, 40, ry=ry, rot=rot)


def butterfly_group(s, colour, flap=1.0, emblem=True):
    """Butterfly facing up (toward the top of the image). flap scales the wings in x."""
    light, base, dark, line = COLOURS[colour]
    upper = _wing(36, 46, 30, 22, -0.55)
    lower = _wing(42, 84, 20, 16, 0.55)
    gu = s.rad(40, 40, 38, [(0, light), (0.5, base), (1, dark)])
    gl = s.rad(44, 80, 26, [(0, light), (0.5, base), (1, dark)])
    for side in (-1, 1):
        for wing, g in ((lower, gl), (upper, gu)):
            w = [(64 + (x - 64) * flap, y) for x, y in wing]
            if side > 0:
                w = [(128 - x, y) for x, y in w]
            s.poly(w, fill=g, stroke=line, stroke_width="4", stroke_linejoin="round")
        # wing spots
        sx = 64 + (64 - 34) * flap * (1 if side > 0 else -1)
        if emblem and flap > 0.45:
            em = transform(SHAPES[colour](), 0.17 * max(flap, 0.6), cx=64, cy=64,
                           dx=sx - 64, dy=42 - 64)
            s.poly(em, fill="#ffffff", opacity="0.92", stroke=line, stroke_width="1.5")
        s.circle(64 + (64 - 44) * flap * (1 if side > 0 else -1), 86, 4.5 * max(flap, 0.5),
                 fill="#ffffff", opacity="0.7")
    # antennae
    for side in (-1, 1):
        s.path(f"M{64 + side * 3} 30Q{64 + side * 8} 16 {64 + side * 16} 12",
               fill="none", stroke=line, stroke_width="3.5", stroke_linecap="round")
        s.circle(64 + side * 16, 12, 4.5, fill=dark, stroke=line, stroke_width="2")
    # body and head
    gb = s.lin(58, 0, 70, 0, [(0, "#6b4a8a"), (0.5, "#3d2457"), (1, "#2a163f")])
    s.rect(57, 38, 14, 62, 7, fill=gb, stroke="#1e0f2e", stroke_width="3")
    s.circle(64, 35, 10, fill="#3d2457", stroke="#1e0f2e", stroke_width="3")
    s.circle(61, 32, 3, fill="#ffffff", opacity="0.8")
    for y in (52, 64, 76, 88):
        s.polyline([(59, y), (69, y)], stroke="#6b4a8a", stroke_width="2")


def draw_butterfly(colour, flap=1.0):
    s = Svg()
    butterfly_group(s, colour, flap)
    return s


RAINBOW = ["#f7344b", "#ff8b1f", "#ffcf1f", "#44cc4c", "#2e9cff", "#a94cf0"]


def draw_rainbow():
    s = Svg()
    cx = cy = 64
    r = 54
    s.circle(cx, cy + 4, r, fill="#2a163f", opacity="0.3")
    # six swirled wedges
    k = len(RAINBOW)
    for i, col in enumerate(RAINBOW):
        a0 = 2 * math.pi * i / k - math.pi / 2
        a1 = a0 + 2 * math.pi / k
        seg = [(cx, cy)]
        # swirled inner edge
        for j in range(0, 9):
            t = j / 8
            rr = r * t
            aa = a0 + 0.9 * t * (1 - t) * 2
            seg.append((cx + rr * math.cos(aa), cy + rr * math.sin(aa)))
        for j in range(1, 9):
            aa = a0 + (a1 - a0) * j / 8
            seg.append((cx + r * math.cos(aa), cy + r * math.sin(aa)))
        for j in range(7, 0, -1):
            t = j / 8
            rr = r * t
            aa = a1 + 0.9 * t * (1 - t) * 2
            seg.append((cx + rr * math.cos(aa), cy + rr * math.sin(aa)))
        s.poly(seg, fill=col, stroke="#ffffff", stroke_width="2", stroke_opacity="0.7",
               stroke_linejoin="round")
    # spherical shading and outline
    g = s.rad(cx, cy, r, [(0, "#ffffff", 0.0), (0.6, "#ffffff", 0.0), (1, "#1e0f2e", 0.5)])
    s.circle(cx, cy, r, fill=g)
    s.circle(cx, cy, 9, fill="#ffffff", opacity="0.9")
    s.circle(cx, cy, r, fill="none", stroke="#3a1d5c", stroke_width="5")
    hl = clip(circle_pts(cx, cy, r - 7, 40),
              circle_pts(cx - 18, cy - 30, 24, 30, ry=12, rot=-0.5))
    g2 = s.lin(0, 16, 0, 44, [(0, "#ffffff", 0.95), (1, "#ffffff", 0.2)])
    s.poly(hl, fill=g2)
    s.circle(cx + 26, cy - 28, 4, fill="#ffffff", opacity="0.9")
    return s


def emblem(s, colour, cx, cy, scale, **kw):
    """The colour's silhouette as a small solid mark (used by other sprites)."""
    shape = transform(SHAPES[colour](), scale, cx=64, cy=64, dx=cx - 64, dy=cy - 64)
    s.poly(shape, **kw)
    return shape


def build(out):
    for c in ORDER:
        out[f"item_{c}"] = draw_normal(c)
        out[f"line_x_{c}"] = draw_line(c, False)
        out[f"line_y_{c}"] = draw_line(c, True)
        out[f"cross_{c}"] = draw_cross(c)
        out[f"bomb_{c}"] = draw_bomb(c)
        out[f"butterfly_{c}"] = draw_butterfly(c)
        for i, f in enumerate((0.75, 0.4, 0.75, 1.0), 1):
            out[f"butterfly_{c}_fly_{i}"] = draw_butterfly(c, f)
    out["rainbow"] = draw_rainbow()


MANIFEST = [
    ("item_<colour>", "ordinary piece: gradient candy in the colour's own shape",
     "`Normal` template `List_KindSprite`, index colour - 1"),
    ("line_x_<colour>", "row-clearing piece: three horizontal white stripes",
     "`Line_X` template, by colour"),
    ("line_y_<colour>", "column-clearing piece: three vertical white stripes",
     "`Line_Y` template, by colour"),
    ("cross_<colour>", "diagonal-clearing piece: white X with a centre dot",
     "`Line_C` template, by colour"),
    ("bomb_<colour>", "wrapped candy: small core with twisted wrapper ends and glints",
     "`Bomb` template, by colour"),
    ("butterfly_<colour>", "butterfly at rest, head toward the top (+y), colour shape on the wings",
     "`Butterfly` sprite and idle frames `List_IdleAnimSprite_n`"),
    ("butterfly_<colour>_fly_<1-4>", "flap cycle (wings 75 %, 40 %, 75 %, 100 % wide)",
     "`List_FlyAnimSprite_n`, 20 fps, faces +y at rotation 0"),
    ("rainbow", "colourless ball of six swirled colour wedges",
     "`Rainbow` template"),
]
