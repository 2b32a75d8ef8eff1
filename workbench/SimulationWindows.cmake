# The simulation window and the debugger; included by workbench/CMakeLists.txt.

# What they compute, without Qt: tests call it directly.
add_library(zandrel_workbench_sim_logic STATIC
  BoardShift.cpp
  BoardZoom.cpp
  Breakpoints.cpp
  DebugTexts.cpp
  HistoryGraph.cpp
  RobotDisplay.cpp
  SimMessages.cpp
  StartPositionFile.cpp
  TurboSpeed.cpp
)
target_include_directories(zandrel_workbench_sim_logic PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zandrel_workbench_sim_logic PUBLIC zandrel_engine zandrel_core fmt::fmt)

add_library(zandrel_workbench_sim STATIC
  BreakpointForm.cpp
  DebugForm.cpp
  DebugRowDelegates.cpp
  GradientRowDelegate.cpp
  PlacementForm.cpp
  ReportSelectForm.cpp
  SimForm.cpp
  SimFormBoard.cpp
  SimFormPrograms.cpp
  SimFormRun.cpp
  SimulationWindows.cpp
  VarChangeForm.cpp
)
set_target_properties(zandrel_workbench_sim PROPERTIES AUTOMOC ON)
target_link_libraries(zandrel_workbench_sim PUBLIC zandrel_workbench_sim_logic zandrel_workbench_ui zandrel_management)

target_link_libraries(zandrel-workshop PRIVATE zandrel_workbench_sim)

# `zandrel_sim_benchmark`: Turbo ticks on a full board, on the offscreen platform.
if(ZANDREL_BENCH)
  add_executable(zandrel_sim_benchmark ${CMAKE_SOURCE_DIR}/bench/SimWindowBenchmark.cpp)
  target_link_libraries(zandrel_sim_benchmark PRIVATE zandrel_workbench_sim benchmark::benchmark)
endif()

# `cmake --build <dir> --target sim_screenshots` renders docs/simulation.png and docs/debugger.png.
add_executable(zandrel-sim-screenshots SimScreenshots.cpp)
target_link_libraries(zandrel-sim-screenshots PRIVATE zandrel_workbench_sim)
set_target_properties(zandrel-sim-screenshots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_target(sim_screenshots
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:zandrel-sim-screenshots> ${CMAKE_SOURCE_DIR}/data
          ${CMAKE_SOURCE_DIR}/docs/simulation.png ${CMAKE_SOURCE_DIR}/docs/debugger.png
  DEPENDS zandrel-sim-screenshots
  COMMENT "Rendering docs/simulation.png and docs/debugger.png")
