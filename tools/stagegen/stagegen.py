#!/usr/bin/env python3
"""Writes the whole world under data/Data/Stage from its description (world.py and the move
limits in tuning.json): the 300 stages of the map, the special-mission levels, the world file
and the two weight files.

    python3 tools/stagegen/stagegen.py                 # write the files
    python3 tools/stagegen/stagegen.py --check         # exit 1 unless the committed files are
                                                       # exactly what it writes and every
                                                       # mechanic's first stage has its
                                                       # tutorial page
    python3 tools/stagegen/stagegen.py --out DIR --moves 60   # a copy with other move limits,
                                                       # for tune.py

The files are compact JSON with the keys in the order the game's records declare them, so
the game reads and writes them back byte for byte. Stages 1-20 are drawn by hand in world.py;
the later ones are laid out from the board shapes and the mechanics of world.py, drawn from a
random source seeded by the stage number, so the same description always gives the same bytes.
"""
import argparse
import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
import world  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "data", "Data", "Stage")
TUNING = os.path.join(os.path.dirname(__file__), "tuning.json")

COLORS = ["RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE"]
GOAL_KIND = {"RED": "Red", "YELLOW": "Yellow", "GREEN": "Green", "BLUE": "Blue", "PURPLE": "Purple",
             "ORANGE": "Orange"}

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




# ---------------------------------------------------------------- the later stages

GOAL_FLAG = {"OrderN": "isOrderNMission", "OrderS": "isOrderSMission", "Wafer": "isWaferMission",
             "Food": "isFoodMission", "Bear": "isBearMission", "IceCream": "isIceCreamMission",
             "Jam": "isJamMission", "CandyBar": "isCandyBarMission"}
FIRST = {name: first for name, first, _ in world.MECHANICS}
MIRROR = lambda x: 8 - x  # noqa: E731


class Layout:
    """A stage being laid out: one character per cell (world.LEGEND), then the extra layers,
    drop directions, spawn rules and goals the mechanics add."""

    def __init__(self, shape, rng):
        self.g = [list(r) for r in world.SHAPES[shape]]
        self.rng = rng
        self.extra = {}        # cell index -> list of extra layers
        self.dirs = None       # per cell drop directions, when the stage has its own gravity
        self.fields = {}       # stage keys set by the mechanics
        self.goals = []        # (type, kind, count)
        self.colour_goal = True
        self.spawn_cols = [True] * 9

    def free(self, rows=range(9), cols=range(9)):
        return [(x, y) for y in rows for x in cols if self.g[y][x] == "."]

    def put(self, x, y, ch, mirror=True):
        self.g[y][x] = ch
        if mirror and self.g[y][MIRROR(x)] == ".":
            self.g[y][MIRROR(x)] = ch

    def scatter(self, ch, count, rows=range(9), mirror=True):
        """count cells of ch on free cells of those rows, in mirrored pairs where they fit"""
        placed = 0
        cells = self.free(rows)
        self.rng.shuffle(cells)
        for x, y in cells:
            if placed >= count:
                break
            if self.g[y][x] != ".":
                continue
            before = sum(r.count(ch) for r in self.g)
            self.put(x, y, ch, mirror and placed + 1 < count)
            placed += sum(r.count(ch) for r in self.g) - before
        return placed

    def block(self, ch, w, h, rows=range(9)):
        """a w x h patch of ch at a free spot, centred where it can be"""
        spots = []
        for y in rows:
            for x in range(0, 10 - w):
                if y + h <= 9 and all(self.g[y + j][x + i] == "." for i in range(w) for j in range(h)):
                    spots.append((abs(x + (w - 1) / 2 - 4), self.rng.random(), x, y))
        if not spots:
            return None
        spots.sort()
        _, _, x, y = spots[0]
        for j in range(h):
            for i in range(w):
                self.g[y + j][x + i] = ch
        return x, y

    def count(self, chars):
        return sum(r.count(c) for r in self.g for c in chars)

    def goal(self, t, kind, n):
        if all(k != kind for _, k, _ in self.goals):
            self.goals.append((t, kind, n))


def spawn(lay, kind, min_exist, max_exist, interval, cnt):
    lay.fields[kind + "SpawnLine"] = [True] * 9
    lay.fields[kind + "_MinExist"], lay.fields[kind + "_MaxExist"] = min_exist, max_exist
    lay.fields[kind + "_Interval"], lay.fields[kind + "_SpawnCnt"] = interval, cnt


def lerp(lo, hi, s):
    return int(round(lo + (hi - lo) * s))


