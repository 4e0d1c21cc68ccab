# The Debian package, made by `cmake --build build --target package` (or
# ./package.sh) as movrant_<version>_<arch>.deb from this build's programs.

set(MOVRANT_PACKAGE_MAINTAINER "Movrant Definition maintainers <movrant@example.org>" CACHE STRING
    "Maintainer field of the Debian package: name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME movrant)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${MOVRANT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "measurement and control workbench for school interface boards")
# Debian's convention: an English description. CPack indents it and turns
# the empty line into the " ." paragraph break.
set(CPACK_PACKAGE_DESCRIPTION
"Movrant Definition reads and drives the small interface boards used in
school physics and hobby electronics (CompuLAB, Arduino with matching
firmware, SIOS, DL410 and others) over USB or RS232. Four analogue inputs
show on needle meters, eight digital inputs on lamps, and eight outputs are
set with switches. Sensor definition files show readings in the sensor's
unit; Y-t, X-Y and logic recorders chart measurements; control programs in
a German keyword language run step by step. Without a board a built-in
simulation answers.

The user interface, the program language and the manual pages are German.
The package also holds movrant-cli, the same core without a window, and
example programs and sensor definitions.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MOVRANT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MOVRANT_WEB_ADDRESS}")
# Libraries from dpkg-shlibdeps; the fonts the window's metrics rely on
# ("Arial" and "MS Sans Serif" map to Liberation Sans) by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# German texts in Qt's own dialogs, and the fallback font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
