# The system information launcher without Qt, with the registry chosen per platform.
add_library(launcher STATIC SysInfoLauncher.cpp SystemSysInfoLauncher.cpp)
if(WIN32)
    target_sources(launcher PRIVATE
        PlatformRegistry.windows.cpp
        WindowsRegistry.cpp
        ShellUrlOpener.cpp
    )
    # advapi32 and shell32 are loaded when first used, not linked.
else()
    target_sources(launcher PRIVATE PlatformRegistry.portable.cpp EmptyRegistry.cpp)
endif()
target_include_directories(launcher PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(launcher PUBLIC toolkit_os)
set_target_properties(launcher PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
