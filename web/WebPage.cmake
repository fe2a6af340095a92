# The browser build's page: the game linked to game.js and game.wasm, its resources and the
# fonts it reads packed into game.data, and the hand-written page beside them, all in
# build/web/app/ as the configuration server serves them.
set(sd_fonts /usr/share/fonts/truetype/dejavu)
set_target_properties(stuntdrive PROPERTIES OUTPUT_NAME game SUFFIX ".js")
target_link_options(stuntdrive PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_sd_frame_stats,_sd_active_scene,_sd_ui_elements,_sd_expected_errors
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/page-library.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=sd_page_runtime
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/page-runtime.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/resources@/resources"
  "SHELL:--preload-file ${sd_fonts}/DejaVuSans.ttf@${sd_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${sd_fonts}/DejaVuSans-Bold.ttf@${sd_fonts}/DejaVuSans-Bold.ttf")
# A change of the page's script or of a resource (in any folder of resources/) links the page again.
file(GLOB_RECURSE sd_page_inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*)
set_property(TARGET stuntdrive APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/page-runtime.js
             ${CMAKE_CURRENT_LIST_DIR}/page-library.js ${sd_page_inputs})
# Beside each file its gzip copy, which the configuration server sends to a browser that takes it.
find_program(SD_GZIP gzip REQUIRED)
add_custom_command(TARGET stuntdrive POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_LIST_DIR}/index.html $<TARGET_FILE_DIR:stuntdrive>/index.html
  COMMAND ${SD_GZIP} -9 -n -k -f game.js game.wasm game.data index.html
  WORKING_DIRECTORY $<TARGET_FILE_DIR:stuntdrive>
  VERBATIM)
