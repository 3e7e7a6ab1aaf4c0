# Puts the site together in SITE and zips it into ZIP; run by the target `site`.
find_program(NODE node REQUIRED)
execute_process(COMMAND ${NODE} ${MARKUP} OUTPUT_VARIABLE QUORVANE_BODY
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})

set(QUORVANE_TITLE Form1)
configure_file(${SOURCE}/index.html.in ${SITE}/index.html @ONLY)
set(QUORVANE_NAME ${NAME})
configure_file(${SOURCE}/manifest.webmanifest.in ${SITE}/manifest.webmanifest @ONLY)
get_filename_component(module_dir ${MODULE} DIRECTORY)
get_filename_component(module_name ${MODULE} NAME_WE)
file(COPY ${MODULE} ${module_dir}/${module_name}.wasm ${PICTURES} DESTINATION ${SITE})

# The service worker caches every file but itself, the page also by the folder's address; its
# cache is named after what the files hold.
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(quoted "\"./\"")
set(hashes "")
foreach(f ${files})
    string(APPEND quoted ", \"${f}\"")
    file(SHA256 ${SITE}/${f} hash)
    string(APPEND hashes "${f} ${hash}\n")
endforeach()
string(SHA256 QUORVANE_SITE_HASH "${hashes}")
string(SUBSTRING ${QUORVANE_SITE_HASH} 0 16 QUORVANE_SITE_HASH)
set(QUORVANE_SITE_FILES ${quoted})
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)

get_filename_component(zip_dir ${ZIP} DIRECTORY)
file(MAKE_DIRECTORY ${zip_dir})
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
file(REMOVE ${ZIP})
# The same bytes whoever zips it: the commit's time, no owner or mode from this machine.
set(members "")
foreach(f ${files})
    list(APPEND members "${f}=${SITE}/${f}")
endforeach()
execute_process(COMMAND ${PYTHON} ${MAKE_ZIP} --epoch-file ${EPOCH_FILE} ${ZIP} ${members}
                COMMAND_ERROR_IS_FATAL ANY)
