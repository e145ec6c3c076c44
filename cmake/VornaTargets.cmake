# One static library per source folder, one test binary per test folder.

# vorna_library(NAME <target> [QT <components>...] DEPS <targets>...)
# Takes every .cpp/.h/.ui of the calling folder.
function(vorna_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  add_library(${ARG_NAME} STATIC ${_src})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  # The Designer headers are generated from their .ui files alone. Under
  # AUTOUIC they hang off the folder's moc step, which runs again after any
  # edit in the folder and makes every file that includes them compile again.
  file(GLOB _forms CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  if(_forms)
    set_target_properties(${ARG_NAME} PROPERTIES AUTOUIC OFF)
    qt6_wrap_ui(_form_headers ${_forms})
    target_sources(${ARG_NAME} PRIVATE ${_form_headers})
    target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_CURRENT_BINARY_DIR})
    # The moc step's include folder comes first: a header AUTOUIC left there
    # in an older build folder would hide the generated one.
    file(GLOB _stale ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_autogen/include/ui_*.h)
    if(_stale)
      file(REMOVE ${_stale})
    endif()
  endif()
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  vorna_precompile(${ARG_NAME})
endfunction()

# Precompiled standard and Qt headers keep a clean build quick on two cores.
# Every target reuses one of two shared precompiled headers: one per target
# would cost a quarter of a gigabyte each.
set(VORNA_PCH_CORE <string> <vector> <map> <memory> <optional> <functional> <QString> <QStringList>)
function(vorna_pch_donor name)
  if(TARGET ${name})
    return()
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/${name}.cpp "// holds the shared precompiled header\n")
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
  set(_headers ${VORNA_PCH_CORE})
  if(name STREQUAL "vorna_pch_widgets")
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    list(APPEND _headers <QtWidgets>)
  else()
    target_link_libraries(${name} PRIVATE Qt6::Core)
  endif()
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF POSITION_INDEPENDENT_CODE ON)
  target_precompile_headers(${name} PRIVATE ${_headers})
endfunction()

function(vorna_precompile target)
  get_target_property(_libs ${target} LINK_LIBRARIES)
  if(_libs MATCHES "Qt6::Widgets|vorna_(controls|dialogs|desktop|report|common|shell|registries|clients|documents|health|admin|menu_batch|windows|test_support)")
    set(_donor vorna_pch_widgets)
  else()
    set(_donor vorna_pch_core)
  endif()
  vorna_pch_donor(${_donor})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_precompile_headers(${target} REUSE_FROM ${_donor})
endfunction()

