// Exceptions of the object model and the result codes of its failed results.
//
// QOBException is the user exception of the object model: a failed ZOVResult_22_9 of the
// object model is thrown as a QOBException carrying the result's code and its rendered
// text (toString(0, 1)). Both exception types have out-of-line key functions and default
// visibility, so that components built with hidden visibility catch the same type.
#pragma once

#include <cstdint>
#include <string>

#include "ZOV/Visibility.h"
#include "ZOV/ZOVException.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::QOB {

class ZOV_SHARED QOBException : public ZOVUserException_22 {
    ZOV_EXCEPTION_TYPE(QOBException, "ZOV.QOB.QOBException")
public:
    using ZOVUserException_22::ZOVUserException_22;
    ~QOBException() override;

    // Throws a QOBException with the result's code and toString(0, 1), raised with the
    // type text "ZOVException". `result` should be a failed result; a successful one is
    // thrown all the same (code 0), never ignored.
    [[noreturn]] static void throwResult(const ZOVResult_22_9& result);
    // Throws when `result` failed; returns otherwise.
    static void throwIfFailed(const ZOVResult_22_9& result) {
        if (!result.isOk()) throwResult(result);
    }
};

class ZOV_SHARED DependencyManagerException : public ZOVUserException_22 {
    ZOV_EXCEPTION_TYPE(DependencyManagerException, "ZOV.QOB.DependencyManagerException")
public:
    using ZOVUserException_22::ZOVUserException_22;
    ~DependencyManagerException() override;
};

// Codes of the failed results of the object model (all in 2030000001..2030000099).
namespace ResultCode {
inline constexpr int32_t kUnknownAttribute = 2030000001;      // key not in the type schema
inline constexpr int32_t kWrongAttributeType = 2030000002;    // stored type differs
inline constexpr int32_t kIndexOutOfRange = 2030000003;       // array index beyond the end
inline constexpr int32_t kObjectNotFound = 2030000004;        // open of a name that is absent
inline constexpr int32_t kNotAPersistentObject = 2030000005;  // service is no persistent object
inline constexpr int32_t kParentRefused = 2030000006;         // parent type not allowed
inline constexpr int32_t kNoManagerForType = 2030000007;      // nothing can wrap or create it
inline constexpr int32_t kModelClosed = 2030000008;           // the object's model has gone
inline constexpr int32_t kEmptyDescriptor = 2030000009;       // V2 accessor without descriptor
inline constexpr int32_t kForeignDescriptor = 2030000010;     // descriptor of another type
inline constexpr int32_t kUnknownQuantity = 2030000011;       // units: quantity code unknown
inline constexpr int32_t kIncompatibleQuantities = 2030000012;  // units: length vs angle ...
inline constexpr int32_t kUnknownUnitSystem = 2030000013;     // units: system code unknown
inline constexpr int32_t kWrongObjectType = 2030000014;       // wrap through the wrong manager
inline constexpr int32_t kUnknownType = 2030000015;           // no schema for a type name
inline constexpr int32_t kNotAMember = 2030000016;            // container: not a member
inline constexpr int32_t kNotSupported = 2030000017;          // operation not offered
inline constexpr int32_t kBadArgument = 2030000018;           // malformed argument
inline constexpr int32_t kNotFound = 2030000019;              // look-up without an answer
inline constexpr int32_t kNoObjectFactory = 2030000020;       // manager without factory
}  // namespace ResultCode

// A failed result with `code` and the one parameter `text`.
ZOV_SHARED ZOVResult_22_9 failure(int32_t code, const icu::UnicodeString& text);

}  // namespace ZOV::QOB
