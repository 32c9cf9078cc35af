/*
 * Raises the two kinds of failure the property classes report, a failed object-model result and a
 * broken caller rule; the per-class routines stamped from ORVANE_CLASS_ERRORS forward here.
 */
#include "PropertyErrors.h"

#include "ZOV/QOB/QOBException.h"
#include "ZOV/StringUtility.h"
#include "ZOV/ZOVException.h"

namespace ZOV::QOB::pattern {

void throwResultError(const ZOVResult_22_9& result) {
    QOBException failure(false);
    failure.setCode(result.getCode());
    failure.setText(result.toString(0, 1));
    // Must come last: throwit leaves the function, which is declared noreturn, so the code and
    // text have to be in place before it.
    failure.throwit("ZOVException");
}

icu::UnicodeString joinUserMessage(const icu::UnicodeString& part1, const icu::UnicodeString& part2,
                                   const icu::UnicodeString& part3, const icu::UnicodeString& part4,
                                   const icu::UnicodeString& part5) {
    icu::UnicodeString message;
    if (!part1.isEmpty()) message.append(part1);
    // The space is added with the part that follows it, so skipped parts leave no gap and five
    // empty parts give an empty message.
    for (const icu::UnicodeString* part : {&part2, &part3, &part4, &part5}) {
        if (!part->isEmpty()) message.append(u' ').append(*part);
    }
    return message;
}

void throwUserError(const icu::UnicodeString& part1, const icu::UnicodeString& part2,
                    const icu::UnicodeString& part3, const icu::UnicodeString& part4,
                    const icu::UnicodeString& part5) {
    const icu::UnicodeString message = joinUserMessage(part1, part2, part3, part4, part5);
    ZOVUserException_22 failure(false);
    failure.setText(baseStringUtilityInstance_22_9()->stringFromUString(message, true));
    failure.throwit("ZOVException");
}

}  // namespace ZOV::QOB::pattern
