# Helpers shared by every module of the suite.

# Adds, for each area folder given, every folder below it (at any depth) that holds a
# CMakeLists.txt, in sorted order; no CMakeLists.txt adds a folder itself.
function(zer_add_area_subdirectories)
  foreach(area IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${area})
      continue()
    endif()
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${area}/*CMakeLists.txt)
    list(SORT lists)
    foreach(file IN LISTS lists)
      get_filename_component(dir ${file} DIRECTORY)
      add_subdirectory(${dir})
    endforeach()
  endforeach()
endfunction()

# zer_add_library(<target> SOURCES ... [LINKS ...] [RESOURCES ...])
# A static library of the suite whose headers are included by their folder path from
# the top of the tree ("platform/rtl/Variant.h").
function(zer_add_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;RESOURCES" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES} ${ARG_RESOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  set_property(GLOBAL APPEND PROPERTY ZER_LIBRARIES ${target})
  set_target_properties(${target} PROPERTIES ZER_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# zer_add_program(<target> DESCRIPTION <text> PRODUCT_NAME <text> SOURCES ...
#                 [LINKS ...] [RESOURCES ...] [FILES ...] [FOLDERS ...])
# One of the suite's programs (ZERProg, Recaster, Viewer). Its sources may hold .ui
# forms and .qrc resource files (Qt's uic, moc and rcc run on them); its version
# strings are compiled in (zer_set_program_version_info). Each program gets a folder of
# its own named after it, in the build (build/programs/<target>/) as in the install
# (<prefix>/lib/zer/<target>/), because the programs find each other as sibling
# folders. FILES are read-only files that the program reads from its own folder; they
# are copied there in the build and installed beside the program. FOLDERS are folders
# of read-only files (the guide of each language folder) that become sub-folders of the
# program's folder of the same name, in the build as in the install.
function(zer_add_program target)
  cmake_parse_arguments(ARG "" "DESCRIPTION;PRODUCT_NAME" "SOURCES;LINKS;RESOURCES;FILES;FOLDERS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES} ${ARG_RESOURCES})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS})
  set_target_properties(${target} PROPERTIES
    AUTOMOC ON AUTOUIC ON AUTORCC ON
    RUNTIME_OUTPUT_DIRECTORY ${ZER_PROGRAMS_BINARY_DIR}/${target})
  zer_set_program_version_info(${target} DESCRIPTION "${ARG_DESCRIPTION}" PRODUCT_NAME "${ARG_PRODUCT_NAME}")
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(name ${file} NAME)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/${file}
              ${ZER_PROGRAMS_BINARY_DIR}/${target}/${name}
      VERBATIM)
  endforeach()
  _zer_copy_program_folders(${target} ${ARG_FOLDERS})
  set_property(GLOBAL APPEND PROPERTY ZER_PROGRAMS ${target})
  install(TARGETS ${target} RUNTIME DESTINATION ${ZER_INSTALL_PROGRAMS_DIR}/${target})
  if(ARG_FILES)
    install(FILES ${ARG_FILES} DESTINATION ${ZER_INSTALL_PROGRAMS_DIR}/${target})
  endif()
endfunction()

# The folders copied into the program's build folder whenever one of their files
# changes, and installed beside the program.
function(_zer_copy_program_folders target)
  set(copies)
  foreach(folder IN LISTS ARGN)
    get_filename_component(folderName ${folder} NAME)
    file(GLOB files CONFIGURE_DEPENDS ${folder}/*)
    foreach(file IN LISTS files)
      get_filename_component(name ${file} NAME)
      set(copy ${ZER_PROGRAMS_BINARY_DIR}/${target}/${folderName}/${name})
      add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy} DEPENDS ${file} VERBATIM)
      list(APPEND copies ${copy})
    endforeach()
    install(DIRECTORY ${folder} DESTINATION ${ZER_INSTALL_PROGRAMS_DIR}/${target})
  endforeach()
  if(copies)
    add_custom_target(${target}_folders DEPENDS ${copies})
    add_dependencies(${target} ${target}_folders)
  endif()
endfunction()

# zer_add_test(<target> SOURCES ... [LINKS ...] [GUI [X_SERVER]] [PROGRAMS ...] [EACH_TEST_ALONE])
# One GoogleTest executable of a module. Its main (tests/support) points HOME and the
# XDG folders at a temporary folder and creates a QCoreApplication, or a QApplication
# on the offscreen platform with GUI. With X_SERVER the QApplication shows its windows
# on an X server of the test's own (Xvfb, tests/support/XServer.h), for tests of what
# the offscreen platform does not do as a desktop does: the activation of windows
# after a dialog, the focus that a click takes. Each program of PROGRAMS (a zer_add_program
# target) is built before the test, which finds it as ZER_PROGRAM_<target> (the full
# path of the executable). Its sources are compiled with the tests' precompiled headers
# (zer_use_precompiled_headers).
#
# The executable is one CTest test of the same name, all its tests in one process:
# starting a process costs more than most tests take (run some with
# "build/tests/.../<target> --gtest_filter=..."). With EACH_TEST_ALONE each of its tests
# is a CTest test of its own in a process of its own, for slow tests that gain from
# running side by side.
function(zer_add_test target)
  cmake_parse_arguments(ARG "GUI;X_SERVER;EACH_TEST_ALONE" "" "SOURCES;LINKS;PROGRAMS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  foreach(program IN LISTS ARG_PROGRAMS)
    add_dependencies(${target} ${program})
    target_compile_definitions(${target} PRIVATE ZER_PROGRAM_${program}="$<TARGET_FILE:${program}>")
  endforeach()
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} zer_testsupport GTest::gtest GTest::gmock Qt6::Test)
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE Qt6::Widgets zer_testsupport_gui)
  else()
    target_link_libraries(${target} PRIVATE zer_testsupport_core)
  endif()
  # One label per test (a property value of discovered tests cannot be a list):
  # "sanitized" for the tests of a folder below tests/ that matches ZER_SANITIZED_TESTS,
  # "gui" for tests with windows, "sanitized-gui" for both; select them by regular
  # expression (ctest -L '^sanitized', ctest -LE 'gui$').
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  set(properties ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 300)
  set(labels "")
  if(folder MATCHES "${ZER_SANITIZED_TESTS}")
    list(APPEND labels sanitized)
  endif()
  if(ARG_GUI)
    list(APPEND labels gui)
  endif()
  if(labels)
    list(JOIN labels "-" label)
    list(APPEND properties LABELS ${label})
  endif()
  set_property(GLOBAL APPEND PROPERTY ZER_TEST_TARGETS ${target})
  set_target_properties(${target} PROPERTIES ZER_TEST_FOLDER ${folder} ZER_TEST_GUI "${ARG_GUI}")
  if(ARG_EACH_TEST_ALONE)
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ${properties})
  else()
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES ${properties})
  endif()
  if(ARG_X_SERVER)
    if(ARG_EACH_TEST_ALONE OR NOT ARG_GUI)
      message(FATAL_ERROR "${target}: X_SERVER needs GUI and one process for all its tests")
    endif()
    # The X platform's own libraries are not ours to check under the address sanitizer
    # (see XServer::Environment); the last setting counts.
    set_property(TEST ${target} APPEND PROPERTY ENVIRONMENT ZER_TEST_X_SERVER=1)
    set_property(TEST ${target} APPEND PROPERTY ENVIRONMENT_MODIFICATION
      "ASAN_OPTIONS=string_append::strict_string_checks=0:detect_leaks=0")
  endif()
endfunction()

# The QtCore headers that most sources of the suite read.
set(ZER_PRECOMPILED_QT_HEADERS
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject>
  <QRegularExpression> <QSet> <QString> <QStringList> <QVariant>
  <functional> <map> <memory> <vector>)

# zer_use_precompiled_headers()
# Reading headers took about half of each source's compile time; the most read are
# precompiled once per build. The libraries and programs of the suite reuse those of
# zer_rtl (ZER_PRECOMPILED_QT_HEADERS). Every test executable reuses those of
# zer_testsupport_core: the same headers with GoogleTest, QTemporaryDir and the Qt
# values' printers (tests/support/QtPrinters.h). Only QtCore's: a target adds its own
# modules, and QtTest is left out because its headers read the per-test
# QT_TESTCASE_BUILDDIR. A target's moc source goes without them where it is empty
# (_zer_skip_precompiled_headers_of_empty_moc_source). Called once every target is
# defined.
function(zer_use_precompiled_headers)
  target_precompile_headers(zer_rtl PRIVATE ${ZER_PRECOMPILED_QT_HEADERS})
  set(users zer_rtl)
  get_property(libraries GLOBAL PROPERTY ZER_LIBRARIES)
  get_property(programs GLOBAL PROPERTY ZER_PROGRAMS)
  foreach(target IN LISTS libraries programs)
    get_target_property(folder ${target} SOURCE_DIR)
    if(NOT target STREQUAL "zer_rtl" AND NOT folder MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)")
      target_precompile_headers(${target} REUSE_FROM zer_rtl)
      list(APPEND users ${target})
    endif()
  endforeach()

  target_precompile_headers(zer_testsupport_core PRIVATE
    <gtest/gtest.h> ${ZER_PRECOMPILED_QT_HEADERS} <QTemporaryDir>
    ${CMAKE_SOURCE_DIR}/tests/support/QtPrinters.h)
  list(APPEND users zer_testsupport_core)
  get_property(tests GLOBAL PROPERTY ZER_TEST_TARGETS)
  foreach(target IN LISTS tests)
    target_precompile_headers(${target} REUSE_FROM zer_testsupport_core)
  endforeach()

  foreach(target IN LISTS users tests)
    _zer_skip_precompiled_headers_of_empty_moc_source(${target})
  endforeach()
endfunction()

# Qt's moc source of a target (<target>_autogen/mocs_compilation.cpp, compiled with its
# other sources) is empty unless one of its headers declares a Q_OBJECT, Q_GADGET or
# Q_NAMESPACE. Empty, it compiles in a tenth of a second without the precompiled headers
# and in over a second of CPU with them (loading them), so the moc source of a target none of
# whose listed headers declares one goes without. A wrong guess costs only time: a moc
# source that is not empty compiles without them too, a few seconds slower.
function(_zer_skip_precompiled_headers_of_empty_moc_source target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${folder})
    if(source MATCHES "\\.h$" AND EXISTS ${source})
      file(STRINGS ${source} declarations REGEX "Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
      if(declarations)
        return()
      endif()
    endif()
  endforeach()
  get_target_property(binaryFolder ${target} BINARY_DIR)
  set_source_files_properties(${binaryFolder}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# zer_set_tests_optimization(<options>)
# Compiles every target defined below tests/ with the options, which come after the
# build's own and so take their place.
function(zer_set_tests_optimization options)
  if(NOT options)
    return()
  endif()
  get_property(folders DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  while(folders)
    list(POP_FRONT folders folder)
    get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${children})
    if(NOT folder MATCHES "^${CMAKE_SOURCE_DIR}/tests/")
      continue()
    endif()
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
        target_compile_options(${target} PRIVATE ${options})
      endif()
    endforeach()
  endwhile()
endfunction()

# zer_add_tests_target(<name> [FOLDERS <regex>] [WITHOUT_GUI] [WITH_SUITE])
# A target that builds the test executables whose folder below tests/ matches FOLDERS
# (all without it), only those without windows with WITHOUT_GUI, and with WITH_SUITE
# every library and program of the suite besides.
function(zer_add_tests_target name)
  cmake_parse_arguments(ARG "WITHOUT_GUI;WITH_SUITE" "FOLDERS" "" ${ARGN})
  add_custom_target(${name})
  if(ARG_WITH_SUITE)
    get_property(libraries GLOBAL PROPERTY ZER_LIBRARIES)
    get_property(programs GLOBAL PROPERTY ZER_PROGRAMS)
    add_dependencies(${name} ${libraries} ${programs})
  endif()
  get_property(targets GLOBAL PROPERTY ZER_TEST_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(folder ${target} ZER_TEST_FOLDER)
    get_target_property(gui ${target} ZER_TEST_GUI)
    if((NOT ARG_FOLDERS OR folder MATCHES "${ARG_FOLDERS}") AND NOT (ARG_WITHOUT_GUI AND gui))
      add_dependencies(${name} ${target})
    endif()
  endforeach()
endfunction()

# The assessment core stays free of the GUI: no target under core/ other than
# core/bin may link Qt6::Gui, Qt6::Widgets or Qt6::PrintSupport, directly or through
# another target.
function(_zer_gui_links target out)
  set(found "")
  set(stack ${target})
  set(seen "")
  while(stack)
    list(POP_FRONT stack current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current MATCHES "^Qt6::(Gui|Widgets|PrintSupport)$")
      list(APPEND found ${current})
      continue()
    endif()
    if(NOT TARGET ${current} OR current MATCHES "^Qt6::")
      continue()
    endif()
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      list(APPEND stack ${link})
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(zer_check_core_has_no_gui)
  get_property(libraries GLOBAL PROPERTY ZER_LIBRARIES)
  foreach(target IN LISTS libraries)
    get_target_property(dir ${target} ZER_SOURCE_DIR)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    if(rel MATCHES "^core/" AND NOT rel MATCHES "^core/bin")
      _zer_gui_links(${target} gui)
      if(gui)
        message(FATAL_ERROR "${target} (${rel}) is part of the GUI-free core but links ${gui}")
      endif()
    endif()
  endforeach()
endfunction()

# The header folders of QtGui, QtWidgets and QtPrintSupport.
function(_zer_gui_header_dirs out)
  set(dirs "")
  foreach(module Gui Widgets PrintSupport)
    get_target_property(includes Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir IN LISTS includes)
      if(dir MATCHES "/Qt${module}$")
        list(APPEND dirs ${dir})
      endif()
    endforeach()
  endforeach()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# The same rule for includes (cmake/CheckCoreIncludes.cmake): at configure time, as a
# test of the tree (which sees an include added since), and as a test that must find a
# widget include planted in a core file.
function(zer_check_core_includes)
  _zer_gui_header_dirs(GUI_HEADER_DIRS)
  set(SOURCE_DIR ${CMAKE_SOURCE_DIR})
  include(${CMAKE_SOURCE_DIR}/cmake/CheckCoreIncludes.cmake)
  add_test(NAME CoreIncludesNoGuiHeader
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} "-DGUI_HEADER_DIRS=${GUI_HEADER_DIRS}"
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckCoreIncludes.cmake)
  set(planted ${CMAKE_BINARY_DIR}/planted/core/itemlists/Planted.h)
  file(WRITE ${planted} "#pragma once\n\n#include <QString>\n#include <QtWidgets/QWidget>\n#include <QColor>\n")
  add_test(NAME CoreIncludeCheckFindsAPlantedWidgetInclude
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_BINARY_DIR}/planted "-DGUI_HEADER_DIRS=${GUI_HEADER_DIRS}"
            -DFILES=${planted} -P ${CMAKE_SOURCE_DIR}/cmake/CheckCoreIncludes.cmake)
  set_tests_properties(CoreIncludeCheckFindsAPlantedWidgetInclude PROPERTIES
    PASS_REGULAR_EXPRESSION "core/itemlists/Planted.h includes the GUI header <QtWidgets/QWidget>.*core/itemlists/Planted.h includes the GUI header <QColor>")
endfunction()

# The allowed edges between the areas of the tree (cmake/CheckAreaIncludes.cmake): at
# configure time, as a test of the tree, and as a test that must find a planted include
# of ZERProg's main window in the converter.
function(zer_check_area_includes)
  set(SOURCE_DIR ${CMAKE_SOURCE_DIR})
  include(${CMAKE_SOURCE_DIR}/cmake/CheckAreaIncludes.cmake)
  add_test(NAME AreaIncludesFollowTheAllowedEdges
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckAreaIncludes.cmake)
  set(planted ${CMAKE_BINARY_DIR}/planted-areas/converter/forms/Planted.cpp)
  file(WRITE ${planted} "#include \"converter/base/BinUnit.h\"\n#include \"kit/dialogs/ShowBoxes.h\"\n"
                        "#include \"workbench/mainwindow/MainFormUnit.h\"\n#include \"viewer/forms/ViewerFormUnit.h\"\n")
  add_test(NAME AreaIncludeCheckFindsAPlantedIncludeOfZERProgsWindow
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_BINARY_DIR}/planted-areas -DFILES=${planted}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckAreaIncludes.cmake)
  set_tests_properties(AreaIncludeCheckFindsAPlantedIncludeOfZERProgsWindow PROPERTIES
    PASS_REGULAR_EXPRESSION "converter/forms/Planted.cpp \\(converter\\) includes \"workbench/mainwindow/MainFormUnit.h\" \\(zerprog\\)\n *converter/forms/Planted.cpp \\(converter\\) includes \"viewer/forms/ViewerFormUnit.h\" \\(viewer\\)")
endfunction()

# The text escaped for a C++ string literal.
function(_zer_cxx_string_content out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# zer_set_program_version_info(<target> DESCRIPTION <text> PRODUCT_NAME <text>)
# Compiles the program's own version strings into the executable <target>: its file
# description and product name as given, the target's name as internal name and its
# file name as original file name (see core/support/ProgramVersionInfo.h).
function(zer_set_program_version_info target)
  cmake_parse_arguments(ARG "" "DESCRIPTION;PRODUCT_NAME" "" ${ARGN})
  set(ZER_PROGRAM_TARGET ${target})
  _zer_cxx_string_content(ZER_PROGRAM_DESCRIPTION "${ARG_DESCRIPTION}")
  _zer_cxx_string_content(ZER_PROGRAM_PRODUCT_NAME "${ARG_PRODUCT_NAME}")
  set(configured ${CMAKE_CURRENT_BINARY_DIR}/${target}_VersionStrings.cpp.in)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_VersionStrings.cpp)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/ProgramVersionStrings.cpp.in ${configured} @ONLY)
  file(GENERATE OUTPUT ${generated} INPUT ${configured})
  target_sources(${target} PRIVATE ${generated})
endfunction()

# A test that building the programs (what ./run.sh does) compiles no test or benchmark.
function(zer_add_programs_build_check)
  get_property(programs GLOBAL PROPERTY ZER_PROGRAMS)
  if(NOT CMAKE_GENERATOR STREQUAL "Ninja" OR NOT programs)
    return()
  endif()
  add_test(NAME ProgramsBuildNoTests
    COMMAND ${CMAKE_COMMAND} -DNINJA=${CMAKE_MAKE_PROGRAM} -DBUILD_DIR=${CMAKE_BINARY_DIR}
            -DSOURCE_DIR=${CMAKE_SOURCE_DIR} "-DPROGRAMS=${programs}"
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckProgramsBuildNoTests.cmake)
endfunction()
