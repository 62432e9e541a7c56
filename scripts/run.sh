#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
# SPDX-License-Identifier: MIT
# Set up, build and start the editor; an argument is passed on as the file to open.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
exec "$BUILD/app/dunex" "$@"
