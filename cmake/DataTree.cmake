# The game runs from <build>/data: a copy of resources/ and scenes/ with the display font
# placed into resources/fonts/. The executable finds it beside itself.
set(BQ_DATA_DIR ${CMAKE_BINARY_DIR}/data)
set(BQ_FONT_SOURCE /usr/share/fonts/truetype/andika/Andika-Regular.ttf CACHE FILEPATH "Text font")
set(BQ_DISPLAY_FONT_SOURCE /usr/share/fonts/truetype/andika/Andika-Bold.ttf CACHE FILEPATH "Display font")
file(GLOB_RECURSE BQ_DATA_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/resources/* ${CMAKE_SOURCE_DIR}/scenes/*)
add_custom_command(
  OUTPUT ${BQ_DATA_DIR}/.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${BQ_DATA_DIR}/resources ${BQ_DATA_DIR}/scenes
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BQ_DATA_DIR}/resources/fonts ${BQ_DATA_DIR}/scenes
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources ${BQ_DATA_DIR}/resources
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/scenes ${BQ_DATA_DIR}/scenes
  COMMAND ${CMAKE_COMMAND} -E copy ${BQ_FONT_SOURCE} ${BQ_DATA_DIR}/resources/fonts/Andika-Regular.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${BQ_DISPLAY_FONT_SOURCE} ${BQ_DATA_DIR}/resources/fonts/Andika-Bold.ttf
  COMMAND ${CMAKE_COMMAND} -E touch ${BQ_DATA_DIR}/.stamp
  DEPENDS ${BQ_DATA_FILES} ${BQ_FONT_SOURCE} ${BQ_DISPLAY_FONT_SOURCE}
  COMMENT "Laying out the data tree")
add_custom_target(blockquiz_data ALL DEPENDS ${BQ_DATA_DIR}/.stamp)
