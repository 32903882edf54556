# Skat's rule files "data/oldsk/buben.txt", "karten.txt", "kartenf.txt" and the characters
# "ch.txt" are written at build time
# from the values in tools/skatrules/main.cpp.
set(ZZ_SKATRULES_STAMP ${CMAKE_BINARY_DIR}/skatrules.stamp)
add_custom_command(
  OUTPUT ${ZZ_SKATRULES_STAMP}
  COMMAND skatrules ${CMAKE_SOURCE_DIR}/data
  COMMAND ${CMAKE_COMMAND} -E touch ${ZZ_SKATRULES_STAMP}
  DEPENDS skatrules
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Writing data/oldsk"
  VERBATIM)
add_custom_target(zz_skatrules ALL DEPENDS ${ZZ_SKATRULES_STAMP})
add_dependencies(zibzib zz_skatrules)
if(TARGET test_games)
  add_dependencies(test_games zz_skatrules)
endif()
if(TARGET selfplay)
  add_dependencies(selfplay zz_skatrules)
endif()
if(TARGET zz_bench)
  add_dependencies(zz_bench zz_skatrules)
endif()