# Each mechanic lays itself onto the board with a strength s in 0..1 (how much of it there is).

def m_wafer_goal(lay, s):
    h = lerp(2, 5, s)
    y0 = (9 - h) // 2
    for y in range(y0, y0 + h):
        for x in range(9):
            if lay.g[y][x] == ".":
                lay.g[y][x] = "W" if s > 0.5 and (x + y) % 3 == 0 else "w"
    lay.goal("Wafer", "Wafer", lay.count("w") + 2 * lay.count("W"))


def layered(lay, weak, strong, kind, weak_rows, strong_rows, weak_n, strong_n):
    """cells of a kind with one and with two hits to take, and the goal of all their hits"""
    lay.scatter(weak, weak_n, rows=weak_rows)
    lay.scatter(strong, strong_n, rows=strong_rows)
    lay.goal("OrderN", kind, lay.count(weak) + 2 * lay.count(strong))


def m_bread_goal(lay, s):
    layered(lay, "b", "B", "Bread", range(2, 8), range(3, 7), lerp(6, 14, s), lerp(0, 6, s))


def m_donut(lay, s):
    lay.scatter("D", 2, rows=range(0, 2))
    spawn(lay, "Donut", 1, lerp(2, 3, s), 1, 1)
    lay.goal("OrderN", "Donut", lerp(6, 14, s))


def m_ice(lay, s):
    layered(lay, "i", "I", "IceCage", range(2, 9), range(3, 9), lerp(6, 12, s), lerp(0, 6, s))


def m_spiral(lay, s):
    lay.scatter("S", 3, rows=range(0, 3))
    spawn(lay, "Spiral", 1, lerp(2, 4, s), 1, 1)
    lay.goal("OrderN", "Spiral", lerp(8, 18, s))


def m_fixed(lay, s):
    lay.scatter("X", lerp(4, 8, s), rows=range(3, 8))


def m_lolly(lay, s):
    layered(lay, "l", "L", "LollyCage", range(2, 9), range(3, 9), lerp(6, 12, s), lerp(0, 4, s))


def m_specials(lay, s):
    lay.goal("OrderS", "Line", lerp(2, 5, s))
    if s > 0.3:
        lay.goal("OrderS", "Bomb", lerp(1, 3, s))


def m_cracker(lay, s):
    lay.scatter("c", lerp(4, 10, s), rows=range(2, 8))
    lay.goal("OrderN", "Cracker", lay.count("c"))


def m_bear(lay, s):
    lay.scatter("J", 2, rows=range(2, 4))
    for x in range(9):
        if lay.g[8][x] == ".":
            lay.g[8][x] = "s"
    lay.fields["Bear_MaxExist"], lay.fields["Bear_Interval"] = lerp(2, 3, s), 2
    lay.goal("Bear", "Bear", lerp(4, 8, s))


def m_timebomb(lay, s):
    lay.scatter("T", 2, rows=range(2, 5))
    spawn(lay, "TimeBomb", 0, lerp(1, 2, s), lerp(6, 4, s), 1)
    lay.fields["TimeBomb_FirstCount"] = lerp(14, 10, s)
    lay.goal("OrderS", "TimeBomb", 2)


def m_mystery(lay, s):
    lay.scatter("M", 4, rows=range(0, 3))
    spawn(lay, "Mystery", 1, lerp(3, 5, s), 1, 1)
    lay.fields["Mystery_SettingType"] = "Mystery_Easy" if s < 0.4 else "Mystery_Normal" if s < 0.8 else "Mystery_Hard"


def m_chameleon(lay, s):
    lay.scatter("C", 3, rows=range(3, 6))
    spawn(lay, "Chameleon", 1, lerp(2, 4, s), 1, 1)


def m_food(lay, s):
    lay.scatter("F", 1, rows=range(0, 2), mirror=False)
    for x in range(9):
        y = max((y for y in range(9) if lay.g[y][x] != "#"), default=None)
        if y is not None and lay.g[y][x] == ".":
            lay.g[y][x] = "x"
    lay.fields["foodSpawnLine"] = [True] * 9
    lay.fields["food_MaxExist"], lay.fields["food_Interval"], lay.fields["food_SpawnCnt"] = lerp(1, 2, s), 1, 1
    lay.goal("Food", "StrawberryCake", lerp(2, 4, s))
    if s > 0.5:
        lay.goal("Food", "Hamburger", lerp(1, 3, s))


