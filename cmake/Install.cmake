# Installs the game the way a Linux desktop expects (binary, data folder, menu entry, icons, AppStream
# metadata, manual page) and describes its Debian package; scripts/package.sh builds the package.
include(GNUInstallDirs)

set(TAVRO_APP_ID ir.tavro.wordgame)
# Games have a folder of their own for their programs (FHS; Debian policy 11.11).
set(TAVRO_INSTALL_BINDIR games CACHE PATH "Folder of the game's program, under the prefix")
set(TAVRO_HOMEPAGE_URL "https://cafebazaar.ir/app/ir.tavro.wordgame" CACHE STRING "The game's web page")
set(TAVRO_SCREENSHOT_URL "https://tavro.ir/screenshots/level.png"
    CACHE STRING "Web address where packaging/screenshots/level.png is published")
set(TAVRO_PACKAGE_MAINTAINER "The Tavro developers <maintainers@tavro.ir>"
    CACHE STRING "Maintainer named in the Debian package")

# The game looks for its assets beside itself (a build folder) or at this path from its own folder
# (an installed copy), so an installed tree can be moved or unpacked anywhere.
set(TAVRO_INSTALLED_ASSETS ${CMAKE_INSTALL_DATADIR}/tavro)
file(RELATIVE_PATH TAVRO_ASSETS_FROM_BINARY ${CMAKE_INSTALL_PREFIX}/${TAVRO_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${TAVRO_INSTALLED_ASSETS})
# The window backend, a module of the game's own that it loads only to open a window, goes to a
# folder of the game's under the architecture's library folder (lib/x86_64-linux-gnu/tavro on
# Debian), found the same way.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(module_default lib/${CMAKE_LIBRARY_ARCHITECTURE}/tavro)
else()
  set(module_default ${CMAKE_INSTALL_LIBDIR}/tavro)
endif()
set(TAVRO_INSTALL_MODULEDIR ${module_default} CACHE PATH "Folder of the game's window module, under the prefix")
file(RELATIVE_PATH TAVRO_MODULE_FROM_BINARY ${CMAKE_INSTALL_PREFIX}/${TAVRO_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${TAVRO_INSTALL_MODULEDIR})
target_compile_definitions(tavro_engine PRIVATE TAVRO_ASSETS_FROM_BINARY="${TAVRO_ASSETS_FROM_BINARY}"
                           TAVRO_MODULE_FROM_BINARY="${TAVRO_MODULE_FROM_BINARY}")
# In the build tree every program folder (the game's, the tests', the benchmarks') links the source
# tree's assets beside its programs.
foreach(folder . tests bench)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/${folder})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/${folder}/assets SYMBOLIC)
endforeach()

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)
configure_file(${packaging}/${TAVRO_APP_ID}.metainfo.xml.in ${generated}/${TAVRO_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/tavro.6.in ${generated}/tavro.6 @ONLY)

# Debian wants manual pages and changelogs compressed with gzip -9n (no name or time stamp inside).
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(file ${generated}/tavro.6 ${packaging}/changelog)
  get_filename_component(name ${file} NAME)
  execute_process(COMMAND ${GZIP_PROGRAM} -9nc ${file} OUTPUT_FILE ${generated}/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packaging}/changelog)

install(TARGETS tavro RUNTIME DESTINATION ${TAVRO_INSTALL_BINDIR})
install(TARGETS tavro_window LIBRARY DESTINATION ${TAVRO_INSTALL_MODULEDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${TAVRO_INSTALLED_ASSETS})
install(FILES ${packaging}/${TAVRO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${TAVRO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${packaging}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${generated}/tavro.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging}/copyright ${generated}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tavro)

# Packaging needs the game alone (scripts/package.sh builds it), not every tool and test program.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT ${TAVRO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Persian word puzzle with a wheel of letters")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavro is a word puzzle in Persian. Each level shows a wheel of letters and
a grid of hidden words; join the letters on the wheel to spell the words and
fill the grid. Levels come in seasons, finished levels pay coins that buy
hints, and valid words outside the grid count as extra words.")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TAVRO_HOMEPAGE_URL})
# Libraries come from the program and the window module (dpkg-shlibdeps); libcurl is loaded by
# name on the first request and SDL2_mixer when the sound opens, so they are named here. The game's font ships with its assets; Noto Sans
# Arabic is its fallback, and push messages are shown through libnotify, loaded only when needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core, libnotify4, xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
