# The Windows build (cross-built with mingw-w64, cmake/mingw-w64-x86_64.cmake): the device
# libraries and kestro-v without Qt, and their tests run under wine.

# The libraries and the tool carry their C++ runtime, so they need only the system's DLLs.
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)

# Tests run under wine, with a prefix of the build's own.
find_program(KV_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine)
set(KV_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
if(KV_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env WINEPREFIX=${KV_WINE_PREFIX} WINEDEBUG=-all
      "WINEDLLOVERRIDES=mscoree,mshtml=" ${KV_WINE})
endif()

# Headers-only packages (JSON for Modern C++, CLI11): the host's package serves, found through a
# package folder of the build's own that gives its headers without the rest of the host's include
# folder (the host's C library headers are not the Windows ones).
set(kv_packages ${CMAKE_BINARY_DIR}/windows-packages)
function(kv_headers_only_package name target headers)
  set(host_config /usr/share/cmake/${name})
  if(NOT EXISTS ${host_config}/${name}ConfigVersion.cmake)
    return()
  endif()
  file(MAKE_DIRECTORY ${kv_packages}/include ${kv_packages}/${name})
  if(NOT EXISTS ${kv_packages}/include/${headers})
    file(CREATE_LINK /usr/include/${headers} ${kv_packages}/include/${headers} SYMBOLIC)
  endif()
  file(WRITE ${kv_packages}/${name}/${name}ConfigVersion.cmake
       "include(${host_config}/${name}ConfigVersion.cmake)\n")
  file(WRITE ${kv_packages}/${name}/${name}Config.cmake
       "if(NOT TARGET ${target})\n"
       "  add_library(${target} INTERFACE IMPORTED)\n"
       "  set_target_properties(${target} PROPERTIES\n"
       "    INTERFACE_INCLUDE_DIRECTORIES ${kv_packages}/include)\n"
       "endif()\n")
  set(${name}_DIR ${kv_packages}/${name} CACHE PATH "" FORCE)
endfunction()
kv_headers_only_package(nlohmann_json nlohmann_json::nlohmann_json nlohmann)
kv_headers_only_package(CLI11 CLI11::CLI11 CLI)

# GoogleTest built for Windows from the sources Debian's googletest package installs, without our
# warnings-as-errors.
if(KV_BUILD_TESTS AND NOT TARGET GTest::gtest_main)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  get_directory_property(kv_compile_options COMPILE_OPTIONS)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "${kv_compile_options}")
endif()

# Tests are listed when ctest runs, under wine, not while they are built: the build needs no wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
