#!/usr/bin/env python3
"""The soak: every stage file x N seeds autoplayed to its end by quillaby-sim built with ASan and
UBSan (make soak builds it), in parallel. Writes a table (stage, seed, result, frames, wall time)
and fails on any hang (a move that never settles, a run past the time limit), crash, non-zero
exit or sanitizer report.

    tools/soak/soak.py --sim build/test/quillaby-sim [--stages data/Data/Stage] [--seeds 10]
                       [--jobs 4] [--timeout 600] [--out build/soak/soak.tsv]
"""
import argparse
import concurrent.futures
import glob
import json
import os
import re
import subprocess
import sys
import time

REPORT = re.compile(r"runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer|SUMMARY: \w+Sanitizer")


def stage_key(path):
    name = os.path.splitext(os.path.basename(path))[0]
    return (0, int(name), "") if name.isdigit() else (1, 0, name)


def run(sim, stage, seed, timeout):
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=0", UBSAN_OPTIONS="print_stacktrace=1")
    start = time.monotonic()
    try:
        p = subprocess.run([sim, "--stage", stage, "--seed", str(seed), "--autoplay"], capture_output=True,
                           timeout=timeout, env=env)
        wall = time.monotonic() - start
    except subprocess.TimeoutExpired as e:
        return {"result": "timeout", "frames": "", "wall": timeout, "fault": "ran past %d s" % timeout,
                "stderr": (e.stderr or b"").decode("utf-8", "replace")[-2000:]}
    out = p.stdout.decode("utf-8", "replace").strip().splitlines()
    err = p.stderr.decode("utf-8", "replace")
    end = {}
    if out:
        try:
            end = json.loads(out[-1])
        except ValueError:
            end = {}
    result = end.get("result", "none") if end.get("event") == "end" else "none"
    fault = ""
    if p.returncode != 0:
        fault = "exit %d" % p.returncode
    elif REPORT.search(err):
        fault = "sanitizer report"
    elif "did not settle" in err:
        fault = "hang: " + err.strip().splitlines()[-1]
    elif result not in ("clear", "fail"):
        fault = "the stage did not end (%s)" % result
    return {"result": result, "frames": end.get("frames", ""), "wall": wall, "fault": fault, "stderr": err[-2000:]}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sim", required=True)
    ap.add_argument("--stages", default="data/Data/Stage")
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--timeout", type=int, default=600)
    ap.add_argument("--out", default="build/soak/soak.tsv")
    a = ap.parse_args()
    stages = sorted(glob.glob(os.path.join(a.stages, "*.txt")), key=stage_key)
    if not stages:
        print("soak: no stage files in " + a.stages, file=sys.stderr)
        return 2
    runs = [(s, seed) for s in stages for seed in range(1, a.seeds + 1)]
    os.makedirs(os.path.dirname(a.out) or ".", exist_ok=True)
    t0 = time.monotonic()
    results = {}
    header = "stage\tseed\tresult\tframes\twall_s\tfault\n"

    def row(s, seed, r):
        name = os.path.splitext(os.path.basename(s))[0]
        return "%s\t%d\t%s\t%s\t%.2f\t%s\n" % (name, seed, r["result"], r["frames"], r["wall"], r["fault"])

    # rows go to the table as runs end (a long soak stopped early keeps what it measured), and
    # a fault is told at once; the table is rewritten in stage order at the end
    with open(a.out, "w") as t, concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        t.write(header)
        # seed by seed over every stage: a soak stopped early has covered every stage evenly
        order = sorted(runs, key=lambda r: r[1])
        futures = {pool.submit(run, a.sim, s, seed, a.timeout): (s, seed) for s, seed in order}
        for n, f in enumerate(concurrent.futures.as_completed(futures), 1):
            s, seed = futures[f]
            r = results[(s, seed)] = f.result()
            t.write(row(s, seed, r))
            t.flush()
            if r["fault"]:
                print("soak: stage %s seed %d: %s" % (os.path.basename(s), seed, r["fault"]), flush=True)
            if n % 100 == 0:
                print("soak: %d of %d runs" % (n, len(runs)), flush=True)
    faults = []
    counts = {}
    with open(a.out, "w") as t:
        t.write(header)
        for s, seed in runs:
            r = results[(s, seed)]
            t.write(row(s, seed, r))
            counts[r["result"]] = counts.get(r["result"], 0) + 1
            if r["fault"]:
                faults.append((os.path.splitext(os.path.basename(s))[0], seed, r))
    wall = time.monotonic() - t0
    walls = sorted(r["wall"] for r in results.values())
    print("soak: %d stages x %d seeds = %d runs in %.0f s (%d in parallel): %s; slowest run %.1f s, median %.1f s; "
          "%d faults; table in %s" % (len(stages), a.seeds, len(runs), wall, a.jobs,
                                      ", ".join("%s %d" % kv for kv in sorted(counts.items())), walls[-1],
                                      walls[len(walls) // 2], len(faults), a.out))
    for name, seed, r in faults[:20]:
        print("  stage %s seed %d: %s" % (name, seed, r["fault"]))
        tail = r["stderr"].strip().splitlines()[-5:]
        for line in tail:
            print("      " + line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