def m_icecream(lay, s):
    lay.scatter("r", lerp(4, 10, s), rows=range(4, 9))
    lay.fields["IceCream_Interval"] = lerp(3, 1, s)
    lay.goal("IceCream", "IceCream", lay.count("r"))


def m_gravity(lay, s):
    # every cell fed from below: pieces rise and come in at the bottom row
    lay.dirs = [["D"] for _ in range(81)]


def m_jam(lay, s):
    lay.scatter("j", 2 if s < 0.5 else 1, rows=range(3, 6))
    lay.goal("Jam", "Jam", 0)


def m_warp(lay, s):
    # the board splits in two columns of cells; what leaves the bottom of the left half comes
    # in at the top of the right half, whose own top row spawns nothing
    lay.g = [list("....#....") for _ in range(9)]
    for x in range(4):
        lay.extra.setdefault(x + 9 * 8, []).append(("Warp_In", 1, x + 1))
        lay.extra.setdefault(8 - x, []).append(("Warp_Out", 1, x + 1))
    lay.spawn_cols = [x < 4 for x in range(9)]


def m_tree(lay, s):
    lay.scatter("t", lerp(2, 4, s), rows=range(3, 7))
    lay.goal("OrderN", "S_Tree", 3 * lay.count("t"))


def m_bottle(lay, s):
    lay.scatter("k", 2, rows=range(5, 9))
    lay.scatter("K", 2, rows=range(0, 2))
    spawn(lay, "Key", 1, 2, lerp(1, 3, s), 1)
    lay.goal("OrderN", "Bottle", 2 * lay.count("k"))


def m_jellymon(lay, s):
    lay.scatter("E", 2, rows=range(4, 7))


def m_candybar(lay, s):
    bars = [("CandyBar_R2", 2, 1), ("CandyBar_R4", 2, 2), ("CandyBar_R2V", 1, 2), ("CandyBar_R6", 3, 2)]
    for name, w, h in bars[:lerp(1, 3, s)]:
        at = lay.block("?", w, h, rows=range(2, 8))
        if not at:
            continue
        x0, y0 = at
        k = 0
        for j in range(h):
            for i in range(w):
                lay.g[y0 + j][x0 + i] = "%"
                lay.extra[(x0 + i) + 9 * (y0 + j)] = [(name + "_" + "ABCDEF"[k], 1, 0), ("CandyBar_Cage", 1, 0)]
                k += 1
    lay.goal("CandyBar", "CandyBar", 0)


def multi(lay, names, d, rows, value=None):
    at = lay.block("?", 2, 2, rows=rows)
    if not at:
        return
    x0, y0 = at
    for k in range(4):
        x, y = x0 + k % 2, y0 + k // 2
        lay.g[y][x] = "%"
        v = value(x0, y0) if value else 0
        lay.extra[x + 9 * y] = [(names[k], d, v)]


def m_cake(lay, s):
    multi(lay, ["Cake_A", "Cake_B", "Cake_C", "Cake_D"], lerp(2, 3, s), range(2, 6))


def m_ring(lay, s):
    lay.scatter("g", lerp(2, 4, s), rows=range(2, 7))


def m_magic(lay, s):
    lay.scatter("m", lerp(4, 8, s), rows=range(2, 8))


def m_belt(lay, s):
    y = 6
    for x in range(9):
        if lay.g[y][x] == "#":
            lay.g[y][x] = "."
    start = 0 + 9 * y
    for x in range(9):
        t = "Start" if x == 0 else "End" if x == 8 else "Mid"
        info = compact({"Type": t, "Dir_In": "Left", "Dir_Out": "Right", "WaropIndex": start})
        lay.extra.setdefault(x + 9 * y, []).append(("ConveyerBelt", 1, 0, info))


def m_jeweltree(lay, s):
    multi(lay, ["JewelTree_A", "JewelTree_B", "JewelTree_C", "JewelTree_D"], 1, range(3, 7))


def m_creator(lay, s):
    # a spiral dispenser and a time-bomb dispenser on the top cells nearest the middle
    for ch, xs in (("o", (3, 2, 1)), ("q", (5, 6, 7))):
        at = next(((x, y) for y in range(3) for x in xs if lay.g[y][x] == "."), None)
        if at:
            lay.g[at[1]][at[0]] = ch
    spawn(lay, "Spiral", 0, lerp(2, 3, s), 1, 1)
    lay.fields["TimeBomb_MaxExist"], lay.fields["TimeBomb_Interval"] = 1, lerp(6, 4, s)
    lay.fields["TimeBomb_FirstCount"] = 14
    lay.goal("OrderN", "Spiral", lerp(6, 12, s))


