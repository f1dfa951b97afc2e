#!/usr/bin/env python3
"""Plays every stage of the world with quillaby-sim's autoplay bot over 20 seeds and writes
the difficulty table (docs/difficulty.md) and the plot of the win rate by stage
(docs/difficulty.png).

    python3 tools/stagegen/validate.py --sim build/dev/quillaby-sim
    python3 tools/stagegen/validate.py --sim ... --stages 1-40 --seeds 5 --no-docs
    python3 tools/stagegen/validate.py --sim ... --stages 1-150 --json a.json --no-docs
    python3 tools/stagegen/validate.py --merge a.json,b.json     # the docs from kept runs

At most four quillaby-sim processes run at once (--jobs). Each run must end in a clear or a
fail: a run that hangs, crashes or leaves no end line is reported and makes the exit code 1,
as does a stage that the bot never clears, a stage after a new mechanic's first stage that is
not clearly gentler than it and the stages around them, and a run of more than three stages
that the bot always wins (but the opening one within the hand-drawn stages).

The plot needs matplotlib (Debian's python3-matplotlib); without it the table is still written.
"""
import argparse
import concurrent.futures as cf
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import stagegen  # noqa: E402
import world  # noqa: E402

DOCS = os.path.join(stagegen.ROOT, "docs")


