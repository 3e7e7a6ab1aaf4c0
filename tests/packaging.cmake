# What the desktop, AppStream, Debian and Windows see of the game: the desktop entry, the
# AppStream data, the Debian package (lintian, its tree, and installed for real) and the
# Windows version record. packaging/Packaging.cmake makes the files, after this runs.
set(_pkgt ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(_pkgt_desktop ${PROJECT_SOURCE_DIR}/packaging/${QUORVANE_APP_ID}.desktop)
set(_pkgt_metainfo ${PROJECT_BINARY_DIR}/packaging/${QUORVANE_APP_ID}.metainfo.xml)
set(_pkgt_debs ${CMAKE_CURRENT_BINARY_DIR}/package-test)

# Any hint or warning fails, not only errors.
add_test(NAME package_desktop_entry COMMAND desktop-file-validate ${_pkgt_desktop})
set_tests_properties(package_desktop_entry PROPERTIES FAIL_REGULAR_EXPRESSION ".")

add_test(NAME package_appstream COMMAND ${_pkgt}/check-appstream validate ${_pkgt_metainfo})

add_test(NAME package_version_record
    COMMAND python3 ${_pkgt}/check-version-record.py
            --windres x86_64-w64-mingw32-windres
            --rc ${PROJECT_BINARY_DIR}/packaging/version.rc
            --res ${CMAKE_CURRENT_BINARY_DIR}/version-record.res
            --version ${PROJECT_VERSION}
            --expect ProductName=Project1
            --expect CompanyName=Kespiro
            --expect FileDescription=クォルヴェイン
            --expect InternalName=quorvane.exe
            --expect OriginalFilename=quorvane.exe)

# One package for the tests below, made by the same script as `make deb`.
add_test(NAME package_build
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/build-deb ${PROJECT_BINARY_DIR} ${_pkgt_debs})
add_test(NAME package_lintian COMMAND ${_pkgt}/lint-package ${_pkgt_debs})
add_test(NAME package_tree COMMAND ${_pkgt}/check-package ${_pkgt_debs} ${QUORVANE_APP_ID})
# Installs into this machine and removes it again; nothing else may run meanwhile.
add_test(NAME package_installed_e2e
    COMMAND ${_pkgt}/installed-e2e ${_pkgt_debs} $<TARGET_FILE:e2e_driver>
            ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run-under-xvfb ${QUORVANE_APP_ID})

set_tests_properties(package_desktop_entry package_appstream package_version_record
    PROPERTIES LABELS packaging)
set_tests_properties(package_build PROPERTIES FIXTURES_SETUP quorvane_deb TIMEOUT 300)
set_tests_properties(package_lintian package_tree package_installed_e2e
    PROPERTIES FIXTURES_REQUIRED quorvane_deb)
# The sanitizer build's package is not the one shipped.
set_tests_properties(package_build package_lintian package_tree PROPERTIES
    LABELS "packaging;no-sanitizer")
set_tests_properties(package_installed_e2e PROPERTIES
    LABELS "packaging;e2e;no-sanitizer" RUN_SERIAL ON TIMEOUT 900 SKIP_RETURN_CODE 77)