def m_spawner(lay, s):
    # a shelf of spawner cells across the middle, with holes above it at the sides
    y = 3
    for x in (1, 2, 6, 7):
        lay.g[y][x] = "e"
        for yy in range(0, y):
            lay.g[yy][x] = "#"


def m_rainbow(lay, s):
    lay.goal("OrderS", "Rainbow", lerp(1, 2, s))


def m_jellyking(lay, s):
    multi(lay, ["JellyKing"] * 4, lerp(3, 6, s), range(2, 6), value=lambda x0, y0: x0 + 9 * y0)


APPLY = {name: globals()["m_" + name] for name in world.MIXABLE}
# mechanics that lay out the whole board, and those that fight over the same rows
WHOLE_BOARD = {"warp"}
CLASHES = [{"gravity", "food", "bear", "donut", "warp", "belt", "spawner"}]


EARLY = 60
OPEN_SHAPES = ["open", "corners", "bowl", "wide", "pillar"]


def taught_before(n):
    return [m for m in world.MIXABLE if FIRST[m] < n]


def new_at(n):
    return next((m for m in world.MIXABLE if FIRST[m] == n), None)


def just_taught(n):
    return next((m for m in world.MIXABLE if FIRST[m] == n - 1), None)


def progress(n):
    return (n - 21) / (world.STAGES - 21)


def colours_for(n, rng):
    for upto, k in world.COLOURS:
        if n <= upto:
            c = k
            break
    if n > world.SIX_COLOURS_FROM and n % 3 == 0:
        c = 6
    return c


def plan(n):
    """what stage n holds: its shape, colours, mechanics and their strength"""
    rng = random.Random(7919 * n)
    p = progress(n)
    new, gentle = new_at(n), just_taught(n)
    known = taught_before(n)
    if new:
        mechs, s = [new], 0.2
    elif gentle:
        mechs, s = [gentle], 0.0
    else:
        # the newest mechanics come back most often; more of them mix later on the map
        recent = known[-4:]
        mix = 1 if n < 70 else 2 if n < 180 else 3
        if n in world.GATES:
            mix += 1
        pool = list(known)
        mechs = []
        for _ in range(mix):
            choices = [m for m in (recent if not mechs else pool) if m not in mechs]
            if not choices:
                break
            m = rng.choice(choices)
            clash = any(m in group and any(o in group for o in mechs) for group in CLASHES)
            if clash:
                continue
            mechs.append(m)
        s = min(1.0, 0.3 + 0.7 * p + rng.uniform(-0.15, 0.15))
    mechs = eased(mechs, load_tuning().get("ease", {}).get(str(n), 0))
    shapes = sorted(world.SHAPES)
    shape = world.GENTLE_SHAPES.get(gentle, "open") if gentle else "open" if new else rng.choice(shapes)
    # the mechanics that move pieces in their own ways want a board without pockets
    if any(m in ("gravity", "food", "bear", "belt", "spawner") for m in mechs) and shape not in OPEN_SHAPES:
        shape = OPEN_SHAPES[n % len(OPEN_SHAPES)]
    colours = colours_for(n, rng)
    if gentle:
        colours = min(colours, max(world.GENTLE_COLOURS, colours - 1))
    return {"shape": shape, "colours": colours, "mechanics": mechs, "strength": max(0.0, s), "rng": rng}


# what goes first when the bot cannot clear a stage often enough (tuning.json's "ease")
GOAL_ONLY = {"rainbow"}
HARDEST_FIRST = ["rainbow", "jam", "specials", "candybar", "food", "jellyking", "spawner", "timebomb"]


def eased(mechs, level):
    """the mechanics left after dropping `level` of them, the hardest for the bot first"""
    mechs = list(mechs)
    for _ in range(level):
        # the last mechanic stays, unless it is only a goal the bot can hardly make (the
        # stage then asks for colours)
        if not mechs or (len(mechs) == 1 and mechs[0] not in GOAL_ONLY):
            break
        drop = next((m for m in HARDEST_FIRST if m in mechs), mechs[-1])
        mechs.remove(drop)
    return mechs


