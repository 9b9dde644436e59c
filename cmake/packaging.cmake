# The Debian package, built by CMake's own generator (cpack -G DEB, or
# scripts/package.sh). Its dependencies are computed from the installed
# programs by dpkg-shlibdeps. The changelog, the copyright file and the
# compressed manual pages come from the install rules (cmake/package_docs.cmake).
set(CPACK_PACKAGE_NAME orbivane)
set(CPACK_PACKAGE_VENDOR "The Orbivane authors")
set(CPACK_PACKAGE_CONTACT "${ORBIVANE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORBIVANE_CONTACT}")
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
# The windows ask for a sans-serif face of classic Windows widths. The
# package has no maintainer scripts: the triggers of shared-mime-info and
# desktop-file-utils rebuild the MIME and desktop databases when dpkg adds or
# removes our files in their folders, so the desktop learns the scene type.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, shared-mime-info, desktop-file-utils")

include(CPack)
