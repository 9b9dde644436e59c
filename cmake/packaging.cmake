# The Debian package, built by CMake's own generator (cpack -G DEB, or
# scripts/package.sh). Its dependencies are computed from the installed
# programs by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME orbivane)
set(CPACK_PACKAGE_VENDOR "The Orbivane authors")
set(CPACK_PACKAGE_CONTACT "The Orbivane authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer of circle patterns that move by inversion in circles")
set(CPACK_PACKAGE_DESCRIPTION [=[Orbivane loads a small scene file of circles (*.kro) and animates it:
every circle moves by repeated inversion in the first circles of the scene,
or along its own word of inversions. It comes with orbivane-batch, which
runs the viewer from a script without a window.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows ask for a sans-serif face of classic Windows widths.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")

include(CPack)
