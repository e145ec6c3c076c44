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

# vorna_test(NAME <binary> DEPS <targets>... [APART <suite>...])
# Takes every .cpp of the calling folder; runs under the offscreen platform.
# Each suite under APART runs as a test of its own, <binary>_<suite>, with a
# timeout of its own: a long random run never takes the others' time.
function(vorna_test)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;APART" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${ARG_NAME} ${_src})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(NOT _src MATCHES "main.cpp")
    target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${ARG_NAME} PRIVATE
      VORNA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VORNA_TEST_BINARY)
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
  set(_env "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;${VORNA_SANITIZER_ENV}")
  set(_apart ${_screens})
  if(_screens)
    add_test(NAME ${ARG_NAME}_screenshots COMMAND ${ARG_NAME} --gtest_filter=${_screens})
    set_tests_properties(${ARG_NAME}_screenshots PROPERTIES
        ENVIRONMENT "${_env}" TIMEOUT 600 LABELS screenshot)
  endif()
  foreach(suite ${ARG_APART})
    add_test(NAME ${ARG_NAME}_${suite} COMMAND ${ARG_NAME} --gtest_filter=${suite}.*)
    set_tests_properties(${ARG_NAME}_${suite} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 600)
    list(APPEND _apart ${suite}.*)
  endforeach()
  list(JOIN _apart ":" _apart)
  if(_apart)
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME} --gtest_filter=-${_apart})
  else()
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  endif()
  set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 600)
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
