#!/usr/bin/env bash
# Redraw the pictures in docs/screenshots from the screenshot tests of a build: every test that
# keeps its pictures in QUILLABY_SHOT_DIR runs, and each picture already in docs/ is replaced by
# the new one at the committed width, without an alpha channel (a viewer must not show the
# canvas's sprite edges as holes).  Usage: tools/shots/refresh_docs.sh [build dir] [jobs]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/dev}
jobs=${2:-4}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# every test of the SDL test binary (the only one that draws), by its suites' names
suites=$("$build"/quillaby_sdl_tests --gtest_list_tests | grep -v '^ ' | sed 's/\.$//; s/.*\///' | sort -u | paste -sd'|')
(cd "$build" && QUILLABY_SHOT_DIR="$out" ctest -j"$jobs" -R "($suites)\\." >/dev/null) ||
  echo "some screenshot tests failed; refreshing what they drew"
n=0
for new in "$out"/*.png; do
  name=$(basename "$new")
  old=docs/screenshots/$name
  [ -f "$old" ] || continue
  width=$(identify -format '%w' "$old")
  convert "$new" -resize "${width}x" -background white -alpha remove -alpha off "$old"
  n=$((n + 1))
done
echo "refreshed $n pictures in docs/screenshots"
