"""The description of the whole world, read by stagegen.py: the cell legend, the board shapes,
the mechanics in the order the map teaches them, and the difficulty plan.

Data only. Edit it, run `python3 tools/stagegen/stagegen.py` and commit what it writes; the
tests check that the committed stage files are exactly what it writes from this file and from
tuning.json (the move limits measured by tools/stagegen/tune.py).
"""

# ---------------------------------------------------------------- the map
STAGES = 300
PART = 30                 # stages per part of the map; the gate closes each part (Table/1_gateway)
GATES = [30, 60, 90, 120, 150, 180, 210, 240, 270]
# special missions: level l (0..4) of part p is stage 10001 + 10 * p + l (the popups' numbering)
MISSION_PARTS = 10
MISSION_LEVELS = 5

# ---------------------------------------------------------------- stages 1-20, drawn by hand
# Cells: '.' floor, '#' hole, 'b'/'B' bread, 'w'/'W' wafer (as in LEGEND below), '1'..'6' a piece
# of a fixed colour (1 red, 2 yellow, 3 green, 4 blue, 5 purple, 6 orange): the cells a tutorial
# page shows a move on (data/Data/Tutorial)
# (layout, colours in play, goals {colour: count}, move limit); the colours in play are the
# first n colours, or given by their initials (R Y G B P O)
FIRST_STAGES = [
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
    # 18: an arch, with a tighter limit: the first stage that can be lost, so the hand-drawn
    # stages do not end in a long run of stages always won
    ([".........",
      ".........",
      ".........",
      "...###...",
      "...###...",
      "...###...",
      "...###...",
      "...###...",
      "...###..."], 5, {"RED": 19, "GREEN": 19}, 20),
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

# ---------------------------------------------------------------- cells
# One character per cell. Layers bottom to top as (panel, defence, value); "piece" is what the
# cell starts with (None: no piece), colour "Rnd" unless given.
LEGEND = {
    ".": {"layers": [], "piece": "Normal"},
    "#": {"hole": True},
    "b": {"layers": [("Bread_Block", 1, 0)], "piece": None},
    "B": {"layers": [("Bread_Block", 2, 0)], "piece": None},
    "w": {"layers": [("Wafer_floor", 1, 0)], "piece": "Normal"},
    "W": {"layers": [("Wafer_floor", 2, 0)], "piece": "Normal"},
    "X": {"layers": [("Fixed_Block", 1, 0)], "piece": None},
    "i": {"layers": [("Ice_Cage", 1, 0)], "piece": "Normal"},
    "I": {"layers": [("Ice_Cage", 2, 0)], "piece": "Normal"},
    "l": {"layers": [("Lolly_Cage", 1, 0)], "piece": "Normal"},
    "L": {"layers": [("Lolly_Cage", 2, 0)], "piece": "Normal"},
    "c": {"layers": [("Cracker", 7, 0)], "piece": None},          # defence: its colour, 7 any in play
    "t": {"layers": [("S_Tree", 3, 0)], "piece": None},
    "r": {"layers": [("IceCream_Block", 1, 0)], "piece": None},
    "R": {"layers": [("IceCream_Creator", 1, 0)], "piece": None},
    "j": {"layers": [("Jam", 1, 0)], "piece": "Normal"},
    "g": {"layers": [("Ring", 7, 0)], "piece": None},            # defence: its colour, 7 any in play
    "m": {"layers": [("MagicColor", 1, 0)], "piece": "Normal"},
    "k": {"layers": [("Bottle_Cage", 2, 0)], "piece": "Normal"},
    "e": {"layers": [("Creator_Empty", 1, 0)], "piece": None, "floorless": True},
    "x": {"layers": [("FoodArrive", 1, 0)], "piece": "Normal"},
    "s": {"layers": [("JellyBearStart", 1, 0)], "piece": "Normal"},
    "o": {"layers": [("Creator_Sprial", 1, 0)], "piece": "Normal"},
    "q": {"layers": [("Creator_TimeBomb", 1, 0)], "piece": "Normal"},
    "y": {"layers": [("Creator_Key", 1, 0)], "piece": "Normal"},
    "D": {"layers": [], "piece": "Donut", "colour": "None"},
    "S": {"layers": [], "piece": "Spiral", "colour": "None"},
    "J": {"layers": [], "piece": "JellyBear"},
    "T": {"layers": [], "piece": "TimeBomb"},
    "M": {"layers": [], "piece": "Mystery"},
    "C": {"layers": [], "piece": "Chameleon"},
    "E": {"layers": [], "piece": "JellyMon"},
    "K": {"layers": [], "piece": "Key"},
    "F": {"layers": [], "piece": "Misson_Food1", "colour": "None"},
}

# ---------------------------------------------------------------- board shapes
# '.' a playable cell, '#' a hole; the mechanics place their cells on the playable ones.
def _board(stage):
    """the board shape of one of the stages above, without its blockers"""
    return ["".join("#" if ch == "#" else "." for ch in row) for row in FIRST_STAGES[stage - 1][0]]


SHAPES = {
    "open": _board(15), "corners": _board(2), "diamond": _board(3), "hourglass": _board(4),
    "pillar": _board(5), "plus": _board(7), "islands": _board(9), "heart": _board(11),
    "stairs": _board(12), "ring": _board(14), "narrow": _board(17), "arch": _board(18),
    "cross":     ["###...###", "###...###", "###...###", ".........", ".........", ".........",
                  "###...###", "###...###", "###...###"],
    "frame":     [".........", ".........", "..#####..", "..#...#..", "..#...#..", "..#...#..",
                  "..#####..", ".........", "........."],
    "wide":      ["#########", "#########", "........."] + ["........."] * 6,
    "twin":      ["....#....", "....#....", "....#....", "....#....", ".........", "....#....",
                  "....#....", "....#....", "....#...."],
    "bowl":      [".........", ".........", ".........", ".........", ".........", "#.......#",
                  "##.....##", "###...###", "###...###"],
    "tower":     ["###...###", "##.....##", "##.....##", "#.......#", "#.......#", ".........",
                  ".........", ".........", "........."],
    "checker":   [".........", ".#.....#.", ".........", "...#.#...", ".........", "...#.#...",
                  ".........", ".#.....#.", "........."],
    "zigzag":    ["......###", ".........", "###......", ".........", "......###", ".........",
                  "###......", ".........", "........."],
}

# ---------------------------------------------------------------- mechanics
# In the order the map teaches them: (name, first stage, what it brings, tutorial text).
# "goal" mechanics give the stage a goal; the others change the board or its pieces.
# The first stage of each shows its tutorial page; the stage after it is a gentler one.
MECHANICS = [
    # already met on stages 1-20 (written below as they are)
    ("colours",    1,   "collect pieces of a colour"),
    ("bread",      6,   "bread blocks break beside a match"),
    ("wafer",      8,   "wafer floors under the pieces"),
    # taught along the map from here
    ("wafer_goal", 21,  "clear every wafer floor"),
    ("bread_goal", 25,  "break every bread block"),
    ("donut",      28,  "donuts fall to the bottom row and leave there"),
    ("ice",        32,  "ice cages hold a piece until a match beside or with it breaks them"),
    ("spiral",     36,  "spirals burst beside a match"),
    ("fixed",      40,  "fixed blocks never move and never break"),
    ("lolly",      44,  "lolly cages hold a piece until it matches"),
    ("specials",   48,  "make line pieces and bombs"),
    ("cracker",    52,  "a cracker breaks beside a match of its colour"),
    ("bear",       56,  "bears walk to their exits; burst them on the way"),
    ("timebomb",   62,  "time bombs must burst before their count reaches zero"),
    ("mystery",    67,  "a mystery piece turns into something when it bursts"),
    ("chameleon",  72,  "chameleons change colour after every move"),
    ("food",       77,  "bring the cakes down to the exits"),
    ("icecream",   82,  "ice cream grows every move it is left alone"),
    ("gravity",    87,  "on some boards the pieces fall up or sideways"),
    ("jam",        92,  "spread jam over the whole board"),
    ("warp",       97,  "warps carry falling pieces to another part of the board"),
    ("tree",       102, "a tree drops a piece every time it is hit"),
    ("bottle",     107, "keys fall into bottles and open them"),
    ("jellymon",   112, "the eating piece eats a colour and jumps to a cell you choose"),
    ("candybar",   117, "free the candy bars from their cages"),
    ("cake",       122, "a cake bursts when all four quarters are eaten"),
    ("ring",       127, "a ring turns into a line piece when a piece of its colour bursts on it"),
    ("magic",      132, "a magic floor changes the colour of the piece on it every move"),
    ("belt",       137, "conveyor belts move the pieces along them after every move"),
    ("jeweltree",  142, "a jewel tree drops line pieces when it is full"),
    ("creator",    147, "dispensers drop spirals and time bombs into play"),
    ("spawner",    152, "pieces can fall in from the middle of the board"),
    ("rainbow",    157, "make rainbows and set them off"),
    ("jellyking",  162, "the jelly king takes many hits before he leaves"),
]

# the gentler stage after a mechanic's first one: the open board (or this one), one colour
# fewer than the stages around it (never fewer than four)
GENTLE_SHAPES = {"jam": "diamond"}   # jam must cover the whole board: a smaller one
GENTLE_COLOURS = 4

# which mechanics may be mixed into a stage once taught (everything but the plain ones)
MIXABLE = ["wafer_goal", "bread_goal", "donut", "ice", "spiral", "fixed", "lolly", "specials",
           "cracker", "bear", "timebomb", "mystery", "chameleon", "food", "icecream", "gravity",
           "jam", "warp", "tree", "bottle", "jellymon", "candybar", "cake", "ring", "magic",
           "belt", "jeweltree", "creator", "spawner", "rainbow", "jellyking"]

# ---------------------------------------------------------------- difficulty plan
# The bot's wanted win rate (of 20 seeds) along the map; tune.py turns it into move limits.
PLAN = {
    "start": 0.9,          # wanted win rate at stage 21
    "end": 0.35,           # and at stage 300
    "first_of_part": 0.15,  # the first stages after a gate are easier by this much
    "gate": -0.15,         # the gate stage itself is harder
    "intro": 0.05,         # a mechanic's first stage
    "intro_cap": 0.8,      # but it never asks for more than this, so the stage after it can be gentler
    "after_intro": 0.3,    # the stage after it, the gentler one
    "gentle_gap": 0.2,     # which the bot wins at least this much more often than the first one
    "wave": 0.08,          # a rise and fall over every six stages, so no run stays flat
    "jitter": 0.06,        # and a little noise, drawn from the stage number
    "floor": 0.2,
    "ceiling": 0.95,       # only the gentle stages after a new mechanic want every seed won
    "gentle_ceiling": 1.0,
    "mission": 0.45,       # special missions
}

# colours in play by stage: four until 40, five to 200, then six on every third stage
COLOURS = [(40, 4), (200, 5), (300, 5)]
SIX_COLOURS_FROM = 200

# ---------------------------------------------------------------- weight files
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


