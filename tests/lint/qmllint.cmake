# Lints every QML file under SOURCE_DIR against the QML module as built and fails on any
# warning. Run by CTest as the test "qmllint" (tests/CMakeLists.txt). The files are found here,
# when the test runs, so a new file is checked as soon as it exists.
#
# Takes: QMLLINT (the tool), SOURCE_DIR, MODULE_IMPORT_DIR (the folder holding the built Zqv
# module), MEDIA_IMPORT_DIR (the one holding the built Zqv.Media module, the program's own),
# QT_IMPORT_DIR (Qt's own modules), REPORT (where qmllint's JSON report goes).
#
# Warnings about our code are fixed in the code, and Qt's own type gaps are silenced line by
# line with `// qmllint disable` comments in the files; docs/decisions.md lists them.
cmake_minimum_required(VERSION 3.25)

foreach(var QMLLINT SOURCE_DIR MODULE_IMPORT_DIR MEDIA_IMPORT_DIR QT_IMPORT_DIR REPORT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "qmllint.cmake needs -D${var}=...")
  endif()
endforeach()

file(GLOB_RECURSE files "${SOURCE_DIR}/*.qml")
list(SORT files)
list(LENGTH files file_count)
if(file_count EQUAL 0)
  message(FATAL_ERROR "No QML files under ${SOURCE_DIR}")
endif()

set(lint_command "${QMLLINT}" --bare -I "${MODULE_IMPORT_DIR}" -I "${MEDIA_IMPORT_DIR}"
  -I "${QT_IMPORT_DIR}")
file(REMOVE "${REPORT}")
execute_process(
  COMMAND ${lint_command} --json "${REPORT}" ${files}
  WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT EXISTS "${REPORT}")
  message(FATAL_ERROR "qmllint wrote no report (exit ${status}):\n${output}")
endif()
file(READ "${REPORT}" report)

set(failures "")
set(failure_count 0)
set(failing_files "")
string(JSON reported_count LENGTH "${report}" files)
if(reported_count GREATER 0)
  math(EXPR last_file "${reported_count} - 1")
  foreach(i RANGE ${last_file})
    string(JSON name GET "${report}" files ${i} filename)
    string(JSON warning_count LENGTH "${report}" files ${i} warnings)
    if(warning_count EQUAL 0)
      continue()
    endif()
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${name}")
    math(EXPR last_warning "${warning_count} - 1")
    foreach(j RANGE ${last_warning})
      string(JSON type GET "${report}" files ${i} warnings ${j} type)
      # Infos (unused imports, multi-line strings) leave qmllint's exit code alone.
      if(type STREQUAL "info")
        continue()
      endif()
      string(JSON text GET "${report}" files ${i} warnings ${j} message)
      string(JSON line ERROR_VARIABLE no_line GET "${report}" files ${i} warnings ${j} line)
      string(JSON column ERROR_VARIABLE no_column GET "${report}" files ${i} warnings ${j} column)
      if(no_line)
        set(place "${shown}")
      else()
        set(place "${shown}:${line}:${column}")
      endif()
      string(APPEND failures "  ${place}: ${type}: ${text}\n")
      math(EXPR failure_count "${failure_count} + 1")
      list(APPEND failing_files "${name}")
    endforeach()
  endforeach()
endif()

if(failures)
  list(REMOVE_DUPLICATES failing_files)
  # The text form shows each warning with its line and qmllint's suggestion.
  execute_process(
    COMMAND ${lint_command} ${failing_files}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_VARIABLE details
    ERROR_VARIABLE details)
  message(NOTICE "${details}\n${failures}")
  message(FATAL_ERROR "qmllint: ${failure_count} warning(s), listed above")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "qmllint failed (exit ${status}) without a warning:\n${output}")
endif()
message(STATUS "qmllint: ${file_count} QML files clean")
