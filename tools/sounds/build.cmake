# The sounds, voices and music of data/ are made at build time by the sounds tool (sox and
# espeak-ng); the program and the data tests depend on them.
# The spoken game texts are fragments, which the text tool's sources give.
target_sources(sounds PRIVATE ${CMAKE_SOURCE_DIR}/tools/loctext/sources.cpp)
file(GLOB ZZ_FRAGMENT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/loctext/texts/fragments/*.txt)
set(ZZ_SOUNDS_STAMP ${CMAKE_BINARY_DIR}/sounds.stamp)
add_custom_command(
  OUTPUT ${ZZ_SOUNDS_STAMP}
  COMMAND sounds --data ${CMAKE_SOURCE_DIR}/data --source ${CMAKE_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZZ_SOUNDS_STAMP}
  DEPENDS sounds
    ${CMAKE_SOURCE_DIR}/tools/sounds/phrases.txt
    ${CMAKE_SOURCE_DIR}/tools/sounds/spoken.txt
    ${CMAKE_SOURCE_DIR}/tools/loctext/texts/fragments.txt
    ${ZZ_FRAGMENT_SOURCES}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Making the sounds, voices and music of data/"
  VERBATIM)
add_custom_target(zz_sounds ALL DEPENDS ${ZZ_SOUNDS_STAMP})
add_dependencies(zibzib zz_sounds)
foreach(t test_data test_tools)
  if(TARGET ${t})
    add_dependencies(${t} zz_sounds)
  endif()
endforeach()
# The command runner is checked on its own: a command that fails, or cannot start, fails the run.
if(TARGET test_tools)
  target_sources(test_tools PRIVATE ${CMAKE_SOURCE_DIR}/tools/sounds/runner.cpp)
endif()
