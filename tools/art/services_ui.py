"""The application icon and the consent panel's check box."""

from svgkit import Svg, embed, fit_into
import screens
from tiles_ui import GREY, PINK, button, glossy_rect

INK = screens.INK


def icon_1():
    # the application's icon (desktop notifications): Quillaby on a candy-pink tile
    s = Svg()
    glossy_rect(s, 6, 4, 116, 112, 28, PINK, lip=6, stroke=4)
    embed(s, screens.mascot(happy=True), fit_into(screens.mascot(happy=True), 12, 14, 104, 100))
    return s


def ui_checkbox():
    # an empty tick box; ui_tick sits on it when the box is ticked
    s = Svg(64, 64)
    s.rect(6, 9, 52, 52, 14, fill=INK, opacity="0.3")
    g = s.lin(0, 6, 0, 58, [(0, "#ffffff"), (1, "#efe6ff")])
    s.rect(6, 6, 52, 52, 14, fill=g, stroke=INK, stroke_width="4")
    s.rect(12, 12, 40, 8, 4, fill="#ffffff", opacity="0.8")
    return s


def build(out):
    out["icon_1"] = icon_1()
    out["ui_checkbox"] = ui_checkbox()
    out["ui_button_grey"] = button(GREY)


MANIFEST = [
    ("icon_1", "128x128 application icon: Quillaby on a pink candy tile", "desktop reminder notifications"),
    ("ui_checkbox", "64x64 empty tick box", "terms and privacy consent marks"),
    ("ui_button_grey", "grey candy button, 96x96, 9-slice", "a button that cannot be pressed yet (consent Continue)"),
]
