// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The output of one HTML report (see report/TOutputFile.h for where the
// bytes go and what is refused), with the report's escaping of catalogue text.
#include "report/TOutputFile.h"

#include <cstddef>
#include <string_view>

class TWriteHTML : public TOutputFile {
  public:
    using TOutputFile::TOutputFile;

    // A text of the catalogue: "&", "<", ">" and the double quote are written
    // as entities, so that the text shows as it is and an attribute value
    // cannot end early.
    void WriteText(std::string_view text);
    void WriteNumber(std::size_t number);
};
