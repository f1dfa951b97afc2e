"""The world map's stage list: the row strip with its road, and the rail of the
next-stage dock.

A row strip is 640 x 160, one row of four stage buttons. Strips stack without a seam:
the road runs through the four buttons, turns down after the last one, comes back
along the bottom of the strip and goes down at the left into the next strip's first
button. Button centres (SVG units): x 80, 240, 400, 560 at y 64.
"""

from svgkit import Svg

INK = "#3a1d5c"
MEADOW = "#bff0d8"
PATCH = "#a6e8c8"
ROAD = "#fff2d8"
ROAD_EDGE = "#e8c49a"
ROAD_DASH = "#f0b9a0"

BUTTON_Y = 64
LANE_Y = 148
XS = (80, 240, 400, 560)


def road_path():
    r = 24
    first, last = XS[0], XS[-1]
    return (f"M{first} 0V{BUTTON_Y}H{last}V{LANE_Y - r}Q{last} {LANE_Y} {last - r} {LANE_Y}"
            f"H{first + 12}Q{first} {LANE_Y} {first} 160")


def flower(s, x, y, colour):
    for dx, dy in ((0, -5), (5, 0), (0, 5), (-5, 0)):
        s.circle(x + dx, y + dy, 4, fill=colour)
    s.circle(x, y, 3, fill="#fff6a8")


def tuft(s, x, y):
    s.path(f"M{x - 8} {y}Q{x - 6} {y - 12} {x - 2} {y}Q{x} {y - 16} {x + 3} {y}Q{x + 7} {y - 11} {x + 9} {y}Z",
           fill="#5fcf7a", stroke="#2f9a50", stroke_width="2", stroke_linejoin="round")


def path_row():
    s = Svg(640, 160)
    s.rect(0, 0, 640, 160, fill=MEADOW)
    # soft patches, kept off the top and bottom edges so the strips join
    for cx, cy, rx, ry in ((150, 104, 96, 22), (470, 36, 110, 20), (620, 112, 70, 18), (300, 120, 60, 14)):
        s.ellipse(cx, cy, rx, ry, fill=PATCH)
    d = road_path()
    s.path(d, fill="none", stroke=ROAD_EDGE, stroke_width="28", stroke_linejoin="round")
    s.path(d, fill="none", stroke=ROAD, stroke_width="20", stroke_linejoin="round")
    s.path(d, fill="none", stroke=ROAD_DASH, stroke_width="3", stroke_dasharray="10 12")
    for x, y, c in ((160, 116, "#ff7eb6"), (320, 112, "#ffcf1f"), (480, 118, "#7cc8ff"), (24, 30, "#c9a8ff")):
        flower(s, x, y, c)
    for x, y in ((176, 124), (336, 124), (28, 112), (616, 40)):
        tuft(s, x, y)
    return s


def dock_rail():
    """640 x 28 candy rail along the top edge of the next-stage dock."""
    s = Svg(640, 28)
    s.rect(0, 6, 640, 22, fill=INK, opacity="0.25")
    g = s.lin(0, 0, 0, 22, [(0, "#ffb0d4"), (0.5, "#ff5aa0"), (1, "#c2185b")])
    s.rect(0, 0, 640, 22, fill=g)
    for x in range(-10, 660, 40):
        s.path(f"M{x} 22L{x + 16} 0H{x + 30}L{x + 14} 22Z", fill="#ffffff", opacity="0.55")
    s.rect(0, 2, 640, 4, fill="#ffffff", opacity="0.6")
    s.rect(0, 21, 640, 2, fill="#7e0c3e")
    return s


def build(out):
    out["map_path_row"] = path_row()
    out["map_dock_rail"] = dock_rail()


MANIFEST = [
    ("map_path_row", "640x160 meadow strip with the road through four stage buttons (centres at x 80, "
     "240, 400, 560, y 64) turning down and back along the bottom; strips stack without a seam",
     "stage list row background (`StageItemLien`), one per reused row"),
    ("map_dock_rail", "640x28 pink candy rail with white stripes", "top edge of the next-stage dock "
     "(`DirectPlayUI`)"),
]
