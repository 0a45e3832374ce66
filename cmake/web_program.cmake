# The browser program: build-web/redline.html with its .js, .wasm and .data. The page is
# src/app/web/shell.html, its script src/app/web/page.js; the data file packs the content and
# the font at the paths the game reads them from. The bundled remote documents are not packed:
# they go to build-web/remote/, beside the page, and the game fetches them from there as it would
# from a configuration host. The platform's browser parts bring their JavaScript libraries
# (src/platform/<kind>/browser/*.js).
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/app/web/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX "/web_main\\.cpp$")
add_library(redline_web STATIC ${WEB_SOURCES})
target_link_libraries(redline_web PUBLIC redline_session)

set(web_dir "${CMAKE_SOURCE_DIR}/src/app/web")
set(font_dir /usr/share/fonts/truetype/dejavu)
add_executable(redline src/app/web/web_main.cpp)
set_target_properties(redline PROPERTIES SUFFIX ".html")
target_link_libraries(redline PRIVATE redline_app redline_session redline_web)
target_link_options(redline PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
  # Debian's emscripten calls its HTML minifier wrongly; the page is small anyway.
  -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  "SHELL:--shell-file ${web_dir}/shell.html"
  "SHELL:--pre-js ${web_dir}/page.js"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/content/remote"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
set_property(TARGET redline APPEND PROPERTY LINK_DEPENDS
  "${web_dir}/shell.html" "${web_dir}/page.js")
file(GLOB platform_js CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/*/browser/*.js")
foreach(js ${platform_js})
  target_link_options(redline PRIVATE "SHELL:--js-library ${js}")
endforeach()
set_property(TARGET redline APPEND PROPERTY LINK_DEPENDS ${platform_js})
add_custom_command(TARGET redline POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${CMAKE_BINARY_DIR}/remote"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_SOURCE_DIR}/content/remote" "${CMAKE_BINARY_DIR}/remote"
  COMMENT "The bundled remote documents beside the page"
  VERBATIM)
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
set_property(TARGET redline APPEND PROPERTY LINK_DEPENDS ${web_content})
