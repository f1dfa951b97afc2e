#!/bin/bash
# Runs the libFuzzer targets built in BUILD (make fuzz builds them) for SECONDS each (or until
# FUZZ_RUNS executions when that is set and comes first), PARALLEL at a time, over a work corpus seeded from
# fuzz/corpus/<target> and fuzz/regress/<target>, with the target's dictionary. Crash, leak and
# timeout inputs land in BUILD/crashes/<target>/; copy each into fuzz/regress/<target>/ with its
# fix so that make test replays it. Writes BUILD/report.tsv and prints it; exits 1 on any finding.
#
#   tools/fuzz/run_fuzz.sh BUILD SECONDS PARALLEL [target ...]
set -u
build=${1:?build folder}
seconds=${2:-60}
parallel=${3:-1}
shift 3 || true
cd "$(dirname "$0")/../.." || exit 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$build"/fuzz_*; do [ -x "$f" ] && targets+=("$(basename "$f" | sed 's/^fuzz_//')"); done
fi
[ ${#targets[@]} -gt 0 ] || { echo "run_fuzz: no fuzz targets in $build"; exit 2; }

one() {
  local t=$1 bin="$build/fuzz_$1" work="$build/work/$1" crashes="$build/crashes/$1/" log="$build/logs/$1.log"
  mkdir -p "$work" "$crashes" "$(dirname "$log")"
  local limit=(-max_total_time="$seconds")
  [ -n "${FUZZ_RUNS:-}" ] && limit+=(-runs="$FUZZ_RUNS")
  local start=$SECONDS
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$bin" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict="fuzz/dict/$t.dict" -artifact_prefix="$crashes" \
    "$work" "fuzz/corpus/$t" "fuzz/regress/$t" > "$log" 2>&1 &
  local pid=$!
  wait "$pid"
  local rc=$? took=$((SECONDS - start))
  # the target's scratch folder (fuzz/FuzzSupport.h), also when it died of a timeout or signal
  rm -rf "/dev/shm/quillaby-fuzz-$pid" "/tmp/quillaby-fuzz-$pid"
  local runs found
  runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+$')
  found=$(find "$crashes" -type f | wc -l)
  local result=clean
  [ "$rc" -ne 0 ] || [ "$found" -gt 0 ] && result="FINDING (exit $rc, $found inputs in $crashes)"
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$t" "${runs:-0}" "$took" "$(( ${runs:-0} / (took > 0 ? took : 1) ))" \
    "$(find "$work" -type f | wc -l)" "$result" > "$build/logs/$t.row"
}

# scratch folders of earlier runs whose process is gone (killed runs, before the cleanup above)
for d in /dev/shm/quillaby-fuzz-* /tmp/quillaby-fuzz-*; do
  [ -d "$d" ] || continue
  kill -0 "${d##*-}" 2>/dev/null || rm -rf "$d"
done

pids=()
for t in "${targets[@]}"; do
  [ -x "$build/fuzz_$t" ] || { echo "run_fuzz: no $build/fuzz_$t"; exit 2; }
  one "$t" &
  pids+=($!)
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 1; done
done
wait "${pids[@]}"

report="$build/report.tsv"
printf 'target\texecutions\tseconds\texec_per_s\tcorpus\tresult\n' > "$report"
for t in "${targets[@]}"; do cat "$build/logs/$t.row" >> "$report"; done
column -t -s $'\t' "$report"
! grep -q FINDING "$report"
