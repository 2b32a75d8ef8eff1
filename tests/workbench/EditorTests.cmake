# The editor and the tournament window; included by tests/workbench/CMakeLists.txt.
zandrel_add_test(NAME workbench_edit_logic_tests
  SOURCES EditorTextsTest.cpp
  LIBS zandrel_workbench_edit_logic)

zandrel_add_test(NAME workbench_edit_window_tests GUI TIMEOUT 300
  SOURCES GuiTestMain.cpp EditFormTest.cpp
  LIBS zandrel_workbench_edit Qt6::Test)
set_target_properties(workbench_edit_window_tests PROPERTIES AUTOMOC ON)

zandrel_add_test(NAME workbench_tour_window_tests GUI TIMEOUT 300
  SOURCES GuiTestMain.cpp TourFormTest.cpp
  LIBS zandrel_workbench_edit Qt6::Test)
set_target_properties(workbench_tour_window_tests PROPERTIES AUTOMOC ON)
add_dependencies(workbench_tour_window_tests zandrel)
