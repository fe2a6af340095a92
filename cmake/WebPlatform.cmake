# The browser build: the libraries come from scripts/web/build-deps.sh, compiled for WebAssembly
# into one prefix, and stand here under the same target names the desktop build finds on the
# machine, so every module links them as it does on the desktop.
set(SD_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Where the browser build's libraries are installed")
if(NOT EXISTS "${SD_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "The browser build's libraries are missing from ${SD_WEB_DEPS}: run scripts/web/build-deps.sh first")
endif()

# One imported static library (or header set) per name: `sd_web_library(TARGET [lib ...])`.
function(sd_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files "")
  foreach(lib IN LISTS ARGN)
    list(APPEND files "${SD_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${SD_WEB_DEPS}/include"
                                             INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

sd_web_library(glm::glm)
sd_web_library(fmt::fmt fmt)
sd_web_library(SQLite::SQLite3 sqlite3)
sd_web_library(Threads::Threads)
sd_web_library(pugixml::pugixml pugixml)
sd_web_library(EXPAT::EXPAT expat)
sd_web_library(ZLIB::ZLIB z)
sd_web_library(SDL2::SDL2 SDL2)
set_property(TARGET SDL2::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${SD_WEB_DEPS}/include/SDL2")
sd_web_library(PkgConfig::BULLET BulletDynamics BulletCollision LinearMath)
set_property(TARGET PkgConfig::BULLET APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${SD_WEB_DEPS}/include/bullet")
sd_web_library(PkgConfig::IMGUI imgui)
set_property(TARGET PkgConfig::IMGUI APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${SD_WEB_DEPS}/include/imgui")
sd_web_library(PkgConfig::STB stb)
set_property(TARGET PkgConfig::STB APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${SD_WEB_DEPS}/include/stb")
# WebGL 2 comes with Emscripten's own GL library, linked by the flags below.
sd_web_library(PkgConfig::EPOXY)
# Only libcurl's declarations: the browser's fetch does the transfers (engine/net/BrowserFetch.cpp).
sd_web_library(CURL::libcurl)

# The third-party headers are system headers, as on the desktop.
foreach(target glm::glm fmt::fmt SQLite::SQLite3 pugixml::pugixml EXPAT::EXPAT ZLIB::ZLIB SDL2::SDL2
               PkgConfig::BULLET PkgConfig::IMGUI PkgConfig::STB CURL::libcurl)
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  set_property(TARGET ${target} PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
endforeach()

# Exceptions are part of the game's error handling (a guarded frame logs and goes on).
add_compile_options(-fexceptions)
# The few standard functions the browser's C++ library of this release lacks.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/web/StandardLibraryGaps.h")
add_link_options(-fexceptions)

# The modules ask for their libraries as the desktop build finds them; here those are the targets
# above, so the searches of the machine's packages are skipped.
set(SD_WEB_PACKAGES PkgConfig SQLite3 glm fmt Threads CURL SDL2 pugixml EXPAT ZLIB)
macro(find_package sd_package)
  if(NOT "${sd_package}" IN_LIST SD_WEB_PACKAGES)
    _find_package(${ARGV})
  endif()
endmacro()
function(pkg_check_modules prefix)
  if(NOT TARGET PkgConfig::${prefix})
    message(FATAL_ERROR "The browser build has no library for pkg-config's ${prefix}")
  endif()
endfunction()
