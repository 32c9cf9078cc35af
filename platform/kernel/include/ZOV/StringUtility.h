// Text conversions of the kernel: ICU texts to narrow UTF-8 strings and back.
#pragma once

#include <unicode/unistr.h>

#include <string>
#include <string_view>

#include "ZOV/Visibility.h"

namespace ZOV {

class ZOV_SHARED ZOVStringUtility_22_9 {
public:
    // UTF-8 of `text`. The flag is the framework's conversion option; UTF-8 either way.
    std::string stringFromUString(const icu::UnicodeString& text, bool flag) const;
    icu::UnicodeString uStringFromString(std::string_view utf8) const;
};

ZOV_SHARED const ZOVStringUtility_22_9* baseStringUtilityInstance_22_9();

// Shorthands over the string utility.
inline std::string toUtf8(const icu::UnicodeString& text) {
    return baseStringUtilityInstance_22_9()->stringFromUString(text, true);
}
inline icu::UnicodeString fromUtf8(std::string_view utf8) {
    return baseStringUtilityInstance_22_9()->uStringFromString(utf8);
}
// `text` in UTF-8 between double quotes, as messages show names.
inline std::string quoted(const icu::UnicodeString& text) {
    std::string out = "\"";
    out += toUtf8(text);
    out += '"';
    return out;
}

}  // namespace ZOV
