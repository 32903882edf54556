# The rules presets are tested on their own, against the rules dialogs built in the test.
if(TARGET test_tools)
  target_sources(test_tools PRIVATE ${CMAKE_SOURCE_DIR}/tools/rulespresets/presets.cpp)
endif()
