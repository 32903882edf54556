# The libFuzzer harnesses: every fuzz/<name>.cpp but the helpers is a program fuzz_<name> that
# links every library. Included by the top-level build only with ZZ_FUZZ (fuzz/run sets it up).
add_library(fuzzsupport STATIC
  ${CMAKE_SOURCE_DIR}/fuzz/support.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/shell.cpp
  ${CMAKE_SOURCE_DIR}/tools/tutorialdata/tutorialrun.cpp
  ${CMAKE_SOURCE_DIR}/tools/loctext/headless.cpp)
target_include_directories(fuzzsupport PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(fuzzsupport PUBLIC ${ZZ_ALL_LIBS})

file(GLOB ZZ_FUZZ_HARNESSES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
list(REMOVE_ITEM ZZ_FUZZ_HARNESSES ${CMAKE_SOURCE_DIR}/fuzz/support.cpp ${CMAKE_SOURCE_DIR}/fuzz/shell.cpp)
set(ZZ_FUZZ_TARGETS)
foreach(src ${ZZ_FUZZ_HARNESSES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(fuzz_${name} ${src})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE fuzzsupport)
  zz_link_all(fuzz_${name})
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  list(APPEND ZZ_FUZZ_TARGETS fuzz_${name})
endforeach()
add_custom_target(fuzz_all DEPENDS ${ZZ_FUZZ_TARGETS})
