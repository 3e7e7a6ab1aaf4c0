# Puts the site together in SITE and zips it into ZIP, in a folder named as the zip; run by the
# target `site`. TITLE, when given, is the page's title in place of the main window's.
find_program(NODE node REQUIRED)
execute_process(COMMAND ${NODE} ${MARKUP} OUTPUT_VARIABLE QUORVANE_BODY
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NODE} ${MARKUP} head OUTPUT_VARIABLE QUORVANE_HEAD
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NODE} ${MARKUP} css OUTPUT_VARIABLE geometry
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})

if(NOT TITLE)
    set(TITLE Form1)
endif()
set(QUORVANE_TITLE ${TITLE})
configure_file(${SOURCE}/index.html.in ${SITE}/index.html @ONLY)
set(QUORVANE_NAME ${NAME})
configure_file(${SOURCE}/manifest.webmanifest.in ${SITE}/manifest.webmanifest @ONLY)
get_filename_component(module_dir ${MODULE} DIRECTORY)
get_filename_component(module_name ${MODULE} NAME_WE)
file(COPY ${MODULE} ${module_dir}/${module_name}.wasm ${PICTURES} DESTINATION ${SITE})

# The page's script and the worker go out without their comment lines and indents, which are a
# tenth of a first visit's bytes on their own.
set(shrink "const fs = require('fs'); const [from, to] = process.argv.slice(1);
fs.writeFileSync(to, fs.readFileSync(from, 'utf8').split('\\n').map((l) => l.trim())
    .filter((l) => l && !l.startsWith('//')).join('\\n') + '\\n');")
execute_process(COMMAND ${NODE} -e "${shrink}" ${SOURCE}/start.js ${SITE}/start.js
                COMMAND_ERROR_IS_FATAL ANY)
# The style sheet likewise, its comments taken out whole, over as many lines as they run.
# After it, the board's places from the main window's design.
file(READ ${SOURCE}/page.css css)
file(WRITE ${SITE}/quorvane.css.full "${css}${geometry}")
set(shrink_css "const fs = require('fs'); const [from, to] = process.argv.slice(1);
fs.writeFileSync(to, fs.readFileSync(from, 'utf8').replace(/\\/\\*[^]*?\\*\\//g, '')
    .split('\\n').map((l) => l.trim()).filter((l) => l).join('\\n') + '\\n');")
execute_process(COMMAND ${NODE} -e "${shrink_css}" ${SITE}/quorvane.css.full ${SITE}/quorvane.css
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${SITE}/quorvane.css.full)

# The service worker's list: every file but itself, with its size and hash, and what it is.
# The page's own files are always kept; a picture belongs to the set of its scale, kept for the
# screens that take it; the manifest's large icons only once asked for.
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(listed "")
set(hashes "")
foreach(f ${files})
    file(SHA256 ${SITE}/${f} hash)
    string(SUBSTRING ${hash} 0 16 hash)
    file(SIZE ${SITE}/${f} size)
    if(f MATCHES "^Image[0-9]+@([0-9]+)x\\.png$")
        set(kind ${CMAKE_MATCH_1})
    elseif(f MATCHES "^Image[0-9]+\\.png$")
        set(kind 1)
    elseif(f MATCHES "^icon-")
        set(kind "\"asked\"")
    else()
        set(kind "\"page\"")
    endif()
    string(APPEND listed "    [\"${f}\", ${size}, \"${hash}\", ${kind}],\n")
    string(APPEND hashes "${f} ${hash}\n")
endforeach()
string(SHA256 QUORVANE_SITE_HASH "${hashes}")
string(SUBSTRING ${QUORVANE_SITE_HASH} 0 16 QUORVANE_SITE_HASH)
string(REGEX REPLACE ",\n$" "" QUORVANE_SITE_FILES "${listed}")
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js.full @ONLY)
execute_process(COMMAND ${NODE} -e "${shrink}" ${SITE}/sw.js.full ${SITE}/sw.js
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${SITE}/sw.js.full)

if(NOT ZIP)
    return()
endif()
# One folder, with a short readme on how to serve it; the same bytes whoever zips it: the
# commit's time, no owner or mode from this machine.
get_filename_component(zip_dir ${ZIP} DIRECTORY)
get_filename_component(folder ${ZIP} NAME_WLE)
file(MAKE_DIRECTORY ${zip_dir})
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
get_filename_component(readme_name ${README} NAME)
list(APPEND files ${readme_name})
list(SORT files)
set(members "")
foreach(f ${files})
    if(f STREQUAL readme_name)
        list(APPEND members "${folder}/${f}=${README}")
    else()
        list(APPEND members "${folder}/${f}=${SITE}/${f}")
    endif()
endforeach()
file(REMOVE ${ZIP})
execute_process(COMMAND ${PYTHON} ${MAKE_ZIP} --epoch-file ${EPOCH_FILE} ${ZIP} ${members}
                COMMAND_ERROR_IS_FATAL ANY)
