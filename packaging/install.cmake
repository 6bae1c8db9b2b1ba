# What `cmake --install` puts on a system: the program, its manual page, desktop entry, icons,
# AppStream metadata, bash completion, and the README and licence texts.
include(GNUInstallDirs)

# The icons are cut from the program's own banner: a headless screenshot of the main menu,
# framed and scaled by a small tool, at the sizes of the hicolor theme.
find_package(PNG REQUIRED)
add_executable(mirdanox_icons ${CMAKE_CURRENT_LIST_DIR}/makeIcons.cpp)
target_link_libraries(mirdanox_icons PRIVATE PNG::PNG)

set(MIRDANOX_ICON_SIZES 16 22 24 32 48 64 128 256)
set(MIRDANOX_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(MIRDANOX_ICONS)
foreach(size IN LISTS MIRDANOX_ICON_SIZES)
  list(APPEND MIRDANOX_ICONS ${MIRDANOX_ICON_DIR}/${size}x${size}/apps/mirdanox.png)
endforeach()
# The Makefile generator, unlike Ninja, makes no folders for a command's outputs.
add_custom_command(OUTPUT ${MIRDANOX_ICONS}
  BYPRODUCTS ${MIRDANOX_ICON_DIR}/mainMenu.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MIRDANOX_ICON_DIR}
  COMMAND $<TARGET_FILE:mirdanox> --frontend=headless --keys= --clock=12:00:00
    --screenshot=${MIRDANOX_ICON_DIR}/mainMenu.png
  COMMAND $<TARGET_FILE:mirdanox_icons> ${MIRDANOX_ICON_DIR}/mainMenu.png ${MIRDANOX_ICON_DIR} ${MIRDANOX_ICON_SIZES}
  DEPENDS mirdanox mirdanox_icons
  COMMENT "Drawing the icons from the main menu's banner"
  VERBATIM)
add_custom_target(mirdanox_icon_files ALL DEPENDS ${MIRDANOX_ICONS})

install(TARGETS mirdanox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/mirdanox.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.mirdanox.mirdanox.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.mirdanox.mirdanox.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS MIRDANOX_ICON_SIZES)
  install(FILES ${MIRDANOX_ICON_DIR}/${size}x${size}/apps/mirdanox.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/mirdanox.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME mirdanox)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/platform/romFont.LICENSE
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
