#!/usr/bin/env python3
"""Records what quillaby-sim prints for every shipped stage over a few seeds, autoplayed.

One line per run: stage, seed, the number of lines printed, the SHA-256 of the whole output and
its last line (the end event, to see at a glance what changed). tests/tools/SimRecordedRunsTest
plays the same runs and wants the same bytes. Record again only when gameplay changes on
purpose, and check first on the tree before your change that the change is the cause:

    tools/sim/record_runs.py build/dev/quillaby-sim > tests/tools/fixtures/sim_runs.txt
"""
import hashlib
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

SEEDS = (1, 2, 3)  # stages 1 to 20; one seed for the rest keeps the file and the test small
HERE = os.path.dirname(os.path.abspath(__file__))
STAGES = os.path.join(HERE, "..", "..", "data", "Data", "Stage")


def shipped():
    return sorted(int(f[:-4]) for f in os.listdir(STAGES) if f.endswith(".txt") and f[:-4].isdigit())


def run(sim, stage, seed):
    out = subprocess.run([sim, "--stage", str(stage), "--seed", str(seed), "--autoplay"],
                         capture_output=True, check=True).stdout
    lines = out.decode().splitlines()
    return f"{stage} {seed} {len(lines)} {hashlib.sha256(out).hexdigest()} {lines[-1] if lines else ''}"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: record_runs.py PATH/TO/quillaby-sim")
    jobs = [(s, seed) for s in shipped() for seed in (SEEDS if s <= 20 else SEEDS[:1])]
    with ThreadPoolExecutor(max_workers=4) as pool:
        for line in pool.map(lambda j: run(sys.argv[1], *j), jobs):
            print(line)


if __name__ == "__main__":
    main()
