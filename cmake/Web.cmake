# The browser build, with emscripten's toolchain (scripts/web configures it). The SDL2 family
# comes from the prefix web/build-libraries.sh builds, given as CMAKE_PREFIX_PATH and
# CMAKE_FIND_ROOT_PATH so emscripten's own ports are never picked up. The output is
# blockquiz.html, .js, .wasm and .data (the packed data tree) in BLOCKQUIZ_WEB_OUTPUT_DIR.

set(BLOCKQUIZ_WEB_OUTPUT_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page and its files go")

# Tests, benchmarks and tools are native programs; the browser build is the game, and on
# request the unit tests of the layers that need no window, run under Node.js.
set(BLOCKQUIZ_TESTS OFF CACHE BOOL "Build the tests" FORCE)
option(BLOCKQUIZ_WEB_UNIT_TESTS "Build the headless unit tests for Node.js (libc++)" OFF)
set(BLOCKQUIZ_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)
# The browser build reads aloud through the browser's own speech synthesis, not espeak-ng.
set(BLOCKQUIZ_SPEECH OFF CACHE BOOL "Read questions aloud through espeak-ng" FORCE)

# nlohmann/json reports faults by throwing; without exception support a throw aborts.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# SDL2_image's package asks for these targets although stb_image reads PNG and JPEG itself.
add_library(PNG::PNG INTERFACE IMPORTED)
add_library(JPEG::JPEG INTERFACE IMPORTED)
# The prefix holds static libraries only; the names the desktop build links stand for them.
find_package(SDL2 REQUIRED CONFIG)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} REQUIRED CONFIG)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

# The fonts, cut down to the characters the shipped texts use plus the Latin letters and
# punctuation a player may type: the whole fonts are most of the download.
# Debian's fonttools belongs to the system's Python, which may not be the first on PATH.
find_program(BQ_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
file(GLOB_RECURSE BQ_FONT_TEXTS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/resources/*.json ${CMAKE_SOURCE_DIR}/scenes/*.scene
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
foreach(face Regular Bold)
  set(whole /usr/share/fonts/truetype/andika/Andika-${face}.ttf)
  set(cut ${CMAKE_BINARY_DIR}/web-fonts/Andika-${face}.ttf)
  add_custom_command(
    OUTPUT ${cut}
    COMMAND ${BQ_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/web/subset_font.py --font ${whole} --output ${cut}
            --texts ${CMAKE_SOURCE_DIR}/resources ${CMAKE_SOURCE_DIR}/scenes ${CMAKE_SOURCE_DIR}/src
    DEPENDS ${CMAKE_SOURCE_DIR}/web/subset_font.py ${BQ_FONT_TEXTS} ${whole}
    COMMENT "Cutting Andika ${face} down to the characters the game shows")
endforeach()
# The data tree (cmake/DataTree.cmake) takes these fonts instead of the whole ones.
set(BQ_FONT_SOURCE ${CMAKE_BINARY_DIR}/web-fonts/Andika-Regular.ttf)
set(BQ_DISPLAY_FONT_SOURCE ${CMAKE_BINARY_DIR}/web-fonts/Andika-Bold.ttf)

# bq_add_web_program(<target>): the game for the browser, with its page and packed data tree.
function(bq_add_web_program target)
  # The browser's side of the platform: animation-frame loop, storage in IndexedDB (with its
  # JavaScript in browser_storage.js), speech through the browser's speech synthesis, and the
  # start of the sound at the first press (sound_resume.js).
  bq_add_module(platform_web DIRS src/platform/web DEPS platform_core platform_audio)
  file(GLOB_RECURSE web_app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
  add_executable(${target} ${web_app_sources})
  target_link_libraries(${target} PRIVATE game_app platform_web)
  bq_warnings(${target})
  add_dependencies(${target} blockquiz_data)
  # Functions of SDL2's JavaScript that a self-built SDL2 must ask for by name. Through a
  # response file, since CMake would mangle the dollar signs on the command line.
  file(WRITE ${CMAKE_BINARY_DIR}/web-link-flags.rsp
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")
  set(shell ${CMAKE_SOURCE_DIR}/web/shell.html)
  target_link_options(${target} PRIVATE
    @${CMAKE_BINARY_DIR}/web-link-flags.rsp
    "SHELL:--shell-file ${shell}"
    -sMINIFY_HTML=0
    # The data tree, read by the game at /data as the desktop game reads it beside itself.
    "SHELL:--preload-file ${BQ_DATA_DIR}/resources@/data/resources"
    "SHELL:--preload-file ${BQ_DATA_DIR}/scenes@/data/scenes"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/platform/web/browser_storage.js"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/platform/web/sound_resume.js"
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']
    -sEXPORTED_FUNCTIONS=['_main','_malloc','_free'])
  set_target_properties(${target} PROPERTIES
    SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${BLOCKQUIZ_WEB_OUTPUT_DIR}
    # The page and the packed data are part of the link.
    LINK_DEPENDS "${shell};${BQ_DATA_DIR}/.stamp;${CMAKE_SOURCE_DIR}/src/platform/web/browser_storage.js;${CMAKE_SOURCE_DIR}/src/platform/web/sound_resume.js")

  # The page's own files beside the game's: its script, the address of the folder, the web app
  # manifest and its icons (drawn by tools/make_art.py).
  set(page_files)
  foreach(name page.js index.html blockquiz.webmanifest icons/blockquiz-192.png icons/blockquiz-512.png
          icons/blockquiz-maskable-512.png)
    add_custom_command(
      OUTPUT ${BLOCKQUIZ_WEB_OUTPUT_DIR}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${BLOCKQUIZ_WEB_OUTPUT_DIR}/icons
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${name} ${BLOCKQUIZ_WEB_OUTPUT_DIR}/${name}
      DEPENDS ${CMAKE_SOURCE_DIR}/web/${name})
    list(APPEND page_files ${BLOCKQUIZ_WEB_OUTPUT_DIR}/${name})
  endforeach()
  add_custom_target(${target}_page ALL DEPENDS ${page_files})

  # The offline copy's worker lists every file in the site folder once everything else is in
  # it, so it runs after the game and the page files; anything else that writes into the
  # folder must come before it too.
  add_custom_target(${target}_offline ALL
    COMMAND ${BQ_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/web/make_service_worker.py --site ${BLOCKQUIZ_WEB_OUTPUT_DIR}
            --template ${CMAKE_SOURCE_DIR}/web/service-worker.js --output ${BLOCKQUIZ_WEB_OUTPUT_DIR}/service-worker.js
    COMMENT "Listing the site's files for its service worker"
    VERBATIM)
  add_dependencies(${target}_offline ${target} ${target}_page)
endfunction()
