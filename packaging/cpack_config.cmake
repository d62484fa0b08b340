# `cpack -G DEB` in the build folder: kestro-v (the runtime component) and kestro-v-dev (the
# development component), laid out under /usr whatever prefix the build was configured with.
set(CPACK_PACKAGE_NAME kestro-v)
set(CPACK_PACKAGE_VENDOR Quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KV_PACKAGE_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL runtime development)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KV_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KV_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies come from the binaries; the shlibs file lets other packages' binaries depend on
# the library in turn.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME kestro-v)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION utils)
# Not seen in the binaries: the fonts the Chinese texts are drawn with, and the desktop's
# pointer settings the program reads and changes.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "fonts-noto-cjk, gsettings-desktop-schemas")
# The first line is the synopsis; CPack indents the rest.
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
"configuration program for the Kestro V mouse
mouse_utility sets the functions of the seven buttons, the four DPI levels,
the report rate, the LED colour, power save, surface calibration, lift-off
distance and the macros of the five profiles of a Kestro V gaming mouse, in
English, Chinese, German and Russian. The command-line tool kestro-v changes
the same settings and exports and imports profiles. Both run on a virtual
mouse when none is plugged in.

The package holds the device library libkestro_v_api and a udev rule that
gives the logged-in user access to the mouse.")
# The loader's cache is refreshed by a trigger; the scripts apply the udev rule to a mouse that
# is plugged in already.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_SOURCE_DIR}/debian/postinst ${CMAKE_CURRENT_SOURCE_DIR}/debian/postrm
    ${CMAKE_CURRENT_SOURCE_DIR}/debian/triggers)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME kestro-v-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "kestro-v (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
"development files of the Kestro V device library
The C header of libkestro_v_api, the library that reads and writes the
profiles, LEDs, lift-off distance and surface calibration of a Kestro V
gaming mouse, with a pkg-config file and a CMake package
(find_package(kestro_v_api)).")

include(CPack)
