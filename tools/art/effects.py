"""Effect sprites: beams, projectiles and particle images.

White images are meant to be tinted by the particle colour; coloured ones come per colour.
"""

import math

from svgkit import Svg, circle_pts, n, rounded_poly, star_verts, transform
from pieces import COLOURS, ORDER, SHAPES, candy_body
from board_panels import blob


def beam(colour):
    """Strip 64 wide, even along its length so it can be stretched in y."""
    light, base, dark, line = COLOURS[colour]
    s = Svg(64, 128)
    g = s.lin(0, 0, 64, 0, [(0, base, 0.0), (0.22, base, 0.55), (0.4, light, 0.95),
                            (0.5, "#ffffff"), (0.6, light, 0.95), (0.78, base, 0.55),
                            (1, base, 0.0)])
    s.rect(0, 0, 64, 128, fill=g)
    return s


def shot(colour):
    """Projectile, flying toward the top of the image."""
    light, base, dark, line = COLOURS[colour]
    s = Svg()
    g = s.lin(0, 124, 0, 30, [(0, base, 0.0), (1, base, 0.85)])
    s.path("M64 124L46 52Q64 40 82 52Z", fill=g)
    s.circle(64, 44, 26, fill=base, opacity="0.45")
    gh = s.rad(60, 38, 22, [(0, "#ffffff"), (0.5, light), (1, base)])
    s.circle(64, 44, 18, fill=gh, stroke="#ffffff", stroke_width="3")
    s.poly(star_verts(64, 44, 34, 5, 4, rot=0), fill="#ffffff", opacity="0.85")
    return s


def combine():
    s = Svg()
    g = s.rad(64, 64, 64, [(0, "#ffffff"), (0.35, "#bfe8ff", 0.8), (1, "#2e9cff", 0.0)])
    s.circle(64, 64, 64, fill=g)
    for a in (0, 90):
        s.rect(52, 2, 24, 124, 12, fill="#ffffff", opacity="0.85", transform=f"rotate({a} 64 64)")
    s.circle(64, 64, 20, fill="#ffffff")
    return s


def spark():
    s = Svg(64, 64)
    s.poly(star_verts(32, 32, 30, 6, 4, rot=0), fill="#ffffff")
    s.circle(32, 32, 7, fill="#ffffff")
    return s


def star():
    s = Svg(64, 64)
    v = rounded_poly(star_verts(32, 34, 30, 14, 5), [4 if i % 2 == 0 else 2 for i in range(10)], k=3)
    s.poly(v, fill="#ffffff")
    return s


def gold_star():
    s = Svg(64, 64)
    v = rounded_poly(star_verts(32, 34, 29, 13, 5), [4 if i % 2 == 0 else 2 for i in range(10)], k=3)
    g = s.rad(28, 26, 34, [(0, "#fff8c8"), (0.5, "#ffcc1a"), (1, "#ee8a00")])
    s.poly(v, fill=g, stroke="#ffffff", stroke_width="3", stroke_linejoin="round")
    return s


def ring():
    s = Svg()
    s.circle(64, 64, 54, fill="none", stroke="#ffffff", stroke_width="10")
    s.circle(64, 64, 54, fill="none", stroke="#ffffff", stroke_width="20", opacity="0.3")
    return s


def flash():
    s = Svg()
    g = s.rad(64, 64, 64, [(0, "#ffffff"), (0.3, "#ffffff", 0.8), (1, "#ffffff", 0.0)])
    s.circle(64, 64, 64, fill=g)
    return s


def powder():
    s = Svg(32, 32)
    g = s.rad(16, 16, 16, [(0, "#ffffff"), (0.5, "#ffffff", 0.6), (1, "#ffffff", 0.0)])
    s.circle(16, 16, 16, fill=g)
    return s


def smoke():
    s = Svg()
    for cx, cy, r in ((44, 74, 30), (84, 72, 32), (64, 48, 34), (64, 86, 28)):
        g = s.rad(cx - 6, cy - 8, r, [(0, "#ffffff", 0.95), (1, "#e6e0f2", 0.7)])
        s.circle(cx, cy, r, fill=g)
    return s