def target(n):
    """the win rate the bot should have on stage n (world.PLAN)"""
    P = world.PLAN
    if n <= 20:
        return 1.0
    t = P["start"] + (P["end"] - P["start"]) * progress(n)
    k = (n - 1) % world.PART
    if k < 2:
        t += P["first_of_part"]
    if n in world.GATES:
        t += P["gate"]
    wave = [0, 1, 0.5, -0.5, -1, -0.5][n % 6]
    t += P["wave"] * wave + P["jitter"] * random.Random(31 * n).uniform(-1, 1)
    if new_at(n):
        t = min(t + P["intro"], P["intro_cap"])
    if just_taught(n):
        # gentler than the mechanic's first stage and than the stages around it
        return min(P["gentle_ceiling"], max(t + P["after_intro"], target(n - 1) + P["gentle_gap"]))
    return max(P["floor"], min(P["ceiling"], t))


def record_from(lay, colours, moves, colour_goals=1):
    """the stage record of a laid-out board"""
    rows = ["".join(r) for r in lay.g]
    plain = ["".join("#" if ch == "#" else "." for ch in row) for row in rows]
    s = stage_record(plain, colours, {}, moves)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            i = x + 9 * y
            layers = s["panels"][i]["listinfo"]
            if ch == "%":
                s["items"][i], s["colors"][i] = "None", "None"
            elif ch not in ".#":
                e = world.LEGEND[ch]
                if e.get("floorless"):
                    layers.clear()
                for L in e["layers"]:
                    layers.append(layer(*L))
                piece = e["piece"]
                s["items"][i] = piece if piece else "None"
                s["colors"][i] = e.get("colour", "Rnd") if piece else "None"
            for L in lay.extra.get(i, []):
                layers.append(layer(*L))
    if lay.dirs:
        s["DropDirs"] = lay.dirs
        s["isUseGravity"] = True
        for name in ["default", "food", "Spiral", "Donut", "TimeBomb", "Mystery", "Chameleon", "Key"]:
            s[name + "SpawnLineY"] = [True] * 9
    s["defaultSpawnLine"] = list(lay.spawn_cols)
    for k, v in lay.fields.items():
        assert k in s, k
        s[k] = v
    goals = list(lay.goals)
    if lay.colour_goal:
        in_play = colours_in_play(colours)
        for c in lay.rng.sample(in_play, colour_goals)[:4 - len(goals)]:
            goals.append(("OrderN", GOAL_KIND[c], 0))
    s["missionInfo"] = [{"type": t, "kind": k, "count": c} for t, k, c in goals[:4]]
    for g in GOAL_FLAG:
        s["is" + g + "Mission"] = any(t == g for t, _, _ in goals)
    s["missionType"] = goals[0][0]
    return s


def planned_count(n, beside_goals):
    """how many pieces of a colour stage n asks for, unless tune.py measured it too easy or
    too hard (tuning.json's "count")"""
    p = progress(n)
    count = lerp(10, 22, p) if beside_goals else lerp(16, 30, p)
    if n <= EARLY:
        # the first stages after the hand-drawn ones ask for more, so that they take their moves
        count = int(round(count * 1.6))
    return count


def goal_count_of(n):
    """the count of stage n's colour goals as written"""
    s, _ = generated(n, 20)
    return next((g["count"] for g in s["missionInfo"] if g["kind"] in GOAL_KIND.values()), None)


def generated(n, moves, colour_count=None):
    pl = plan(n)
    lay = Layout(pl["shape"], pl["rng"])
    for m in sorted(pl["mechanics"], key=lambda m: m not in WHOLE_BOARD):
        APPLY[m](lay, pl["strength"])
    # colour goals: two on a stage whose mechanics bring no goal of their own, else one beside
    s = record_from(lay, pl["colours"], moves, 1 if lay.goals else 2)
    count = colour_count or load_tuning().get("count", {}).get(str(n)) or planned_count(n, bool(lay.goals))
    for g in s["missionInfo"]:
        if g["kind"] in GOAL_KIND.values() and g["count"] == 0:
            g["count"] = count
    return s, pl


_tuning = None


def load_tuning():
    global _tuning
    if _tuning is None:
        _tuning = {}
        if os.path.exists(TUNING):
            with open(TUNING, encoding="utf-8") as f:
                _tuning = json.load(f)
    return _tuning


def default_moves(n):
    return 20 + n // 15


