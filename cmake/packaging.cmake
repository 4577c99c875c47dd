# The Debian package of the Linux program (scripts/package.sh runs cpack): what
# `cmake --install` puts in place (backends/fltk/CMakeLists.txt), under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tagsmith)
set(CPACK_PACKAGE_VENDOR Kelvo)
set(CPACK_PACKAGE_CONTACT "Kelvo <info@kelvo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puts a coloured player name into the game's configuration")
set(CPACK_PACKAGE_DESCRIPTION
    "Tagsmith composes a player name with the game's colour codes and appends it as a\nset name line to q3config.cfg. Start it from the game's folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# tagsmith_<version>_<arch>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE http://www.kelvo.example/)
# Depends: the packages of the libraries the program links (libfltk1.3, libfltk-images1.3,
# libc6 ...), as dpkg-shlibdeps finds them; xdg-utils opens the shortcuts' addresses.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS xdg-utils)
include(CPack)
