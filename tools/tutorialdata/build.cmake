# The Zib-Zib tutorial's voice, scripts and table snapshots (tools/tutorialdata) are made at build
# time from the lesson; the program and the tests that play the tutorial depend on them. Nothing is committed.
target_sources(tutorialdata PRIVATE ${CMAKE_SOURCE_DIR}/tools/sounds/runner.cpp
                                    ${CMAKE_SOURCE_DIR}/tools/loctext/headless.cpp)
set(ZZ_TUTORIAL_STAMP ${CMAKE_BINARY_DIR}/tutorialdata.stamp)
add_custom_command(
  OUTPUT ${ZZ_TUTORIAL_STAMP}
  COMMAND tutorialdata --source ${CMAKE_SOURCE_DIR} --data ${CMAKE_SOURCE_DIR}/data
          --work ${CMAKE_BINARY_DIR}/tutorialdata-work
  COMMAND ${CMAKE_COMMAND} -E touch ${ZZ_TUTORIAL_STAMP}
  DEPENDS tutorialdata ${CMAKE_SOURCE_DIR}/tools/tutorialdata/lesson.txt
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Making the Zib-Zib tutorial's voice, scripts and snapshots"
  VERBATIM)
add_custom_target(zz_tutorialdata ALL DEPENDS ${ZZ_TUTORIAL_STAMP})
# The sounds tool clears data/music of what it did not make, the voice aside; it runs first. The
# lesson is played on the data the program starts with, so those are made before it too.
add_dependencies(zz_tutorialdata zz_sounds zz_artwork zz_optfiles zz_rulespresets zz_namecheck)
add_dependencies(zibzib zz_tutorialdata)
# The tests read the lesson's data and play the lesson headless as the build does.
if(TARGET test_tools)
  add_dependencies(test_tools zz_tutorialdata)
  target_sources(test_tools PRIVATE ${CMAKE_SOURCE_DIR}/tools/tutorialdata/lesson.cpp
                                    ${CMAKE_SOURCE_DIR}/tools/tutorialdata/voice.cpp
                                    ${CMAKE_SOURCE_DIR}/tools/tutorialdata/tutorialrun.cpp
                                    ${CMAKE_SOURCE_DIR}/tools/sounds/runner.cpp)
endif()
