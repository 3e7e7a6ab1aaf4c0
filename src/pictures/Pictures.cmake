# The built-in pictures, by the number of the hidden holder that carries each: the one list the
# resource lists, the Windows resource script, the benchmark and Picture.h (through the
# generated PictureNumbers.h) take them from.
set(QUORVANE_PICTURES 1 2 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30)
# The nine tiles of the title.
set(QUORVANE_TITLE_TILES 13 14 15 16 17 18 19 20 21)
# What a click shows at once: the question mark, OK, the skull and the title.
set(QUORVANE_PLAIN_PICTURES 1 2 12 ${QUORVANE_TITLE_TILES})

# The artwork's file and its Windows resource, named as PictureNames.h names them.
function(quorvane_picture_names file resource n scale)
    if(scale EQUAL 1)
        set(${file} "Image${n}.png" PARENT_SCOPE)
        set(${resource} "IMAGE${n}" PARENT_SCOPE)
    else()
        set(${file} "Image${n}@${scale}x.png" PARENT_SCOPE)
        set(${resource} "IMAGE${n}_${scale}X" PARENT_SCOPE)
    endif()
endfunction()

# The scales the artwork is drawn at, and those a click's pictures also come as palette bitmaps
# at: the larger ones would make the program too large.
set(QUORVANE_ARTWORK_SCALES 1 2 3 4)
set(QUORVANE_PLAIN_SCALES 1 2)

# The resource script's lines for the pictures: every PNG as RCDATA from `images`, and those a
# click shows also as palette bitmaps from `plain`. Sets `out` to the text, `pngs` to the PNG
# files and `plain_sources` to the PNGs the bitmaps are made from.
function(quorvane_picture_rc out pngs plain_sources images plain)
    set(rc "")
    set(files)
    foreach(n ${QUORVANE_PICTURES})
        foreach(scale ${QUORVANE_ARTWORK_SCALES})
            quorvane_picture_names(file name ${n} ${scale})
            string(APPEND rc "${name} RCDATA \"${images}/${file}\"\n")
            list(APPEND files ${images}/${file})
        endforeach()
    endforeach()
    set(sources)
    foreach(n ${QUORVANE_PLAIN_PICTURES})
        foreach(scale ${QUORVANE_PLAIN_SCALES})
            quorvane_picture_names(file name ${n} ${scale})
            string(REPLACE ".png" ".bmp" bitmap ${file})
            string(APPEND rc "${name} BITMAP \"${plain}/${bitmap}\"\n")
            list(APPEND sources ${images}/${file})
        endforeach()
    endforeach()
    set(${out} "${rc}" PARENT_SCOPE)
    set(${pngs} "${files}" PARENT_SCOPE)
    set(${plain_sources} "${sources}" PARENT_SCOPE)
endfunction()

# PictureNumbers.h in `dir`: the lists above for C++.
function(quorvane_picture_numbers dir)
    list(LENGTH QUORVANE_PICTURES count)
    list(JOIN QUORVANE_PICTURES ", " all)
    list(JOIN QUORVANE_TITLE_TILES ", " title)
    file(CONFIGURE OUTPUT ${dir}/PictureNumbers.h CONTENT
"// Generated from src/pictures/Pictures.cmake.
#pragma once

#include <array>

namespace quorvane::picture_numbers {
inline constexpr std::array<int, ${count}> kAll{${all}};
inline constexpr std::array<int, 9> kTitleTiles{${title}};
}  // namespace quorvane::picture_numbers
")
endfunction()
