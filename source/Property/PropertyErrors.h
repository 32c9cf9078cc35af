// The two error routines of the property classes: the result error (a failed result of the
// object model thrown as QOBException) and the user error (a caller's broken rule thrown as
// ZOVUserException_22). Both raise with the type text "ZOVException" and never return.
//
// Every class's source file carries its own pair, <Class>Errors::throwResultError and
// <Class>Errors::throwUserError, stamped from this one definition:
//
//     namespace ZOV::QOB {
//     ORVANE_CLASS_ERRORS(BarSection)   // BarSectionErrors::throwResultError, ...
//     }
#pragma once

#include <unicode/unistr.h>

#include "ZOV/ZOVResult.h"

namespace ZOV::QOB::pattern {

// A QOBException (constructor flag false) with the result's code and its text
// toString(0, 1), raised with throwit("ZOVException").
[[noreturn]] void throwResultError(const ZOVResult_22_9& result);

// The message of up to five parts: it starts empty; the first part is appended when it is
// not empty; each later part that is not empty is appended after one space. So ("a", "",
// "b") gives "a b", ("", "x") gives " x", and a part ending with a space shows two spaces
// before the next.
icu::UnicodeString joinUserMessage(const icu::UnicodeString& part1, const icu::UnicodeString& part2,
                                   const icu::UnicodeString& part3, const icu::UnicodeString& part4,
                                   const icu::UnicodeString& part5);

// A ZOVUserException_22 (constructor flag false) whose text is the joined message as a
// narrow string (the kernel's string utility, flag true), raised with throwit("ZOVException").
// Throwing "the user error M" means this with M as the first part and four empty parts.
[[noreturn]] void throwUserError(const icu::UnicodeString& part1,
                                 const icu::UnicodeString& part2 = icu::UnicodeString(),
                                 const icu::UnicodeString& part3 = icu::UnicodeString(),
                                 const icu::UnicodeString& part4 = icu::UnicodeString(),
                                 const icu::UnicodeString& part5 = icu::UnicodeString());

}  // namespace ZOV::QOB::pattern

// The error routines of one class's source file, in namespace <Class>Errors of the
// enclosing namespace.
#define ORVANE_CLASS_ERRORS(Class)                                                                 \
    namespace Class##Errors {                                                                      \
        [[noreturn]] void throwResultError(const ::ZOV::ZOVResult_22_9& result) {                  \
            ::ZOV::QOB::pattern::throwResultError(result);                                         \
        }                                                                                          \
        [[noreturn]] void throwUserError(const icu::UnicodeString& part1,                          \
                                         const icu::UnicodeString& part2 = icu::UnicodeString(),   \
                                         const icu::UnicodeString& part3 = icu::UnicodeString(),   \
                                         const icu::UnicodeString& part4 = icu::UnicodeString(),   \
                                         const icu::UnicodeString& part5 = icu::UnicodeString()) { \
            ::ZOV::QOB::pattern::throwUserError(part1, part2, part3, part4, part5);                \
        }                                                                                          \
    }
