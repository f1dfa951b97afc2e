"""Floor tiles and the basic rounded UI kit."""

import math

from svgkit import Svg, bbox, circle_pts, clip, rounded_poly, star_verts, transform

TILE_LIGHT = "#f3eeff"
TILE_DARK = "#d9cdf4"

# button palettes: light, base, dark, line
PINK = ("#ffa8d4", "#ff5aa0", "#d8236f", "#7e0c3e")
GREEN = ("#b0f5a0", "#45c852", "#1f8f35", "#0d4d1d")
GOLD = ("#fff4a6", "#ffcc1a", "#ee8a00", "#834300")
GREY = ("#f4f1fa", "#c9c1da", "#8e84a6", "#4a4060")


def tile(col, glow):
    s = Svg()
    s.rect(0, 0, 128, 128, fill=col)
    # centre sheen that fades to the flat colour before the edges, so tiles join seamlessly
    g = s.rad(64, 64, 64, [(0, glow, 0.55), (1, glow, 0.0)])
    s.rect(0, 0, 128, 128, fill=g)
    return s


def tile_hole():
    s = Svg()
    s.rect(10, 10, 108, 108, 20, fill="#2a1a40", opacity="0.06")
    return s


def tile_outline():
    """Band texture for the board outline: u along the band, v across it."""
    s = Svg(128, 32)
    g = s.lin(0, 0, 0, 32, [(0, "#c2579a"), (0.22, "#ff9ccf"), (0.5, "#ffffff"),
                            (0.78, "#ff9ccf"), (1, "#c2579a")])
    s.rect(0, 0, 128, 32, fill=g)
    for x in (16, 48, 80, 112):
        s.circle(x, 16, 4, fill="#ff5aa0", opacity="0.55")
    return s


def glossy_rect(s, x, y, w, h, r, pal, lip=6, stroke=3):
    light, base, dark, line = pal
    s.rect(x, y + lip, w, h, r, fill=dark, stroke=line, stroke_width=str(stroke))
    g = s.lin(0, y, 0, y + h, [(0, light), (0.45, base), (1, dark)])
    s.rect(x, y, w, h, r, fill=g, stroke=line, stroke_width=str(stroke))
    gl = s.lin(0, y + 4, 0, y + 26, [(0, "#ffffff", 0.75), (1, "#ffffff", 0.08)])
    s.rect(x + 10, y + 5, w - 20, 21, 10.5, fill=gl)


def button(pal):
    s = Svg(96, 96)
    glossy_rect(s, 2, 2, 92, 86, 24, pal, lip=6)
    return s


def button_shade():
    """The candy button's silhouette in flat white, lip included: tinted over a button to
    grey it out, with the same 9-slice insets so it keeps the rounded corners."""
    s = Svg(96, 96)
    s.rect(0.5, 0.5, 95, 95, 25.5, fill="#ffffff")
    return s


def panel():
    s = Svg(128, 128)
    g = s.lin(0, 0, 0, 128, [(0, "#ff9fcf"), (1, "#f05c9e")])
    s.rect(2, 2, 124, 124, 34, fill=g, stroke="#9c2358", stroke_width="3")
    s.rect(6, 5, 116, 30, 26, fill="#ffffff", opacity="0.18")
    s.rect(12, 12, 104, 104, 26, fill="#fff8ef", stroke="#e9a9c8", stroke_width="3")
    g2 = s.lin(0, 14, 0, 40, [(0, "#e9a9c8", 0.5), (1, "#fff8ef", 0)])
    s.rect(14, 14, 100, 24, 24, fill=g2)
    return s


def bar_bg():
    s = Svg(64, 40)
    s.rect(1, 1, 62, 38, 17, fill="#3f2260", stroke="#221035", stroke_width="2")
    g = s.lin(0, 2, 0, 16, [(0, "#1a0b2a", 0.55), (1, "#1a0b2a", 0)])
    s.rect(3, 3, 58, 14, 12, fill=g)
    return s


def bar_fill():
    s = Svg(64, 40)
    g = s.lin(0, 1, 0, 39, [(0, "#fff09a"), (0.5, "#ffc21a"), (1, "#f08a00")])
    s.rect(1, 1, 62, 38, 17, fill=g, stroke="#9a5200", stroke_width="2")
    gl = s.lin(0, 4, 0, 16, [(0, "#ffffff", 0.8), (1, "#ffffff", 0.1)])
    s.rect(8, 4, 48, 11, 5.5, fill=gl)
    return s


def dim():
    s = Svg(8, 8)
    s.rect(0, 0, 8, 8, fill="#ffffff")
    return s


