// Status result of framework operations: a 32-bit code with text parameters.
//
// A default-constructed result is success (code 0, no parameters). toString renders the
// code and/or the parameters; with (0, 1) it gives the parameters alone, joined by ": ".
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <vector>

#include "ZOV/Visibility.h"

namespace ZOV {

class ZOV_SHARED ZOVResult_22_9 {
public:
    ZOVResult_22_9() = default;
    explicit ZOVResult_22_9(int32_t code) : code_(code) {}
    // A result with a code, a detail value and a category code (for example 108, n, 108).
    ZOVResult_22_9(int32_t code, int32_t detail, int32_t category)
        : code_(code), detail_(detail), category_(category) {}

    // Success: code 0.
    bool isOk() const { return code_ == 0; }

    int32_t getCode() const { return code_; }
    void setCode(int32_t code) { code_ = code; }
    int32_t getDetail() const { return detail_; }
    int32_t getCategory() const { return category_; }

    ZOVResult_22_9& addParam(const icu::UnicodeString& param);
    const std::vector<icu::UnicodeString>& getParams() const { return params_; }

    // withCode != 0 puts "code <n>" first; withParams != 0 adds the parameters; the pieces
    // are joined by ": ". toString(0, 1) of a result with one parameter is that parameter.
    icu::UnicodeString toString(int32_t withCode, int32_t withParams) const;

private:
    int32_t code_ = 0;
    int32_t detail_ = 0;
    int32_t category_ = 0;
    std::vector<icu::UnicodeString> params_;
};

}  // namespace ZOV
