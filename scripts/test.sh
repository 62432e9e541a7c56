#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# Set up, build, check the formatting and run every test; then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of each fuzz target
# (scripts/sanitize.sh).
# DUNEX_SKIP_SANITIZE=1 stops after the first stage.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
"$ROOT/scripts/check-format.sh"
(cd "$BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS")
if [ "${DUNEX_SKIP_SANITIZE:-0}" != 1 ]; then
    "$ROOT/scripts/sanitize.sh"
fi
