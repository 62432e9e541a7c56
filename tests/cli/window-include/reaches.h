// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// A companion source that reaches a window through a header of its own.

#pragma once

#include "ui/report/report.h"
#include "ui/main/dunexbox.h"
