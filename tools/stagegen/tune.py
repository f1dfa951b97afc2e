#!/usr/bin/env python3
"""Measures the move limits of the generated stages and writes tools/stagegen/tuning.json.

    python3 tools/stagegen/tune.py --sim build/dev/quillaby-sim [--stages 21-300]

Every stage is written once with a generous move limit and played by the autoplay bot over 20
seeds; the bot's choice of move does not depend on the moves left, so the moves each seed
needed to clear give the win rate at every limit. A stage's limit is the smallest one at which
the bot wins as often as the plan wants (stagegen.target); stages 1-20, drawn by hand, keep
theirs. Then run stagegen.py to write the files and validate.py to check them.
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


def limit_for(needed, want, seeds):
    """the smallest limit at which at least want of the seeds clear; None when too few ever do"""
    k = max(1, math.ceil(want * seeds - 1e-9))
    needed = sorted(needed)
    if len(needed) < k:
        return None
    return needed[k - 1]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--sim", required=True)
    ap.add_argument("--stages", default=None)
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--rounds", type=int, default=3, help="rounds of easing the stages far below their plan")
    ap.add_argument("--json", default=None, help="keep every run's result in this file (one per round)")
    args = ap.parse_args()
    stages = validate.parse_stages(args.stages) if args.stages else [
        n for n in validate.all_stages() if n > len(world.FIRST_STAGES)]
    seeds = list(range(1, args.seeds + 1))
    tuning = stagegen.load_tuning()  # the generator reads the same dictionary
    moves = tuning.setdefault("moves", {})
    ease = tuning.setdefault("ease", {})
    todo, hard = stages, []
    for round_ in range(args.rounds):
        with tempfile.TemporaryDirectory() as folder:
            files = stagegen.world_files(GENEROUS)
            for n in todo:
                stagegen.write(os.path.join(folder, "%d.txt" % n), files["%d.txt" % n])
            results = validate.play(args.sim, todo, seeds, max(1, min(4, args.jobs)), folder, stop_at_clear=True)
        if args.json:
            with open("%s.%d" % (args.json, round_), "w") as f:
                json.dump({str(k): v for k, v in results.items()}, f)
        again, hard = [], []
        for n in todo:
            needed = [r["movesUsed"] for r in results[n] if r["result"] == "clear"]
            want = world.PLAN["mission"] if n > 10000 else stagegen.target(n)
            m = limit_for(needed, want, len(seeds))
            if m is None:
                hard.append((n, len(needed)))
                m = max(needed) if needed else HIGHEST
                # far from the plan: the stage loses its hardest mechanic and is measured again
                if len(needed) < want * len(seeds) / 2:
                    ease[str(n)] = ease.get(str(n), 0) + 1
                    again.append(n)
            moves[str(n)] = max(LOWEST, min(HIGHEST, m))
        todo = again
        if not todo:
            break
    tuning["moves"] = {k: moves[k] for k in sorted(moves, key=int)}
    tuning["ease"] = {k: ease[k] for k in sorted(ease, key=int)}
    with open(stagegen.TUNING, "w", encoding="utf-8", newline="\n") as f:
        json.dump(tuning, f, indent=1, sort_keys=False)
        f.write("\n")
    for n, wins in hard:
        print("stage %d: only %d of %d seeds clear it in %d moves" % (n, wins, len(seeds), GENEROUS))
    print("tuned %d stages; %d below their plan" % (len(stages), len(hard)))


if __name__ == "__main__":
    main()
