# The edges between the areas of the tree, kept by the build: a source file includes
# headers of its own area and of the areas below it, never of an area above it or beside
# it. From the bottom up:
#   platform                    the component library's stand-ins (platform/)
#   resources                   the compiled-in templates, quick lists, SPSS files
#   core                        the assessment core (core/, GUI-free but for core/bin)
#   kit                         the workbench's parts that every program uses: controls,
#                               dialogs, printing, settings, launcher, the program body
#   zerprog, converter, viewer  the three programs; the companions never include
#                               ZERProg's own windows, frames, recording or reports (the
#                               rest of workbench/), nor each other.
# Only includes by path from the top of the tree ("core/bin/BinUnit.h") are areas' edges.
#
# Included by zer_check_area_includes at configure time, and run as a script by a test
# on a planted file:
#   cmake -DSOURCE_DIR=<tree> [-DFILES=<file;...>] -P <this file>
# FILES replaces the files of the areas as the files checked.
cmake_minimum_required(VERSION 3.25)

# Each area's folders; the first area whose folder holds a path is its area.
set(areas platform resources core kit zerprog converter viewer)
set(platform_dirs platform)
set(resources_dirs resources)
set(core_dirs core)
set(kit_dirs kit)
set(zerprog_dirs workbench)
set(converter_dirs converter)
set(viewer_dirs viewer)

# The areas each area may include from.
set(platform_uses platform)
set(resources_uses platform resources)
set(core_uses platform resources core)
set(kit_uses platform resources core kit)
set(zerprog_uses platform resources core kit zerprog)
set(converter_uses platform resources core kit converter)
set(viewer_uses platform resources core kit viewer)

function(_zer_area_of path out)
  foreach(area IN LISTS areas)
    foreach(dir IN LISTS ${area}_dirs)
      if(path MATCHES "^${dir}/")
        set(${out} ${area} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

if(NOT FILES)
  set(FILES "")
  foreach(top platform resources core kit workbench converter viewer)
    file(GLOB_RECURSE found ${SOURCE_DIR}/${top}/*.h ${SOURCE_DIR}/${top}/*.cpp)
    list(APPEND FILES ${found})
  endforeach()
endif()

set(offences "")
foreach(file IN LISTS FILES)
  file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
  _zer_area_of(${rel} from)
  if(NOT from)
    continue()
  endif()
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
    _zer_area_of(${header} to)
    if(to AND NOT to IN_LIST ${from}_uses)
      list(APPEND offences "${rel} (${from}) includes \"${header}\" (${to})")
    endif()
  endforeach()
endforeach()
if(offences)
  list(JOIN offences "\n  " text)
  message(FATAL_ERROR "Includes across the allowed edges between areas (cmake/CheckAreaIncludes.cmake):\n  ${text}")
endif()
