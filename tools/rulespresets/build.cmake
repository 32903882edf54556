# The rules presets of data/settings/ are written at build time from the dialog catalogue as the
# program builds it (tools/rulespresets); the program reads them below its base folder.
target_sources(rulespresets PRIVATE ${CMAKE_SOURCE_DIR}/tools/loctext/headless.cpp)
set(ZZ_PRESETS_STAMP ${CMAKE_BINARY_DIR}/rulespresets.stamp)
add_custom_command(
  OUTPUT ${ZZ_PRESETS_STAMP}
  COMMAND rulespresets ${CMAKE_SOURCE_DIR}/data/settings
  COMMAND ${CMAKE_COMMAND} -E touch ${ZZ_PRESETS_STAMP}
  DEPENDS rulespresets
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Writing the rules presets of data/settings/"
  VERBATIM)
add_custom_target(zz_rulespresets ALL DEPENDS ${ZZ_PRESETS_STAMP})
add_dependencies(zibzib zz_rulespresets)
if(TARGET test_tools)
  target_sources(test_tools PRIVATE ${CMAKE_SOURCE_DIR}/tools/rulespresets/presets.cpp)
  add_dependencies(test_tools zz_rulespresets)
endif()