def star_shape():
    v = star_verts(64, 68, 60, 28, 5)
    return rounded_poly(v, [8 if i % 2 == 0 else 4 for i in range(10)], k=5)


def gloss_on(s, shape, op=0.85):
    x0, y0, x1, y1 = bbox(shape)
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hl = clip(transform(shape, 0.8, cx=cx, cy=cy),
              circle_pts(x0 + w * 0.4, y0 + h * 0.3, w * 0.3, 36, ry=h * 0.16, rot=-0.45))
    if len(hl) > 2:
        hb = bbox(hl)
        g = s.lin(0, hb[1], 0, hb[3], [(0, "#ffffff", op), (1, "#ffffff", 0.1)])
        s.poly(hl, fill=g)


def gold_star(s, shape, pal=GOLD, stroke=5):
    light, base, dark, line = pal
    x0, y0, x1, y1 = bbox(shape)
    s.poly(transform(shape, 1, dy=4), fill=line, opacity="0.3")
    g = s.rad((x0 + x1) / 2 - 8, (y0 + y1) / 2 - 10, (x1 - x0) * 0.7,
              [(0, light), (0.45, base), (1, dark)])
    s.poly(shape, fill=g, stroke=line, stroke_width=str(stroke), stroke_linejoin="round")
    gloss_on(s, shape)


def ui_star():
    s = Svg()
    gold_star(s, star_shape())
    return s


def ui_star_empty():
    s = Svg()
    shape = star_shape()
    s.poly(shape, fill="#4a3468", opacity="0.55", stroke="#2e1d45", stroke_width="5",
           stroke_linejoin="round")
    s.poly(transform(shape, 0.7, dy=3), fill="#2e1d45", opacity="0.35")
    return s


def ui_star_mark():
    """A star still to earn on a dark gauge: a pale outline that reads on the bar's plum."""
    s = Svg()
    shape = star_shape()
    s.poly(shape, fill="#ffffff", opacity="0.25", stroke="#f4ecff", stroke_width="9",
           stroke_linejoin="round")
    return s


def coin(s, cx=64, cy=64, r=56):
    light, base, dark, line = GOLD
    s.circle(cx, cy + 4, r, fill=line, opacity="0.3")
    g = s.rad(cx - r * 0.3, cy - r * 0.35, r * 1.3, [(0, light), (0.45, base), (1, dark)])
    s.circle(cx, cy, r, fill=g, stroke=line, stroke_width="5")
    s.circle(cx, cy, r * 0.72, fill="none", stroke=dark, stroke_width="4", opacity="0.7")
    st = rounded_poly(star_verts(cx, cy + 2, r * 0.46, r * 0.22, 5), 2, k=3)
    s.poly(st, fill=dark, opacity="0.75")
    s.poly(transform(st, 1, cx=cx, cy=cy, dx=-1.5, dy=-2), fill=light, opacity="0.8")
    hl = clip(circle_pts(cx, cy, r * 0.86, 36),
              circle_pts(cx - r * 0.32, cy - r * 0.5, r * 0.45, 30, ry=r * 0.2, rot=-0.5))
    g2 = s.lin(0, cy - r, 0, cy - r * 0.2, [(0, "#ffffff", 0.9), (1, "#ffffff", 0.1)])
    s.poly(hl, fill=g2)


def ui_coin():
    s = Svg()
    coin(s)
    return s


def lock(s, cx=64, cy=64, k=1.0):
    def P(x, y):
        return cx + (x - 64) * k, cy + (y - 64) * k
    x, y = P(40, 62)
    x2, _ = P(88, 62)
    _, top = P(0, 44)
    r = 24 * k
    d = f"M{x:.1f} {y:.1f}V{top:.1f}A{r:.1f} {r:.1f} 0 0 1 {x2:.1f} {top:.1f}V{y:.1f}"
    s.path(d, fill="none", stroke="#3c3450", stroke_width=f"{19 * k:.1f}", stroke_linecap="round")
    s.path(d, fill="none", stroke="#d4d0df", stroke_width=f"{11 * k:.1f}", stroke_linecap="round")
    s.path(d, fill="none", stroke="#ffffff", stroke_width=f"{3 * k:.1f}", stroke_linecap="round",
           opacity="0.7", transform=f"translate({-2 * k:.1f},{-1 * k:.1f})")
    light, base, dark, line = GOLD
    bx, by = P(22, 56)
    g = s.lin(0, by, 0, by + 64 * k, [(0, light), (0.4, base), (1, dark)])
    s.rect(bx, by + 4 * k, 84 * k, 62 * k, 16 * k, fill=line, opacity="0.3")
    s.rect(bx, by, 84 * k, 62 * k, 16 * k, fill=g, stroke=line, stroke_width=f"{5 * k:.1f}")
    hx, hy = P(30, 61)
    s.rect(hx, hy, 68 * k, 14 * k, 7 * k, fill="#ffffff", opacity="0.45")
    kx, ky = P(64, 82)
    s.circle(kx, ky, 9 * k, fill="#4a2a00")
    s.poly([(kx - 5 * k, ky + 2 * k), (kx + 5 * k, ky + 2 * k), (kx + 3.5 * k, ky + 20 * k),
            (kx - 3.5 * k, ky + 20 * k)], fill="#4a2a00")


