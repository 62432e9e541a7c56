# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT

# The Debian package: `cpack -G DEB` in the build folder writes dunex_<version>_<arch>.deb.
# Included from the top level before packaging/, which uses the facts set here.

# The one version of the programs (top-level CMakeLists.txt), also the package's.
set(DUNEX_PACKAGE_VERSION "${DUNEX_VERSION}")
set(DUNEX_MAINTAINER "Dunex editor maintainers <dunex@orvel.de>")
# Date of this version, for the AppStream release entry and the change log.
set(DUNEX_RELEASE_DATE "2026-12-17")
set(DUNEX_RELEASE_DATE_RFC2822 "Thu, 17 Dec 2026 06:00:00 +0000")
# What the programs need at run time besides the libraries (which dpkg-shlibdeps finds): the
# designed typefaces, which the programs register from their installed files (not embedded), and
# Qt's translations for its dialogs in German, French and Spanish.
set(DUNEX_RUNTIME_PACKAGES "fonts-wine" "fonts-liberation2" "qt6-translations-l10n")
list(JOIN DUNEX_RUNTIME_PACKAGES ", " DUNEX_RUNTIME_DEPENDS)

set(CPACK_PACKAGE_NAME "dunex")
set(CPACK_PACKAGE_VERSION "${DUNEX_PACKAGE_VERSION}")
set(CPACK_PACKAGE_VENDOR "Orvel")
set(CPACK_PACKAGE_CONTACT "${DUNEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration editor for the Orvel Dunex amplifier")
# Lines of at most 72 characters; "." alone is an empty line of the Debian description.
set(CPACK_PACKAGE_DESCRIPTION
    "The Dunex is a four-channel audio power amplifier by Orvel. This editor
shows every setting of the device in one window, saves them as the
512-byte device file (.ocf) the amplifier reads, loads and checks such
files, prints a one-page report and looks up the maximum power of each
operating mode, in English, German, French or Spanish.
.
The command-line companion dunex-ocf checks, shows, changes and compares
device files and writes reports, for scripts and version control.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "sound")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DUNEX_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${DUNEX_RUNTIME_DEPENDS}")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# Folders in the package are rwxr-xr-x whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
