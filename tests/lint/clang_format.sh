#!/usr/bin/env bash
# Checks that every C++ file of the project is formatted as .clang-format says, and fails
# naming each file that is not (clang-format -i on it mends it). Run by CTest as the test
# "clang-format".
#
#   clang_format.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
tool=$1 source_dir=$2
cd "$source_dir"
mapfile -d '' files < <(find zqv_mobile tests bench tools -name '*.cpp' -print0 -o -name '*.h' -print0 | sort -z)
((${#files[@]})) || { echo "No C++ files under $source_dir"; exit 1; }
unformatted=()
for file in "${files[@]}"; do
  "$tool" --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if ((${#unformatted[@]})); then
  printf 'Not formatted (run clang-format -i on it):\n'
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "${#files[@]} files formatted"
