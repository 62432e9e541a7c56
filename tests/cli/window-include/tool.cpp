// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Sources of a companion that breaks the rule: app/ directly, a window through its own header.

#include "app/commandline.h"
#include "reaches.h"
#include "ui/report/printing.h"
