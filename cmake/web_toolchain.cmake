# Compiler settings of the browser build (emcmake cmake), and the header-only libraries it takes
# from the system's include folder without seeing the rest of that folder.

# Routines need symmetric transfer to be real tail calls, or long chains of nested routines grow
# the stack. Exceptions are the JavaScript-based kind at both compile and link: the wasm-native
# kind fails across co_await with this compiler. clang 14 still finds the coroutine traits under
# std::experimental and says so on every routine.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
# -O0 overflows the stack in deep routine chains; every browser build is optimised, for size:
# -Os downloads 65 KB less of gzipped wasm than -O2 and plays the same.
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()

set(LUMO_SYSTEM_INCLUDE /usr/include)
foreach(header nlohmann/json.hpp stb/stb_image.h)
  if(NOT EXISTS ${LUMO_SYSTEM_INCLUDE}/${header})
    message(FATAL_ERROR "${LUMO_SYSTEM_INCLUDE}/${header} is missing (nlohmann-json3-dev, libstb-dev)")
  endif()
endforeach()
# Links to just the two library folders, so the system's C headers never mix with emscripten's.
set(LUMO_WEB_HEADERS ${CMAKE_BINARY_DIR}/system_headers)
file(MAKE_DIRECTORY ${LUMO_WEB_HEADERS})
foreach(folder nlohmann stb)
  file(CREATE_LINK ${LUMO_SYSTEM_INCLUDE}/${folder} ${LUMO_WEB_HEADERS}/${folder} SYMBOLIC)
endforeach()

add_library(lumo_json INTERFACE)
target_include_directories(lumo_json SYSTEM INTERFACE ${LUMO_WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS lumo_json)

# There is no stb library built for wasm, so the implementations are compiled here.
add_library(lumo_stb STATIC engine/platform/web/stb_implementation.c)
target_include_directories(lumo_stb SYSTEM PUBLIC ${LUMO_WEB_HEADERS})
