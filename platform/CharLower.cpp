#include "platform/CharLower.h"

namespace platform {

void CharLowerBuffA(char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(LowerTable[static_cast<unsigned char>(text[i])]);
}

std::string AnsiLowerCase(std::string_view text) {
    std::string lowered(text);
    CharLowerBuffA(lowered.data(), lowered.size());
    return lowered;
}

} // namespace platform
