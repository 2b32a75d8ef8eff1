# The editor and the tournament window; included by workbench/CMakeLists.txt.

# What they compute, without Qt: tests call it directly.
add_library(zandrel_workbench_edit_logic STATIC
  EditorTexts.cpp
  GoToTargets.cpp
  SourceTokens.cpp
)
target_include_directories(zandrel_workbench_edit_logic PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zandrel_workbench_edit_logic PUBLIC zandrel_assembler zandrel_core fmt::fmt)

add_library(zandrel_workbench_edit STATIC
  EditForm.cpp
  EditorWindows.cpp
  GoToLineForm.cpp
  MessageLog.cpp
  TourForm.cpp
  TournamentWindows.cpp
  ZrbHighlighter.cpp
)
set_target_properties(zandrel_workbench_edit PROPERTIES AUTOMOC ON)
target_link_libraries(zandrel_workbench_edit PUBLIC
  zandrel_workbench_edit_logic zandrel_workbench_ui zandrel_management zandrel_tournament zandrel_engine)

target_link_libraries(zandrel-workshop PRIVATE zandrel_workbench_edit)

# `cmake --build <dir> --target edit_tour_screenshots` renders docs/editor.png and docs/tournament.png.
add_executable(zandrel-edit-tour-screenshots EditTourScreenshots.cpp)
target_link_libraries(zandrel-edit-tour-screenshots PRIVATE zandrel_workbench_edit)
set_target_properties(zandrel-edit-tour-screenshots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_target(edit_tour_screenshots
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:zandrel-edit-tour-screenshots> ${CMAKE_SOURCE_DIR}/data
          ${CMAKE_SOURCE_DIR}/docs/editor.png ${CMAKE_SOURCE_DIR}/docs/tournament.png
  DEPENDS zandrel-edit-tour-screenshots
  COMMENT "Rendering docs/editor.png and docs/tournament.png")
