# The browser build (emscripten): the same layers, with Bullet and SQLite compiled from their sources
# (scripts/web-sources brings Debian's), WebGL 2, emscripten's OpenAL and the page from platform/web/.
# It provides the targets the desktop build gets from pkg-config, so the layers' CMake files stay the same.
enable_language(C)
# -O2 rather than -O3 or -Os: frames take about half the time of -Os and the page starts a quarter sooner,
# for some 75 KB more to download (brotli); -O3 is larger and no faster.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# Its one test is the browser test (deskdarts_web_page below).
enable_testing()

set(DESKDARTS_WEB_SOURCES "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH
    "Folder with bullet/ and sqlite/ (made by scripts/web-sources)")
if(NOT EXISTS "${DESKDARTS_WEB_SOURCES}/bullet/src/btBulletDynamicsCommon.h" OR
   NOT EXISTS "${DESKDARTS_WEB_SOURCES}/sqlite/sqlite3.c")
  message(FATAL_ERROR "No Bullet and SQLite sources in ${DESKDARTS_WEB_SOURCES}: run scripts/web-sources "
                      "${DESKDARTS_WEB_SOURCES} (scripts/web does)")
endif()

# The game runs on the page's one thread: linking "Threads" brings nothing here.
add_library(Threads::Threads INTERFACE IMPORTED)

# Third-party code: their own warnings are not ours to fix, and size matters more than speed for SQLite.
set(WEB_THIRD_PARTY_OPTIONS -w)

# SQLite for one thread, without what prefs never uses. WAL needs shared memory, which the browser's file
# system does not give: the prefs file uses a rollback journal there (platform/web/prefs_storage.cpp).
add_library(web_sqlite3 STATIC "${DESKDARTS_WEB_SOURCES}/sqlite/sqlite3.c")
target_include_directories(web_sqlite3 SYSTEM PUBLIC "${DESKDARTS_WEB_SOURCES}/sqlite")
target_compile_options(web_sqlite3 PRIVATE ${WEB_THIRD_PARTY_OPTIONS} -Os)
target_compile_definitions(web_sqlite3 PRIVATE
  SQLITE_THREADSAFE=0 SQLITE_OMIT_WAL SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_SHARED_CACHE SQLITE_OMIT_DEPRECATED
  SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_OMIT_JSON SQLITE_DQS=0 SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_MAX_EXPR_DEPTH=0
  SQLITE_LIKE_DOESNT_MATCH_BLOBS SQLITE_DISABLE_LFS)
add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SQLITE3 INTERFACE web_sqlite3)

# Bullet's collision, dynamics and maths: the files its own single-file builds list, one object each so the
# build runs in parallel.
set(BULLET_SOURCE_ROOT "${DESKDARTS_WEB_SOURCES}/bullet/src")
set(BULLET_SOURCES)
foreach(all btLinearMathAll btBulletCollisionAll btBulletDynamicsAll)
  file(STRINGS "${BULLET_SOURCE_ROOT}/${all}.cpp" includes REGEX "^#include \"[^\"]+\\.cpp\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" file "${line}")
    list(APPEND BULLET_SOURCES "${BULLET_SOURCE_ROOT}/${file}")
  endforeach()
endforeach()
add_library(web_bullet STATIC ${BULLET_SOURCES})
target_include_directories(web_bullet SYSTEM PUBLIC "${BULLET_SOURCE_ROOT}")
target_compile_options(web_bullet PRIVATE ${WEB_THIRD_PARTY_OPTIONS})
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_link_libraries(PkgConfig::BULLET INTERFACE web_bullet)
set(BULLET_INCLUDE_DIRS "${BULLET_SOURCE_ROOT}")

# Header-only libraries from Debian's packages (as <glm/...>, <stb/...>, <nlohmann/...>), without the rest of
# /usr/include; stb's implementations are compiled in platform/web/stb_implementations.cpp. And <coroutine>,
# which this emscripten's libc++ has only as <experimental/coroutine>.
set(WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${WEB_INCLUDE}")
foreach(headers glm stb nlohmann)
  if(EXISTS /usr/include/${headers})
    file(CREATE_LINK /usr/include/${headers} "${WEB_INCLUDE}/${headers}" SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM "${WEB_INCLUDE}" "${CMAKE_SOURCE_DIR}/platform/web/compat")
# find_package(nlohmann_json) finds Debian's package here as a header-only target over that folder (Debian's
# own config file would add all of /usr/include), with the version Debian's file gives.
if(EXISTS /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
  file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config.cmake"
       "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
       "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
       "endif()\n")
  file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config-version.cmake"
       "include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)\n")
