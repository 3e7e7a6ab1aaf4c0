# The Windows packages of the game's exe: a portable zip and a per-user installer, each with a
# Readme. The target windows_packages writes them to packages/ in this build tree.
set(_win_src ${CMAKE_CURRENT_LIST_DIR})
set(_win_bin ${PROJECT_BINARY_DIR}/packaging)
set(_win_out ${PROJECT_BINARY_DIR}/packages)
set(QUORVANE_ZIP_NAME quorvane-${PROJECT_VERSION}-win64.zip)
set(QUORVANE_SETUP_NAME quorvane-${PROJECT_VERSION}-setup.exe)

# The Readme quotes the licence whole, as it asks; the copyright line also stands alone.
set(_win_license ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${_win_license} QUORVANE_LICENSE)
string(STRIP "${QUORVANE_LICENSE}" QUORVANE_LICENSE)
file(STRINGS ${_win_license} QUORVANE_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT QUORVANE_COPYRIGHT)
    message(FATAL_ERROR "LICENSE: no line starting with 'Copyright '")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${_win_license} ${_win_src}/Readme.txt.in)

# Notepad wants a byte order mark to know UTF-8 and CRLF to break lines.
string(ASCII 239 187 191 _win_bom)
file(READ ${_win_src}/Readme.txt.in _win_readme)
# Substituted first, so that the licence's lines get CRLF too.
string(CONFIGURE "${_win_bom}${_win_readme}" _win_readme @ONLY)
file(CONFIGURE OUTPUT ${_win_bin}/Readme.txt CONTENT "${_win_readme}" @ONLY NEWLINE_STYLE CRLF)
# The installer's licence page shows the same text.
configure_file(${_win_license} ${_win_bin}/License.txt @ONLY NEWLINE_STYLE CRLF)

# Windows wants four plain numbers in a version resource.
math(EXPR _win_minor "${PROJECT_VERSION_MINOR}")
set(QUORVANE_DOTTED_VERSION "${PROJECT_VERSION_MAJOR}.${_win_minor}.0.0")
configure_file(${_win_src}/quorvane.nsi.in ${_win_bin}/quorvane.nsi @ONLY)

if(NOT TARGET quorvane)
    message(STATUS "No quorvane target: no Windows packages")
    return()
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(QUORVANE_MAKENSIS makensis REQUIRED)

# What the installer's script calls where NSIS falls short: the game's font rule, and the games
# that run from one folder.
add_library(quorvane_setup SHARED ${_win_src}/SetupSupport.cpp)
target_link_libraries(quorvane_setup PRIVATE toolkit)
target_link_options(quorvane_setup PRIVATE -static -static-libgcc -static-libstdc++ -s
    -Wl,--no-insert-timestamp)
set_target_properties(quorvane_setup PROPERTIES PREFIX "" OUTPUT_NAME quorvane-setup
    AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

# The side picture of the installer's first and last pages, as art/render.sh draws it, for 96
# to 192 dpi.
set(_win_sides)
foreach(dpi 96 120 144 192)
    list(APPEND _win_sides ${_win_bin}/side-${dpi}.bmp)
endforeach()
add_custom_command(OUTPUT ${_win_sides}
    COMMAND Python3::Interpreter ${_win_src}/make-bmp.py ${_win_bin}
            ${_win_src}/side/side-96.png ${_win_src}/side/side-120.png
            ${_win_src}/side/side-144.png ${_win_src}/side/side-192.png
    DEPENDS ${_win_src}/make-bmp.py ${PROJECT_SOURCE_DIR}/tools/pngfile.py
            ${_win_src}/side/side-96.png ${_win_src}/side/side-120.png
            ${_win_src}/side/side-144.png ${_win_src}/side/side-192.png
    VERBATIM)
# The exe's icon, as src/pictures packs it.
set(_win_icon ${PROJECT_BINARY_DIR}/src/pictures/win32/quorvane.ico)
add_custom_command(OUTPUT ${_win_out}/${QUORVANE_ZIP_NAME}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_win_out}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/make-zip.py
            --epoch-file ${QUORVANE_SOURCE_DATE_EPOCH_FILE} ${_win_out}/${QUORVANE_ZIP_NAME}
            quorvane.exe=$<TARGET_FILE:quorvane> Readme.txt=${_win_bin}/Readme.txt
    DEPENDS quorvane ${_win_bin}/Readme.txt ${PROJECT_SOURCE_DIR}/packaging/make-zip.py
            ${QUORVANE_SOURCE_DATE_EPOCH_FILE}
    COMMENT "Writing ${QUORVANE_ZIP_NAME}"
    VERBATIM)
add_custom_command(OUTPUT ${_win_out}/${QUORVANE_SETUP_NAME}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_win_out}
    COMMAND ${QUORVANE_MAKENSIS} -V2 -INPUTCHARSET UTF8
            -DEXE=$<TARGET_FILE:quorvane> -DREADME=${_win_bin}/Readme.txt
            -DLICENSE=${_win_bin}/License.txt -DICON=${_win_icon}
            -DSUPPORT=$<TARGET_FILE:quorvane_setup> -DSIDES=${_win_bin}
            -DOUTFILE=${_win_out}/${QUORVANE_SETUP_NAME} ${_win_bin}/quorvane.nsi
    DEPENDS quorvane quorvane_setup ${_win_bin}/Readme.txt ${_win_bin}/License.txt
            ${_win_bin}/quorvane.nsi ${_win_icon} ${_win_sides}
    COMMENT "Writing ${QUORVANE_SETUP_NAME}"
    VERBATIM)
add_custom_target(windows_packages
    DEPENDS ${_win_out}/${QUORVANE_ZIP_NAME} ${_win_out}/${QUORVANE_SETUP_NAME})
add_dependencies(windows_packages source_date_epoch)
