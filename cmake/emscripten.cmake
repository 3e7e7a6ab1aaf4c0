# The web build with Debian's Emscripten: the game as WebAssembly behind a page.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Emscripten's optimizer runs under node; a node from outside Debian does not look in Debian's
# folder of node modules, where its parser (acorn) is.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# The launcher's error trap catches what a failed start throws. WebAssembly's own exceptions:
# with them the wasm is a fifth smaller (79 against 97 KB) and the loader 8 KB smaller than with
# emscripten's exceptions through JavaScript.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Listing the tests runs node, so do it when they run.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
