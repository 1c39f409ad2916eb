# The browser build, configured by scripts/web.sh through emscripten's CMake toolchain. It makes one
# program from the game's sources with the SDL backend and the browser pieces of
# src/engine/platform/web, and writes it into site/ of the build folder: tavro.js, tavro.wasm and
# tavro.data (the assets, packed, with the game's own font as the only font).
# scripts/web/finish-site.mjs then adds the page, its manifest and icons and the service worker.
#
# TAVRO_WEB_LIBS is the folder of the C libraries built for WebAssembly (scripts/web/libraries.sh).

set(TAVRO_WEB_LIBS "" CACHE PATH "The WebAssembly build of the C libraries")
if(NOT EXISTS "${TAVRO_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "TAVRO_WEB_LIBS does not hold the web libraries; scripts/web.sh builds them")
endif()

# Debian's nlohmann-json is header-only; only its own folder is put on the path, never /usr/include.
find_path(TAVRO_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TAVRO_JSON_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp not found (Debian: nlohmann-json3-dev)")
endif()
set(WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${WEB_INCLUDE})
file(CREATE_LINK ${TAVRO_JSON_DIR}/nlohmann ${WEB_INCLUDE}/nlohmann SYMBOLIC)
# The same for the header-only PNG codec (Debian: libstb-dev).
find_path(TAVRO_STB_DIR stb/stb_image.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TAVRO_STB_DIR)
  message(FATAL_ERROR "stb/stb_image.h not found (Debian: libstb-dev)")
endif()
file(CREATE_LINK ${TAVRO_STB_DIR}/stb ${WEB_INCLUDE}/stb SYMBOLIC)
# The library has no <coroutine>: WebToolchainCompat.h, which every file includes first, supplies
# what it would hold, so the header the sources name only has to be found.
file(WRITE ${WEB_INCLUDE}/coroutine "#pragma once\n// Supplied by engine/platform/web/WebToolchainCompat.h.\n")

# The desktop's pieces that have a browser counterpart in src/engine/platform/web.
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/engine/net/HttpRequest\\.cpp$")
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/engine/platform/WindowBackend\\.cpp$")
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/engine/platform/sdl/(FontLocator|MixerLibrary|SdlWindowFactory)\\.cpp$")
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/app/main\\.cpp$")
# Authoring is for the content tools only.
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/authoring/")

add_executable(tavro ${WEB_SOURCES})
set_target_properties(tavro PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
target_include_directories(tavro PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(tavro SYSTEM PRIVATE ${WEB_INCLUDE} ${TAVRO_WEB_LIBS}/include
                           ${TAVRO_WEB_LIBS}/include/SDL2 ${TAVRO_WEB_LIBS}/include/fribidi)
# The assets are packed at /assets of the page's file system, not found beside a program file.
target_compile_definitions(tavro PRIVATE TAVRO_ASSETS_FOLDER="/assets")
# clang also counts a nested class's names against the enclosing class's fields, which the desktop
# compiler (where -Wshadow stays on) rightly does not.
target_compile_options(tavro PRIVATE ${TAVRO_WARNINGS} -Wno-shadow -fexceptions -mtail-call
                       "SHELL:-include ${CMAKE_SOURCE_DIR}/src/engine/platform/web/WebToolchainCompat.h")
target_precompile_headers(tavro PRIVATE ${TAVRO_PRECOMPILED})

set(WEB_LIBRARIES SDL2_ttf SDL2_mixer SDL2 harfbuzz freetype fribidi sqlite3)
list(TRANSFORM WEB_LIBRARIES REPLACE "(.+)" "${TAVRO_WEB_LIBS}/lib/lib\\1.a")
target_link_libraries(tavro PRIVATE ${WEB_LIBRARIES})

# What the first screens need is packed in tavro.data. The rest follows in two packages (each a
# .data with its loader .js) that the page loads later: tavro-music after the first frame, and the
# artwork of the later seasons (all but the icons of the first few, which the map shows at once)
# once the player has played a level, so that level 1 is ready after the smaller download.
set(WEB_FIRST_SEASONS 4)
set(WEB_FIRST_SEASON_ICONS 12)
file(GLOB WEB_MUSIC ${CMAKE_SOURCE_DIR}/assets/Sounds/music/*)
file(GLOB WEB_SEASON_ART ${CMAKE_SOURCE_DIR}/assets/Sprites/seasons/*.png)
set(WEB_LATER_SEASONS)
foreach(file ${WEB_SEASON_ART})
  get_filename_component(name ${file} NAME)
  if(name MATCHES "^([0-9]+)_(.*)\\.png$" AND CMAKE_MATCH_1 GREATER WEB_FIRST_SEASONS
     AND NOT (CMAKE_MATCH_2 STREQUAL "icon" AND NOT CMAKE_MATCH_1 GREATER WEB_FIRST_SEASON_ICONS))
    list(APPEND WEB_LATER_SEASONS ${file})
  endif()
endforeach()
set(WEB_PACKAGED "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")

# Packs files of the assets into site/NAME.data with its loader site/NAME.js, and leaves them out of
# tavro.data.
function(tavro_web_later_package name)
  set(packed)
  foreach(file ${ARGN})
    list(APPEND WEB_PACKAGED "SHELL:--exclude-file ${file}")
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR}/assets ${file})
    list(APPEND packed "${file}@/assets/${path}")
  endforeach()
  set(WEB_PACKAGED ${WEB_PACKAGED} PARENT_SCOPE)
  set(data ${CMAKE_BINARY_DIR}/site/${name}.data)
  add_custom_command(OUTPUT ${data} ${CMAKE_BINARY_DIR}/site/${name}.js
    COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${data} --preload ${packed}
            --js-output=${CMAKE_BINARY_DIR}/site/${name}.js
    DEPENDS ${ARGN} VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${data})
endfunction()
tavro_web_later_package(tavro-music ${WEB_MUSIC})
tavro_web_later_package(tavro-seasons ${WEB_LATER_SEASONS})
target_link_options(tavro PRIVATE -fexceptions -mtail-call ${WEB_PACKAGED}
  -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -lidbfs.js -sENVIRONMENT=web -sEXIT_RUNTIME=0
  # SDL's audio calls these JavaScript helpers (the first resumes the browser's audio context on
  # the first touch, click or key). Named in a file: a $ would not survive the build tool's quoting.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.json
  "SHELL:-sEXPORTED_RUNTIME_METHODS=['FS','ENV','UTF8ToString']")
# A changed asset packs the data again.
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET tavro APPEND PROPERTY LINK_DEPENDS ${WEB_ASSET_FILES})

# stringToNewUTF8 hands the page's title to the window.
file(WRITE ${CMAKE_BINARY_DIR}/web-library-functions.json
     "[\"$autoResumeAudioContext\", \"$dynCall\", \"$stringToNewUTF8\"]\n")
