# Install folders from GNUInstallDirs. On a multiarch system (Debian and its kind) the libraries
# go to lib/<multiarch> under any prefix, not only under /usr: the loader searches
# /usr/local/lib/<multiarch> as well, and the package built from this same build folder (whose
# prefix is /usr/local) then lays them out as the distribution does.
if(NOT DEFINED CMAKE_INSTALL_LIBDIR AND CMAKE_LIBRARY_ARCHITECTURE AND EXISTS /etc/debian_version
   AND NOT CMAKE_CROSSCOMPILING)
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}
      CACHE PATH "Object code libraries (lib/${CMAKE_LIBRARY_ARCHITECTURE})")
endif()
include(GNUInstallDirs)
