#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# Installs what is missing and builds the editor (Release) into build/.
# Sourced by run.sh and test.sh; safe to run again: it only installs and rebuilds what changed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${DUNEX_BUILD_DIR:-$ROOT/build}"
JOBS="${DUNEX_JOBS:-$(nproc)}"

# fonts-wine and fonts-liberation2: the windows' designed typefaces (metric twins of Tahoma,
# MS Sans Serif, Arial, Courier New), registered by the program at start-up; libfontconfig-dev: the
# program asks fontconfig which of them the machine has as fonts of its own already.
# qt6-translations-l10n: Qt's dialogs in the interface language. poppler-utils: the print test
# rasterises the printed PDF. xvfb, dbus-daemon, at-spi2-core, python3-pyatspi: the screen-reader
# test reads the editor's AT-SPI tree. appstream, man-db, file, lintian, bash-completion: the
# install and package tests check the metainfo, manual pages, package and completion.
# acl, dosfstools, fusefat, exfat-fuse, exfatprogs, e2fsprogs: the file-system test saves onto
# access lists, a FAT32 memory card, exFAT and a loop-mounted ext4.
PACKAGES=(build-essential cmake qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
          fonts-dejavu-core fonts-wine fonts-liberation2 libfontconfig-dev qt6-translations-l10n
          desktop-file-utils libxml2-utils shared-mime-info poppler-utils clang-format-14
          xvfb xauth dbus-daemon at-spi2-core python3-pyatspi
          appstream man-db file lintian bash-completion
          acl dosfstools fusefat exfat-fuse exfatprogs e2fsprogs
          ${DUNEX_EXTRA_PACKAGES:-})

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    echo "Installing: ${missing[*]}"
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release ${DUNEX_CMAKE_ARGS:-}
fi
cmake --build "$BUILD" -j "$JOBS"
