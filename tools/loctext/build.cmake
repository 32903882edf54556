# The localisation tool's source joining and dialog names are tested on their own; the shipped
# files are checked by running the tool itself.
if(TARGET test_tools)
  target_sources(test_tools PRIVATE ${CMAKE_SOURCE_DIR}/tools/loctext/sources.cpp
                                    ${CMAKE_SOURCE_DIR}/tools/loctext/dialognames.cpp
                                    ${CMAKE_SOURCE_DIR}/tools/loctext/headless.cpp)
endif()
if(TARGET test_framework)
  add_dependencies(test_framework loctext)
endif()
