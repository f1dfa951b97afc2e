"""The application icon, the consent panel's check box and the attendance board's marks."""

from svgkit import Svg, embed, fit_into
import screens
from tiles_ui import GOLD, GREEN, GREY, PINK, button, glossy_rect, round_button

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


def arrow_02():
    # a day already taken on the attendance board: a soft green check over the day
    s = Svg(96, 96)
    round_button(s, GREEN, 48, 48, 38)
    s.path("M 28 50 L 42 63 L 68 34", fill="none", stroke="#ffffff", stroke_width="10",
           stroke_linecap="round", stroke_linejoin="round")
    return s


def attend_stamp():
    # today's attendance: a round red stamp with a gold star and a white check
    s = Svg(128, 128)
    s.circle(64, 68, 56, fill=PINK[3], opacity="0.3")
    g = s.rad(50, 44, 70, [(0, "#ff9cb0"), (0.5, "#ff3d6a"), (1, "#b8123e")])
    s.circle(64, 62, 56, fill=g, stroke="#7e0c3e", stroke_width="5")
    s.circle(64, 62, 44, fill="none", stroke="#ffffff", stroke_width="4", opacity="0.8")
    s.path("M 38 64 L 56 82 L 92 44", fill="none", stroke="#ffffff", stroke_width="13",
           stroke_linecap="round", stroke_linejoin="round")
    s.circle(96, 26, 14, fill=GOLD[1], stroke=GOLD[3], stroke_width="3")
    return s


def build(out):
    out["icon_1"] = icon_1()
    out["ui_checkbox"] = ui_checkbox()
    out["ui_button_grey"] = button(GREY)
    out["Arrow_02"] = arrow_02()
    out["ui_attendpopup_dailychk"] = attend_stamp()


MANIFEST = [
    ("icon_1", "128x128 application icon: Quillaby on a pink candy tile", "desktop reminder notifications"),
    ("ui_checkbox", "64x64 empty tick box", "terms and privacy consent marks"),
    ("ui_button_grey", "grey candy button, 96x96, 9-slice", "a button that cannot be pressed yet (consent Continue)"),
    ("Arrow_02", "96x96 green check", "attendance board: a day already taken"),
    ("ui_attendpopup_dailychk", "128x128 red stamp with a white check", "attendance board: today"),
]
