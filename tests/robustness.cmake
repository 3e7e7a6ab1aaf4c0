# A reference model driven through the real window, and a soak of many games
# and About windows that must not make the process grow.
quorvane_qt_test(model_test ModelTest.cpp FixedSource.h FormDriver.h)
target_link_libraries(model_test PRIVATE mainwindow about)
set_tests_properties(model_test PROPERTIES TIMEOUT 300)

quorvane_qt_test(soak_test SoakTest.cpp FixedSource.h FormDriver.h)
target_link_libraries(soak_test PRIVATE mainwindow about)
set_tests_properties(soak_test PROPERTIES TIMEOUT 600)
