#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (fuzz/corpus/<target>/) from our own files under data/,
and their dictionaries (fuzz/dict/<target>.dict) from the record keys and enumeration names in
core/. Inputs of targets that read several files start with one byte that picks the file, as
the target reads it. Run from the top of the tree; the output is committed."""
import glob
import json
import os
import re
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
os.chdir(ROOT)
CORPUS = "fuzz/corpus"
DICT = "fuzz/dict"

# the tables in the order tables_fuzz.cpp lists them
TABLES = ["1_gateway", "2_goldbox", "5_store", "4_daily_reward", "6_foodcar", "7_mission", "8_buyprice",
          "9_gpgs", "10_cp", "11_freecoin", "12_specialitem", "13_freeBox", "14_attendReward",
          "16_adjust_stage", "Text", "notification"]
WORLD = ["Data/Stage/World/WorldData.txt", "Data/Stage/Item/MysteryData.txt", "Data/Stage/Item/S_TreeData.txt"]


def fresh(target):
    d = os.path.join(CORPUS, target)
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    return d


def put(target, name, data):
    with open(os.path.join(CORPUS, target, name), "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def enum_names(wanted):
    out = []
    for h in sorted(glob.glob("core/*.h")):
        for m in re.finditer(r"QJSON_ENUM\((\w+),([^)]*)\)", open(h, encoding="utf-8").read(), re.S):
            if m.group(1) in wanted:
                out += [x.strip() for x in m.group(2).split(",") if x.strip()]
    return out


def record_keys(headers):
    out = []
    for h in headers:
        for m in re.finditer(r"QJSON_FIELDS\(([^)]*)\)", open(h, encoding="utf-8").read(), re.S):
            out += [x.strip() for x in m.group(1).split(",") if x.strip()]
    return out


def escape(b):
    # libFuzzer's dictionary strings know \\, \" and \xNN only
    c = chr(b)
    if c in '\\"' or b < 0x20 or b > 0x7e:
        return "\\x%02X" % b
    return c


def write_dict(target, words, extra=()):
    os.makedirs(DICT, exist_ok=True)
    seen = []
    for w in list(words) + list(extra):
        if w not in seen:
            seen.append(w)
    with open(os.path.join(DICT, target + ".dict"), "w", encoding="utf-8") as f:
        f.write("# keys and names of the format, one token a line (tools/fuzz/make_seeds.py)\n")
        for w in seen:
            f.write('"' + "".join(escape(b) for b in w.encode("utf-8", "surrogateescape")) + '"\n')


JSON_TOKENS = ["{", "}", "[", "]", ":", ",", "null", "true", "false", "-1", "0", "2147483647", "-2147483648",
               "1e999", "\"\"", "\\u0000", "\udcef\udcbb\udcbf"]


def main():
    # stages: every shipped stage file, and the test fixtures of our own
    fresh("stage")
    stages = sorted(glob.glob("data/Data/Stage/*.txt")) + sorted(glob.glob("tests/match/fixtures/**/*.txt", recursive=True))
    for p in stages:
        data = read(p)
        if data.lstrip(b"\xef\xbb\xbf").startswith(b"{"):
            put("stage", p.replace("/", "_"), data)
    stage_enums = enum_names({"PanelType", "ItemType", "ColorType", "DROP_DIR", "MissionType", "MissionKind",
                              "MysterySettingType", "S_TreeSettingType"})
    stage_keys = record_keys(["core/Stage.h", "core/Pannels.h", "core/PanelData.h", "core/MissionInfo.h",
                              "core/ConveyerBeltInfo.h"])
    write_dict("stage", ["\"%s\":" % k for k in stage_keys] + ["\"%s\"" % e for e in stage_enums], JSON_TOKENS)

    # the editor opens the same files and saves what it opened: the fixtures and every tenth
    # shipped stage (a scene per input is slow to replay; the fuzzer finds the rest)
    fresh("editor")
    for i, p in enumerate(stages):
        if (i % 10 == 0 or not p.startswith("data/")) and os.path.exists(os.path.join(CORPUS, "stage", p.replace("/", "_"))):
            put("editor", p.replace("/", "_"), read(p))
    shutil.copy(os.path.join(DICT, "stage.dict"), os.path.join(DICT, "editor.dict"))

    fresh("world")
    for i, p in enumerate(WORLD):
        put("world", os.path.basename(p), bytes([i]) + read("data/" + p))
    write_dict("world", ["\"%s\":" % k for k in record_keys(["core/WorldData.h", "core/MysteryData.h", "core/S_TreeData.h"])] +
               ["\"%s\"" % e for e in enum_names({"MissionType"})], JSON_TOKENS)

    fresh("tables")
    for i, t in enumerate(TABLES):
        put("tables", t + ".txt", bytes([i]) + read("data/Table/%s.txt" % t))
    write_dict("tables", ["\t", "\n", "\r\n", "\"", "\"\"", "-1", "0", "2147483648", "1.5", "[c3c3c3]", "[-]"])

    fresh("settings")
    shipped = read("data/Config/settings.json")
    put("settings", "shipped.json", b"\x00" + shipped)
    put("settings", "override.json", b"\x01" + b'{"adsFill":"0.5","deviceDpi":"120","gameServiceDelay":"2"}')
    keys = list(json.loads(shipped).keys())
    write_dict("settings", ["\"%s\":" % k for k in keys], JSON_TOKENS)

    # the store and the cloud save: files our game wrote (fuzz/seeds/, made by running it)
    for target in ("store", "cloud"):
        fresh(target)
        for p in sorted(glob.glob("fuzz/seeds/%s/*" % target)):
            put(target, os.path.basename(p), read(p))
    store_keys = set()
    for p in glob.glob("fuzz/seeds/store/*"):
        text = read(p).split(b"\x00")[0]
        try:
            store_keys |= set(json.loads(text).keys())
        except ValueError:
            pass
    write_dict("store", ["\"%s\":" % k for k in sorted(store_keys)], JSON_TOKENS + ["\x00"])
    cloud_keys = re.findall(r'f\("(\w+)"', open("core/GameData.cpp", encoding="utf-8").read())
    write_dict("cloud", ["\"%s\":" % k for k in cloud_keys], JSON_TOKENS)
    return 0


if __name__ == "__main__":
    sys.exit(main())
