# The web game's executables, included from src/app when building with emscripten.
#   haulroad-node.js  the headless game for node, reading the real files (NODERAWFS): the
#                     end-to-end scripts run on it exactly as on the native binary.
# strtod goes to the web's own reader of short decimals first (short_decimal.cpp, in hr_web);
# the runtime picks its source of random bytes at the first read (entropy.js).
set(web_common_link -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=8388608
                    -Wl,--wrap=strtod "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/entropy.js")

add_executable(haulroad-node main.cpp)
target_link_libraries(haulroad-node PRIVATE hr_app hr_web)
target_compile_definitions(haulroad-node PRIVATE HAULROAD_INSTALLED_ASSETS="assets")
set_target_properties(haulroad-node PROPERTIES SUFFIX ".js"
                      LINK_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/entropy.js")
target_link_options(haulroad-node PRIVATE ${web_common_link} -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    -sENVIRONMENT=node)
set_target_properties(haulroad-node PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/node")
# Runs like the native binary: `node/haulroad-node ARGS`.
configure_file("${CMAKE_CURRENT_LIST_DIR}/haulroad-node.in" "${CMAKE_BINARY_DIR}/node/haulroad-node"
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
               WORLD_READ WORLD_EXECUTE @ONLY)

#   site/haulroad.html (.js, .wasm, .data)  the page: the desktop game on WebGL 2, its
#                     assets and font preloaded, the profile on IndexedDB.
set(web_dir "${CMAKE_SOURCE_DIR}/src/platform/web")
set(font_dir /usr/share/fonts/truetype/dejavu)
add_executable(haulroad-page main.cpp page_bot.cpp)
target_link_libraries(haulroad-page PRIVATE hr_app hr_desktop hr_web)
target_compile_definitions(haulroad-page PRIVATE HAULROAD_INSTALLED_ASSETS="assets"
                                                 HAULROAD_HAS_DESKTOP=1 HAULROAD_BROWSER=1)
set_target_properties(haulroad-page PROPERTIES OUTPUT_NAME haulroad SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site"
                      LINK_DEPENDS "${web_dir}/page.html;${web_dir}/page.js;${web_dir}/entropy.js")
target_link_options(haulroad-page PRIVATE ${web_common_link}
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lidbfs.js -sMINIFY_HTML=0
  "SHELL:--shell-file ${web_dir}/page.html" "SHELL:--pre-js ${web_dir}/page.js"
  "SHELL:--preload-file ${HAULROAD_ASSET_DIR}@/assets"
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','addRunDependency','removeRunDependency']")

# The stand-ins of web_compat.h against the table the native test checks too.
add_executable(web-compat-test "${CMAKE_SOURCE_DIR}/tests/web/compat_test.cpp")
set_target_properties(web-compat-test PROPERTIES SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/node")
target_link_options(web-compat-test PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1)
