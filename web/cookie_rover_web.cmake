# The browser build of the cookie-rover target: cookie-rover.js and .wasm, and cookie-rover.data with
# the assets and the fonts. The faces the desktop finds through fontconfig
# (engine/ui/font_discovery_fontconfig.cpp), found the same way on the build machine and packed under
# the names engine/ui/font_discovery_web.cpp opens.
find_program(CR_FC_MATCH fc-match REQUIRED)
set(packed "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets")
foreach(face "regular|Comfortaa" "bold|Comfortaa:bold" "fallback|Noto Sans Arabic" "fallback-bold|Noto Sans Arabic:bold")
  string(REPLACE "|" ";" face "${face}")
  list(GET face 0 name)
  list(GET face 1 pattern)
  string(REGEX REPLACE ":.*" "" family "${pattern}")
  execute_process(COMMAND ${CR_FC_MATCH} -f "%{family}|%{file}" "${pattern}" OUTPUT_VARIABLE found)
  string(REPLACE "|" ";" found "${found}")
  list(GET found 0 found_family)
  list(GET found -1 file)
  if(NOT found_family STREQUAL family OR NOT EXISTS "${file}")
    message(FATAL_ERROR "no ${pattern} font here (fc-match: ${found}): scripts/setup installs fonts-comfortaa and fonts-noto-core")
  endif()
  list(APPEND packed "--preload-file=${file}@/fonts/${name}.ttf")
endforeach()
# The packed assets are the installed ones; the browser has no program folder or source tree.
target_compile_definitions(cookie-rover PRIVATE
  CR_VERSION="${PROJECT_VERSION}" CR_SOURCE_ASSETS="/assets" CR_BUILD_PROGRAM_DIR="" CR_ASSETS_FROM_PROGRAM=""
  CR_INSTALLED_ASSETS="/assets")
target_link_options(cookie-rover PRIVATE
  ${packed}
  -sFETCH=1 -lidbfs.js
  "--post-js=${PROJECT_SOURCE_DIR}/web/openal_fixes.js" "--post-js=${PROJECT_SOURCE_DIR}/web/gesture_requests.js"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ENV,addRunDependency,removeRunDependency)
# A change of an asset must repack the data file.
file(GLOB_RECURSE CR_WEB_ASSETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET cookie-rover APPEND PROPERTY LINK_DEPENDS ${CR_WEB_ASSETS} ${PROJECT_SOURCE_DIR}/web/openal_fixes.js
  ${PROJECT_SOURCE_DIR}/web/gesture_requests.js)
