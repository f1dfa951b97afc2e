#!/usr/bin/env python3
"""Writes one small stage per kind of stage piece under tests/match/fixtures/stagepieces/,
for the autoplay tests and for looking at each kind in the window:

    python3 tools/stagegen/stage_pieces.py
    build/dev/quillaby --play-stage tests/match/fixtures/stagepieces/mystery.txt

Each stage places some pieces of its kind, spawns more where the kind spawns, and sets a goal
the kind counts for (or a colour goal for the kinds that count for none).

Layout characters, beside those of stagegen.py:
    D donut   S spiral   J bear   T time bomb   M mystery   C chameleon   E eating piece
    K key   F food (strawberry cake)   k a bottle cage   x a food exit under a piece
    s a bear's start under a piece
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import stagegen  # noqa: E402

OUT = os.path.join(stagegen.ROOT, "tests", "match", "fixtures", "stagepieces")

PIECES = {"D": ("Donut", "None"), "S": ("Spiral", "None"), "J": ("JellyBear", "Rnd"),
          "T": ("TimeBomb", "Rnd"), "M": ("Mystery", "Rnd"), "C": ("Chameleon", "Rnd"),
          "E": ("JellyMon", "Rnd"), "K": ("Key", "Rnd"), "F": ("Misson_Food1", "None")}
MARKS = {"k": "Bottle_Cage", "x": "FoodArrive", "s": "JellyBearStart"}


def spawn(s, kind, lines, min_exist, max_exist, interval, count):
    s[kind + "SpawnLine"] = [x in lines for x in range(9)]
    s[kind + "_MinExist"], s[kind + "_MaxExist"] = min_exist, max_exist
    s[kind + "_Interval"], s[kind + "_SpawnCnt"] = interval, count


def build(layout, ncolors, goals, moves, extra):
    plain = ["".join("." if ch not in "#" else ch for ch in row) for row in layout]
    s = stagegen.stage_record(plain, ncolors, {}, moves)
    for y, row in enumerate(layout):
        for x, ch in enumerate(row):
            i = x + 9 * y
            if ch in PIECES:
                s["items"][i], s["colors"][i] = PIECES[ch]
            elif ch in MARKS:
                layers = s["panels"][i]["listinfo"]
                layers.append(stagegen.layer(MARKS[ch]))
                if ch == "k":
                    layers[-1]["defence"] = 2
                    s["items"][i], s["colors"][i] = "None", "None"
    s["missionInfo"] = [{"type": t, "kind": k, "count": n} for t, k, n in goals]
    for t, _, _ in goals:
        s["is" + t + "Mission"] = True
    extra(s)
    return s


ALL = range(9)
OPEN = ["." * 9] * 9

STAGES = {
    "donut": (["D..D..D..", "........."] + OPEN[2:], 4,
              [("OrderN", "Donut", 14)], 20, lambda s: spawn(s, "Donut", ALL, 1, 3, 1, 1)),
    "spiral": (["..S...S..", "....S...."] + OPEN[2:], 4,
               [("OrderN", "Spiral", 14)], 20, lambda s: spawn(s, "Spiral", ALL, 1, 3, 1, 1)),
    "bear": (OPEN[:4] + ["..J...J..", "........."] + OPEN[6:8] + ["s.s.s.s.s"], 4,
             [("Bear", "Bear", 8)], 20, lambda s: s.update(Bear_MaxExist=3, Bear_Interval=2)),
    "timebomb": (OPEN[:3] + ["...T.T..."] + OPEN[4:], 5,
                 [("OrderS", "TimeBomb", 0), ("OrderN", "Red", 45)], 20,
                 lambda s: (spawn(s, "TimeBomb", ALL, 0, 2, 4, 1), s.update(TimeBomb_FirstCount=8))),
    "mystery": (["M.M.M.M.M"] + OPEN[1:], 4,
                [("OrderN", "Green", 55)], 20,
                lambda s: (spawn(s, "Mystery", ALL, 2, 5, 1, 1), s.update(Mystery_SettingType="Mystery_Normal"))),
    "chameleon": (OPEN[:4] + [".C..C..C."] + OPEN[5:], 4,
                  [("OrderN", "Blue", 55)], 20, lambda s: spawn(s, "Chameleon", ALL, 2, 4, 1, 1)),
    "jellymon": (OPEN[:6] + ["..E...E.."] + OPEN[7:], 4,
                 [("OrderN", "Yellow", 55)], 20, lambda s: None),
    "key": (["K...K...K", "....k...."] + OPEN[2:], 4,
            [("OrderN", "Red", 55)], 20, lambda s: spawn(s, "Key", ALL, 1, 2, 2, 1)),
    "food": (["...F....."] + OPEN[1:8] + ["xxxxxxxxx"], 4,
             [("Food", "StrawberryCake", 3), ("Food", "Hamburger", 3)], 20,
             lambda s: s.update(foodSpawnLine=[True] * 9, food_MaxExist=2, food_Interval=1, food_SpawnCnt=1)),
}

# every kind on one board, in two groups, for a look in the window
GALLERIES = {
    "gallery_goals": (["D.S.D.S..", ".........", "..T...T..", ".........", "J...J...J"] + OPEN[5:8] + ["s.s.s.s.s"],
                      5, [("OrderN", "Donut", 4), ("OrderN", "Spiral", 4), ("Bear", "Bear", 3),
                          ("OrderS", "TimeBomb", 0)], 30, lambda s: s.update(Bear_MaxExist=3, Bear_Interval=2)),
    "gallery_change": (["M.C.M.C.M", ".........", "..E...E..", "....k....", "K...F...K"] + OPEN[5:8] + ["xxxxxxxxx"],
                       5, [("OrderN", "Red", 30), ("Food", "StrawberryCake", 2)], 30,
                       lambda s: s.update(food_MaxExist=1, food_Interval=2, food_SpawnCnt=1,
                                          foodSpawnLine=[True] * 9)),
}


def main():
    for name, (layout, ncolors, goals, moves, extra) in {**STAGES, **GALLERIES}.items():
        rows = [r.replace("x", ".").replace("s", ".").replace("k", ".") for r in layout]
        assert len(rows) == 9 and all(len(r) == 9 for r in rows), name
        stagegen.write(os.path.join(OUT, name + ".txt"), build(layout, ncolors, goals, moves, extra))
    print("wrote %d stages under %s" % (len(STAGES) + len(GALLERIES), OUT))


if __name__ == "__main__":
    main()
