#!/usr/bin/env bash
# Compiles every QML file of the application with qmlcachegen, as the release build of
# scripts/run does (the test tree interprets QML and never runs the compiler), and fails
# naming each file the compiler fails or crashes on. Run by CTest as the test "qmlcachegen".
#
#   qmlcachegen.sh QMLCACHEGEN SOURCE_DIR MODULE_QMLDIR QT_IMPORT_DIR MEDIA_IMPORT_DIR
#
# MEDIA_IMPORT_DIR holds the built Zqv.Media module (the program's own folder).
set -euo pipefail
tool=$1 source_dir=$2 module_qmldir=$3 qt_import_dir=$4 media_import_dir=$5
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

compile() {
  local file=${1#./}
  local log="$out/${file//\//_}.log"
  local status=0
  "$tool" --bare --resource-path "/qt/qml/Zqv/$file" -I "$qt_import_dir" \
    -I "$media_import_dir" -i "$module_qmldir" -o "$out/${file//\//_}.cpp" "$file" \
    >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "qmlcachegen failed (exit $status) on $file:"
    cat "$log"
    return 1
  fi
}
export -f compile
export tool module_qmldir qt_import_dir media_import_dir out

cd "$source_dir"
find . -name '*.qml' -print0 | sort -z |
  xargs -0 -P "$(nproc)" -n 1 bash -c 'compile "$1"' compile
