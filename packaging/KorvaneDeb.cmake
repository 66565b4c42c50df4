# The Debian package of Korvane: `cpack -G DEB` (or the target `package`) in the build folder
# gives korvane_<version>_<arch>.deb. Its dependencies come from the shared libraries the
# programs link (dpkg-shlibdeps), plus the Qt platform plugins the window needs at run time,
# which no library names.

# KORVANE_PACKAGE_MAINTAINER is set in packaging/CMakeLists.txt (the change log names it too).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Korvane developers")
set(CPACK_PACKAGE_CONTACT ${KORVANE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analyser of the Florida PICK 3 lottery")
set(CPACK_PACKAGE_DESCRIPTION
    "Korvane keeps the archive of the Florida PICK 3 lottery (three digits a draw,
two draws a day) and studies it: statistic methods and their tables, filters
that narrow the 1000 combinations of the next draw, scenarios of filter steps
run for the next draw or tested over past draws, stakes, prizes and ratings,
charts and spreadsheet export. The window speaks Russian.
.
The package holds the desktop program Korvane and the command line korvane-cli
over the same data folder (~/.local/share/Korvane by default).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's Russian dialog texts, the certificates of the https downloads, Cyrillic glyphs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, ca-certificates, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KORVANE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
