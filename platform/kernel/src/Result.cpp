/*
 * Collects text parameters on a result through chained calls and renders the code and parameters
 * as one line.
 */
#include "ZOV/ZOVResult.h"

namespace ZOV {

ZOVResult_22_9& ZOVResult_22_9::addParam(const icu::UnicodeString& param) {
    params_.push_back(param);
    return *this;
}

icu::UnicodeString ZOVResult_22_9::toString(int32_t withCode, int32_t withParams) const {
    icu::UnicodeString out;
    // The separator precedes a piece only once text exists: code 5 with parameters a and b gives
    // "code 5: a: b".
    auto append = [&out](const icu::UnicodeString& piece) {
        if (!out.isEmpty()) out.append(icu::UnicodeString(u": "));
        out.append(piece);
    };
    if (withCode != 0) {
        icu::UnicodeString code(u"code ");
        code.append(icu::UnicodeString::fromUTF8(std::to_string(code_)));
        append(code);
    }
    if (withParams != 0) {
        for (const icu::UnicodeString& p : params_) append(p);
    }
    return out;
}

}  // namespace ZOV
