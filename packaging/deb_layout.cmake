# Run by CPack after staging each package: Debian's policy keeps games' programs in /usr/games,
# so the .deb moves it there from bin/ (the program finds its assets from either: ../share).
if(CPACK_GENERATOR STREQUAL "DEB")
  set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
  file(MAKE_DIRECTORY ${usr}/games)
  file(RENAME ${usr}/bin/cookie-rover ${usr}/games/cookie-rover)
  file(REMOVE_RECURSE ${usr}/bin)
endif()
