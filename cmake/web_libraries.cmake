# The libraries of the web build, under the target names the desktop build gets from
# find_package and pkg-config, so the folders' CMakeLists.txt stay the same. They come
# from the cache tools/web/build-libs fills (HAULROAD_WEB_PREFIX).
if(NOT HAULROAD_WEB_PREFIX)
  message(FATAL_ERROR "HAULROAD_WEB_PREFIX is not set: build the web game with ./web")
endif()
set(web_include "${HAULROAD_WEB_PREFIX}/include")
set(web_lib "${HAULROAD_WEB_PREFIX}/lib")

function(web_header_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

function(web_static_library target includes)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(name ${ARGN})
    list(APPEND libs "${web_lib}/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

web_header_library(nlohmann_json::nlohmann_json "${web_include}")
web_header_library(glm::glm "${web_include}")
web_static_library(SQLite::SQLite3 "${web_include}" sqlite3)
web_static_library(PkgConfig::BULLET "${web_include}/bullet" BulletSoftBody BulletDynamics
                   BulletCollision LinearMath)
web_static_library(PkgConfig::STB "${web_include}/stb;${web_include}" stb)
web_static_library(PkgConfig::IMGUI "${web_include}/imgui" imgui)
web_static_library(SDL2::SDL2 "${web_include}/SDL2" SDL2)
# WebGL 2 stands in for libepoxy: the renderer includes GLES3 there.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)

# The C++ library of the web toolchain lacks a few C++20 pieces; see web_compat.h.
set(web_compat "${CMAKE_SOURCE_DIR}/src/platform/web/compat")
# The game catches a few exceptions (JSON, number parsing), so they are compiled in, as
# WebAssembly's own (-fwasm-exceptions, in every browser since 2022 and in node): with
# JavaScript's (-fexceptions) every call that may throw goes out through JavaScript and
# back, and the headless game takes a seventh longer. The page's loop is therefore set up
# without unwinding main's stack (runDesktop), which would run main's destructors.
set(HAULROAD_WEB_EXCEPTIONS "-fwasm-exceptions" CACHE STRING
    "How the web build compiles C++ exceptions (-fwasm-exceptions or -fexceptions)")
# Extra flags for trying the web build's code generation (e.g. -msimd128, -flto).
set(HAULROAD_WEB_CODEGEN "" CACHE STRING "Extra compile and link flags of the web build")
add_compile_options("SHELL:-isystem ${web_compat}" "SHELL:-include ${web_compat}/web_compat.h"
                    ${HAULROAD_WEB_EXCEPTIONS} ${HAULROAD_WEB_CODEGEN})
add_link_options(${HAULROAD_WEB_EXCEPTIONS} ${HAULROAD_WEB_CODEGEN})
