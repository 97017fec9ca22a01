# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built by CPack from what `cmake --install` installs
# (scripts/package.sh). Its library dependencies come from dpkg-shlibdeps;
# the fonts the program asks for by name are listed here, because no
# library analysis can see them. The toolkit's X11 platform and ICO image
# plugins ship in libqt6gui6, which dpkg-shlibdeps finds.
set(CMAKE_SKIP_INSTALL_RPATH ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zawirak)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${ZAWIRAK_DEVELOPER_NAME}")
set(CPACK_PACKAGE_CONTACT "${ZAWIRAK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
# The package holds the component `program` only, not COPYING: Debian keeps
# one copy of the licence's text, /usr/share/common-licenses/GPL-3, which the
# package's copyright file names (Debian Policy 12.5).
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME};/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME zawirak)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZAWIRAK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pavucontrol, qt6-wayland")
# The first line is the synopsis; CPack indents the rest and turns the empty
# line into the paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "guitar tuner with a needle gauge and a Polish user interface
Zawirak listens to the default sound input and, ten times a second, shows
how far the guitar string being played is from its note in standard tuning
(E, A, D, G, B, E) on a drawn analogue gauge, with a six-lamp level meter
and a status line. The string is chosen from the menu or with the mouse
wheel, or found automatically.

The program's menus and texts are in Polish. It needs a PulseAudio or
PipeWire sound server and an X11 or Wayland desktop.")

include(CPack)
