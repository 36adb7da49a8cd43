# The assessment core stays free of the GUI also in what it includes: no file under
# core/ other than core/bin may include a header of QtGui, QtWidgets or QtPrintSupport,
# by its bare name (<QWidget>, <QColor>) or with its module (<QtWidgets/QWidget>).
#
# Included by zer_check_core_includes at configure time, and run as a script by a test
# on a planted file:
#   cmake -DSOURCE_DIR=<tree> "-DGUI_HEADER_DIRS=<dir;...>" [-DFILES=<file;...>] -P <this file>
# FILES replaces the files of core/ as the files checked.
cmake_minimum_required(VERSION 3.25)

if(NOT FILES)
  file(GLOB_RECURSE FILES ${SOURCE_DIR}/core/*.h ${SOURCE_DIR}/core/*.cpp)
  list(FILTER FILES EXCLUDE REGEX "^${SOURCE_DIR}/core/bin/")
endif()

set(gui_headers "")
foreach(dir IN LISTS GUI_HEADER_DIRS)
  file(GLOB names RELATIVE ${dir} ${dir}/*)
  list(APPEND gui_headers ${names})
endforeach()

set(offences "")
foreach(file IN LISTS FILES)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
    if(header MATCHES "^Qt(Gui|Widgets|PrintSupport)/" OR header IN_LIST gui_headers)
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
      list(APPEND offences "${rel} includes the GUI header <${header}>")
    endif()
  endforeach()
endforeach()
if(offences)
  list(JOIN offences "\n  " text)
  message(FATAL_ERROR "The GUI-free core includes GUI headers:\n  ${text}")
endif()
