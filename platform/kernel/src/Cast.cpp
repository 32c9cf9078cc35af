/*
 * Turns a failed interface cast into an exception. The getInterface status r selects a reason text
 * and is added to a base number to give the code; throwCastFailure puts both into a
 * ZOVSystemException_22 and throws it. ZOVSmartPointer::assign ends up here when a checked cast
 * gets no usable pointer.
 */
#include <limits>
#include <string>

#include "ZOV/ZOVException.h"
#include "ZOV/ZOVIService.h"

namespace ZOV {

namespace {

std::string castReason(int64_t r) {
    switch (r) {
        case 1:
            return " failed. Object does not implement the desired interface.";
        case 2:
            return " failed. The typecode for the interface could not be loaded";
        case 3:
            return " failed. Cannot allocate a version 1 proxy.";
        case 4:
            return " failed. Cannot allocate a version 2 proxy.";
        default:
            break;
    }
    // Bridge errors are the positive codes 10000 to 59999; negative codes never are.
    static constexpr const char* kBridges[] = {
        " failed. Internal CORBA bridge error=", " failed. Internal C++ bridge error=",
        " failed. Internal Java bridge error=", " failed. Internal .NET bridge error=",
        " failed. Internal Python bridge error="};
    if (r > 0) {
        // Integer division picks the bridge: 30012 / 10000 is 3, so kBridges[2] is used. Codes 5
        // to 9999 give 0 and fall through to the general text.
        const int64_t bridge = r / 10000;
        if (bridge >= 1 && bridge <= 5) return kBridges[bridge - 1] + std::to_string(r);
    }
    return " failed (error=" + std::to_string(r) + ")";
}

}  // namespace

std::string castFailureText(const char* nameText, int64_t r) {
    return std::string("Cast from interface ZOV.ZOVIService to ") +
           (nameText != nullptr ? nameText : "") + castReason(r);
}

// Comparing r with kMax - kBase (137483647) before adding keeps the sum from overflowing. So r = 1
// gives 2010000001, while r = 200000000 gives kMax.
int32_t castFailureCode(int64_t r) {
    constexpr int64_t kBase = 2010000000;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    // r is at most 32 bits wide in practice; the clamps keep any wider value in range.
    int64_t code = r > kMax - kBase ? kMax : (r < kMin - kBase ? kMin : kBase + r);
    return static_cast<int32_t>(code);
}

void throwCastFailure(const char* nameText, int64_t r) {
    ZOVSystemException_22(castFailureCode(r), castFailureText(nameText, r), false)
        .throwit("ZOVException");
}

}  // namespace ZOV
