# The main window and the widget toolkit, on the offscreen platform.
quorvane_qt_test(form1_test Form1Test.cpp FixedSource.h)
target_link_libraries(form1_test PRIVATE mainwindow)

quorvane_qt_test(toolkit_test ToolkitTest.cpp)
target_link_libraries(toolkit_test PRIVATE toolkit)
