# Program start and file test without Qt; the Windows and POSIX halves are separate files.
add_library(toolkit_os STATIC)
if(WIN32)
    target_sources(toolkit_os PRIVATE
        SystemProgramStarter.windows.cpp
        SystemFileTest.windows.cpp
        WideText.windows.cpp
        SystemLibrary.windows.cpp
    )
    # AllowSetForegroundWindow
    target_link_libraries(toolkit_os PRIVATE user32)
else()
    target_sources(toolkit_os PRIVATE
        SystemProgramStarter.posix.cpp
        SystemFileTest.posix.cpp
    )
endif()
target_include_directories(toolkit_os PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
set_target_properties(toolkit_os PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
