# Installation and the Debian package: the editor as brick-level-editor, its
# menu entry, icons, manual pages, AppStream metadata, licence and changelog.
#   cmake --install build --prefix DIR
#   (cd build && cpack -G DEB)
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)

set(EDITOR_INSTALL_NAME brick-level-editor)
set(EDITOR_MAINTAINER "Level editor maintainers <maintainers@bricklevels.org>")
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${EDITOR_INSTALL_NAME})
set(generated ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${generated}/man)

# Debian's gzip -n; CMake's own archives cannot leave the time out.
find_program(GZIP gzip)
if(NOT GZIP)
    message(FATAL_ERROR "gzip not found; the manual pages and the changelog need it")
endif()

# The build keeps the target's own name (build/ui/Editor); only the installed
# copy is renamed, hence PROGRAMS rather than TARGETS.
install(PROGRAMS $<TARGET_FILE:Editor>
        DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME ${EDITOR_INSTALL_NAME})
# What install(TARGETS) would do for `cmake --install --strip` and
# CPACK_STRIP_FILES, less the two sections Debian's own stripping drops too.
if(CMAKE_STRIP)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${EDITOR_INSTALL_NAME}\")
    endif()")
endif()

# The level tool keeps its name; its picture program, which `skd render`
# starts, is no command of its own.
install(TARGETS skd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS skd-render RUNTIME DESTINATION ${SKD_HELPER_DIR})

# The menu entry and its icon are named after the AppStream id, as AppStream
# asks; the programs keep their names.
install(FILES ${PROJECT_SOURCE_DIR}/resources/${EDITOR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/resources/Editor.png
        DESTINATION ${icons}/64x64/apps RENAME ${EDITOR_APP_ID}.png)
install(FILES ${PROJECT_SOURCE_DIR}/resources/Editor-256.png
        DESTINATION ${icons}/256x256/apps RENAME ${EDITOR_APP_ID}.png)
install(FILES ${PROJECT_SOURCE_DIR}/resources/Editor.svg
        DESTINATION ${icons}/scalable/apps RENAME ${EDITOR_APP_ID}.svg)

# Releases come from CHANGELOG.md, whose newest entry must be this version.
set(changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${changelog} ${PROJECT_SOURCE_DIR}/LICENSE)
changelog_read(${changelog} ${PROJECT_VERSION} log)

# AppStream metadata, for software centres.
set(EDITOR_RELEASES "")
foreach(v IN LISTS log_VERSIONS)
    string(APPEND EDITOR_RELEASES "    <release version=\"${v}\" date=\"${log_DATE_${v}}\">\n"
                                  "      <description>\n        <ul>\n")
    foreach(item IN LISTS log_ITEMS_${v})
        changelog_xml(item "${item}")
        changelog_wrap(item "${item}" 100 "          <li>" "            ")
        string(APPEND EDITOR_RELEASES "${item}</li>\n")
    endforeach()
    string(APPEND EDITOR_RELEASES "        </ul>\n      </description>\n    </release>\n")
endforeach()
set(metainfo ${generated}/${EDITOR_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/resources/${EDITOR_APP_ID}.metainfo.xml.in
               ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian's machine-readable copyright, its licence text taken from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n")
    message(FATAL_ERROR "LICENSE has no 'Copyright (c) YEAR HOLDER' line")
endif()
set(EDITOR_COPYRIGHT ${CMAKE_MATCH_1})
string(FIND "${license}" "Permission is hereby granted" start)
if(start LESS 0)
    message(FATAL_ERROR "LICENSE does not hold the MIT licence's text")
endif()
string(SUBSTRING "${license}" ${start} -1 body)
string(STRIP "${body}" body)
# A field's lines start with a space; an empty line in it is written " .".
string(REPLACE "\n\n" "\n.\n" body "${body}")
string(REPLACE "\n" "\n " EDITOR_LICENSE_TEXT " ${body}")
configure_file(${PROJECT_SOURCE_DIR}/resources/copyright.in ${generated}/copyright @ONLY)
install(FILES ${generated}/copyright DESTINATION ${docdir})

# Made at build time, so an edited CHANGELOG.md or page needs no new configure.
set(changelog_gz ${generated}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
    COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${changelog} -DVERSION=${PROJECT_VERSION}
            -DPACKAGE=${EDITOR_INSTALL_NAME} -DMAINTAINER=${EDITOR_MAINTAINER}
            -DGZIP=${GZIP} -DOUTPUT=${changelog_gz}
            -P ${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake
    DEPENDS ${changelog} ${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake
            ${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake
    COMMENT "Debian changelog from CHANGELOG.md"
    VERBATIM)
install(FILES ${changelog_gz} DESTINATION ${docdir})

# Every page in man/, including one added later: adding or removing a file
# changes the folder, which makes the build configure again. (A glob checked
# at each build cost every build, ./dev run's too, a run of cmake.)
file(GLOB man_pages ${PROJECT_SOURCE_DIR}/man/*.1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man)
set(man_gz "")
foreach(page IN LISTS man_pages)
    get_filename_component(page_name ${page} NAME)
    set(gz ${generated}/man/${page_name}.gz)
    add_custom_command(OUTPUT ${gz}
        COMMAND ${CMAKE_COMMAND} -DGZIP=${GZIP} -DINPUT=${page} -DOUTPUT=${gz}
                -P ${CMAKE_CURRENT_LIST_DIR}/GzipFile.cmake
        DEPENDS ${page} ${CMAKE_CURRENT_LIST_DIR}/GzipFile.cmake
        COMMENT "Compressing ${page_name}"
        VERBATIM)
    list(APPEND man_gz ${gz})
endforeach()
install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
add_custom_target(package_docs ALL DEPENDS ${changelog_gz} ${man_gz})

set(CPACK_PACKAGE_NAME ${EDITOR_INSTALL_NAME})
set(CPACK_PACKAGE_VENDOR "Level editor maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "level editor for a brick-and-paddle ball game")
set(CPACK_PACKAGE_CONTACT ${EDITOR_MAINTAINER})
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${EDITOR_INSTALL_NAME})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_PACKAGE_NAME ${EDITOR_INSTALL_NAME})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
# A tool for making levels, not a game to play.
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPackDeb puts the summary first, indents the lines and writes an empty
# line as " .".
set(CPACK_PACKAGE_DESCRIPTION [[
brick-level-editor makes and changes the levels of a brick-and-paddle ball
game. A level is a name, 16 x 16 bricks, 8 x 8 bonuses, 8 x 8 enemies and
sixteen physics parameters. The editor keeps 100 levels in memory; bricks
are typed into a text grid and parameters into a line of numbers, and a
picture view draws the bricks, bonuses or enemies and changes them by mouse
clicks. A level is saved as one 416-byte record in a .skd file.

skd is a command-line tool for the same files that needs no display: it
shows levels as text, exports them to JSON and imports them back, checks
them for a wrong size, codes without a picture and stray bytes in names,
joins levels into one file and splits a file into one file per level,
replaces a code in a layer of every level, draws levels as pictures and
tells what differs between two files.]])
# Qt's and the C++ runtime's packages, from the binary's own needs; and Qt's
# own Russian texts, which the editor loads at start and no library names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)

include(CPack)