def piece_bit(colour):
    """Small chip of a burst piece: the colour's own silhouette."""
    s = Svg(64, 64)
    s.group("scale(0.5)")
    candy_body(s, transform(SHAPES[colour](), 0.8), colour, stroke=7, shadow=False)
    s.end()
    return s


def comet(colour):
    light, base, dark, line = COLOURS[colour]
    s = Svg(64, 64)
    g = s.rad(32, 32, 32, [(0, "#ffffff"), (0.35, light), (0.7, base, 0.6), (1, base, 0.0)])
    s.circle(32, 32, 32, fill=g)
    s.poly(star_verts(32, 32, 28, 4, 4, rot=0), fill="#ffffff")
    return s


def crumb(fill, edge):
    s = Svg(64, 64)
    s.poly(blob(32, 32, 22, 5, 0.18, k=20, phase=0.7), fill=fill, stroke=edge, stroke_width="3",
           stroke_linejoin="round")
    s.circle(26, 26, 4, fill="#ffffff", opacity="0.5")
    return s


def wafer_bit():
    s = Svg(64, 64)
    s.poly([(8, 18), (52, 8), (58, 44), (14, 56)], fill="#f0c783", stroke="#7a4312",
           stroke_width="3", stroke_linejoin="round")
    s.path("M22 14L30 52M38 10L46 48M10 32L56 24", stroke="#b07444", stroke_width="3")
    return s


def shard(fill, edge, op="0.85"):
    s = Svg(64, 64)
    s.poly([(30, 4), (52, 26), (40, 60), (12, 40)], fill=fill, stroke=edge, stroke_width="3",
           stroke_linejoin="round", opacity=op)
    s.poly([(30, 10), (40, 24), (26, 34)], fill="#ffffff", opacity="0.8")
    return s


def splinter():
    s = Svg(64, 64)
    s.group("rotate(-35 32 32)")
    s.rect(8, 24, 48, 16, 6, fill="#ffffff", stroke="#8a0f2a", stroke_width="3")
    for x in (16, 30, 44):
        s.poly([(x, 26), (x + 8, 26), (x + 2, 38), (x - 6, 38)], fill="#f7344b")
    s.end()
    return s


def splat(light, base, edge):
    s = Svg(64, 64)
    b = blob(32, 32, 22, 6, 0.2, k=30)
    g = s.rad(26, 24, 30, [(0, light), (1, base)])
    s.poly(b, fill=g, stroke=edge, stroke_width="3")
    s.circle(56, 12, 5, fill=base, stroke=edge, stroke_width="2")
    s.circle(8, 54, 4, fill=base, stroke=edge, stroke_width="2")
    s.ellipse(24, 22, 7, 3.5, fill="#ffffff", opacity="0.7", transform="rotate(-30 24 22)")
    return s


def leaf():
    s = Svg(64, 64)
    s.path("M8 56Q8 12 56 8Q56 52 8 56Z", fill="#44bb4c", stroke="#0c4d1c", stroke_width="3.5",
           stroke_linejoin="round")
    s.path("M12 52L46 18", stroke="#0c4d1c", stroke_width="2.5", stroke_linecap="round")
    return s


def swirl():
    s = Svg()
    cols = ["#f7344b", "#ff8b1f", "#ffcf1f", "#44cc4c", "#2e9cff", "#a94cf0"]
    for i, c in enumerate(cols):
        a0 = i * math.pi / 3
        pts = []
        for j in range(14):
            t = j / 13
            a = a0 + t * 2.2
            r = 8 + 50 * t
            pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
        s.polyline(pts, stroke=c, stroke_width="9", stroke_linecap="round", opacity="0.9")
    s.circle(64, 64, 10, fill="#ffffff")
    return s


def wisp():
    s = Svg(64, 64)
    g = s.rad(32, 26, 30, [(0, "#ffffff"), (0.6, "#e6bdff", 0.7), (1, "#a94cf0", 0.0)])
    s.path("M32 4Q56 14 50 36Q44 56 32 62Q36 44 22 36Q8 20 32 4Z", fill=g)
    return s


