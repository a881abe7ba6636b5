#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// A test name for a case of a table, made from the text the case is about. Test names take only
// letters, digits and "_", so every other character is spelt out ("6,55957" gives "6Comma55957",
// "-7" gives "Minus7", a blank "_"), a long run of one character is counted ("_0Times30000_") and
// the empty text is "Empty", a number alone "Digits12": the name says what the case holds and is
// the same in every build.
inline std::string caseNameOf(std::string_view utf8)
{
    const auto spelt = [](char32_t c) -> std::string {
        if ((c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'))
            return std::string(1, char(c));
        switch (c) {
        case U' ':
            return "_";
        case U',':
            return "Comma";
        case U'.':
            return "Dot";
        case U'+':
            return "Plus";
        case U'-':
            return "Minus";
        case U'$':
            return "Dollar";
        case U'%':
            return "Percent";
        case U'!':
            return "Bang";
        case U'?':
            return "Question";
        case U'\'':
            return "Apostrophe";
        case U'(':
            return "Open";
        case U')':
            return "Close";
        case U'/':
            return "Slash";
        case U'\t':
            return "Tab";
        case U'\u00A0':
            return "Nbsp";
        case U'\u202F':
            return "NarrowNbsp";
        default: {
            char code[16];
            std::snprintf(code, sizeof code, "U%04X", unsigned(c));
            return code;
        }
        }
    };
    // UTF-8 to code points; a stray byte stands for itself.
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 1;
        char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        text += c;
        i += length;
    }
    if (text.empty())
        return "Empty";
    constexpr std::size_t counted = 5;  // shorter runs are written out
    std::string name;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t run = 1;
        while (i + run < text.size() && text[i + run] == text[i])
            ++run;
        if (run >= counted) {
            name += "_" + spelt(text[i]) + "Times" + std::to_string(run) + "_";
        } else {
            for (std::size_t k = 0; k < run; ++k)
                name += spelt(text[i]);
        }
        i += run;
    }
    // A text like "0x10" must not pass for a printed address in the name, nor "12" for a case
    // number.
    for (std::size_t at = name.find("0x"); at != std::string::npos; at = name.find("0x", at + 2))
        name.insert(at + 1, "_");
    if (name.find_first_not_of("0123456789") == std::string::npos)
        name.insert(0, "Digits");
    return name;
}
