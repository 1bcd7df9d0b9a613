# One static library per folder group, so a module only rebuilds and links what it uses.

# Warnings are errors in the project's own builds (scripts/build, CI) only, so that another
# compiler or a packager's flags never break a build. GCC 12 reports false bounds and overlap
# warnings inside std::string once it inlines deeply (at -O3, or with precompiled headers);
# they stay warnings.
function(bq_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(BLOCKQUIZ_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=array-bounds
                             -Wno-error=stringop-overflow -Wno-error=stringop-overread)
    endif()
  endif()
endfunction()

# The heavy headers nearly every file includes are compiled once per target.
function(bq_precompile target)
  if(BLOCKQUIZ_PCH)
    target_precompile_headers(${target} PRIVATE <nlohmann/json.hpp> <string> <vector> <memory> <functional> <map>
                              <optional> <algorithm> ${ARGN})
  endif()
endfunction()

# bq_add_module(<name> DIRS <folders...> DEPS <targets...>)
# Sources are every .cpp below the folders; headers are included as "platform/core/element.h".
function(bq_add_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  get_property(modules GLOBAL PROPERTY BQ_MODULES)
  foreach(dep ${M_DEPS})
    if(dep MATCHES "^(platform|game)_" AND NOT dep IN_LIST modules)
      message(FATAL_ERROR "Module ${name} uses ${dep}, which is not listed above it: list every "
                          "module once, below the modules it uses, so the libraries form no cycle.")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY BQ_MODULES ${name})
  set(sources)
  foreach(dir ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    bq_warnings(${name})
    bq_precompile(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# bq_add_test(<name> DIRS <folders...> DEPS <targets...>)
# One GoogleTest binary per folder group; every test case is registered with CTest.
function(bq_add_test name)
  cmake_parse_arguments(T "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${T_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_DEPS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    BQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}" BQ_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    BQ_DATA_DIR="${BQ_DATA_DIR}" BQ_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
  bq_warnings(${name})
  bq_precompile(${name} <gtest/gtest.h> <gmock/gmock.h>)
  # The code under test keeps its optimisation; the test files themselves, heavy with
  # templates, compile nearly twice as fast without it.
  target_compile_options(${name} PRIVATE -O0)
  if(BLOCKQUIZ_SANITIZE)
    target_compile_definitions(${name} PRIVATE BQ_SANITIZED=1)
  endif()
  add_dependencies(${name} blockquiz_data)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# Every module links only modules listed above it, also through a target_link_libraries() added
# after its bq_add_module(): otherwise two libraries would depend on each other.
function(bq_check_module_order)
  get_property(modules GLOBAL PROPERTY BQ_MODULES)
  foreach(module ${modules})
    list(FIND modules ${module} position)
    get_target_property(type ${module} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${module} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(private_links ${module} LINK_LIBRARIES)
      get_target_property(links ${module} INTERFACE_LINK_LIBRARIES)
      list(APPEND links ${private_links})
    endif()
    foreach(link ${links})
      list(FIND modules "${link}" link_position)
      if(link_position GREATER_EQUAL position)
        message(FATAL_ERROR "Library cycle: ${module} links ${link}, which is listed at or below it. "
                            "Give ${module} what it needs of ${link} through a small interface instead.")
      endif()
    endforeach()
  endforeach()
endfunction()
