// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Standard output through a buffer of our own, so that a failed write is
// seen (and its reason kept) instead of lost in the C library's.
#include <streambuf>
#include <system_error>

class TStandardOutput final : public std::streambuf {
  public:
    TStandardOutput() { setp(Buffer, Buffer + sizeof Buffer); }
    // Why the first failed write failed, as the system words it.
    std::error_code Error;

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool Drain();
    char Buffer[1 << 16];
};
