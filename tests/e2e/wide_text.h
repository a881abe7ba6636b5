/*
 * Converts text between UTF-8 and UTF-16, both held as raw bytes in a std::string. One direction
 * writes a byte-order mark first and the other reads the order back from it, so a caller never has
 * to state the order when decoding. Both work through whole code points, splitting or joining
 * surrogate pairs for those above 0xFFFF.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Settings files as a Windows editor saves them "Unicode": UTF-16 with a byte-order mark.
namespace e2e {

// UTF-8 text in UTF-16, little- or big-endian, with its mark.
inline std::string toUtf16(const std::string& utf8, bool bigEndian = false)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const auto unit = [&](std::uint32_t u) {
        const char high = char(u >> 8);
        const char low = char(u & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for lengths 2, 3 and 4. For C3 A9
        // the length is 2, C3 & 1F gives 3, and the next byte makes (3 << 6) | 0x29 = 0xE9.
        std::uint32_t code = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + std::size_t(k) < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3F);
        i += std::size_t(length);
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction; its top ten bits give D83D and its low
            // ten bits DE00.
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit(code);
        }
    }
    return bytes;
}

// The UTF-8 text of UTF-16 bytes with their mark; nullopt for bytes without one.
inline std::optional<std::string> fromUtf16(const std::string& bytes)
{
    if (bytes.size() < 2 || !(bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")))
        return std::nullopt;
    const bool bigEndian = bytes[0] == '\xFE';
    std::string text;
    const auto put = [&text](std::uint32_t code) {
        if (code < 0x80) {
            text += char(code);
        } else if (code < 0x800) {
            text += char(0xC0 | (code >> 6));
            text += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += char(0xE0 | (code >> 12));
            text += char(0x80 | ((code >> 6) & 0x3F));
            text += char(0x80 | (code & 0x3F));
        } else {
            text += char(0xF0 | (code >> 18));
            text += char(0x80 | ((code >> 12) & 0x3F));
            text += char(0x80 | ((code >> 6) & 0x3F));
            text += char(0x80 | (code & 0x3F));
        }
    };
    std::uint32_t high = 0;
    // Starts behind the two mark bytes and takes one unit at a time; an odd last byte is left
    // unread.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        const std::uint32_t u =
            bigEndian ? (std::uint32_t{first} << 8 | second) : (std::uint32_t{second} << 8 | first);
        if (u >= 0xD800 && u < 0xDC00) {
            // Nothing is written yet: the code point is known only once the low half arrives.
            high = u;
        } else if (u >= 0xDC00 && u < 0xE000 && high) {
            put(0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
            high = 0;
        } else {
            put(u);
        }
    }
    return text;
}

}  // namespace e2e
