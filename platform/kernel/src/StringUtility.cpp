/*
 * Converts text between ICU strings and UTF-8 and supplies one shared converter.
 */
#include "ZOV/StringUtility.h"

#include "ZOV/RecursiveMutex.h"

namespace ZOV {

std::string ZOVStringUtility_22_9::stringFromUString(const icu::UnicodeString& text,
                                                    bool /*flag*/) const {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::UnicodeString ZOVStringUtility_22_9::uStringFromString(std::string_view utf8) const {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

const ZOVStringUtility_22_9* baseStringUtilityInstance_22_9() {
    // Built on the first call, exactly once even with concurrent callers; the pointer stays valid
    // until static destruction and must not be deleted.
    static const ZOVStringUtility_22_9 instance;
    return &instance;
}

RecursiveMutex_22_9::RecursiveMutex_22_9() = default;
RecursiveMutex_22_9::~RecursiveMutex_22_9() = default;

}  // namespace ZOV
