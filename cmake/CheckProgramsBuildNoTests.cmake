# Fails when building the programs would compile anything of tests/ or bench/: what
# ./run.sh builds before it shows a window. Run as a test:
#   cmake -DNINJA=<ninja> -DBUILD_DIR=<build> -DSOURCE_DIR=<source> -DPROGRAMS=<a;b> -P <this file>
execute_process(
  COMMAND ${NINJA} -C ${BUILD_DIR} -t commands ${PROGRAMS}
  OUTPUT_VARIABLE commands
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ninja cannot list the commands of ${PROGRAMS}")
endif()
string(REGEX MATCHALL "[^\n]*(${SOURCE_DIR}/tests/|${SOURCE_DIR}/bench/|[Gg][Tt]est)[^\n]*" offending "${commands}")
if(offending)
  list(GET offending 0 first)
  message(FATAL_ERROR "building ${PROGRAMS} runs test or benchmark commands, for example:\n${first}")
endif()
message(STATUS "building ${PROGRAMS} compiles no test")