def shine():
    s = Svg()
    g = s.rad(64, 64, 60, [(0, "#ffffff", 0.9), (1, "#ffffff", 0.0)])
    s.circle(64, 64, 60, fill=g)
    for a in (0, 45, 90, 135):
        s.rect(61, 4, 6, 120, 3, fill="#ffffff", opacity="0.55", transform=f"rotate({a} 64 64)")
    return s


def sprinkle():
    s = Svg(32, 32)
    s.rect(4, 12, 24, 8, 4, fill="#ffffff", transform="rotate(-30 16 16)")
    return s


def foil():
    s = Svg(64, 64)
    g = s.lin(0, 0, 64, 64, [(0, "#fff4a6"), (0.5, "#ffcc1a"), (1, "#c77a00")])
    s.poly([(6, 14), (40, 6), (58, 28), (36, 58), (10, 44)], fill=g, stroke="#7a4a00",
           stroke_width="3", stroke_linejoin="round")
    s.path("M14 20L40 14M16 38L50 30", stroke="#ffffff", stroke_width="2.5", opacity="0.6")
    return s


def shockwave():
    s = Svg(256, 256)
    g = s.rad(128, 128, 128, [(0, "#ffffff", 0.0), (0.7, "#fff4a6", 0.15), (0.88, "#ffffff", 0.9),
                              (1, "#ffffff", 0.0)])
    s.circle(128, 128, 128, fill=g)
    return s


def explosion():
    s = Svg(256, 256)
    g = s.rad(128, 128, 120, [(0, "#ffffff"), (0.35, "#fff4a6"), (0.7, "#ff8b1f", 0.85),
                              (1, "#f7344b", 0.0)])
    v = star_verts(128, 128, 124, 70, 12, rot=0.1)
    s.poly(rounded_poly(v, 10, k=3), fill=g)
    s.circle(128, 128, 48, fill="#ffffff", opacity="0.9")
    return s


def rainbow_wave():
    s = Svg(256, 256)
    cols = ["#a94cf0", "#2e9cff", "#44cc4c", "#ffcf1f", "#ff8b1f", "#f7344b"]
    for i, c in enumerate(cols):
        s.circle(128, 128, 124 - i * 9, fill="none", stroke=c, stroke_width="9", opacity="0.85")
    g = s.rad(128, 128, 72, [(0, "#ffffff"), (1, "#ffffff", 0.0)])
    s.circle(128, 128, 72, fill=g)
    return s


def clock_bit(colour):
    light, base, dark, line = COLOURS[colour]
    s = Svg(64, 64)
    s.path("M32 32L32 4A28 28 0 0 1 58 24Z", fill="#fffaf0", stroke=line, stroke_width="3",
           stroke_linejoin="round")
    s.path("M8 40L30 36L24 60Z", fill=base, stroke=line, stroke_width="3", stroke_linejoin="round")
    return s


def build(out):
    for c in ORDER:
        out[f"fx_beam_{c}"] = beam(c)
        out[f"fx_shot_{c}"] = shot(c)
        out[f"fx_piece_{c}"] = piece_bit(c)
        out[f"fx_comet_{c}"] = comet(c)
        out[f"fx_clock_{c}"] = clock_bit(c)
    out["fx_combine"] = combine()
    out["fx_spark"] = spark()
    out["fx_star"] = star()
    out["fx_star_gold"] = gold_star()
    out["fx_ring"] = ring()
    out["fx_flash"] = flash()
    out["fx_powder"] = powder()
    out["fx_smoke"] = smoke()
    out["fx_crumb_bread"] = crumb("#f0c27a", "#8f4c17")
    out["fx_crumb_cake"] = crumb("#ff9ccc", "#b8407a")
    out["fx_crumb_tree"] = crumb("#9a5a2a", "#5a2d0e")
    out["fx_wafer"] = wafer_bit()
    out["fx_shard_ice"] = shard("#cdefff", "#3d9ee0")
    out["fx_shard_glass"] = shard("#f2fbff", "#2f7fc0", "0.7")
    out["fx_splinter_lolly"] = splinter()
    out["fx_splat_jam"] = splat("#ff7a8c", "#e2243f", "#7a0a22")
    out["fx_splat_icecream"] = splat("#ffd3e6", "#ff8fc0", "#a8406e")
    out["fx_splat_cream"] = splat("#ffffff", "#fff3e0", "#d6a0b8")
    out["fx_leaf"] = leaf()
    out["fx_swirl"] = swirl()
    out["fx_wisp"] = wisp()
    out["fx_shine"] = shine()
    out["fx_sprinkle"] = sprinkle()
    out["fx_foil"] = foil()
    out["fx_shockwave"] = shockwave()
    out["fx_explosion"] = explosion()
    out["fx_rainbow_wave"] = rainbow_wave()


