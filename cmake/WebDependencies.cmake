# Third-party libraries of the browser build, under the same target names as the desktop build's.
# scripts/web.sh builds Bullet, Recast/Detour, SQLite and SDL2 from Debian's sources with emcc into
# RECESS_WEB_DEPS and links the header-only libraries (glm, fmt, spdlog, JSON, CLI11, stb) from
# /usr/include into it. libcurl and FFmpeg have no browser build: the web client runs on the browser's
# fetch and the video player has its own browser file, so their targets stay empty.
set(RECESS_WEB_DEPS "$ENV{RECESS_WEB_DEPS}" CACHE PATH "Prefix of the browser build's libraries (scripts/web.sh)")
if(NOT EXISTS "${RECESS_WEB_DEPS}/include/SDL2/SDL.h")
  message(FATAL_ERROR "No browser libraries in '${RECESS_WEB_DEPS}': build through scripts/web.sh")
endif()
set(web_include ${RECESS_WEB_DEPS}/include)

function(recess_web_library target)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib IN LISTS L_LIBS)
    list(APPEND libs ${RECESS_WEB_DEPS}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
                        INTERFACE_LINK_LIBRARIES "${libs}" INTERFACE_COMPILE_DEFINITIONS "${L_DEFINES}")
endfunction()

add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
recess_web_library(PkgConfig::BULLET INCLUDES ${web_include}/bullet LIBS BulletDynamics BulletCollision LinearMath)
recess_web_library(PkgConfig::SDL2 INCLUDES ${web_include}/SDL2 LIBS SDL2)
recess_web_library(PkgConfig::SQLITE3 INCLUDES ${web_include} LIBS sqlite3)
# WebGL2 is GL ES 3.0: the shim header stands in for the desktop GL loader.
recess_web_library(PkgConfig::EPOXY INCLUDES ${PROJECT_SOURCE_DIR}/web/include)
recess_web_library(PkgConfig::LIBAV)
recess_web_library(CURL::libcurl)
recess_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})
recess_web_library(glm::glm INCLUDES ${web_include})
recess_web_library(fmt::fmt INCLUDES ${web_include} DEFINES FMT_HEADER_ONLY)
recess_web_library(spdlog::spdlog INCLUDES ${web_include} DEFINES SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
recess_web_library(CLI11::CLI11 INCLUDES ${web_include})
foreach(lib Recast Detour DetourCrowd DetourTileCache DebugUtils)
  recess_web_library(recast::${lib} INCLUDES ${web_include}/recastnavigation LIBS ${lib})
endforeach()
add_library(stb_headers INTERFACE)
target_include_directories(stb_headers SYSTEM INTERFACE ${web_include}/stb)

# The fonts ship inside the page's data file, at the same paths as on the desktop.
set(RECESS_FONT_REGULAR /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(RECESS_FONT_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
