# Opening the files the workbench is started with; included by tests/workbench/CMakeLists.txt.
zandrel_add_test(NAME workbench_command_line_tests GUI TIMEOUT 300
  SOURCES GuiTestMain.cpp CommandLineFilesTest.cpp
  LIBS zandrel_workbench_start Qt6::Test)
set_target_properties(workbench_command_line_tests PROPERTIES AUTOMOC ON)
add_dependencies(workbench_command_line_tests zandrel-workshop)
