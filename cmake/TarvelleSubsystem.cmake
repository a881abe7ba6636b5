# One static library per room of the source tree, from the sources found in its folder (given from
# the source root, e.g. ui/widgets); it links the rooms below it. The room's headers are reachable
# only through the include folder its target exports, <build>/rooms/<library>/<folder> being a link
# to the room's own: "ui/window/main_window.h" is found by what links the window's room, and is a
# missing header anywhere else. The source root is no include folder of any room.
function(tarvelle_room name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
    ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  add_library(${name} STATIC ${sources})
  set(root ${CMAKE_BINARY_DIR}/rooms/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# The room of the folder being configured (conversion/, settings/...).
function(tarvelle_subsystem name)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  tarvelle_room(${name} ${folder} ${ARGN})
endfunction()

# A room written against QtCore alone. Qt puts the include root of all its modules beside QtCore's,
# so <QtGui/QColor> would still be found: every header of another module starts with its module's
# global header, and for this room's own sources that header is an error.
function(tarvelle_qtcore_only name)
  set(poison ${CMAKE_BINARY_DIR}/rooms/qtcore_only)
  foreach(module Gui Widgets Network DBus Svg Test)
    string(TOLOWER ${module} lower)
    file(CONFIGURE OUTPUT ${poison}/Qt${module}/qt${lower}global.h
      CONTENT "#error \"the folders below ui/ use QtCore only, not Qt${module}\"\n")
  endforeach()
  target_include_directories(${name} BEFORE PRIVATE ${poison})
endfunction()

# One test program per test folder, from its test_*.cpp files, registered with CTest, linking the
# libraries given after LINK. A folder with its own main.cpp (the widget tests need an application
# object) does not take gtest_main. TIMEOUT is the seconds any one of its tests may take before
# CTest stops it and fails it: a test that hangs fails instead of holding up the run.
function(tarvelle_test_folder name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "LINK")
  if(NOT arg_TIMEOUT)
    message(FATAL_ERROR "tarvelle_test_folder(${name}): a TIMEOUT is needed")
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  add_executable(${name} ${tests})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${arg_LINK} GTest::gtest GTest::gmock)
  if(TARVELLE_SANITIZE)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common/locale_leaks.cpp)
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  # The locales the build made for the tests (tests/CMakeLists.txt), for the tests' own use and for
  # the program they run.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      ENVIRONMENT_MODIFICATION "LOCPATH=set:${TARVELLE_TEST_LOCPATH}" TIMEOUT ${arg_TIMEOUT})
endfunction()

# libFuzzer targets of a test folder (fuzz_*.cpp), built only with TARVELLE_FUZZ and clang.
function(tarvelle_fuzzers)
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_*.cpp)
  foreach(src ${fuzzers})
    get_filename_component(fuzzer ${src} NAME_WE)
    add_executable(${fuzzer} ${src})
    target_compile_options(${fuzzer} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${fuzzer} PRIVATE ${ARGN})
  endforeach()
endfunction()
