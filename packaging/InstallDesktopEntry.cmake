# Install-time step: writes the desktop entry with the launcher's full path, so that
# the menu entry works whether or not the launcher's folder is on the desktop's PATH.
# Needs ZANDREL_DESKTOP_TEMPLATE and ZANDREL_LAUNCHER_RELATIVE (to the prefix).
set(LAUNCHER "${CMAKE_INSTALL_PREFIX}/${ZANDREL_LAUNCHER_RELATIVE}")
set(desktop_entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/zandrel-workshop.desktop")
message(STATUS "Installing: ${desktop_entry}")
configure_file("${ZANDREL_DESKTOP_TEMPLATE}" "${desktop_entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${desktop_entry}")
