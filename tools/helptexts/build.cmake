# The help topics "data/local/<language>/<topic>.txt" are written at build time from the sources
# in tools/helptexts/texts (tools/helptexts); they are ignored by git.
file(GLOB_RECURSE ZZ_HELPTEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/helptexts/texts/*.txt)
set(ZZ_HELPTEXTS_STAMP ${CMAKE_BINARY_DIR}/helptexts.stamp)
add_custom_command(
  OUTPUT ${ZZ_HELPTEXTS_STAMP}
  COMMAND helptexts ${CMAKE_SOURCE_DIR}/tools/helptexts/texts ${CMAKE_SOURCE_DIR}/data/local
  COMMAND ${CMAKE_COMMAND} -E touch ${ZZ_HELPTEXTS_STAMP}
  DEPENDS helptexts ${ZZ_HELPTEXT_SOURCES}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Writing the help topics into data/local"
  VERBATIM)
add_custom_target(zz_helptexts ALL DEPENDS ${ZZ_HELPTEXTS_STAMP})
add_dependencies(zibzib zz_helptexts)
foreach(t test_tools test_shell)
  if(TARGET ${t})
    add_dependencies(${t} zz_helptexts)
  endif()
endforeach()
if(TARGET test_tools)
  target_sources(test_tools PRIVATE ${CMAKE_SOURCE_DIR}/tools/helptexts/topicsource.cpp)
endif()
