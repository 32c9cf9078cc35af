// Kernel type codes: reference-counted descriptions of the types an interface uses, as
// the framework's language bridges see them, looked up by identifier or by type text.
//
// A cache cell is a ZOVTypeCode_22_9 that starts empty; getCachedTypeCodeInit_22_9 fills
// an empty cell (and leaves a filled one alone). A lookup the kernel cannot answer leaves
// the cell empty, so the next call tries again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ZOV/Visibility.h"
#include "ZOV/ZOVUUID.h"

namespace ZOV {

class ZOV_SHARED ZOVTypeCode_22_9 {
public:
    ZOVTypeCode_22_9() = default;  // empty handle: a valid value

    bool isEmpty() const { return data_ == nullptr; }
    // The type's identifier (zero for types known by text only) and its text.
    ZOVUUID id() const;
    std::string name() const;
    long referenceCount() const { return data_.use_count(); }

    friend bool operator==(const ZOVTypeCode_22_9& a, const ZOVTypeCode_22_9& b) {
        return a.data_ == b.data_;
    }

    struct Data;
    explicit ZOVTypeCode_22_9(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

private:
    std::shared_ptr<const Data> data_;
};

// Fills an empty `cell` with the type code of the identifier (high half, low half).
ZOV_SHARED void getCachedTypeCodeInit_22_9(uint64_t high, uint64_t low, ZOVTypeCode_22_9* cell);
// Fills an empty `cell` with the type code of a type text.
ZOV_SHARED void getCachedTypeCode_22_9(const char* typeText, ZOVTypeCode_22_9* cell);

// Type codes of the kernel's own types.
ZOV_SHARED ZOVTypeCode_22_9 getTC_ZOV_ZOVIService_22_9();
ZOV_SHARED ZOVTypeCode_22_9 getTC_ZOV_ZOVInt64Sequence_22_9();
ZOV_SHARED ZOVTypeCode_22_9 getTC_ZOV_ZOVReal64Sequence_22_9();
ZOV_SHARED ZOVTypeCode_22_9 getTC_ZOV_ZOVUStringSequence_22_9();

// Test seams of the stand-in kernel.
namespace TypeCodeTesting {
// Lookups of `id` leave the cell empty until allowed again.
ZOV_SHARED void setUnavailable(const ZOVUUID& id, bool unavailable);
// The next lookup of `id` throws ZOVSystemException_22 (once).
ZOV_SHARED void throwOnNextLookup(const ZOVUUID& id);
// Number of identifier lookups made so far (by getCachedTypeCodeInit_22_9).
ZOV_SHARED long lookupCount();
ZOV_SHARED void reset();
}  // namespace TypeCodeTesting

}  // namespace ZOV
