# The Windows version record, packaging/version.rc.in filled in; QUORVANE_VERSION_RC names it.
# FILEVERSION wants four plain numbers.
math(EXPR _ver_minor "${PROJECT_VERSION_MINOR}")
set(QUORVANE_RC_VERSION "${PROJECT_VERSION_MAJOR},${_ver_minor},0,0")
set(QUORVANE_VERSION_RC ${PROJECT_BINARY_DIR}/packaging/version.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.rc.in ${QUORVANE_VERSION_RC} @ONLY)
