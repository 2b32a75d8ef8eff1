# zandrel_add_test(NAME name SOURCES ... LIBS ... [GUI] [TIMEOUT seconds])
# One GoogleTest binary, run by ctest from the program directory so that tests find
# the shipped data (OptionSets/, Programs/, ...) and the other programs beside them.
function(zandrel_add_test)
  cmake_parse_arguments(T "GUI" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  # Tests include the shared test support by its path from the source root.
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  if(NOT T_GUI)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${T_NAME} PRIVATE
    ZANDREL_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    ZANDREL_BIN_DIR="${ZANDREL_BIN_DIR}")
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${ZANDREL_BIN_DIR})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_GUI)
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
  endif()
  add_dependencies(${T_NAME} zandrel_data)
endfunction()

# zandrel_add_fuzz_replay(NAME name HARNESS file.cpp CORPUS dir LIBS ...)
# Builds the libFuzzer harness with a replay driver and adds a test that runs the
# whole corpus. With -DZANDREL_FUZZ=ON under clang it also builds a real fuzzer
# (name_fuzzer) for local fuzzing sessions; CI only replays.
option(ZANDREL_FUZZ "Build libFuzzer binaries (clang only)" OFF)
set(ZANDREL_FUZZ_SECONDS 600 CACHE STRING "How long each fuzzer of the fuzz target runs")
if(ZANDREL_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Every library the harnesses call gets coverage points and the sanitizers' checks,
  # or the fuzzer would steer by the harness alone and miss faults in the code it feeds.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # `cmake --build ... --target fuzz` runs each fuzzer over its corpus in the source
  # tree; the inputs that reach new code stay there, to be committed.
  add_custom_target(fuzz)
endif()
function(zandrel_add_fuzz_replay)
  cmake_parse_arguments(F "" "NAME;HARNESS;CORPUS" "LIBS" ${ARGN})
  add_executable(${F_NAME} ${F_HARNESS} ${CMAKE_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${F_NAME} COMMAND ${F_NAME} ${F_CORPUS})
  set_tests_properties(${F_NAME} PROPERTIES TIMEOUT 300)
  if(ZANDREL_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${F_NAME}_fuzzer ${F_HARNESS})
    target_compile_options(${F_NAME}_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${F_NAME}_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${F_NAME}_fuzzer PRIVATE ${F_LIBS})
    add_custom_target(${F_NAME}_grow
      COMMAND ${F_NAME}_fuzzer ${F_CORPUS} -max_total_time=${ZANDREL_FUZZ_SECONDS} -rss_limit_mb=2048
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      USES_TERMINAL)
    add_dependencies(fuzz ${F_NAME}_grow)
  endif()
endfunction()
