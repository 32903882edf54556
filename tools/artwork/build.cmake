# The pictures, fonts and skin files of data/ are drawn at build time by the artwork tool;
# the program and the data tests depend on them.
find_package(Freetype REQUIRED)
target_link_libraries(artwork PRIVATE Freetype::Freetype JPEG::JPEG)
# It fills millions of pixels: optimise it even in debug builds.
target_compile_options(artwork PRIVATE -O2)

set(ZZ_ARTWORK_STAMP ${CMAKE_BINARY_DIR}/artwork.stamp)
add_custom_command(
  OUTPUT ${ZZ_ARTWORK_STAMP}
  COMMAND artwork --data ${CMAKE_SOURCE_DIR}/data --contact ${CMAKE_BINARY_DIR}/contact
  COMMAND ${CMAKE_COMMAND} -E touch ${ZZ_ARTWORK_STAMP}
  DEPENDS artwork
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Drawing the pictures and fonts of data/"
  VERBATIM)
add_custom_target(zz_artwork ALL DEPENDS ${ZZ_ARTWORK_STAMP})
add_dependencies(zibzib zz_artwork)
foreach(t test_data test_tools test_driver)
  if(TARGET ${t})
    add_dependencies(${t} zz_artwork)
  endif()
endforeach()
# The tool's view of the table and the backdrop is checked against the program's own drawing.
if(TARGET test_tools)
  target_sources(test_tools PRIVATE ${CMAKE_SOURCE_DIR}/tools/artwork/stage.cpp)
endif()
