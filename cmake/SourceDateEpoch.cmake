# Packages are the same bytes whoever builds them, wherever and whenever: no build folder in
# the binaries (their build-id is a hash of them), and every file time in the packages from
# QUORVANE_SOURCE_DATE_EPOCH_FILE, which tools/source-date-epoch rewrites on each build only
# when the commit (or SOURCE_DATE_EPOCH) changes, so that the packages made from it follow and
# carry the time of the commit that they were built from.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)

set(QUORVANE_SOURCE_DATE_EPOCH_FILE ${PROJECT_BINARY_DIR}/source-date-epoch)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/source-date-epoch.always
    BYPRODUCTS ${QUORVANE_SOURCE_DATE_EPOCH_FILE}
    COMMAND ${PROJECT_SOURCE_DIR}/tools/source-date-epoch ${PROJECT_SOURCE_DIR}
            ${QUORVANE_SOURCE_DATE_EPOCH_FILE}
    VERBATIM)
add_custom_target(source_date_epoch ALL DEPENDS ${PROJECT_BINARY_DIR}/source-date-epoch.always)
