#!/usr/bin/env python3
"""Measures the move limits of the generated stages and writes tools/stagegen/tuning.json.

    python3 tools/stagegen/tune.py --sim build/dev/quillaby-sim [--stages 21-300]

Every stage is written once with a generous move limit and played by the autoplay bot over 20
seeds; the bot's choice of move does not depend on the moves left, so the moves each seed
needed to clear give the win rate at every limit. A stage's limit is the one at which the bot's
win rate comes nearest to what the plan wants (stagegen.target); stages 1-20, drawn by hand, keep
theirs. Then run stagegen.py to write the files and validate.py to check them.

A stage won as often as wanted even at the lowest limit asks for more pieces of its colour
(tuning.json's "count") and is measured again, so that its limit decides how often it is won;
the gentler stage after a new mechanic asks for fewer when too few seeds clear it; a stage far
below its plan loses its hardest mechanic ("ease").
"""
import argparse
import json
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
import stagegen  # noqa: E402
import validate  # noqa: E402
import world  # noqa: E402

GENEROUS = 40
LOWEST, HIGHEST = 10, 40
MIN_COUNT = 6


def limit_for(needed, want, seeds):
    """the smallest limit at which at least want of the seeds clear; None when too few ever do"""
    k = max(1, math.ceil(want * seeds - 1e-9))
    needed = sorted(needed)
    if len(needed) < k:
        return None
    return needed[k - 1]


def nearest_limit(needed, want, seeds):
    """the limit whose win rate is nearest to want: limit_for's, or one move less when seeds
    needing the same moves would lift it further above want than that falls below"""
    m = limit_for(needed, want, seeds)
    if m is None:
        return None
    rate = lambda x: sum(1 for n in needed if n <= x) / seeds  # noqa: E731
    return m - 1 if abs(rate(m - 1) - want) < abs(rate(m) - want) else m


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--sim", required=True)
    ap.add_argument("--stages", default=None)
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--rounds", type=int, default=4, help="rounds of measuring again the stages whose goals or mechanics changed")
    ap.add_argument("--json", default=None, help="keep every run's result in this file (one per round)")
    ap.add_argument("--reuse", default=None,
                    help="the first round's results, kept by --json from the same stage files at a limit of %d or more" % GENEROUS)
    args = ap.parse_args()
    stages = validate.parse_stages(args.stages) if args.stages else [
        n for n in validate.all_stages() if n > len(world.FIRST_STAGES)]
    seeds = list(range(1, args.seeds + 1))
    tuning = stagegen.load_tuning()  # the generator reads the same dictionary
    moves = tuning.setdefault("moves", {})
    ease = tuning.setdefault("ease", {})
    count = tuning.setdefault("count", {})
    todo, hard = stages, []
    kept = {}
    if args.reuse:
        with open(args.reuse) as f:
            kept = {int(k): v for k, v in json.load(f).items()}
    for round_ in range(args.rounds):
        # the first round may take what an earlier run kept of the same stages
        results = {n: kept[n] for n in todo if round_ == 0 and n in kept}
        play = [n for n in todo if n not in results]
        with tempfile.TemporaryDirectory() as folder:
            files = stagegen.world_files(GENEROUS)
            for n in play:
                stagegen.write(os.path.join(folder, "%d.txt" % n), files["%d.txt" % n])
            if play:
                results.update(validate.play(args.sim, play, seeds, max(1, min(4, args.jobs)), folder, stop_at_clear=True))
        if args.json:
            with open("%s.%d" % (args.json, round_), "w") as f:
                json.dump({str(k): v for k, v in results.items()}, f)
        again, hard = [], []
        last = round_ == args.rounds - 1
        for n in todo:
            needed = [r["movesUsed"] for r in results[n] if r["result"] == "clear" and r["movesUsed"] <= GENEROUS]
            want = world.PLAN["mission"] if n > 10000 else stagegen.target(n)
            m = limit_for(needed, want, len(seeds))
            c = stagegen.goal_count_of(n) if n < 10000 else None
            if m is not None and m <= LOWEST and c and not stagegen.just_taught(n) and not last:
                # won as often as wanted at the lowest limit or below: ask for more of a colour,
                # so that the limit can say how often it is won (a gentler stage after a new
                # mechanic may be won that easily)
                count[str(n)] = min(3 * c, math.ceil(c * (LOWEST + 3) / max(m, 2)))
                again.append(n)
            elif m is None and c and c > MIN_COUNT and stagegen.just_taught(n) and not last:
                # the gentler stage after a new mechanic must stay gentle: ask for less
                count[str(n)] = max(MIN_COUNT, int(c * 0.65))
                again.append(n)
            if m is None:
                hard.append((n, len(needed)))
                m = max(needed) if needed else HIGHEST
                # far from the plan: the stage loses its hardest mechanic and is measured again
                if len(needed) < want * len(seeds) / 2 and n not in again:
                    ease[str(n)] = ease.get(str(n), 0) + 1
                    again.append(n)
            else:
                m = nearest_limit(needed, want, len(seeds))
            moves[str(n)] = max(LOWEST, min(HIGHEST, m))
        todo = again
        if not todo:
            break
    tuning["moves"] = {k: moves[k] for k in sorted(moves, key=int)}
    tuning["ease"] = {k: ease[k] for k in sorted(ease, key=int)}
    tuning["count"] = {k: count[k] for k in sorted(count, key=int)}
    with open(stagegen.TUNING, "w", encoding="utf-8", newline="\n") as f:
        json.dump(tuning, f, indent=1, sort_keys=False)
        f.write("\n")
    for n, wins in hard:
        print("stage %d: only %d of %d seeds clear it in %d moves" % (n, wins, len(seeds), GENEROUS))
    print("tuned %d stages; %d below their plan" % (len(stages), len(hard)))


if __name__ == "__main__":
    main()
