#!/usr/bin/env python3
"""Writes the first stage set, the world file and the two weight files under data/Data/Stage.

    python3 tools/stagegen/stagegen.py            # write the files
    python3 tools/stagegen/stagegen.py --check    # also play each stage greedily and report

The files are compact JSON with the keys in the order the game's records declare them, so
the game reads and writes them back byte for byte.

A stage is drawn as nine rows of nine characters:
    .  a floor tile with an ordinary piece of a random colour
    #  a hole
    b  a bread block (defence 1) on a floor tile, no piece;  B  the same with defence 2
    w  a wafer floor (defence 1) under an ordinary piece;   W  the same with defence 2
    1..6  a floor tile with an ordinary piece of that colour (1 red, 2 yellow, 3 green,
          4 blue, 5 purple, 6 orange): the cells a tutorial page shows a move on
"""
import argparse
import json
import os
import random
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "data", "Data", "Stage")

COLORS = ["RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE"]
GOAL_KIND = {"RED": "Red", "YELLOW": "Yellow", "GREEN": "Green", "BLUE": "Blue", "PURPLE": "Purple",
             "ORANGE": "Orange"}

# (layout, colours in play, goals {colour: count}, move limit); the colours in play are the
# first n colours, or given by their initials (R Y G B P O)
STAGES = [
    # 1: a small square board to learn the swap (the tutorial moves the red at 4,3 down)
    (["#########",
      "#.......#",
      "#...2...#",
      "#..312..#",
      "#21143..#",
      "#...2...#",
      "#.......#",
      "#.......#",
      "#########"], 4, {"RED": 23, "BLUE": 23}, 20),
    # 2: the full board with its corners cut (the tutorial makes four greens in row 3)
    (["#.......#",
      ".........",
      "....3....",
      ".233432..",
      "....1....",
      ".........",
      ".........",
      ".........",
      "#.......#"], 4, {"YELLOW": 34, "GREEN": 34}, 20),
    # 3: a diamond (the tutorial makes a square of reds)
    (["###...###",
      "##.....##",
      "#..4....#",
      "..3113...",
      "..3121...",
      "...44....",
      "#.......#",
      "##.....##",
      "###...###"], 4, {"RED": 24, "BLUE": 24}, 20),
    # 4: an hourglass (the tutorial makes an L of blues in the top left)
    (["..1......",
      ".42441...",
      "#.4.....#",
      "##4....##",
      "###...###",
      "##.....##",
      "#.......#",
      ".........",
      "........."], 4, {"BLUE": 32, "YELLOW": 32}, 22),
    # 5: a pillar of holes in the middle (the tutorial makes five greens in row 1)
    (["...3.....",
      "1332331..",
      "...4.....",
      "....#....",
      "....#....",
      "....#....",
      ".........",
      ".........",
      "........."], 5, {"GREEN": 18, "RED": 18}, 22),
    # 6: the first bread blocks
    (["#.......#",
      ".........",
      ".........",
      "...b.b...",
      ".........",
      "...b.b...",
      ".........",
      ".........",
      "#.......#"], 5, {"PURPLE": 20, "BLUE": 20}, 22),
    # 7: a plus-shaped board (the tutorial makes a T of oranges)
    (["##.....##",
      "##.....##",
      "...6.....",
      ".16261...",
      "...6.....",
      "...6.....",
      "...1.....",
      "##.....##",
      "##.....##"], "RYGBO", {"ORANGE": 21, "YELLOW": 21}, 24),
    # 8: a wafer floor in the middle
    ([".........",
      ".........",
      "..wwwww..",
      "..wwwww..",
      "..wwwww..",
      "..wwwww..",
      "..wwwww..",
      ".........",
      "........."], 5, {"RED": 23, "GREEN": 23}, 24),
    # 9: two islands of holes
    ([".........",
      ".##...##.",
      ".##...##.",
      ".........",
      ".........",
      ".........",
      ".##...##.",
      ".##...##.",
      "........."], "RGBPO", {"BLUE": 16, "PURPLE": 16, "ORANGE": 16}, 25),
    # 10: a row of bread across the board
    ([".........",
      ".........",
      ".........",
      ".........",
      "bb.bbb.bb",
      ".........",
      ".........",
      ".........",
      "........."], 5, {"YELLOW": 25, "RED": 25}, 25),
    # 11: a heart
    (["#..###..#",
      ".........",
      ".........",
      ".........",
      ".........",
      "#.......#",
      "##.....##",
      "###...###",
      "####.####"], "RYGPO", {"GREEN": 19, "ORANGE": 19}, 25),
    # 12: stairs down the left side
    ([".........",
      "#........",
      "##.......",
      "###......",
      "###......",
      "###......",
      "##.......",
      "#........",
      "........."], 5, {"BLUE": 22, "RED": 22, "YELLOW": 22}, 26),
    # 13: the corners hold strong bread
    (["B.......B",
      ".........",
      "..w...w..",
      ".........",
      "....w....",
      ".........",
      "..w...w..",
      ".........",
      "B.......B"], 5, {"PURPLE": 27, "GREEN": 27}, 25),
    # 14: a ring of holes around a centre
    ([".........",
      ".#######.",
      ".#.....#.",
      ".#.....#.",
      ".#.....#.",
      ".#.....#.",
      ".#.....#.",
      ".........",
      "........."], "YGBPO", {"ORANGE": 21, "BLUE": 21}, 26),
    # 15: six colours on the open board
    ([".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      "........."], 6, {"RED": 18, "YELLOW": 18}, 26),
    # 16: a wide wafer band under the bread
    (["#.......#",
      ".........",
      "..b...b..",
      "WWWWWWWWW",
      "WWWWWWWWW",
      ".........",
      "..b...b..",
      ".........",
      "#.......#"], 5, {"GREEN": 26, "BLUE": 26, "PURPLE": 26}, 28),
    # 17: a narrow board
    (["#.......#",
      "#.......#",
      "#.......#",
      "#.......#",
      "#.......#",
      "#.......#",
      "#.......#",
      "#.......#",
      "#.......#"], "RYBPO", {"YELLOW": 25, "ORANGE": 25}, 25),
    # 18: an arch
    ([".........",
      ".........",
      ".........",
      "...###...",
      "...###...",
      "...###...",
      "...###...",
      "...###...",
      "...###..."], 5, {"RED": 19, "GREEN": 19}, 26),
    # 19: bread pillars and wafer paths
    ([".........",
      ".b..w..b.",
      ".b..w..b.",
      ".b..w..b.",
      "wwwwwwwww",
      ".b..w..b.",
      ".b..w..b.",
      ".b..w..b.",
      "........."], "RYGBO", {"BLUE": 28, "ORANGE": 28}, 28),
    # 20: six colours, three goals
    (["##.....##",
      "#.......#",
      ".........",
      "...B.B...",
      ".........",
      "...B.B...",
      ".........",
      "#.......#",
      "##.....##"], 6, {"RED": 18, "YELLOW": 18, "PURPLE": 18}, 30),
]

# 10 rows (Mystery_Basic ... Mystery_Last_Test) x 21 outcomes:
#  Normal Line Bomb XLine Rainbow | Normal_Ice Line_Ice Bomb_Ice XLine_Ice Rainbow_Ice |
#  Bread1..Bread5 | IceCream JellyBear Spiral TimeBomb Normal_Lolly Chameleon
MYSTERY = [
    [30, 20, 10, 10, 4, 5, 3, 2, 2, 1, 4, 2, 1, 0, 0, 0, 0, 3, 0, 2, 1],   # Basic
    [25, 25, 15, 15, 8, 2, 1, 1, 1, 0, 2, 0, 0, 0, 0, 0, 0, 2, 0, 1, 2],   # Easy
    [30, 18, 10, 10, 4, 6, 4, 3, 3, 1, 5, 3, 1, 0, 0, 0, 0, 3, 1, 3, 2],   # Normal
    [30, 12, 6, 6, 2, 8, 5, 4, 4, 1, 6, 5, 3, 2, 1, 1, 0, 4, 2, 5, 3],    # Hard
    [30, 20, 10, 10, 4, 4, 2, 2, 2, 1, 3, 1, 0, 0, 0, 0, 0, 2, 0, 6, 2],   # Candy
    [20, 25, 15, 15, 10, 2, 2, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 3],  # Special
    [30, 15, 8, 8, 3, 4, 2, 2, 2, 1, 3, 1, 0, 0, 0, 10, 0, 2, 0, 2, 2],   # Icecream
    [30, 15, 8, 8, 3, 4, 2, 2, 2, 1, 3, 1, 0, 0, 0, 6, 0, 2, 0, 2, 2],    # IceCreamCreator
    [30, 15, 8, 8, 3, 4, 2, 2, 2, 1, 3, 1, 0, 0, 0, 0, 8, 2, 0, 2, 2],    # Bear
    [1] * 21,                                                             # Last_Test
]

# 5 rows (Basic, Easy, Normal, Hard, Last_Test) x 15 outcomes:
#  Normal Line_X Line_Y Line_C Bomb Rainbow Donut Spiral JellyBear TimeBomb Mystery Chameleon
#  JellyMon Ghost Key
S_TREE = [
    [40, 12, 12, 6, 6, 2, 4, 4, 0, 0, 6, 4, 0, 2, 2],
    [25, 18, 18, 10, 10, 5, 2, 2, 0, 0, 4, 2, 0, 3, 1],
    [45, 10, 10, 5, 5, 1, 5, 5, 0, 2, 6, 4, 0, 1, 1],
    [55, 6, 6, 3, 3, 1, 6, 6, 1, 4, 4, 3, 0, 1, 1],
    [1] * 15,
]


def colours_in_play(palette):
    if isinstance(palette, int):
        return COLORS[:palette]
    return [c for c in COLORS if c[0] in palette]


def layer(kind, defence=1, value=0, add=None):
    return {"paneltype": kind, "defence": defence, "value": value, "addData": add}


def cell(ch):
    """(layers, piece, colour) of one layout character."""
    floor = layer("Default_Full")
    if ch == "#":
        return [layer("Default_Empty")], "None", "None"
    if ch in "bB":
        return [floor, layer("Bread_Block", 1 if ch == "b" else 2)], "None", "None"
    if ch in "wW":
        return [floor, layer("Wafer_floor", 1 if ch == "w" else 2)], "Normal", "Rnd"
    if ch == ".":
        return [floor], "Normal", "Rnd"
    if ch in "123456":
        return [floor], "Normal", COLORS[int(ch) - 1]
    raise ValueError("unknown layout character " + repr(ch))


def stage_record(layout, ncolors, goals, moves):
    assert len(layout) == 9 and all(len(r) == 9 for r in layout), layout
    assert len(goals) <= 4
    panels, items, colors = [], [], []
    for row in layout:
        for ch in row:
            layers, piece, colour = cell(ch)
            panels.append({"listinfo": layers})
            items.append(piece)
            colors.append(colour)
    in_play = colours_in_play(ncolors)
    for c in goals:
        assert c in in_play, (c, in_play)
    s = {}
    s["DropDirs"] = [["U"] for _ in range(81)]
    s["isUseGravity"] = False
    s["panels"] = panels
    s["items"] = items
    s["colors"] = colors
    s["focus"] = []
    for name in ["default", "food", "Spiral", "Donut", "TimeBomb", "Mystery", "Chameleon", "Key"]:
        s[name + "SpawnLine"] = [name == "default"] * 9
    for name in ["default", "food", "Spiral", "Donut", "TimeBomb", "Mystery", "Chameleon", "Key"]:
        s[name + "SpawnLineY"] = None  # written as the editor writes a stage without gravity of its own
    s["appearColor"] = [c in in_play for c in COLORS]
    star = lambda k: int(round(moves * k / 500.0)) * 500
    s["scoreStar1"], s["scoreStar2"], s["scoreStar3"] = star(200), star(350), star(500)
    s["limit_Move"] = moves
    s["missionType"] = "OrderN"
    for g in ["OrderN", "OrderS", "Wafer", "Food", "Bear", "IceCream", "Jam", "CandyBar", "JellyKing"]:
        s["is" + g + "Mission"] = g == "OrderN"
    s["missionInfo"] = [{"type": "OrderN", "kind": GOAL_KIND[c], "count": n} for c, n in goals.items()]
    for k in ["food_MaxExist", "food_Interval", "food_SpawnCnt"]:
        s[k] = 0
    for kind in ["Spiral", "Donut", "TimeBomb"]:
        for f in ["MinExist", "MaxExist", "Interval", "SpawnCnt"]:
            s[kind + "_" + f] = 0
    s["TimeBomb_FirstCount"] = 15
    s["Bear_MaxExist"] = 0
    s["Bear_Interval"] = 0
    s["IceCream_Interval"] = 1
    s["IceCreamCreator_Interval"] = 1
    s["Mystery_SettingType"] = "Mystery_Basic"
    for kind in ["Mystery", "Chameleon", "Key"]:
        for f in ["MinExist", "MaxExist", "Interval", "SpawnCnt"]:
            s[kind + "_" + f] = 0
    s["S_Tree_SettingType"] = "Basic"
    s["JewelTreeItem"] = ["Line_X"] * 4
    s["JewelTreeItemColor"] = ["Rnd"] * 4
    return s


def compact(obj):
    return json.dumps(obj, separators=(",", ":"), ensure_ascii=False)


def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(compact(obj))


# ---------------------------------------------------------------- a rough greedy player

class Sim:
    """Plain three-in-a-line play with gravity down through holes and blockers; no special
    pieces, so a person (who makes them) does better than this."""

    def __init__(self, layout, palette, rng):
        self.rng = rng
        self.colours = colours_in_play(palette)
        self.n = len(self.colours)
        self.hole = [[ch == "#" for ch in row] for row in layout]
        self.bread = [[(1 if ch == "b" else 2 if ch == "B" else 0) for ch in row] for row in layout]
        self.g = [[None] * 9 for _ in range(9)]
        for y in range(9):
            for x in range(9):
                if self.holds(x, y):
                    self.g[y][x] = self.fresh_colour(x, y)

    def holds(self, x, y):
        return not self.hole[y][x] and self.bread[y][x] == 0

    def fresh_colour(self, x, y):
        while True:
            c = self.rng.randrange(self.n)
            if x >= 2 and self.g[y][x - 1] == c and self.g[y][x - 2] == c:
                continue
            if y >= 2 and self.g[y - 1][x] == c and self.g[y - 2][x] == c:
                continue
            return c

    def matches(self):
        hit = set()
        for y in range(9):
            for x in range(9):
                c = self.g[y][x]
                if c is None:
                    continue
                if x <= 6 and self.g[y][x + 1] == c and self.g[y][x + 2] == c:
                    hit |= {(x, y), (x + 1, y), (x + 2, y)}
                if y <= 6 and self.g[y + 1][x] == c and self.g[y + 2][x] == c:
                    hit |= {(x, y), (x, y + 1), (x, y + 2)}
        return hit

    def resolve(self, collected):
        while True:
            hit = self.matches()
            if not hit:
                return
            for (x, y) in hit:
                collected[self.g[y][x]] += 1
                self.g[y][x] = None
                for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if 0 <= nx < 9 and 0 <= ny < 9 and self.bread[ny][nx] > 0:
                        self.bread[ny][nx] -= 1
            self.fall()

    def fall(self):
        for x in range(9):
            cells = [y for y in range(9) if self.holds(x, y)]
            pieces = [self.g[y][x] for y in cells if self.g[y][x] is not None]
            for y in cells:
                self.g[y][x] = None
            for y, c in zip(reversed(cells), reversed(pieces)):
                self.g[y][x] = c
            for y in cells:
                if self.g[y][x] is None:
                    self.g[y][x] = self.rng.randrange(self.n)

    def swaps(self):
        for y in range(9):
            for x in range(9):
                for dx, dy in ((1, 0), (0, 1)):
                    nx, ny = x + dx, y + dy
                    if nx < 9 and ny < 9 and self.g[y][x] is not None and self.g[ny][nx] is not None:
                        yield (x, y, nx, ny)

    def swap(self, m):
        x, y, nx, ny = m
        self.g[y][x], self.g[ny][nx] = self.g[ny][nx], self.g[y][x]

    def play(self, goals, moves):
        """Moves left at the clear, or None when the moves run out."""
        need = {self.colours.index(c): n for c, n in goals.items()}
        used = 0
        for _ in range(moves):
            best, best_score = None, -1
            for m in self.swaps():
                self.swap(m)
                hit = self.matches()
                self.swap(m)
                if not hit:
                    continue
                score = sum(1 + (3 if need.get(self.g[y][x], 0) > 0 else 0) for (x, y) in hit)
                if score > best_score:
                    best, best_score = m, score
            if best is None:  # no move: the game reshuffles without taking a move
                for y in range(9):
                    for x in range(9):
                        if self.holds(x, y):
                            self.g[y][x] = self.rng.randrange(self.n)
                self.resolve([0] * self.n)
                continue
            self.swap(best)
            got = [0] * self.n
            self.resolve(got)
            for c in need:
                need[c] = max(0, need[c] - got[c])
            if all(v == 0 for v in need.values()):
                return moves - used - 1
            used += 1
        return None


def check(trials=40):
    ok = True
    for n, (layout, ncolors, goals, moves) in enumerate(STAGES, 1):
        rng = random.Random(1000 + n)
        left = [Sim(layout, ncolors, rng).play(goals, moves) for _ in range(trials)]
        wins = [m for m in left if m is not None]
        rate = len(wins) / trials
        flag = "" if rate >= 0.6 else "   <- hard"
        ok = ok and rate >= 0.6
        print("stage %2d: greedy play clears %3d%% of %d tries, %4.1f of %d moves left on average%s"
              % (n, round(rate * 100), trials, sum(wins) / max(1, len(wins)), moves, flag))
    return ok


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="play each stage greedily and report")
    args = ap.parse_args()
    for n, (layout, ncolors, goals, moves) in enumerate(STAGES, 1):
        write(os.path.join(OUT, "%d.txt" % n), stage_record(layout, ncolors, goals, moves))
    write(os.path.join(OUT, "World", "WorldData.txt"),
          {"m_DicMissionType": {str(n): "OrderN" for n in range(1, 301)}})
    assert len(MYSTERY) == 10 and all(len(r) == 21 for r in MYSTERY)
    assert len(S_TREE) == 5 and all(len(r) == 15 for r in S_TREE)
    write(os.path.join(OUT, "Item", "MysteryData.txt"), {"List_Prob": MYSTERY})
    write(os.path.join(OUT, "Item", "S_TreeData.txt"), {"List_Prob": S_TREE})
    print("wrote %d stages, the world file and the weight files under %s" % (len(STAGES), OUT))
    if args.check and not check():
        sys.exit(1)


if __name__ == "__main__":
    main()
