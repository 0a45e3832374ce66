# The libraries of the browser build (emscripten). tools/web.sh builds Bullet, SQLite and pugixml
# from Debian's source packages into REDLINE_WEB_DEPS and links Debian's header-only libraries into
# its include folder; here they get the names the desktop build finds them under, so the layers
# link the same way on both. No tests or benchmarks: they run on the desktop build. libcurl has
# no part here: the browser fetches (src/platform/net/browser/).
set(REDLINE_WEB_DEPS "" CACHE PATH "Bullet, SQLite, pugixml and headers built for the browser (tools/web.sh)")
foreach(lib libsqlite3.a libBulletDynamics.a libpugixml.a)
  if(NOT EXISTS "${REDLINE_WEB_DEPS}/lib/${lib}")
    message(FATAL_ERROR "REDLINE_WEB_DEPS (${REDLINE_WEB_DEPS}) has no ${lib}: build with tools/web.sh")
  endif()
endforeach()
set(REDLINE_TESTS OFF)
set(REDLINE_BENCH OFF)
set(web_include "${REDLINE_WEB_DEPS}/include")

# JavaScript exceptions: the content reader and the options parser use them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE "${web_include}")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${web_include}")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${web_include}")
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${REDLINE_WEB_DEPS}/lib/libsqlite3.a")
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE "${web_include}")

add_library(pugixml::pugixml STATIC IMPORTED)
set_target_properties(pugixml::pugixml PROPERTIES IMPORTED_LOCATION "${REDLINE_WEB_DEPS}/lib/libpugixml.a")
target_include_directories(pugixml::pugixml SYSTEM INTERFACE "${web_include}")

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${web_include}/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE
  "${REDLINE_WEB_DEPS}/lib/libBulletDynamics.a" "${REDLINE_WEB_DEPS}/lib/libBulletCollision.a"
  "${REDLINE_WEB_DEPS}/lib/libLinearMath.a")

# WebGL 2 comes with emscripten's GL library, chosen by the link options of the program.
add_library(OpenGL::GL INTERFACE IMPORTED)

# The content is packed into the page's data file at this path.
set(REDLINE_CONTENT_DIR "/content")