def parse_stages(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out += list(range(int(a), int(b) + 1))
        elif part:
            out.append(int(part))
    return out


def all_stages():
    missions = [stagegen.mission_number(p, l) for p in range(world.MISSION_PARTS) for l in range(world.MISSION_LEVELS)]
    return list(range(1, world.STAGES + 1)) + missions


def run_one(sim, stage, seed, folder=None, stop_at_clear=False):
    """(stage, seed, result) of one autoplayed run; result holds result, moves, movesUsed, frames
    (moves and frames to the clear, before the bonus time, or to the fail). The run plays its
    bonus time to the end, so a hang after the clear is reported too; with stop_at_clear it is
    cut when the goals are done (tune.py needs only the moves a clear took)."""
    where = os.path.join(folder, "%d.txt" % stage) if folder else str(stage)
    p = subprocess.Popen([sim, "--stage", where, "--seed", str(seed), "--autoplay"],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    start = end = cleared = None
    used = 0
    for line in p.stdout:
        try:
            ev = json.loads(line)
        except ValueError:
            continue
        kind = ev.get("event")
        if kind == "start":
            start = ev
        elif kind == "move":
            used += bool(ev.get("accepted"))
            if cleared is None and all(g.get("left", 1) <= 0 for g in ev.get("goals", [])):
                # the goals are done: what follows is the bonus time
                cleared = {"movesUsed": used, "frames": ev.get("frames", 0)}
                if stop_at_clear:
                    end = {"event": "end", "result": "clear"}
                    p.kill()
                    break
        elif kind == "end":
            end = ev
    err = p.stderr.read()
    code = p.wait()
    if start is None or end is None or (code != 0 and not stop_at_clear):
        return stage, seed, {"result": "broken", "err": err.strip()[:200]}
    at = cleared if cleared and end["result"] != "fail" else end
    r = {"result": end["result"], "moves": start["moveLimit"], "movesUsed": at["movesUsed"],
         "frames": at["frames"], "failType": end.get("failType")}
    if err.strip():
        r["err"] = err.strip()[:200]
    return stage, seed, r


def play(sim, stages, seeds, jobs, folder=None, progress=True, stop_at_clear=False):
    """{stage: [result per seed]}"""
    results = {s: [None] * len(seeds) for s in stages}
    index = {seed: i for i, seed in enumerate(seeds)}
    done, total = 0, len(stages) * len(seeds)
    with cf.ThreadPoolExecutor(max_workers=jobs) as ex:
        futures = [ex.submit(run_one, sim, s, seed, folder, stop_at_clear) for s in stages for seed in seeds]
        for f in cf.as_completed(futures):
            stage, seed, r = f.result()
            results[stage][index[seed]] = r
            done += 1
            if progress and done % 200 == 0:
                print("  %d of %d runs" % (done, total), file=sys.stderr, flush=True)
    return results


def mechanics_of(n):
    if n <= len(world.FIRST_STAGES):
        return [m for m, first, _ in world.MECHANICS if first == n]
    if n > 10000:
        return ["special mission"]
    pl = stagegen.plan(n)
    new = stagegen.new_at(n)
    return ["new: " + m if m == new else m for m in pl["mechanics"]]


def summary(n, runs):
    wins = [r for r in runs if r["result"] == "clear"]
    left = [r["moves"] - r["movesUsed"] for r in wins]
    frames = [r["frames"] for r in runs if "frames" in r]
    return {"stage": n, "rate": len(wins) / len(runs), "left": sum(left) / len(left) if left else None,
            "frames": sum(frames) / len(frames) if frames else None,
            # a run that did not end in a clear or a fail, or stuck after its clear (the bonus time)
            "bad": [dict(r, seed=i + 1) for i, r in enumerate(runs)
                    if r["result"] not in ("clear", "fail") or r.get("err")]}


def after_intros(rows):
    """(mechanic, first stage, its win rate, the next stage's, the mean of the typical stages
    from three before to four after: generated ones, not another mechanic's first stage or the
    one after it)
    for every mechanic taught after the hand-drawn stages"""
    rate = {r["stage"]: r["rate"] for r in rows}
    firsts = {first for _, first, _ in world.MECHANICS}
    out = []
    for m, first, _ in world.MECHANICS:
        if first <= len(world.FIRST_STAGES) or first not in rate or first + 1 not in rate:
            continue
        near = [rate[n] for n in range(first - 3, first + 5)
                if n in rate and n > len(world.FIRST_STAGES) and n not in firsts and n - 1 not in firsts]
        out.append((m, first, rate[first], rate[first + 1], sum(near) / len(near) if near else None))
    return out


GENTLER_BY = 0.1  # what "clearly gentler" means, in win rate


def curve_faults(rows, after=len(world.FIRST_STAGES), longest=3):
    """what of the curve the plan asks for the measured rates miss: a stage after a new
    mechanic that is not clearly gentler than the first one and the stages around them, and a
    run of more than `longest` stages that the bot always wins, but the opening one within the
    hand-drawn stages"""
    faults = []
    for m, first, a, b, near in after_intros(rows):
        if b < a + GENTLER_BY or (near is not None and b < near + GENTLER_BY):
            faults.append("stage %d after %s's first stage %d: win rate %.2f, the first %.2f, around them %.2f"
                          % (first + 1, m, first, b, a, near))
    for lo, hi in always_won_runs(rows):
        if hi - lo + 1 > longest and not (lo == 1 and hi <= after):
            faults.append("stages %d-%d: the bot wins every seed of %d stages in a row" % (lo, hi, hi - lo + 1))
    return faults


def always_won_runs(rows):
    """(first, last) of every run of consecutive stages of the map that every seed clears"""
    runs, start, prev = [], None, None
    for r in sorted((r for r in rows if r["stage"] <= world.STAGES), key=lambda r: r["stage"]):
        n = r["stage"]
        if r["rate"] == 1.0 and start is not None and prev == n - 1:
            prev = n
            continue
        if start is not None:
            runs.append((start, prev))
        start, prev = (n, n) if r["rate"] == 1.0 else (None, None)
    if start is not None:
        runs.append((start, prev))
    return runs


def write_table(rows, seeds, path):
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Difficulty of the world, measured\n\n")
        f.write("Every stage played by quillaby-sim's autoplay bot over %d seeds (seeds 1 to %d) by\n"
                "`tools/stagegen/validate.py`; frames are counted to the clear (before the bonus time) or\n"
                "the fail. The stages are written by `tools/stagegen/stagegen.py` from\n"
                "`tools/stagegen/world.py`, with the move limits `tools/stagegen/tune.py` measured.\n\n"
                % (len(seeds), seeds[-1]))
        f.write("![win rate by stage](difficulty.png)\n\n")
        main_rows = [r for r in rows if r["stage"] <= world.STAGES]
        if len(main_rows) < world.STAGES:
            f.write("Measured so far: %d of the %d stages of the map, and %d special-mission levels.\n\n"
                    % (len(main_rows), world.STAGES, len(rows) - len(main_rows)))
        for lo in range(1, world.STAGES + 1, 50):
            part = [r["rate"] for r in main_rows if lo <= r["stage"] < lo + 50]
            if part:
                f.write("- stages %d-%d: mean bot win rate %.2f\n" % (lo, lo + 49, sum(part) / len(part)))
        intros = after_intros(rows)
        if intros:
            f.write("\nA new mechanic's first stage, the gentler stage after it, and the mean of the typical\n"
                    "generated stages from three before to four after them (no other mechanic's first stage\n"
                    "or the one after it):\n\n")
            f.write("| mechanic | first stage | its win rate | the next stage's | around them |\n")
            f.write("|---|---:|---:|---:|---:|\n")
            for m, first, a, b, near in intros:
                f.write("| %s | %d | %.2f | %.2f | %s |\n" % (m, first, a, b, "%.2f" % near if near is not None else "-"))
        runs = always_won_runs(rows)
        span = lambda r: "%d-%d" % r if r[1] > r[0] else str(r[0])  # noqa: E731
        if runs and runs[0][0] == 1:
            f.write("\nThe bot wins every seed of the opening stages %s.\n" % span(runs[0]))
            runs = runs[1:]
        if runs:
            lo, hi = max(runs, key=lambda r: (r[1] - r[0], -r[0]))
            f.write("The longest run after them that it wins on every seed: %s (%d %s).\n"
                    % (span((lo, hi)), hi - lo + 1, "stage" if hi == lo else "stages"))
        faults = curve_faults(rows)
        if faults:
            f.write("\nWhere the curve misses the plan:\n\n")
            for fault in faults:
                f.write("- %s\n" % fault)
        stuck = [(r["stage"], b) for r in rows for b in r["bad"]]
        if stuck:
            f.write("\nRuns that did not settle (quillaby-sim's own report):\n\n")
            for n, b in stuck:
                f.write("- stage %d, seed %d: %s\n" % (n, b["seed"], b.get("err", b["result"])))
        f.write("\n| stage | mechanics | moves | bot win rate | moves left on a win | mean frames |\n")
        f.write("|---:|---|---:|---:|---:|---:|\n")
        for r in rows:
            f.write("| %s | %s | %d | %.2f | %s | %s |\n" % (
                r["stage"], ", ".join(r["mechanics"]) or "-", r["moves"], r["rate"],
                "%.1f" % r["left"] if r["left"] is not None else "-",
                "%d" % r["frames"] if r["frames"] is not None else "-"))


def write_plot(rows, path):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("no matplotlib: install python3-matplotlib for the plot", file=sys.stderr)
        return False
    main_rows = [r for r in rows if r["stage"] <= world.STAGES]
    xs = [r["stage"] for r in main_rows]
    ys = [r["rate"] for r in main_rows]
    fig, ax = plt.subplots(figsize=(12, 4.5), dpi=100)
    ax.plot(xs, ys, color="#c9a0dc", linewidth=0.8, marker="o", markersize=2.5, label="bot win rate")
    # the mean of the measured stages within ten stages either side
    smooth = []
    for x in xs:
        near = [y for x2, y in zip(xs, ys) if abs(x2 - x) <= 10]
        smooth.append(sum(near) / len(near))
    ax.plot(xs, smooth, color="#6a2c91", linewidth=2.2, label="mean over 21 stages")
    ax.plot(range(1, world.STAGES + 1), [stagegen.target(n) for n in range(1, world.STAGES + 1)], color="#999999",
            linewidth=1, linestyle=":", label="planned")
    firsts = [first for m, first, _ in world.MECHANICS if first > 1]
    got = [(r["stage"], r["rate"]) for r in main_rows if r["stage"] in firsts]
    ax.scatter([g[0] for g in got], [g[1] for g in got], color="#e8842c", zorder=3, s=18,
               label="a mechanic's first stage")
    for g in world.GATES:
        ax.axvline(g + 0.5, color="#bbbbbb", linewidth=0.8)
    ax.set_xlim(0, world.STAGES + 1)
    ax.set_ylim(-0.02, 1.05)
    ax.set_xlabel("stage")
    ax.set_ylabel("win rate over 20 seeds")
    ax.set_title("Quillaby: autoplay bot win rate by stage (grey lines: the gates between map parts)")
    ax.legend(loc="lower left", fontsize=8)
    fig.tight_layout()
    fig.savefig(path)
    return True


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--sim", default=None, help="the quillaby-sim binary")
    ap.add_argument("--stages", default=None, help="e.g. 1-300,10001 (default: the whole world)")
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--jobs", type=int, default=4, help="quillaby-sim processes at once (at most 4)")
    ap.add_argument("--folder", default=None, help="play the stage files of this folder (default: the game's data)")
    ap.add_argument("--no-docs", action="store_true", help="report only; write no table or plot")
    ap.add_argument("--quick", action="store_true", help="cut each run at its clear: no bonus time, so no check of it")
    ap.add_argument("--json", default=None, help="also keep every run's result in this file")
    ap.add_argument("--merge", default=None,
                    help="write the table and plot from the results kept by earlier runs (--json), comma-separated")
    args = ap.parse_args()
    jobs = max(1, min(4, args.jobs))
    seeds = list(range(1, args.seeds + 1))
    if args.merge:
        results = {}
        for path in args.merge.split(","):
            with open(path) as f:
                results.update({int(k): v for k, v in json.load(f).items()})
        stages = sorted(results)
    else:
        stages = parse_stages(args.stages) if args.stages else all_stages()
        results = play(args.sim, stages, seeds, jobs, args.folder, stop_at_clear=args.quick)
    if args.json:
        with open(args.json, "w") as f:
            json.dump({str(k): v for k, v in results.items()}, f)
    rows, failed = [], False
    for n in stages:
        row = summary(n, results[n])
        row["mechanics"] = mechanics_of(n)
        row["moves"] = results[n][0].get("moves", 0)
        rows.append(row)
        if row["bad"]:
            failed = True
            print("stage %d: %d runs did not end in a clear or a fail: %s" % (n, len(row["bad"]), row["bad"][0]))
        if row["rate"] == 0:
            failed = True
            print("stage %d: the bot never clears it in %d seeds" % (n, len(seeds)))
    for fault in curve_faults(rows):
        failed = True
        print(fault)
    if not args.no_docs:
        write_table(rows, seeds, os.path.join(DOCS, "difficulty.md"))
        write_plot(rows, os.path.join(DOCS, "difficulty.png"))
    rates = [r["rate"] for r in rows]
    print("%d stages, %d seeds: mean win rate %.2f, lowest %.2f" % (len(rows), len(seeds), sum(rates) / len(rates), min(rates)))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