def world_files(moves_override=None):
    """{path relative to data/Data/Stage: record} for the whole world"""
    tuning = load_tuning().get("moves", {})
    files = {}
    for n, (layout, ncolors, goals, moves) in enumerate(world.FIRST_STAGES, 1):
        files["%d.txt" % n] = stage_record(layout, ncolors, goals, moves_override or moves)
    for n in range(len(world.FIRST_STAGES) + 1, world.STAGES + 1):
        moves = moves_override or tuning.get(str(n), default_moves(n))
        files["%d.txt" % n] = generated(n, moves)[0]
    for part in range(world.MISSION_PARTS):
        for level in range(world.MISSION_LEVELS):
            num = mission_number(part, level)
            moves = moves_override or tuning.get(str(num), 30)
            files["%d.txt" % num] = mission(part, level, moves)
    files["World/WorldData.txt"] = {"m_DicMissionType": {
        str(n): files["%d.txt" % n]["missionType"] for n in range(1, world.STAGES + 1)}}
    assert len(world.MYSTERY) == 10 and all(len(r) == 21 for r in world.MYSTERY)
    assert len(world.S_TREE) == 5 and all(len(r) == 15 for r in world.S_TREE)
    files["Item/MysteryData.txt"] = {"List_Prob": world.MYSTERY}
    files["Item/S_TreeData.txt"] = {"List_Prob": world.S_TREE}
    return files


def mission_number(part, level):
    return 10001 + 10 * part + level


def mission(part, level, moves):
    """a special-mission level: the part's mechanics, a little stronger at every level"""
    n = min(world.STAGES, (part + 1) * world.PART)  # the part's gate stage
    pl = plan(n)
    rng = random.Random(104729 * mission_number(part, level))
    known = [m for m in taught_before(n + 1)]
    mechs = rng.sample(known[-6:], min(len(known[-6:]), 1 + level // 2))
    mechs = [m for i, m in enumerate(mechs)
             if not any(m in g and any(o in g for o in mechs[:i]) for g in CLASHES)]
    mechs = eased(mechs, load_tuning().get("ease", {}).get(str(mission_number(part, level)), 0))
    shape = rng.choice(sorted(world.SHAPES))
    if any(m in ("gravity", "food", "bear", "belt", "spawner") for m in mechs) and shape not in OPEN_SHAPES:
        shape = OPEN_SHAPES[level % len(OPEN_SHAPES)]
    lay = Layout(shape, rng)
    s = min(1.0, 0.3 + 0.15 * level + 0.3 * part / world.MISSION_PARTS)
    for m in sorted(mechs, key=lambda m: m not in WHOLE_BOARD):
        APPLY[m](lay, s)
    rec = record_from(lay, pl["colours"], moves, 1 if lay.goals else 2)
    for g in rec["missionInfo"]:
        if g["kind"] in GOAL_KIND.values() and g["count"] == 0:
            g["count"] = lerp(14, 26, level / (world.MISSION_LEVELS - 1))
    return rec


def write_all(out, files):
    for rel, obj in files.items():
        write(os.path.join(out, rel), obj)


def check(files):
    """the names of the committed files that differ from what the description writes"""
    bad = []
    for rel, obj in files.items():
        path = os.path.join(OUT, rel)
        try:
            with open(path, encoding="utf-8", newline="") as f:
                have = f.read()
        except OSError:
            have = None
        if have != compact(obj):
            bad.append(rel)
    return bad


TUTORIAL = os.path.join(ROOT, "data", "Data", "Tutorial", "Tutorial.txt")


def untaught():
    """the mechanics whose first stage has no tutorial page (data/Data/Tutorial)"""
    try:
        with open(TUTORIAL, encoding="utf-8") as f:
            pages = json.load(f).get("List_TutoInfo", [])
    except (OSError, ValueError):
        pages = []
    with_pages = {p.get("m_Stage") for p in pages}
    return [(m, first) for m, first, _ in world.MECHANICS if first not in with_pages]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="compare the committed files with what it writes")
    ap.add_argument("--out", default=OUT, help="the folder to write to (default data/Data/Stage)")
    ap.add_argument("--moves", type=int, default=None, help="one move limit for every stage (for tuning)")
    args = ap.parse_args()
    files = world_files(args.moves)
    if args.check:
        bad = check(files)
        for rel in bad[:20]:
            print("differs from the description: data/Data/Stage/" + rel)
        if bad:
            print("%d of %d files differ; run python3 tools/stagegen/stagegen.py" % (len(bad), len(files)))
            sys.exit(1)
        print("all %d files are exactly what the description writes" % len(files))
        # every mechanic is taught where it first appears
        missing = untaught()
        for m, first in missing:
            print("no tutorial page on stage %d, where %s first appears" % (first, m))
        if missing:
            sys.exit(1)
        return
    write_all(args.out, files)
    print("wrote %d files under %s" % (len(files), args.out))


if __name__ == "__main__":
    main()
