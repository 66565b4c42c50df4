# The program's icon: packaging/korvane.svg, rendered at build time into the PNG sizes of the
# hicolor icon theme (rsvg-convert of librsvg2-bin). The window builds them in; the installation
# puts them into share/icons/hicolor.
#
# Defines the target korvane_icons and the variables
#   KORVANE_ICON_SVG   the scalable icon
#   KORVANE_ICON_ROOT  the folder holding hicolor/<N>x<N>/apps/korvane.png
#   KORVANE_ICON_PNGS  the rendered files

find_program(KORVANE_RSVG_CONVERT rsvg-convert REQUIRED)

set(KORVANE_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/korvane.svg)
set(KORVANE_ICON_ROOT ${CMAKE_BINARY_DIR}/icons)
set(KORVANE_ICON_PNGS)
foreach(size 16 22 24 32 48 64 128 256)
  set(png ${KORVANE_ICON_ROOT}/hicolor/${size}x${size}/apps/korvane.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVANE_ICON_ROOT}/hicolor/${size}x${size}/apps
    COMMAND ${KORVANE_RSVG_CONVERT} --width=${size} --height=${size} --output=${png}
            ${KORVANE_ICON_SVG}
    DEPENDS ${KORVANE_ICON_SVG}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND KORVANE_ICON_PNGS ${png})
endforeach()
add_custom_target(korvane_icons DEPENDS ${KORVANE_ICON_PNGS})
