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

# JSON for Modern C++ is headers only: the host's package serves, found through a package
# folder of the build's own that gives its headers without the rest of the host's include folder
# (the host's C library headers are not the Windows ones).
set(kv_host_json /usr/share/cmake/nlohmann_json)
set(kv_packages ${CMAKE_BINARY_DIR}/windows-packages)
if(EXISTS ${kv_host_json}/nlohmann_jsonConfigVersion.cmake)
  file(MAKE_DIRECTORY ${kv_packages}/include ${kv_packages}/nlohmann_json)
  file(CREATE_LINK /usr/include/nlohmann ${kv_packages}/include/nlohmann SYMBOLIC)
  file(WRITE ${kv_packages}/nlohmann_json/nlohmann_jsonConfigVersion.cmake
       "include(${kv_host_json}/nlohmann_jsonConfigVersion.cmake)\n")
  file(WRITE ${kv_packages}/nlohmann_json/nlohmann_jsonConfig.cmake
       "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
       "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
       "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
       "    INTERFACE_INCLUDE_DIRECTORIES ${kv_packages}/include)\n"
       "endif()\n")
  set(nlohmann_json_DIR ${kv_packages}/nlohmann_json CACHE PATH "" FORCE)
endif()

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