MANIFEST = [
    ("fx_beam_<colour>", "64x128 glow strip, even along y so it can be stretched",
     "`TwinLineEffect` `m_ListLineSpr`"),
    ("fx_shot_<colour>", "projectile with tail, flying toward the top of the image",
     "`m_ListLineShotSpr`"),
    ("fx_combine", "big glowing plus (turn 45 deg for the X)",
     "`LineEffect.CombineBrust_Sprite`"),
    ("fx_piece_<colour>", "64x64 chip in the colour shape",
     "`PF_DefaultPiece`, `PF_CrackerEffect` by colour"),
    ("fx_clock_<colour>", "64x64 clock-face and casing bits", "`PF_TimeBombEffect` by colour"),
    ("fx_comet_<colour>", "64x64 spark ball in the colour",
     "`PF_RainbowConvertEffect` frames"),
    ("fx_spark", "64x64 white four-point sparkle (tint it)", "jewel tree, bottle shine, "
     "`ItemChangeEffect`"),
    ("fx_star", "64x64 white star (tint it)", "`BonusItemChangeEffect`, celebrations"),
    ("fx_star_gold", "64x64 gold star", "time-machine star `SpecialMoveEffect`, rewards"),
    ("fx_ring", "white ring (tint it)", "`brustRing` of the default burst, `CashItemEffect`"),
    ("fx_flash", "soft white glow", "`Flash`, `SignEffect` blink, switch shine"),
    ("fx_powder", "32x32 soft dot (tint it)", "`Powder`, `ButterflyEffect` dust"),
    ("fx_smoke", "puff cloud", "`PF_SmokeEffect`"),
    ("fx_crumb_bread", "64x64 bread crumb", "`PF_BreadEffect`"),
    ("fx_crumb_cake", "64x64 pink cake crumb", "`PF_CakeEffect`"),
    ("fx_crumb_tree", "64x64 bark bit", "`PF_S_TreeEffect`"),
    ("fx_wafer", "64x64 wafer chip", "`PF_WaferEffect`"),
    ("fx_shard_ice", "64x64 ice shard", "`PF_IceCageEffect`"),
    ("fx_shard_glass", "64x64 glass shard", "`PF_BottleEffect`"),
    ("fx_splinter_lolly", "64x64 candy-cane splinter", "`PF_LollyCageEffect`"),
    ("fx_splat_jam", "64x64 jam splat", "`PF_JamEffect`"),
    ("fx_splat_icecream", "64x64 ice-cream splat", "`PF_IceCreamEffect`"),
    ("fx_splat_cream", "64x64 cream splat", "`PF_CakeEffect`"),
    ("fx_leaf", "64x64 leaf", "`PF_S_TreeEffect`"),
    ("fx_swirl", "rainbow swirl", "`PF_MagicColorEffect`"),
    ("fx_wisp", "64x64 ghostly wisp", "`PF_GhostEffect`"),
    ("fx_shine", "star-burst shine", "`Switching_Shine`, `PF_JewelTreeEffect`"),
    ("fx_sprinkle", "32x32 white sprinkle (tint it)", "`PF_DonutEffect`"),
    ("fx_foil", "64x64 gold foil bit", "`PF_CandybarCageEffect`"),
    ("fx_shockwave", "256x256 bright ring", "`PF_BombEffect`, `PF_BombBigEffect`"),
    ("fx_explosion", "256x256 burst star", "`PF_BombBigEffect`, `PF_BigBrustEffect`"),
    ("fx_rainbow_wave", "256x256 rainbow rings", "`PF_RainbowBigBrustEffect`"),
]
