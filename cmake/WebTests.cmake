# The unit tests of the layers that need no window or sound device, built with emscripten's
# clang and libc++ and run under Node.js: the same tests as the desktop build runs with GCC and
# libstdc++, so a difference between the two standard libraries (a seeded random sequence, the
# order of a listing, a parse) fails here. Node reaches the real file system (NODERAWFS), so the
# fixtures are read where they lie. scripts/web --unit-tests builds and runs them.
enable_testing()
find_package(GTest REQUIRED CONFIG)
find_program(BQ_NODE node REQUIRED)

file(GLOB BQ_WEB_TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(web_test_support STATIC ${BQ_WEB_TEST_SUPPORT})
target_link_libraries(web_test_support PUBLIC platform_core GTest::gtest)
target_include_directories(web_test_support PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
bq_warnings(web_test_support)

# bq_add_node_test(<name> DIRS <folders...> DEPS <targets...> [SKIP <tests...>]): one test
# program, one CTest test. SKIP names tests that cannot hold under Node.js, each for a reason
# given where it is named.
function(bq_add_node_test name)
  cmake_parse_arguments(T "" "" "DIRS;DEPS;SKIP" ${ARGN})
  set(sources)
  foreach(dir ${T_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} web_test_support GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    BQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}" BQ_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    BQ_DATA_DIR="${BQ_DATA_DIR}" BQ_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
  target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/web/node_test_prelude.h)
  target_link_options(${name} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  bq_warnings(${name})
  add_dependencies(${name} blockquiz_data)
  # Node 18 and later would fetch the .wasm instead of reading it from the disk.
  set(filter)
  if(T_SKIP)
    string(REPLACE ";" ":" skipped "${T_SKIP}")
    set(filter --gtest_filter=-${skipped})
  endif()
  add_test(NAME ${name} COMMAND ${BQ_NODE} --no-experimental-fetch $<TARGET_FILE:${name}> ${filter})
endfunction()

# Node's file system makes no named pipes (mkfifo gives a plain file there), and Node has no
# fork() for a second saving program.
bq_add_node_test(node_test_platform_core   DIRS tests/platform/core tests/platform/io DEPS platform_core
                 SKIP ResourceTree.OnlyRegularFilesWithinTheBoundAreResources
                      UserDataFolder.TwoProgramsSavingAtOnceNeverMixTheirTexts)
bq_add_node_test(node_test_platform_screen DIRS tests/platform/ui tests/platform/draw tests/platform/anim tests/platform/scene
                 DEPS platform_screen)
bq_add_node_test(node_test_playfield       DIRS tests/playfield DEPS game_playfield)
# Node lists folders sorted by name, the desktop in the file system's own order; this test
# takes the first theme listed and needs it to be one without questions of its own.
bq_add_node_test(node_test_quiz            DIRS tests/quiz      DEPS game_quiz
                 SKIP QuestionBank.PassOrderFollowsTheSeededRandomSource)
bq_add_node_test(node_test_themes          DIRS tests/themes    DEPS game_themes)
bq_add_node_test(node_test_storage         DIRS tests/storage   DEPS game_storage)