# The tests' temporary folder (TMPDIR), where their databases live: a folder in
# memory when the machine has one writable with room, so that a commit waits
# for no disk, whatever else writes to it beside the run; the usual one
# otherwise. The tests about files on disk make theirs under
# VORNA_TEST_DISK_DIR, in the build tree (support/DiskFolder.h).
set(VORNA_TEST_TMPDIR "")
set(VORNA_TEST_DISK_DIR "${CMAKE_BINARY_DIR}/test-files-on-disk")
if(IS_DIRECTORY /dev/shm)
  execute_process(COMMAND sh -c "test -w /dev/shm && df -Pk /dev/shm | awk 'NR==2 {print $4}'"
                  OUTPUT_VARIABLE _free OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  # A gigabyte: a container's small /dev/shm would fill up under ctest -j.
  if(_free MATCHES "^[0-9]+$" AND _free GREATER 1048576)
    set(VORNA_TEST_TMPDIR /dev/shm)
  endif()
endif()

# vorna_test(NAME <binary> DEPS <targets>... [APART <suite>|<suite>.<test>...]
#            [EACH <suite>.<test> <variable> <value>...] [SHARDS <n>])
# Takes every .cpp of the calling folder; runs under the offscreen platform.
# Each suite under APART, or single test of a suite, runs as a test of its
# own, <binary>_<suite>[_<test>], with a timeout of its own and beside the
# others under ctest -j: a long random run never takes the others' time. A
# suite's own test leaves out its tests named apart. The tests left run as
# one test, <binary>, or as n, <binary>_<k>of<n>, each taking every n-th of
# them. A test under EACH runs once for each value, with <variable> set to it,
# as tests of their own, <binary>_<suite>_<test>_<value>; its suite's test
# leaves it out. A test that runs none of the binary's tests fails: a suite or
# test renamed must be renamed here.
function(vorna_test)
  cmake_parse_arguments(ARG "" "NAME;SHARDS" "DEPS;APART;EACH" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${ARG_NAME} ${_src})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(NOT _src MATCHES "main.cpp")
    target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${ARG_NAME} PRIVATE
      VORNA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VORNA_TEST_DISK_DIR="${VORNA_TEST_DISK_DIR}" VORNA_TEST_BINARY)
  vorna_precompile(${ARG_NAME})
  # The suites of ScreenshotTest.cpp only write pictures for a person to look
  # at: they run as a test of their own, labelled "screenshot", which the test
  # run leaves out.
  set(_screens)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/ScreenshotTest.cpp)
    file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/ScreenshotTest.cpp _lines REGEX "^TEST(_F)?\\(")
    foreach(line ${_lines})
      string(REGEX REPLACE "^TEST(_F)?\\(([A-Za-z0-9_]+),.*" "\\2.*" _suite "${line}")
      list(APPEND _screens ${_suite})
    endforeach()
    list(REMOVE_DUPLICATES _screens)
    list(JOIN _screens ":" _screens)
  endif()
  set(_env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 ${VORNA_SANITIZER_ENV})
  if(VORNA_TEST_TMPDIR)
    list(APPEND _env TMPDIR=${VORNA_TEST_TMPDIR})
  endif()
  # gtest's line when its filter matched nothing.
  set(_none "\\] 0 tests from")
  set(_apart ${_screens})
  if(_screens)
    add_test(NAME ${ARG_NAME}_screenshots COMMAND ${ARG_NAME} --gtest_filter=${_screens})
    set_tests_properties(${ARG_NAME}_screenshots PROPERTIES
        ENVIRONMENT "${_env}" TIMEOUT 600 LABELS screenshot FAIL_REGULAR_EXPRESSION "${_none}")
  endif()
  set(_tests_apart ${ARG_APART})
  list(FILTER _tests_apart INCLUDE REGEX "\\.")
  if(ARG_EACH)
    list(POP_FRONT ARG_EACH _each _variable)
    string(REGEX REPLACE "[^A-Za-z0-9_]" "_" _base "${ARG_NAME}_${_each}")
    foreach(value ${ARG_EACH})
      add_test(NAME ${_base}_${value} COMMAND ${ARG_NAME} --gtest_filter=${_each})
      set_tests_properties(${_base}_${value} PROPERTIES
          ENVIRONMENT "${_env};${_variable}=${value}" TIMEOUT 600 FAIL_REGULAR_EXPRESSION "${_none}")
    endforeach()
    list(APPEND _tests_apart ${_each})
    list(APPEND _apart ${_each})
  endif()
  foreach(item ${ARG_APART})
    if(item MATCHES "\\.")
      set(_pattern ${item})
      set(_filter ${item})
    else()
      set(_pattern ${item}.*)
      set(_filter ${item}.*)
      set(_own)
      foreach(test ${_tests_apart})
        string(FIND "${test}" "${item}." _at)
        if(_at EQUAL 0)
          list(APPEND _own ${test})
        endif()
      endforeach()
      if(_own)
        list(JOIN _own ":" _own)
        string(APPEND _filter "-${_own}")
      endif()
    endif()
    string(REGEX REPLACE "[^A-Za-z0-9_]" "_" _name "${ARG_NAME}_${item}")
    add_test(NAME ${_name} COMMAND ${ARG_NAME} --gtest_filter=${_filter})
    set_tests_properties(${_name} PROPERTIES
        ENVIRONMENT "${_env}" TIMEOUT 600 FAIL_REGULAR_EXPRESSION "${_none}")
    list(APPEND _apart ${_pattern})
  endforeach()
  list(JOIN _apart ":" _apart)
  set(_rest)
  if(_apart)
    set(_rest --gtest_filter=-${_apart})
  endif()
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME} ${_rest})
    set_tests_properties(${ARG_NAME} PROPERTIES
        ENVIRONMENT "${_env}" TIMEOUT 600 FAIL_REGULAR_EXPRESSION "${_none}")
    return()
  endif()
  # gtest deals the tests its filter leaves round the shards in order.
  math(EXPR _last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${_last})
    math(EXPR _k "${index} + 1")
    set(_name ${ARG_NAME}_${_k}of${ARG_SHARDS})
    add_test(NAME ${_name} COMMAND ${ARG_NAME} ${_rest})
    set_tests_properties(${_name} PROPERTIES
        ENVIRONMENT "${_env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}"
        TIMEOUT 600 FAIL_REGULAR_EXPRESSION "${_none}")
  endforeach()
endfunction()

# Under the sanitizers any report ends the test with a failure. Leak reports are
# off: Qt's plugins, fontconfig and the offscreen platform keep allocations to
# the end of the process that LeakSanitizer counts as leaks, none of them ours;
# a suppression list for them would name library internals that change with
# each Qt release. Use-after-free, overflows and undefined behaviour still fail.
# Frames go on AddressSanitizer's own stack (detect_stack_use_after_return=1):
# a thrown exception unpoisons the thread's real stack above the thrower, so
# there a read of a temporary past its statement, in a frame below which an
# engine error was once thrown and caught, passes where an optimised build
# reads what has since taken its place.
if(VORNA_SANITIZE)
  set(VORNA_SANITIZER_ENV
      "ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:detect_stack_use_after_return=1"
      "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
endif()
