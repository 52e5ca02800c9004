# The browser build's own targets: the web platform backend, the game's page (lumo.js, lumo.wasm,
# lumo.data, index.html and the music in late/, all in site/, ready for any static host), and a
# check of the number reader that runs under node.

set(LUMO_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/engine/platform/web)
set(LUMO_SITE_DIR ${CMAKE_BINARY_DIR}/site)

file(GLOB_RECURSE ENGINE_WEB_SOURCES CONFIGURE_DEPENDS ${LUMO_WEB_DIR}/*.cpp)
add_library(engine_web STATIC ${ENGINE_WEB_SOURCES})
target_link_libraries(engine_web PUBLIC engine)
target_compile_options(engine_web PRIVATE ${LUMO_WARNINGS})

# The page's JavaScript halves of the backend.
set(LUMO_WEB_LIBRARIES ${LUMO_WEB_DIR}/lumo_audio.js ${LUMO_WEB_DIR}/lumo_page.js
  ${LUMO_WEB_DIR}/lumo_access.js ${LUMO_WEB_DIR}/lumo_fetch.js)

# The bundled content (its font included) in the browser's own smaller encodings
# (tools/make-web-content), packed into lumo.data and mounted at /assets; but for the music, of
# which lumo.data holds only notes of each file's length: the files are in site/late/, fetched
# by the game after its first frame.
file(GLOB_RECURSE LUMO_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
set(LUMO_WEB_CONTENT ${CMAKE_BINARY_DIR}/content)
set(LUMO_WEB_CONTENT_TOOL ${CMAKE_CURRENT_SOURCE_DIR}/tools/make-web-content)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/content.stamp
  COMMAND ${LUMO_WEB_CONTENT_TOOL} ${CMAKE_CURRENT_SOURCE_DIR}/assets ${LUMO_WEB_CONTENT}
    ${LUMO_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/content.stamp
  DEPENDS ${LUMO_ASSET_FILES} ${LUMO_WEB_CONTENT_TOOL}
  COMMENT "Making the browser's copy of the content"
  VERBATIM)
add_custom_target(lumo_web_content DEPENDS ${CMAKE_BINARY_DIR}/content.stamp)
set(LUMO_PRELOAD "SHELL:--preload-file ${LUMO_WEB_CONTENT}@/assets")

add_executable(lumo_web app/web_main.cpp app/web_options.cpp)
target_link_libraries(lumo_web PRIVATE game engine_web)
add_dependencies(lumo_web lumo_web_content)
target_compile_options(lumo_web PRIVATE ${LUMO_WARNINGS})
set(LUMO_WEB_LINK_FLAGS
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2
  -sEXPORTED_RUNTIME_METHODS=ccall
  -lidbfs.js
  ${LUMO_PRELOAD})
foreach(library ${LUMO_WEB_LIBRARIES})
  list(APPEND LUMO_WEB_LINK_FLAGS "SHELL:--js-library ${library}")
endforeach()
target_link_options(lumo_web PRIVATE ${LUMO_WEB_LINK_FLAGS})
string(REPLACE ";" "\;" LUMO_WEB_LINK_DEPENDS
  "${CMAKE_BINARY_DIR}/content.stamp;${LUMO_WEB_LIBRARIES}")
set_target_properties(lumo_web PROPERTIES
  OUTPUT_NAME lumo
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${LUMO_SITE_DIR}
  LINK_DEPENDS "${LUMO_WEB_LINK_DEPENDS}")
configure_file(${LUMO_WEB_DIR}/index.html ${LUMO_SITE_DIR}/index.html COPYONLY)

add_executable(lumo_number_check tests/node/number_text_check.cpp)
target_link_libraries(lumo_number_check PRIVATE engine)
target_compile_options(lumo_number_check PRIVATE ${LUMO_WARNINGS})
target_link_options(lumo_number_check PRIVATE -sENVIRONMENT=node)
