// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CommandLine.h"

#include "platform/Utf8.h"

#include <ostream>

const std::string* TParsedArgs::Option(std::string_view name) const {
    for (const auto& [given, value] : Options)
        if (given == name) return &value;
    return nullptr;
}

namespace {

bool IsOperand(const std::string& arg) {
    return arg.empty() || arg == "-" || arg[0] != '-';
}

// option := "--name" | "--name=value" | "--name" value
std::string ParseOption(const std::vector<std::string>& args, std::size_t& i,
                        std::span<const TOptionEntry> options, TParsedArgs& parsed) {
    const std::string& arg = args[i];
    const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string_view name = std::string_view(arg).substr(0, equals);
    if (name == "--help" || name == "-h") {
        if (equals != std::string::npos) return "--help takes no value";
        parsed.Help = true;
        return {};
    }
    const TOptionEntry* entry = nullptr;
    for (const TOptionEntry& option : options)
        if (option.Name == name) entry = &option;
    if (entry == nullptr) return "unknown option " + ShownArgument(arg);
    if (parsed.Option(entry->Name) != nullptr) return std::string(entry->Name) + " given twice";
    if (entry->ValueName.empty()) {
        if (equals != std::string::npos) return std::string(entry->Name) + " takes no value";
        parsed.Options.emplace_back(entry->Name, std::string());
        return {};
    }
    if (equals != std::string::npos) {
        parsed.Options.emplace_back(entry->Name, arg.substr(equals + 1));
        return {};
    }
    if (i + 1 == args.size()) return std::string(entry->Name) + ": missing " + std::string(entry->ValueName);
    parsed.Options.emplace_back(entry->Name, args[++i]);
    return {};
}

} // namespace

std::string ParseArgs(const std::vector<std::string>& args, std::size_t from,
                      std::span<const TOptionEntry> options, bool stopAtOperand, TParsedArgs& parsed,
                      std::size_t& next) {
    std::size_t i = from;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (parsed.OptionsEnded || IsOperand(arg)) {
            if (stopAtOperand) break;
            parsed.Operands.push_back(arg);
        } else if (arg == "--") {
            parsed.OptionsEnded = true;
        } else {
            std::string wrong = ParseOption(args, i, options, parsed);
            if (!wrong.empty()) return wrong;
            if (parsed.Help) break;
        }
    }
    next = i;
    return {};
}

std::string ShownArgument(std::string_view argument) {
    static const char Hex[] = "0123456789abcdef";
    std::string shown;
    for (std::size_t at = 0; at < argument.size();) {
        char32_t character = 0;
        std::size_t length = 0;
        const bool valid = platform::DecodeUtf8(argument, at, character, length);
        // A byte that starts no character is shown alone; a control character
        // (C0, DEL, C1), which a terminal would obey, byte by byte.
        if (!valid) length = 1;
        if (valid && character >= 0x20 && character != 0x7F && (character < 0x80 || character >= 0xA0)) {
            shown.append(argument, at, length);
        } else {
            for (std::size_t i = at; i < at + length; ++i) {
                const auto byte = static_cast<unsigned char>(argument[i]);
                shown += "\\x";
                shown += Hex[byte >> 4];
                shown += Hex[byte & 15U];
            }
        }
        at += length;
    }
    return shown;
}

int UsageError(std::ostream& err, std::string_view command, std::string_view message) {
    err << "tunefolio-cli: ";
    if (!command.empty()) err << command << ": ";
    err << message << "\nTry 'tunefolio-cli --help'.\n";
    return ExitUsage;
}