def ui_lock():
    s = Svg()
    lock(s)
    return s


def round_button(s, pal, cx=64, cy=64, r=54):
    light, base, dark, line = pal
    s.circle(cx, cy + 5, r, fill=line, opacity="0.35")
    g = s.rad(cx - r * 0.25, cy - r * 0.35, r * 1.25, [(0, light), (0.45, base), (1, dark)])
    s.circle(cx, cy, r, fill=g, stroke=line, stroke_width="5")
    hl = clip(circle_pts(cx, cy, r * 0.86, 36),
              circle_pts(cx, cy - r * 0.52, r * 0.62, 30, ry=r * 0.3))
    g2 = s.lin(0, cy - r, 0, cy - r * 0.2, [(0, "#ffffff", 0.75), (1, "#ffffff", 0.05)])
    s.poly(hl, fill=g2)


RED = ("#ff9c9c", "#f7344b", "#b80f2e", "#6e0719")


def ui_close():
    s = Svg()
    round_button(s, RED)
    for w, col in ((22, "#6e0719"), (13, "#ffffff")):
        s.path("M43 43L85 85M85 43L43 85", fill="none", stroke=col, stroke_width=str(w),
               stroke_linecap="round")
    return s


def build(out):
    out["tile_light"] = tile(TILE_LIGHT, "#ffffff")
    out["tile_dark"] = tile(TILE_DARK, "#ebe4fb")
    out["tile_hole"] = tile_hole()
    out["tile_outline"] = tile_outline()
    out["ui_button"] = button(PINK)
    out["ui_button_green"] = button(GREEN)
    out["ui_button_shade"] = button_shade()
    out["ui_panel"] = panel()
    out["ui_bar_bg"] = bar_bg()
    out["ui_bar_fill"] = bar_fill()
    out["ui_dim"] = dim()
    out["ui_star"] = ui_star()
    out["ui_star_empty"] = ui_star_empty()
    out["ui_star_mark"] = ui_star_mark()
    out["ui_coin"] = ui_coin()
    out["ui_lock"] = ui_lock()
    out["ui_close"] = ui_close()


MANIFEST = [
    ("tile_light", "floor tile, light checker tone (edge to edge)",
     "`Default_Full` floor, sprite 0 of 2, chosen by (x - y) & 1"),
    ("tile_dark", "floor tile, dark checker tone (edge to edge)",
     "`Default_Full` floor, sprite 1 of 2"),
    ("tile_hole", "hole cell: almost transparent, faint inner shade",
     "the engine demo scene's hole cells (a stage's holes draw nothing)"),
    ("tile_outline", "128x32 band texture, u along the band (repeats), v across",
     "board outline mesh `Border`"),
    ("ui_button", "pink candy button, 96x96, 9-slice", "generic buttons"),
    ("ui_button_shade", "the button's rounded silhouette in white, 9-slice as the buttons",
     "tinted cover over a button that cannot be used (result popup's video offers)"),
    ("ui_button_green", "green candy button, 96x96, 9-slice", "confirm / play buttons"),
    ("ui_panel", "rounded pink frame with cream inside, 128x128, 9-slice",
     "popup and HUD panels"),
    ("ui_bar_bg", "progress bar trough, 64x40, 9-slice", "score gauge, loading bar"),
    ("ui_bar_fill", "progress bar fill, 64x40, 9-slice", "score gauge fill"),
    ("ui_dim", "plain white 8x8 square for tinted fills", "dim layers, flashes"),
    ("ui_star", "gold star", "stage stars, star marks"),
    ("ui_star_empty", "empty star slot", "unearned stars"),
    ("ui_star_mark", "pale star outline", "the score gauge's marks of stars still to earn"),
    ("ui_coin", "gold coin", "gold labels, prices"),
    ("ui_lock", "padlock", "locked stages and boosters"),
    ("ui_close", "round red close button with white X", "popup close"),
]
