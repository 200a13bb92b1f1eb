# `cpack -G DEB` in the build folder makes the Debian package of what
# `cmake --install` puts under /usr. Its dependencies are read from the
# program's shared libraries by dpkg-shlibdeps, so the package names what a
# fresh Debian needs to run it.
set(CPACK_PACKAGE_NAME trelvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Trelvane developers")
set(CPACK_PACKAGE_CONTACT "Trelvane developers <dev@trelvane.game>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "point-and-click escape game in a house on the moor")
set(CPACK_PACKAGE_DESCRIPTION "You are shut inside Trelvane House, great-aunt Maud's old house on the moor.
Find her clues, open her locks, and get out. Four rooms to search, nineteen
items to carry and use, eleven dial locks, a coin shop and an archery
finale; played with the mouse or by touch.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TRELVANE_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# Folders the package shares with the system belong to it only as parents.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
