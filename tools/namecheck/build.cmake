# "data/help/namecheck.txt" is written at build time from names.txt (tools/namecheck).
set(ZZ_NAMECHECK_OUT ${CMAKE_SOURCE_DIR}/data/help/namecheck.txt)
set(ZZ_NAMECHECK_STAMP ${CMAKE_BINARY_DIR}/namecheck.stamp)
add_custom_command(
  OUTPUT ${ZZ_NAMECHECK_STAMP}
  COMMAND namecheck ${CMAKE_SOURCE_DIR}/tools/namecheck/names.txt ${ZZ_NAMECHECK_OUT}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZZ_NAMECHECK_STAMP}
  DEPENDS namecheck ${CMAKE_SOURCE_DIR}/tools/namecheck/names.txt
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Writing data/help/namecheck.txt"
  VERBATIM)
add_custom_target(zz_namecheck ALL DEPENDS ${ZZ_NAMECHECK_STAMP})
add_dependencies(zibzib zz_namecheck)
if(TARGET test_tools)
  add_dependencies(test_tools zz_namecheck)
  target_sources(test_tools PRIVATE ${CMAKE_SOURCE_DIR}/tools/namecheck/namelist.cpp)
endif()
