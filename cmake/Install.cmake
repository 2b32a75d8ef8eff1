# Installation and the Debian package.
#
# `cmake --install <build> --prefix P` lays out the program directory the workbench
# expects, P/lib/zandrel/ (programs beside Programs/, Templates/, OptionSets/, Help/),
# with launchers in P/bin/ and the desktop entry, MIME types, icons and manual page in
# P/share/. `cpack -G DEB` packs the same under /usr.

set(ZANDREL_INSTALL_PROGRAM_DIR lib/zandrel CACHE STRING "Program directory, relative to the prefix")
set(ZANDREL_INSTALL_BIN_DIR bin CACHE STRING "Folder of the launchers, relative to the prefix")
set(ZANDREL_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(ZANDREL_PACKAGING_BUILD_DIR ${CMAKE_BINARY_DIR}/packaging)
set(ZANDREL_PROGRAMS zandrel zandrel-workshop zco2html)
set(ZANDREL_ICON_SIZES 16 22 24 32 48 64 128 256)

# Programs and data: the GUI may be off, and other programs may not exist yet.
foreach(program IN LISTS ZANDREL_PROGRAMS)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${ZANDREL_INSTALL_PROGRAM_DIR})
  endif()
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${ZANDREL_INSTALL_PROGRAM_DIR}
        PATTERN .keep EXCLUDE)
# Tells the workbench that this is an installation, never to be written to.
install(FILES ${ZANDREL_PACKAGING_DIR}/installed-marker.txt DESTINATION ${ZANDREL_INSTALL_PROGRAM_DIR}
        RENAME .installed)

# Launchers run the real program by its full path, found relative to the launcher,
# so the installed tree can be moved and zco2html sees its own folder in argv[0].
file(RELATIVE_PATH ZANDREL_LAUNCHER_TO_PROGRAM_DIR
     /prefix/${ZANDREL_INSTALL_BIN_DIR} /prefix/${ZANDREL_INSTALL_PROGRAM_DIR})
foreach(program IN LISTS ZANDREL_PROGRAMS)
  if(TARGET ${program})
    set(PROGRAM ${program})
    set(LAUNCHER_TO_PROGRAM_DIR ${ZANDREL_LAUNCHER_TO_PROGRAM_DIR})
    configure_file(${ZANDREL_PACKAGING_DIR}/launcher.sh.in ${ZANDREL_PACKAGING_BUILD_DIR}/launchers/${program} @ONLY)
    install(PROGRAMS ${ZANDREL_PACKAGING_BUILD_DIR}/launchers/${program} DESTINATION ${ZANDREL_INSTALL_BIN_DIR})
  endif()
endforeach()

# Desktop integration: the workbench's menu entry and the three file types.
if(TARGET zandrel-workshop)
  install(CODE "set(ZANDREL_DESKTOP_TEMPLATE \"${ZANDREL_PACKAGING_DIR}/zandrel-workshop.desktop.in\")
                set(ZANDREL_LAUNCHER_RELATIVE \"${ZANDREL_INSTALL_BIN_DIR}/zandrel-workshop\")")
  install(SCRIPT ${ZANDREL_PACKAGING_DIR}/InstallDesktopEntry.cmake)
endif()
install(FILES ${ZANDREL_PACKAGING_DIR}/zandrel.xml DESTINATION share/mime/packages)

# Icons: drawn as SVG, rendered at the usual sizes when rsvg-convert is there; the
# scalable ones alone serve every size on desktops that read SVG.
find_program(ZANDREL_RSVG_CONVERT rsvg-convert)
set(ZANDREL_ICONS zandrel-workshop:apps zandrel-document:mimetypes)
set(ZANDREL_RENDERED_ICONS)
foreach(icon_entry IN LISTS ZANDREL_ICONS)
  string(REPLACE ":" ";" icon_entry ${icon_entry})
  list(GET icon_entry 0 icon)
  list(GET icon_entry 1 context)
  set(svg ${ZANDREL_PACKAGING_DIR}/${icon}.svg)
  install(FILES ${svg} DESTINATION share/icons/hicolor/scalable/${context})
  if(ZANDREL_RSVG_CONVERT)
    foreach(size IN LISTS ZANDREL_ICON_SIZES)
      set(png ${ZANDREL_PACKAGING_BUILD_DIR}/icons/${size}/${icon}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZANDREL_PACKAGING_BUILD_DIR}/icons/${size}
        COMMAND ${ZANDREL_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${svg}
        DEPENDS ${svg} VERBATIM)
      list(APPEND ZANDREL_RENDERED_ICONS ${png})
      install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/${context})
    endforeach()
  endif()
endforeach()
if(ZANDREL_RSVG_CONVERT)
  add_custom_target(zandrel_icons ALL DEPENDS ${ZANDREL_RENDERED_ICONS})
else()
  message(STATUS "rsvg-convert not found: only the scalable icons are installed")
endif()

# The manual page of zandrel, from the program's own help texts.
find_program(ZANDREL_HELP2MAN help2man)
find_program(ZANDREL_GZIP gzip)
if(TARGET zandrel AND ZANDREL_HELP2MAN AND ZANDREL_GZIP)
  set(man_page ${ZANDREL_PACKAGING_BUILD_DIR}/zandrel.1)
  add_custom_command(OUTPUT ${man_page}.gz
    COMMAND ${CMAKE_COMMAND} -DZANDREL=$<TARGET_FILE:zandrel> -DHELP2MAN=${ZANDREL_HELP2MAN}
            -DFILES_SECTION=${ZANDREL_PACKAGING_DIR}/ManPageSections.h2m -DOUTPUT=${man_page}
            -P ${ZANDREL_PACKAGING_DIR}/ManPage.cmake
    COMMAND ${ZANDREL_GZIP} -9nf ${man_page}
    DEPENDS zandrel ${ZANDREL_PACKAGING_DIR}/ManPage.cmake ${ZANDREL_PACKAGING_DIR}/ManPageSections.h2m
    VERBATIM)
  add_custom_target(zandrel_man_page ALL DEPENDS ${man_page}.gz)
  install(FILES ${man_page}.gz DESTINATION share/man/man1)
  set(ZANDREL_HAS_MAN_PAGE ON)
else()
  message(STATUS "help2man or gzip not found: the zandrel manual page is not built")
  set(ZANDREL_HAS_MAN_PAGE OFF)
endif()

# Last: refresh the desktop's caches after a plain `cmake --install`.
install(SCRIPT ${ZANDREL_PACKAGING_DIR}/RefreshDesktopCaches.cmake)

# The Debian package: everything above under /usr, with the libraries the programs
# link found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME zandrel-workshop)
set(CPACK_PACKAGE_VENDOR "Zandrel Workshop")
set(CPACK_PACKAGE_CONTACT "Zandrel Workshop developers <developers@zandrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Zandrel robot programming game: workbench, command line and help generator")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Write programs in the Zandrel robot language, assemble them, and watch up to 50 of them\n"
  "fight on a board that wraps at its edges; run tournaments and keep rule sets. Includes\n"
  "the zandrel command line for headless runs and the zco2html help page generator.")
# The Debian generator installs under /usr by default.
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
find_program(ZANDREL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZANDREL_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(STATUS "dpkg-shlibdeps not found: the Debian package will list no library dependencies")
endif()
# `cpack --config CPackSourceConfig.cmake`: the sources without the builds and history.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build/")
include(CPack)

if(ZANDREL_TESTS AND EXISTS ${CMAKE_SOURCE_DIR}/tests/packaging/CMakeLists.txt)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/packaging ${CMAKE_BINARY_DIR}/tests/packaging)
endif()
