# Tests of the system information launcher and the operating-system services it uses. They
# build natively and for Windows; the Windows build runs under Wine (tools/test-windows).

# Under Wine a crash can end with exit code 0; the Windows tests use a main that prevents it.
if(WIN32)
    add_library(windows_test_main STATIC windows/TestMain.cpp)
    target_link_libraries(windows_test_main PUBLIC GTest::gtest)
    set_target_properties(windows_test_main PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    set(quorvane_gtest_main windows_test_main)
else()
    set(quorvane_gtest_main GTest::gtest_main)
endif()

add_executable(launcher_test SysInfoLauncherTest.cpp)
target_link_libraries(launcher_test PRIVATE launcher ${quorvane_gtest_main})
set_target_properties(launcher_test PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
gtest_discover_tests(launcher_test TEST_PREFIX launcher.)

if(WIN32)
    # A stand-in program that notes how, where from and with what it was started.
    add_executable(launcher_recorder windows/Recorder.cpp)
    target_link_options(launcher_recorder PRIVATE -municode)
    set_target_properties(launcher_recorder PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

    # Copies of it where the tests expect programs; tools/test-windows points the registry here.
    set(files ${CMAKE_CURRENT_BINARY_DIR}/launcher-files)
    add_custom_command(TARGET launcher_recorder POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory
            "${files}/sys info" "${files}/empty folder" "${files}/handler"
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:launcher_recorder>
            "${files}/sys info/MSINFO32.EXE"
        # Would run instead if "...\sys info\MSINFO32.EXE" were ever read unquoted.
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:launcher_recorder> "${files}/sys.exe"
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:launcher_recorder>
            "${files}/handler/recorder.exe"
        VERBATIM)

    add_executable(windows_test windows/WindowsSideTest.cpp)
    target_link_libraries(windows_test PRIVATE launcher windows_test_main)
    set_target_properties(windows_test PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    add_dependencies(windows_test launcher_recorder)
    gtest_discover_tests(windows_test TEST_PREFIX windows.)
else()
    add_executable(start_marker StartMarker.cpp)
    set_target_properties(start_marker PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

    add_executable(services_test SystemServicesTest.cpp)
    target_link_libraries(services_test PRIVATE toolkit_os GTest::gtest_main)
    target_compile_definitions(services_test PRIVATE
        QV_START_MARKER="$<TARGET_FILE:start_marker>")
    set_target_properties(services_test PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    add_dependencies(services_test start_marker)
    gtest_discover_tests(services_test TEST_PREFIX services.)
endif()

if(NOT CMAKE_CROSSCOMPILING)
    # A separate clang build with libFuzzer; about 20 s of fuzzing.
    add_test(NAME launcher_fuzz COMMAND ${PROJECT_SOURCE_DIR}/tools/run-fuzz ${CMAKE_BINARY_DIR})
    set_tests_properties(launcher_fuzz PROPERTIES TIMEOUT 300 LABELS no-sanitizer)

    # Cross-compiles this tree for Windows and runs its tests under Wine.
    add_test(NAME windows_side
        COMMAND ${PROJECT_SOURCE_DIR}/tools/test-windows ${CMAKE_BINARY_DIR})
    set_tests_properties(windows_side PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE LABELS no-sanitizer)
endif()
