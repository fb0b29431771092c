# Installation and the Debian package: the editor as brick-level-editor, its
# menu entry and its icon in the hicolor theme.
#   cmake --install build --prefix DIR
#   (cd build && cpack -G DEB)
include(GNUInstallDirs)

set(EDITOR_INSTALL_NAME brick-level-editor)

# The build keeps the target's own name (build/ui/Editor); only the installed
# copy is renamed, hence PROGRAMS rather than TARGETS.
install(PROGRAMS $<TARGET_FILE:Editor>
        DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME ${EDITOR_INSTALL_NAME})
# What install(TARGETS) would do for `cmake --install --strip` and CPACK_STRIP_FILES.
if(CMAKE_STRIP)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\"
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${EDITOR_INSTALL_NAME}\")
    endif()")
endif()

# The level tool keeps its name.
install(TARGETS skd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/resources/${EDITOR_INSTALL_NAME}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/resources/Editor.png
        DESTINATION ${icons}/64x64/apps RENAME ${EDITOR_INSTALL_NAME}.png)
install(FILES ${PROJECT_SOURCE_DIR}/resources/Editor-256.png
        DESTINATION ${icons}/256x256/apps RENAME ${EDITOR_INSTALL_NAME}.png)
install(FILES ${PROJECT_SOURCE_DIR}/resources/Editor.svg
        DESTINATION ${icons}/scalable/apps RENAME ${EDITOR_INSTALL_NAME}.svg)

set(CPACK_PACKAGE_NAME ${EDITOR_INSTALL_NAME})
set(CPACK_PACKAGE_VENDOR "Level editor maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Level editor for a brick-and-paddle ball game")
set(CPACK_PACKAGE_CONTACT "Level editor maintainers <maintainers@users.noreply.c-seed-64e46012.example>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${EDITOR_INSTALL_NAME})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_PACKAGE_NAME ${EDITOR_INSTALL_NAME})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# One paragraph; CPackDeb indents its lines and puts the summary first.
set(CPACK_PACKAGE_DESCRIPTION [[
Edits the levels of a brick-and-paddle ball game. A level is a 16-byte
name, 16 x 16 bricks, 8 x 8 bonuses, 8 x 8 enemies and 16 physics
parameter bytes; the editor keeps 100 level slots and saves one level
as a 416-byte record in a .skd file.]])
# Qt's and the C++ runtime's packages, from the binary's own needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
