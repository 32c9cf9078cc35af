// The parts of the property-object pattern that are not templates: descriptor look-up,
// reference-name errors, property IDs, the component's service access, upgrade traces and
// the upgrade-failure result.
#include <iostream>

#include "PropertyAttributes.h"
#include "PropertyErrors.h"
#include "PropertyServiceAccess.h"
#include "PropertyUpgrade.h"
#include "ZOV/QOB/IQOBCoreAccessorInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectManagerInterface.h"
#include "ZOV/StringUtility.h"

namespace ZOV::QOB::pattern {

// Looks the descriptor up on first use and keeps it in the caller's holder, so later calls skip
// the look-up. The returned reference is to that holder and lives only as long as it does. A
// look-up that leaves the holder empty is not reported: the caller gets an empty pointer, and the
// next call tries again.
const AttributeDescriptorPtr& descriptorInto(QOBObject& self, AttributeDescriptorPtr& holder,
                                             const char16_t* key) {
    if (!holder) (void)self.getAttributeDescriptor(keyText(key), holder);
    return holder;
}

namespace detail {

// An empty reference is still reported, with an empty name. If reading the name fails, that result
// error is thrown in place of the missing-reference error.
void throwNoSuchReference(const char16_t* noReferenceText, const PersistentObjectPtr& referenced) {
    icu::UnicodeString name;
    if (referenced) {
        const ZOVResult_22_9 result = referenced->getName(name);
        if (!result.isOk()) throwResultError(result);
    }
    throwUserError(icu::UnicodeString(noReferenceText), name);
}

}  // namespace detail

// An empty core reads as 0, which a caller cannot tell from a stored ID of 0.
uint32_t propertyIdOf(const PersistentObjectPtr& core) {
    uint32_t id = 0;
    if (!core) return id;
    const ZOVResult_22_9 result = core->getPropertyID(id);
    if (!result.isOk()) throwResultError(result);
    return id;
}

// Without a core object the ID is dropped silently, so a normal return does not prove that it was
// stored.
void setPropertyIdOf(const PersistentObjectPtr& core, uint32_t id) {
    if (!core) return;
    const ZOVResult_22_9 result = core->setPropertyID(id);
    if (!result.isOk()) throwResultError(result);
}

ZOVIOrvaneServiceAccess& orvaneAccessOf(Framework::ZOVIServiceAccess* access) {
    // dynamic_cast of a null pointer gives null, so the one check below covers both a missing
    // access and one of another type. The returned reference does not own the access.
    auto* orvane = dynamic_cast<ZOVIOrvaneServiceAccess*>(access);
    if (orvane == nullptr) {
        throwCastFailure(ZOVIOrvaneServiceAccess::kNameText, kInterfaceNotImplemented);
    }
    return *orvane;
}

// ---- upgrade -------------------------------------------------------------------------------

void traceUpgradeCalled(const UpgradeCall& call) {
    std::cout << call.className
              << "::objectUpgrade method called with versionIndex = " << call.versionIndex
              << ", localVersion = " << call.localVersion << std::endl;
}

void traceObjectType(const icu::UnicodeString& typeName) {
    std::cout << "Object Type: " << toUtf8(typeName) << std::endl;
}

void traceUpgradeValue(const char* className, const char* text, uint32_t value) {
    // Nothing is put between the parts, so the text must bring its own separators: "BarSection",
    // "::objectUpgrade setting Property object ID = " and 8 print as "BarSection::objectUpgrade
    // setting Property object ID = 8".
    std::cout << className << text << value << std::endl;
}

namespace {

// The length -1 means zero-terminated, and US_INV limits the class name to ICU's invariant
// characters, which plain identifiers satisfy.
icu::UnicodeString classText(const char* className, const char16_t* after) {
    return icu::UnicodeString(className, -1, US_INV).append(after);
}

// The core accessor's integer for the failure result; 0 when it cannot be had.
int32_t upgradeFailureCode(QOBObject& self) noexcept {
    // This runs while a failure is already being reported, and the function is noexcept, so an
    // escaping exception would end the program. Any problem therefore becomes 0 and the original
    // error text survives.
    try {
        const ObjectManagerPtr manager = self.getManager();
        if (!manager) return 0;
        const ZOVSmartPointer<IQOBCoreAccessorInterface> core(manager->getObjectFactory(),
                                                              Cast::Checked);
        return core ? core->getUpgradeFailureCode() : 0;
    } catch (...) {
        return 0;
    }
}

}  // namespace

ZOVResult_22_9 upgradeFailure(QOBObject& self, const char* className,
                              const icu::UnicodeString& text) {
    // The core accessor's integer is the middle argument, between the two 108s. The parameters are
    // positional: first the method name, then the error text.
    ZOVResult_22_9 result(108, upgradeFailureCode(self), 108);
    result.addParam(classText(className, u"::objectUpgrade"));
    result.addParam(text);
    return result;
}

void throwCannotWrap(const char* className) {
    throwUserError(classText(className, u"::objectUpgrade(), cannot wrap the stored object!"));
}

void throwNoRootModel(const char* className) {
    throwUserError(classText(className, u"::objectUpgrade(), cannot get root model container!"));
}

// Raised when the highest ID is 4294967295: adding one would wrap to 0, the value propertyIdStep
// takes as still unassigned. Under guardUpgrade it reaches the caller as a 108 result, not as an
// exception.
void throwNoPropertyIdLeft(const char* className) {
    throwUserError(classText(
        className, u"::objectUpgrade(), no property ID is left above the highest in use!"));
}

}  // namespace ZOV::QOB::pattern
