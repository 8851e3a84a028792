# The browser build of the cookie-rover target: cookie-rover.js and .wasm, and cookie-rover.data, the
# assets and the desktop's fonts (from the same Debian package) packed at the paths the game reads.
set(CR_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(packed "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets")
foreach(font ${CR_WEB_FONTS})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: scripts/setup installs fonts-dejavu-core")
  endif()
  list(APPEND packed "--preload-file=${font}@${font}")
endforeach()
# The packed assets are the installed ones; the browser has no program folder or source tree.
target_compile_definitions(cookie-rover PRIVATE
  CR_VERSION="${PROJECT_VERSION}" CR_SOURCE_ASSETS="/assets" CR_BUILD_PROGRAM_DIR="" CR_ASSETS_FROM_PROGRAM=""
  CR_INSTALLED_ASSETS="/assets")
target_link_options(cookie-rover PRIVATE
  ${packed}
  -sFETCH=1 -lidbfs.js
  "--post-js=${PROJECT_SOURCE_DIR}/web/openal_fixes.js"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ENV,addRunDependency,removeRunDependency)
# A change of an asset must repack the data file.
file(GLOB_RECURSE CR_WEB_ASSETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET cookie-rover APPEND PROPERTY LINK_DEPENDS ${CR_WEB_ASSETS} ${PROJECT_SOURCE_DIR}/web/openal_fixes.js)
