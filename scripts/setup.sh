#!/usr/bin/env bash
# Installs what is missing and builds the editor (Release) into build/.
# Sourced by run.sh and test.sh; safe to run again: it only installs and rebuilds what changed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${DUNEX_BUILD_DIR:-$ROOT/build}"
JOBS="${DUNEX_JOBS:-$(nproc)}"

PACKAGES=(build-essential cmake qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
          fonts-dejavu-core desktop-file-utils libxml2-utils shared-mime-info clang-format-14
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
