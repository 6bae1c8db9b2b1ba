# The icons, drawn at build time from the program's own banner: a headless screenshot of the main
# menu, cut and scaled (and at the smallest sizes drawn pixel by pixel) to the sizes of the
# hicolor theme. The window's icon is compiled into the window front-end from the same picture, so
# the screenshot is taken by a tool on the headless front-end alone, not by the program.

find_package(PNG REQUIRED)
add_executable(mirdanox_icons ${CMAKE_CURRENT_LIST_DIR}/makeIcons.cpp ${CMAKE_CURRENT_LIST_DIR}/smallIcon.cpp)
mirdanox_view(mirdanox_icons icons packaging)
add_dependencies(mirdanox_icons mirdanox_include_check)
target_link_libraries(mirdanox_icons PRIVATE PNG::PNG)

add_executable(mirdanox_banner_screenshot ${CMAKE_CURRENT_LIST_DIR}/bannerScreenshot.cpp)
mirdanox_view(mirdanox_banner_screenshot bannerScreenshot ${MIRDANOX_CORE_LAYERS} frontends/common)
add_dependencies(mirdanox_banner_screenshot mirdanox_include_check)
target_link_libraries(mirdanox_banner_screenshot PRIVATE mirdanox_frontend_headless)

set(MIRDANOX_ICON_SIZES 16 22 24 32 48 64 128 256)
# The window's icon: the banner's pixels one to one, as large as task switchers show it.
set(MIRDANOX_WINDOW_ICON_SIZE 64)
set(MIRDANOX_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(MIRDANOX_WINDOW_ICON_SOURCE ${MIRDANOX_ICON_DIR}/windowIcon.cpp)
set(MIRDANOX_ICONS)
foreach(size IN LISTS MIRDANOX_ICON_SIZES)
  list(APPEND MIRDANOX_ICONS ${MIRDANOX_ICON_DIR}/${size}x${size}/apps/mirdanox.png)
endforeach()
# The Makefile generator, unlike Ninja, makes no folders for a command's outputs.
add_custom_command(OUTPUT ${MIRDANOX_ICONS} ${MIRDANOX_WINDOW_ICON_SOURCE}
  BYPRODUCTS ${MIRDANOX_ICON_DIR}/mainMenu.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MIRDANOX_ICON_DIR}
  COMMAND $<TARGET_FILE:mirdanox_banner_screenshot> ${MIRDANOX_ICON_DIR}/mainMenu.png
  COMMAND $<TARGET_FILE:mirdanox_icons> --window-icon=${MIRDANOX_WINDOW_ICON_SIZE}:${MIRDANOX_WINDOW_ICON_SOURCE}
    ${MIRDANOX_ICON_DIR}/mainMenu.png ${MIRDANOX_ICON_DIR} ${MIRDANOX_ICON_SIZES}
  DEPENDS mirdanox_banner_screenshot mirdanox_icons
  COMMENT "Drawing the icons from the main menu's banner"
  VERBATIM)
add_custom_target(mirdanox_icon_files ALL DEPENDS ${MIRDANOX_ICONS} ${MIRDANOX_WINDOW_ICON_SOURCE})

# The generated source is built by the one target above and only compiled by the window's
# library: two targets that both ran the command could run it at once (Makefiles).
if(TARGET mirdanox_frontend_window)
  target_sources(mirdanox_frontend_window PRIVATE ${MIRDANOX_WINDOW_ICON_SOURCE})
  add_dependencies(mirdanox_frontend_window mirdanox_icon_files)
endif()
if(TARGET mirdanox_tests)
  target_compile_definitions(mirdanox_tests PRIVATE
    MIRDANOX_ICON_DIR="${MIRDANOX_ICON_DIR}" MIRDANOX_WINDOW_ICON_SIZE=${MIRDANOX_WINDOW_ICON_SIZE})
  add_dependencies(mirdanox_tests mirdanox_icon_files)
endif()
