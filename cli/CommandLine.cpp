// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CommandLine.h"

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
        parsed.Help = true;
        return {};
    }
    const TOptionEntry* entry = nullptr;
    for (const TOptionEntry& option : options)
        if (option.Name == name) entry = &option;
    if (entry == nullptr) return "unknown option " + arg;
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
    bool optionsEnded = false;
    std::size_t i = from;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || IsOperand(arg)) {
            if (stopAtOperand) break;
            parsed.Operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
            if (stopAtOperand) {
                ++i;
                break;
            }
        } else {
            std::string wrong = ParseOption(args, i, options, parsed);
            if (!wrong.empty()) return wrong;
            if (parsed.Help) break;
        }
    }
    next = i;
    return {};
}

int UsageError(std::ostream& err, std::string_view command, std::string_view message) {
    err << "tunefolio-cli: ";
    if (!command.empty()) err << command << ": ";
    err << message << "\nTry 'tunefolio-cli --help'.\n";
    return ExitUsage;
}
