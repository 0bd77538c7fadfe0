#!/usr/bin/env bash
# What a fresh scripts/test costs. Runs scripts/test in a new build folder with JOBS build and
# test jobs (default 2) and prints each step's wall and CPU time, the build's total CPU
# seconds and the ten heaviest translation units (from the Ninja log). ccache is switched
# off, so every file is compiled.
#
#   bench/build_cost.sh [JOBS]
#   taskset -c 6,7 bench/build_cost.sh     # two cores of a busy machine
#
# The full log and the Ninja logs stay in the folder named at the end; the build trees are
# removed.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${1:-2}
out=$(mktemp -d "${TMPDIR:-/tmp}/zqv-build-cost.XXXXXX")
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
export CCACHE_DISABLE=1

echo "Running scripts/test with $jobs jobs in $out (log: $out/test.log)"
start=$(date +%s)
status=0
ZQV_JOBS=$jobs ZQV_TEST_BUILD="$out/build" scripts/test >"$out/test.log" 2>&1 || status=$?
end=$(date +%s)

for log in "$out"/build*/.ninja_log; do
  [ -f "$log" ] && cp "$log" "$out/$(basename "$(dirname "$log")").ninja_log"
done
rm -rf "$out"/build*/

echo
grep '^scripts/test: ' "$out/test.log" | sed 's/^scripts\/test: //' || true
awk '/^scripts\/test: build: / { cpu += $6 + $9; wall += $3 }
     END { printf "build in all: %.0f s wall, %.0f CPU-seconds\n", wall, cpu }' "$out/test.log"
awk '/^scripts\/test: tests: / { wall += $3 } END { printf "tests in all: %.0f s wall\n", wall }' \
  "$out/test.log"
echo "scripts/test in all: $((end - start)) s wall (exit status $status)"

echo
echo "Ten heaviest translation units (seconds, from the Ninja logs):"
for log in "$out"/*.ninja_log; do
  awk -v tree="$(basename "$log" .ninja_log)" \
    '!/^#/ && $4 ~ /\.o$/ { printf "%8.1f  %s: %s\n", ($2 - $1) / 1000, tree, $4 }' "$log"
done | sort -rn | head -10

exit "$status"