endif()
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_library(PkgConfig::WINDOW_LIBS INTERFACE IMPORTED)
target_link_options(PkgConfig::WINDOW_LIBS INTERFACE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal)

# The game's own code catches what it throws (a prefs file that cannot be read, no WebGL 2) and says why,
# as on the desktop: C++ exceptions are on for it (emscripten leaves them off unless asked). Bullet and SQLite,
# made above, throw nothing.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The game's page: index.html, deskdarts.js, deskdarts.wasm and deskdarts.data (the interface font and the
# resources), all in site/, which scripts/web serves.
function(deskdarts_web_page target)
  set(site "${CMAKE_BINARY_DIR}/site")
  set(packed "${CMAKE_BINARY_DIR}/web-files")
  # The interface font, cut down to the characters the game draws: printable ASCII (the glyph atlas
  # rasterises all of it at start) and whatever else the text resources hold.
  find_file(WEB_FONT Comfortaa-Bold.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/comfortaa REQUIRED
            NO_CMAKE_FIND_ROOT_PATH)
  find_program(PYFTSUBSET pyftsubset REQUIRED)
  file(GLOB resources CONFIGURE_DEPENDS "${DESKDARTS_RESOURCE_DIR}/*")
  list(TRANSFORM resources PREPEND "--text-file=" OUTPUT_VARIABLE text_files)
  add_custom_command(
    OUTPUT "${packed}/fonts/Comfortaa-Bold.ttf"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${packed}/fonts"
    COMMAND "${PYFTSUBSET}" "${WEB_FONT}" --unicodes=U+0020-007E ${text_files}
            --layout-features=kern --no-hinting --desubroutinize --name-IDs= --notdef-outline
            "--output-file=${packed}/fonts/Comfortaa-Bold.ttf"
    DEPENDS "${WEB_FONT}" ${resources}
    COMMENT "Subsetting the interface font for the page"
    VERBATIM)
  add_custom_target(${target}_font DEPENDS "${packed}/fonts/Comfortaa-Bold.ttf")
  add_dependencies(${target} ${target}_font)

  set(web "${CMAKE_SOURCE_DIR}/platform/web")
  set_target_properties(${target} PROPERTIES
    LINK_DEPENDS "${web}/pre.js;${packed}/fonts/Comfortaa-Bold.ttf;${resources}")
  # The probes (platform/web/probe.cpp) are only called from the page, so they are named to be linked.
  set(exported main deskdarts_probe_shown deskdarts_probe_shown_count deskdarts_probe_text deskdarts_probe_centre
      deskdarts_probe_stored_int deskdarts_probe_run_time)
  list(TRANSFORM exported REPLACE "(.+)" "'_\\1'")
  list(JOIN exported "," exported)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    "-sEXPORTED_FUNCTIONS=[${exported}]"
    "-sEXPORTED_RUNTIME_METHODS=['ccall']"
    "--pre-js=${web}/pre.js"
    "--preload-file=${packed}/fonts@/fonts"
    "--preload-file=${DESKDARTS_RESOURCE_DIR}@/resources")
  # site/ holds what is served and nothing else.
  set(out "$<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>")
  add_custom_target(${target}_site ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${site}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${site}"
    COMMAND ${CMAKE_COMMAND} -E copy "${web}/index.html" "${out}.js" "${out}.wasm" "${out}.data" "${site}/"
    COMMENT "Putting the page's files in ${site}"
    VERBATIM)
  add_dependencies(${target}_site ${target})

  # The page in headless Chromium (tests/browser): skipped, with the reason, where no Chromium is installed.
  find_program(NODE node REQUIRED)
  add_test(NAME browser.game COMMAND "${NODE}" "${CMAKE_SOURCE_DIR}/tests/browser/game_test.mjs" "${site}")
  set_tests_properties(browser.game PROPERTIES LABELS browser SKIP_RETURN_CODE 77 TIMEOUT 1200)
endfunction()
