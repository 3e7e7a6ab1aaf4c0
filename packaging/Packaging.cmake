# Install rules for the desktop (program, desktop entry, AppStream metadata, icons, manual,
# Debian documents) and the Debian package made from them with CPack.
include(GNUInstallDirs)

set(_pkg_src ${CMAKE_CURRENT_LIST_DIR})
set(_pkg_bin ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${_pkg_bin})

# Debian policy puts games in /usr/games (on every user's PATH there) with manuals in section 6.
set(QUORVANE_INSTALL_GAMESDIR games CACHE STRING
    "Directory below the install prefix for the game's program")

# The newest Debian changelog entry gives the package revision and the release date, so the
# package, the AppStream release and the manual cannot disagree with it.
file(STRINGS ${_pkg_src}/changelog _pkg_head LIMIT_COUNT 1)
file(STRINGS ${_pkg_src}/changelog _pkg_trailer REGEX "^ -- " LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_pkg_src}/changelog)
if(NOT _pkg_head MATCHES "^quorvane \\(([^()-]+)-([0-9A-Za-z.+~]+)\\) ")
    message(FATAL_ERROR "packaging/changelog: cannot read the version from '${_pkg_head}'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog: the newest entry is for ${CMAKE_MATCH_1}, "
                        "the project is ${PROJECT_VERSION}; add an entry for it")
endif()
set(QUORVANE_DEB_REVISION ${CMAKE_MATCH_2})
if(NOT _pkg_trailer MATCHES
        "  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "packaging/changelog: cannot read the date from '${_pkg_trailer}'")
endif()
set(_pkg_day ${CMAKE_MATCH_1})
set(_pkg_year ${CMAKE_MATCH_3})
set(_pkg_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _pkg_months ${CMAKE_MATCH_2} _pkg_month)
if(_pkg_month LESS 0)
    message(FATAL_ERROR "packaging/changelog: unknown month in '${_pkg_trailer}'")
endif()
math(EXPR _pkg_month "${_pkg_month} + 1")
string(LENGTH "${_pkg_day}" _pkg_len)
if(_pkg_len EQUAL 1)
    set(_pkg_day 0${_pkg_day})
endif()
if(_pkg_month LESS 10)
    set(_pkg_month 0${_pkg_month})
endif()
set(QUORVANE_RELEASE_DATE ${_pkg_year}-${_pkg_month}-${_pkg_day})
set(QUORVANE_RELEASE_VERSION ${PROJECT_VERSION})

# Screenshots live below the home page; it may be given with or without the last slash.
set(QUORVANE_SCREENSHOTS_URL "${QUORVANE_HOMEPAGE}")
if(NOT QUORVANE_SCREENSHOTS_URL MATCHES "/$")
    string(APPEND QUORVANE_SCREENSHOTS_URL "/")
endif()
string(APPEND QUORVANE_SCREENSHOTS_URL "screenshots/")

set(QUORVANE_DESKTOP_FILE ${_pkg_src}/${QUORVANE_APP_ID}.desktop)
set(QUORVANE_METAINFO_FILE ${_pkg_bin}/${QUORVANE_APP_ID}.metainfo.xml)
configure_file(${_pkg_src}/${QUORVANE_APP_ID}.metainfo.xml.in ${QUORVANE_METAINFO_FILE} @ONLY)
configure_file(${_pkg_src}/copyright.in ${_pkg_bin}/copyright @ONLY)
configure_file(${_pkg_src}/quorvane.6.in ${_pkg_bin}/quorvane.6 @ONLY)
configure_file(${_pkg_src}/changelog ${_pkg_bin}/changelog.Debian COPYONLY)

# Debian wants both compressed with gzip -9n: no name, no time stamp.
find_program(QUORVANE_GZIP gzip REQUIRED)
foreach(_pkg_doc quorvane.6 changelog.Debian)
    execute_process(COMMAND ${QUORVANE_GZIP} -9nc ${_pkg_bin}/${_pkg_doc}
                    OUTPUT_FILE ${_pkg_bin}/${_pkg_doc}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# Implicitly made directories would otherwise follow the umask of whoever installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS quorvane RUNTIME DESTINATION ${QUORVANE_INSTALL_GAMESDIR} COMPONENT game)
# As Debian's dh_strip does: the compiler's notes mean nothing to users.
if(CMAKE_STRIP)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUORVANE_INSTALL_GAMESDIR}/$<TARGET_FILE_NAME:quorvane>\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()" COMPONENT game)
endif()
install(FILES ${QUORVANE_DESKTOP_FILE}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${QUORVANE_METAINFO_FILE}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
set(_pkg_images ${PROJECT_SOURCE_DIR}/src/pictures/images)
install(FILES ${_pkg_images}/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME ${QUORVANE_APP_ID}.png COMPONENT game)
# Each size its own render: 16, 22 and 24 from the drawings made for whole pixels at those sizes.
foreach(_pkg_icon 16:icon-16 22:icon-desktop-22 24:icon-desktop-24 48:icon-48 64:icon-64
                  128:icon-128 256:icon-256)
    string(REPLACE ":" ";" _pkg_icon ${_pkg_icon})
    list(GET _pkg_icon 0 _pkg_size)
    list(GET _pkg_icon 1 _pkg_file)
    install(FILES ${_pkg_images}/${_pkg_file}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_pkg_size}x${_pkg_size}/apps
            RENAME ${QUORVANE_APP_ID}.png COMPONENT game)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/art/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${QUORVANE_APP_ID}.svg COMPONENT game)
install(FILES ${_pkg_bin}/quorvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES ${_pkg_bin}/copyright ${_pkg_bin}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvane COMPONENT game)
install(FILES ${_pkg_src}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME quorvane COMPONENT game)

# The Windows version record, checked here too; the Windows build links it into the exe.
include(${_pkg_src}/VersionRecord.cmake)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR Kespiro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kespiro <quorvane@kespiro.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small game of luck with a Japanese interface")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Nine picture cells hide one skull. Start a game from the menu, then
click the cells one by one and hope each shows OK rather than the skull.
How many cells can you open before it turns up?

The interface is in Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};game;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUORVANE_DEB_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUORVANE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, so dpkg-shlibdeps cannot see them: a font with Japanese glyphs and the X11
# platform plugin; the Wayland one is welcome but X11 (or Xwayland) is enough.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-noto-cjk | fonts-ipafont-gothic | fonts-vlgothic, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE QUORVANE_DEB_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _pkg_rc)
if(NOT _pkg_rc EQUAL 0)
    set(QUORVANE_DEB_ARCH amd64)
endif()
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${QUORVANE_DEB_ARCH})
set(QUORVANE_DEB_FILE
    quorvane_${PROJECT_VERSION}-${QUORVANE_DEB_REVISION}_${QUORVANE_DEB_ARCH}.deb)
set(CPACK_DEBIAN_FILE_NAME ${QUORVANE_DEB_FILE})
include(CPack)
