// 128-bit interface and type identifiers.
//
// An identifier is two unsigned 64-bit halves, high half first; equality and ordering
// compare the high half first. The text form is 8-4-4-4-12 lowercase hexadecimal digits:
// the high half's sixteen digits, then the low half's.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ZOV/Visibility.h"

namespace ZOV {

struct ZOVUUID {
    uint64_t high = 0;
    uint64_t low = 0;

    friend constexpr bool operator==(const ZOVUUID&, const ZOVUUID&) = default;
    friend constexpr std::strong_ordering operator<=>(const ZOVUUID&, const ZOVUUID&) = default;

    // Parses the 8-4-4-4-12 form (either letter case). Returns nothing for any other text.
    static constexpr std::optional<ZOVUUID> parse(std::string_view text) {
        if (text.size() != 36) return std::nullopt;
        uint64_t halves[2] = {0, 0};
        int digit = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (i == 8 || i == 13 || i == 18 || i == 23) {
                if (c != '-') return std::nullopt;
                continue;
            }
            uint64_t v = 0;
            if (c >= '0' && c <= '9') {
                v = static_cast<uint64_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                v = static_cast<uint64_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                v = static_cast<uint64_t>(c - 'A' + 10);
            } else {
                return std::nullopt;
            }
            uint64_t& half = halves[digit / 16];
            half = (half << 4) | v;
            ++digit;
        }
        return ZOVUUID{halves[0], halves[1]};
    }

    // The 8-4-4-4-12 lowercase form.
    std::string toString() const {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string out;
        out.reserve(36);
        for (int digit = 0; digit < 32; ++digit) {
            if (digit == 8 || digit == 12 || digit == 16 || digit == 20) out.push_back('-');
            const uint64_t half = digit < 16 ? high : low;
            const int shift = 60 - 4 * (digit % 16);
            out.push_back(kHex[(half >> shift) & 0xf]);
        }
        return out;
    }
};

namespace literals {
// "c9f46a80-f689-37bb-8d17-ec216d9f556c"_uuid: an identifier checked at compile time.
consteval ZOVUUID operator""_uuid(const char* text, std::size_t size) {
    const auto id = ZOVUUID::parse(std::string_view(text, size));
    if (!id) throw "malformed identifier";  // not a constant expression: compile error
    return *id;
}
}  // namespace literals

}  // namespace ZOV
