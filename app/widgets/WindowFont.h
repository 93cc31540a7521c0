// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The windows' font: "MS Sans Serif", 11 pixels high (8 points at 96 dots
// per inch). Where it is missing the font system picks a close sans serif.
#include <QFont>

QFont WindowFont();
