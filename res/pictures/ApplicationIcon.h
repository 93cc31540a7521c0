// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once

#include <QIcon>

// The program's icon from every compiled-in size (16, 32, 48 and 256 pixels), so that
// title bars and task bars get a drawn size instead of a scaled one.
QIcon ApplicationIcon();
