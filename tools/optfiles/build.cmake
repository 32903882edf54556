# The default framework option files of data/openzk/ are written at build time by the program's
# own state writer (tools/optfiles); the program start copies them into a new settings folder.
set(ZZ_OPTFILES_STAMP ${CMAKE_BINARY_DIR}/optfiles.stamp)
add_custom_command(
  OUTPUT ${ZZ_OPTFILES_STAMP}
  COMMAND optfiles ${CMAKE_SOURCE_DIR}/data/openzk
  COMMAND ${CMAKE_COMMAND} -E touch ${ZZ_OPTFILES_STAMP}
  DEPENDS optfiles
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Writing the default option files of data/openzk/"
  VERBATIM)
add_custom_target(zz_optfiles ALL DEPENDS ${ZZ_OPTFILES_STAMP})
add_dependencies(zibzib zz_optfiles)
foreach(t test_framework test_shell)
  if(TARGET ${t})
    add_dependencies(${t} zz_optfiles zz_artwork)
  endif()
endforeach()
# The program test starts the program itself.
if(TARGET test_shell)
  add_dependencies(test_shell zibzib)
endif()
