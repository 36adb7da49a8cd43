# Every test that the record of deliberate choices (docs/decisions.md) names on its "- Test:"
# lines is declared by a test file of the tree, so that a renamed or removed test cannot
# leave a choice without the test that holds it.
#
# Run as a script by a test of the tree and by a test on a planted record:
#   cmake -DSOURCE_DIR=<tree> [-DDECISIONS=<file>] -P <this file>
cmake_minimum_required(VERSION 3.25)

if(NOT DECISIONS)
  set(DECISIONS ${SOURCE_DIR}/docs/decisions.md)
endif()

file(GLOB_RECURSE test_files ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h)
set(declared "")
foreach(file IN LISTS test_files)
  file(READ ${file} text)
  string(REGEX MATCHALL "TEST(_F|_P)?\\([ \t\r\n]*[A-Za-z0-9_]+[ \t\r\n]*,[ \t\r\n]*[A-Za-z0-9_]+[ \t\r\n]*\\)"
         tests "${text}")
  foreach(test IN LISTS tests)
    string(REGEX REPLACE "^TEST(_F|_P)?\\([ \t\r\n]*([A-Za-z0-9_]+)[ \t\r\n]*,[ \t\r\n]*([A-Za-z0-9_]+).*$" "\\2.\\3"
           name "${test}")
    list(APPEND declared ${name})
  endforeach()
endforeach()

file(READ ${DECISIONS} record)
# A "- Test:" line at the start of a line, with the lines indented below it.
string(REGEX MATCHALL "\n- Test:[^\n]*(\n  [^\n]*)*" test_lines "${record}")
set(missing "")
set(named 0)
foreach(lines IN LISTS test_lines)
  string(REGEX MATCHALL "`[A-Za-z0-9_]+\\.[A-Za-z0-9_]+`" names "${lines}")
  foreach(quoted IN LISTS names)
    string(REPLACE "`" "" name "${quoted}")
    math(EXPR named "${named} + 1")
    if(NOT name IN_LIST declared)
      list(APPEND missing ${name})
    endif()
  endforeach()
endforeach()

if(missing)
  list(REMOVE_DUPLICATES missing)
  foreach(name IN LISTS missing)
    message(SEND_ERROR "${DECISIONS} names the test ${name}, which no test file declares")
  endforeach()
  message(FATAL_ERROR "Rename the test in the record, or restore the test that holds the choice.")
elseif(named EQUAL 0)
  message(FATAL_ERROR "${DECISIONS} names no test on its \"- Test:\" lines")
endif()
