# Opening the files named on the command line; included by workbench/CMakeLists.txt.
add_library(zandrel_workbench_start STATIC OpenCommandLineFiles.cpp)
target_link_libraries(zandrel_workbench_start PUBLIC zandrel_workbench_edit zandrel_workbench_sim)

target_link_libraries(zandrel-workshop PRIVATE zandrel_workbench_start)
