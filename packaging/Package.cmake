# The Debian package that scripts/package builds: build/halvorn_<version>_<arch>.deb,
# holding what `cmake --install` lays out under /usr. Included from the top
# level, where CPack must be set up.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halvorn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${HALVORN_CONTACT_NAME} <${HALVORN_CONTACT_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find chains of scaled LDraw ring and cone primitives")
set(CPACK_PACKAGE_DESCRIPTION
    "Halvorn is a utility for people who write LDraw part files. Given an inner\n"
    "and an outer radius, the shape (ring or cone), the fraction of the circle and\n"
    "the largest number of primitives, it finds every chain of scaled primitives\n"
    "whose radii join up exactly, and prints the chosen ones as a text table or as\n"
    "LDraw code to paste into a part file.\n"
    "\n"
    "Besides the desktop program halvorn, the package holds command-line programs\n"
    "for scripts: halvorn-find prints what the window would show for a request,\n"
    "and halvorn-catalogue builds the catalogue from the user's own LDraw library.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs ship stripped, their debug information in
# halvorn-dbgsym_<version>_<arch>.ddeb under /usr/lib/debug/.build-id, as
# Debian keeps it. CPack's DEB generator splits and strips them itself; to
# strip them at install time would leave it nothing to split.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# Folders as Debian lays them out, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are those of the shared libraries that the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Debian's copyright file and changelog, which every package carries.
set(HALVORN_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
# The release's day, in the changelog's own form.
string(TIMESTAMP HALVORN_RELEASE_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${changelog} @ONLY)
halvorn_gzip(${changelog} ${changelog}.gz)
add_custom_target(halvorn_changelog ALL DEPENDS ${changelog}.gz)
set(copyright ${PROJECT_BINARY_DIR}/packaging/copyright)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${copyright} @ONLY)
install(FILES ${copyright} ${changelog}.gz DESTINATION ${HALVORN_PACKAGE_DOC_DIR})

include(CPack)
