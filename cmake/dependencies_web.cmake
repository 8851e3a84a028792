# The browser build links the libraries that web/build_deps.sh builds from Debian's source packages
# into CR_WEB_DEPS, under the same target names as the desktop's packages, so the folders' own
# CMakeLists read the same for both.
set(CR_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built for the browser")
if(NOT EXISTS "${CR_WEB_DEPS}/lib/libbox2d.a")
  message(FATAL_ERROR "no browser libraries in ${CR_WEB_DEPS}: scripts/web builds them")
endif()

# The game's errors are exceptions (the runtime catches them around every hook): keep them on.
add_compile_options(-fexceptions)
# Its C++ library has coroutines only as std::experimental (web/include/coroutine names them).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/web/include")

function(cr_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(libraries)
  foreach(name ${ARGN})
    if(name MATCHES "^-")
      list(APPEND libraries ${name})
    else()
      list(APPEND libraries "${CR_WEB_DEPS}/lib/lib${name}.a")
    endif()
  endforeach()
  target_include_directories(${target} INTERFACE "${CR_WEB_DEPS}/include")
  target_link_libraries(${target} INTERFACE ${libraries})
endfunction()

cr_web_library(nlohmann_json::nlohmann_json)
cr_web_library(glm::glm)
cr_web_library(CLI11::CLI11)
cr_web_library(box2d::box2d box2d)
cr_web_library(SQLite::SQLite3 sqlite3)
cr_web_library(PkgConfig::SDL2 SDL2_ttf SDL2_image harfbuzz freetype SDL2)
target_include_directories(PkgConfig::SDL2 INTERFACE "${CR_WEB_DEPS}/include/SDL2")
# OpenAL is emscripten's own, over Web Audio.
cr_web_library(PkgConfig::AUDIO vorbisfile vorbis ogg sndfile -lopenal)
cr_web_library(PkgConfig::FRIBIDI fribidi)
target_include_directories(PkgConfig::FRIBIDI INTERFACE "${CR_WEB_DEPS}/include/fribidi")
