#!/usr/bin/env bash
# The application's program starts without Qt Multimedia, Qt PDF and ZXing and can still load
# the media module (Zqv.Media) that uses them: the program links none of the three, and every
# symbol of the application that the module's libraries leave to the program is one that the
# program exports. Run by CTest as the test "media_module_links"; a missing export would
# otherwise show only when a scan screen first opens, as a crash.
#
#   media_module_links.sh PROGRAM LIBRARY...
set -euo pipefail
program=$1
shift
status=0

linked=$(readelf -d "$program" | grep -E 'NEEDED.*(Qt6Multimedia|Qt6Pdf|ZXing)' || true)
if [ -n "$linked" ]; then
  echo "$program links what only the media module may:"
  echo "$linked"
  status=1
fi

exported=$(nm -D --defined-only "$program" | awk '{ print $NF }' | sort -u)
for library in "$@"; do
  # The application's own symbols (namespace zqv) that the library does not define.
  needed=$(nm -D --undefined-only "$library" | awk '{ print $NF }' | grep '3zqv' | sort -u || true)
  missing=$(comm -23 <(printf '%s\n' "$needed" | sed '/^$/d') <(printf '%s\n' "$exported"))
  if [ -n "$missing" ]; then
    echo "$library needs what $program does not export" \
      "(the exports of corvantis in zqv_mobile/CMakeLists.txt):"
    printf '%s\n' "$missing" | c++filt | sed 's/^/  /'
    status=1
  fi
done
exit "$status"
