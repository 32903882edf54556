# Helpers of the top-level build: folder libraries, tools, tests and benchmarks.

# The standard headers nearly every source reads, parsed once per build into a precompiled header
# that every library and program compiled with the build's common flags shares.
set(ZZ_PCH_HEADERS
  <algorithm> <array> <atomic> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map>
  <memory> <string> <utility> <vector>)

# The header is made by a small target of its own that has the common flags: those of the bottom
# library, which every other target inherits. Nothing waits for a library to be built to use it.
function(zz_shared_pch target)
  if(NOT TARGET zz_pch)
    get_property(deps GLOBAL PROPERTY ZZ_PCH_DEPS)
    file(WRITE ${CMAKE_BINARY_DIR}/stubs/pch.cpp "// the shared precompiled header\n")
    add_library(zz_pch OBJECT ${CMAKE_BINARY_DIR}/stubs/pch.cpp)
    target_include_directories(zz_pch PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(zz_pch PRIVATE ${deps})
    target_precompile_headers(zz_pch PRIVATE ${ZZ_PCH_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM zz_pch)
endfunction()

# A program shares the header unless its build file gave it flags of its own (decided at the end of
# the configuration): a header made with other flags cannot be used, so it gets its own.
function(zz_program_pch program)
  get_target_property(own ${program} COMPILE_OPTIONS)
  if(own)
    target_precompile_headers(${program} PRIVATE ${ZZ_PCH_HEADERS})
  else()
    zz_shared_pch(${program})
  endif()
endfunction()

function(zz_library name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(srcs)
  foreach(d ${A_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  foreach(x ${A_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/${x})
  endforeach()
  if(NOT srcs)
    # A folder whose first sources have not come yet still gives a library.
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name}: no sources yet\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  # The first library is the bottom one: its outside dependencies give every target's flags.
  get_property(set GLOBAL PROPERTY ZZ_PCH_DEPS SET)
  if(NOT set)
    set_property(GLOBAL PROPERTY ZZ_PCH_DEPS ${A_DEPS})
  endif()
  zz_shared_pch(${name})
endfunction()

function(zz_link_all target)
  list(JOIN ZZ_ALL_LIBS "," libs)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${libs}>")
  foreach(l ${ZZ_ALL_LIBS})
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${l},INTERFACE_INCLUDE_DIRECTORIES>)
    target_link_libraries(${target} PRIVATE $<TARGET_PROPERTY:${l},INTERFACE_LINK_LIBRARIES>)
  endforeach()
endfunction()

# Every folder <folder>/<name>/ with a main.cpp is one program <name>, written to <outdir>;
# the names go into <outvar>.
function(zz_programs folder outdir outvar)
  set(names)
  file(GLOB mains CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*/main.cpp)
  foreach(m ${mains})
    get_filename_component(dir ${m} DIRECTORY)
    get_filename_component(program ${dir} NAME)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    add_executable(${program} ${srcs})
    # A program may need a library beside the folder libraries (selfplay: the game driver).
    if(ZZ_PROGRAM_LIBS_${program})
      target_link_libraries(${program} PRIVATE ${ZZ_PROGRAM_LIBS_${program}})
    endif()
    zz_link_all(${program})
    cmake_language(EVAL CODE "cmake_language(DEFER CALL zz_program_pch ${program})")
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${outdir})
    list(APPEND names ${program})
  endforeach()
  set(${outvar} ${names} PARENT_SCOPE)
endfunction()

function(zz_tools)
  zz_programs(tools tools tools)
endfunction()

# One test program per top-level source folder: tests/<folder>/** -> test_<folder>.
# tests/support holds shared fakes and is linked into every one of them.
function(zz_tests)
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  if(support)
    add_library(testsupport STATIC ${support})
  else()
    file(WRITE ${CMAKE_BINARY_DIR}/stubs/testsupport_empty.cpp "// no test support yet\n")
    add_library(testsupport STATIC ${CMAKE_BINARY_DIR}/stubs/testsupport_empty.cpp)
  endif()
  target_include_directories(testsupport PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(testsupport PUBLIC GTest::gtest GTest::gmock driver core platform)

  # Helper programs that tests start as separate processes: tests/drivers/<name>/main.cpp -> <name>,
  # next to the test programs.
  zz_programs(tests/drivers tests drivers)

  file(GLOB dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(d ${dirs})
    if(NOT IS_DIRECTORY ${d})
      continue()
    endif()
    get_filename_component(folder ${d} NAME)
    if(folder STREQUAL "support" OR folder STREQUAL "fixtures" OR folder STREQUAL "drivers")
      continue()
    endif()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${d}/*.cpp)
    if(NOT srcs)
      continue()
    endif()
    set(t test_${folder})
    add_executable(${t} ${srcs})
    target_link_libraries(${t} PRIVATE testsupport GTest::gtest_main GTest::gmock)
    zz_link_all(${t})
    zz_lean_tests(${t})
    # ctest starts a test program once per test, thousands of times a run. Linked position
    # dependent, a program needs none of the two million load-time relocations that the
    # sanitizers' data (a source location per check, a descriptor per global) brings to a
    # position-independent one: a third less processor time per start, and less memory.
    target_link_options(${t} PRIVATE -no-pie)
    set_target_properties(${t} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(drivers)
      add_dependencies(${t} ${drivers})
    endif()
    gtest_discover_tests(${t}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      DISCOVERY_TIMEOUT 120
      TEST_LIST ${t}_TESTS)
    # The tests' environment is set by a script of its own, read after the discovered tests:
    # the discovery script would split a list given to it into separate properties. Mesa's
    # software renderer draws in the test's own thread: ctest already runs a test per core, and a
    # leak check at exit then has no renderer threads to stop while they end. The leak check reads
    # no thread-local storage (use_tls=0): its tracer now and then crashed reading the system
    # libraries' (GLib's, Mesa's), depending on where the loader put them; our own thread-locals
    # hold no heap pointers, so no leak of ours hides there.
    set(env_script ${CMAKE_CURRENT_BINARY_DIR}/${t}_environment.cmake)
    file(WRITE ${env_script}
      "if(${t}_TESTS)\n"
      "  set_tests_properties(\${${t}_TESTS} PROPERTIES ENVIRONMENT "
      "\"ZZ_SOURCE_DIR=${CMAKE_SOURCE_DIR};SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=0;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:use_tls=0:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1\")\n"
      "endif()\n")
    foreach(long ${ZZ_LONG_TESTS})
      file(APPEND ${env_script}
        "list(FIND ${t}_TESTS \"${long}\" at)\n"
        "if(NOT at EQUAL -1)\n"
        "  set_tests_properties(\"${long}\" PROPERTIES TIMEOUT ${ZZ_LONG_TEST_TIMEOUT})\n"
        "endif()\n")
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_script})
  endforeach()
endfunction()

# Tests that play whole games through the shell on the checked build: minutes each, and on a
# loaded machine more than ctest's default limit of `make test` (600 s; the two-game match took
# 13 minutes beside other test runs). Their own waits stop them with a reason long before this.
set(ZZ_LONG_TESTS
  TutorialLesson.EveryChapterPlaysToTheEndInBothLanguagesOnTheSameTables
  ProgramPlay.ATwoGameMatchIsPlayedWithOneClickATurnToItsStandings
  ProgramChoice.SixGamesAreLeftForTheGameChoiceThroughTheMenuAndByAMatchsEnd
  ProgramOver.ABoxOverTheTableCoversItInEveryGame
  EveryGame/ProgramClickPlay.EveryMoveKindIsMadeByClicksToTheResult/ZibZib
  EveryGame/ProgramClickPlay.EveryMoveKindIsMadeByClicksToTheResult/Schwimmen
  EveryGame/ProgramClickPlay.EveryMoveKindIsMadeByClicksToTheResult/Romme
  EveryGame/ProgramClickPlay.EveryMoveKindIsMadeByClicksToTheResult/GinRummy
  EveryGame/ProgramClickPlay.EveryMoveKindIsMadeByClicksToTheResult/Canasta
  EveryGame/ProgramClickPlay.EveryMoveKindIsMadeByClicksToTheResult/GoFish
  EveryGame/ProgramClickPlay.EveryMoveKindIsMadeByClicksToTheResult/War
  EveryGame/ProgramClickPlay.EveryMoveKindIsMadeByClicksToTheResult/OldMaid)
set(ZZ_LONG_TEST_TIMEOUT 3600)

# Test files whose file-local names clash with those of another file of their folder: each is
# compiled on its own. A new clash shows as a redefinition in a batch; rename, or add the file here.
# A file added here also leaves the batches as they were (a batch's files lean on the includes of
# the files before them).
set(ZZ_TESTS_COMPILED_ALONE
  tests/controller/test_resultsheet.cpp
  tests/core/draw/test_menu_cards.cpp
  tests/core/draw/test_piles.cpp
  tests/core/draw/test_scene_texts.cpp
  tests/core/draw/test_stencil_shadows.cpp
  tests/core/table/test_portraits.cpp
  tests/framework/test_draw_dialogs.cpp
  tests/framework/test_draw_windows.cpp
  tests/framework/test_draw_lists.cpp
  tests/framework/test_shipped_texts.cpp
  tests/tools/test_sounds.cpp
  tests/shell/test_hand_in_window.cpp
  tests/shell/test_seats_in_window.cpp
  tests/shell/test_seat_piles_in_window.cpp
  tests/shell/test_bar_follows_decision.cpp)

# Test code is most of what the checked build compiles, and it needs no optimisation: the code under
# test keeps the build's. Test files are compiled in batches (unity sources) on one precompiled
# header of the standard library and GoogleTest, so the headers each test file shares are read and
# their inline code is made once per batch instead of once per file. A file that adds program code
# to a test program (a tool's sources for its tests) is moved out of the batches at the end of the
# configuration and compiled as the rest of the program.
set(ZZ_TEST_BATCH 8 CACHE STRING "Test files of one folder per compiled batch (1: every file on its own)")
function(zz_lean_tests t)
  # The header is made once, by a small target of its own with the test programs' flags, so no test
  # program waits for another to be built.
  if(NOT TARGET zz_test_pch)
    file(WRITE ${CMAKE_BINARY_DIR}/stubs/test_pch.cpp "// the test programs' precompiled header\n")
    add_library(zz_test_pch OBJECT ${CMAKE_BINARY_DIR}/stubs/test_pch.cpp)
    get_property(deps GLOBAL PROPERTY ZZ_PCH_DEPS)
    target_include_directories(zz_test_pch PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(zz_test_pch PRIVATE GTest::gtest GTest::gmock ${deps})
    target_compile_options(zz_test_pch PRIVATE -O0)
    target_precompile_headers(zz_test_pch PRIVATE
      <gtest/gtest.h> ${ZZ_PCH_HEADERS} <chrono> <filesystem> <fstream> <set> <sstream> <thread>)
  endif()
  target_compile_options(${t} PRIVATE -O0)
  target_precompile_headers(${t} REUSE_FROM zz_test_pch)
  # A batch holds files of one folder, in name order: a file added to a folder changes the batches
  # of that folder only. The files of a folder share their file-local names in a batch, so those
  # names must differ between the files of one folder.
  if(ZZ_TEST_BATCH GREATER 1)
    set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    get_target_property(srcs ${t} SOURCES)
    list(SORT srcs)
    set(folder)
    set(n 0)
    foreach(s ${srcs})
      file(RELATIVE_PATH file ${CMAKE_SOURCE_DIR} ${s})
      if(file IN_LIST ZZ_TESTS_COMPILED_ALONE)
        continue()
      endif()
      get_filename_component(dir ${s} DIRECTORY)
      if(NOT dir STREQUAL folder)
        set(folder ${dir})
        set(n 0)
      endif()
      math(EXPR batch "${n} / ${ZZ_TEST_BATCH}")
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
      string(MAKE_C_IDENTIFIER "${rel}_${batch}" group)
      set_source_files_properties(${s} PROPERTIES UNITY_GROUP ${group})
      math(EXPR n "${n} + 1")
    endforeach()
  endif()
  # Deferred to the end of the configuration, when every build file has added its sources.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL zz_move_program_sources_out_of ${t})")
endfunction()

# Sources from outside tests/ in a test program become an object library of their own, built with
# the program's flags, outside the batches.
function(zz_move_program_sources_out_of t)
  get_target_property(srcs ${t} SOURCES)
  set(tests)
  set(program)
  foreach(s ${srcs})
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${CMAKE_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE abs)
    string(FIND "${abs}" "${CMAKE_SOURCE_DIR}/tests/" at)
    if(at EQUAL 0)
      list(APPEND tests ${s})
    else()
      list(APPEND program ${abs})
    endif()
  endforeach()
  if(NOT program)
    return()
  endif()
  list(REMOVE_DUPLICATES program)
  set_target_properties(${t} PROPERTIES SOURCES "${tests}")
  add_library(${t}_program OBJECT ${program})
  target_link_libraries(${t}_program PRIVATE ${ZZ_ALL_LIBS} driver)
  target_link_libraries(${t} PRIVATE ${t}_program)
endfunction()

function(zz_benchmarks)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(zz_bench ${srcs})
  # Self-play benchmarks play whole games through the headless driver.
  target_link_libraries(zz_bench PRIVATE benchmark::benchmark_main driver)
  zz_link_all(zz_bench)
  set_target_properties(zz_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
