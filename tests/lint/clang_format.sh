#!/usr/bin/env bash
# Checks that every C++ file of the project is formatted as .clang-format says, and fails
# naming each file that is not (clang-format -i on it mends it). Run by CTest as the test
# "clang-format".
#
#   clang_format.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
tool=$1 source_dir=$2
cd "$source_dir"
count=$(find zqv_mobile tests bench tools \( -name '*.cpp' -o -name '*.h' \) | wc -l)
((count)) || { echo "No C++ files under $source_dir"; exit 1; }
# clang-format names each file it would change in a "file:line:col: error:" line.
status=0
output=$(find zqv_mobile tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -P "$(nproc)" -n 40 "$tool" --dry-run --Werror 2>&1) || status=$?
unformatted=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' <<<"$output" | sort -u)
if [ -n "$unformatted" ]; then
  echo "Not formatted (run clang-format -i on it):"
  sed 's/^/  /' <<<"$unformatted"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "clang-format failed (exit $status):"
  echo "$output"
  exit 1
fi
echo "$count files formatted"
