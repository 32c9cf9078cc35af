// The frame of a property class's own objectUpgrade and the "8.32" property-ID step.
//
// objectUpgrade never throws: whatever a step raises (a user error, a failed checked cast,
// a result error, any other exception) becomes the result 108 with the detail n of the core
// accessor (getUpgradeFailureCode of the object factory of the object's manager; 0 when
// that cannot be had) and the two parameters "<Class>::objectUpgrade" and the exception's
// text.
//
// A class with its own upgrade writes
//
//     ZOVResult_22_9 BarSection::objectUpgrade(std::string versionIndex, uint32_t localVersion,
//                                              const PersistentObjectPtr& storedObject,
//                                              IQOBObjectSequence& objects) {
//         const pattern::UpgradeCall call{"BarSection", versionIndex, localVersion,
//                                         storedObject, objects};
//         return pattern::runUpgrade<IQOBBarSectionPropertyInterface>(
//             *this, call, [&](const auto& wrapped, bool debug) {
//                 return pattern::propertyIdStep(*this, call, wrapped, debug);
//             });
//     }
//
// The frame, in order: (1) with the object's debug flag on (getDebug(0) != 0) the line
// "<Class>::objectUpgrade method called with versionIndex = <v>, localVersion = <n>";
// (2) an empty stored object returns success at once; (3) the stored object is wrapped
// (wrapAnyObject) and cast, with checking, to the class's object interface (a stored object
// that wraps to nothing fails: "<Class>::objectUpgrade(), cannot wrap the stored object!");
// (4) with debug on, the line "Object Type: <type name>" (unless the class leaves it out);
// (5) the steps, which return a result of their own or nothing; (6) success (code 0, no
// parameters) unless a step gave a result. Every trace goes to standard output, ended and
// flushed. A class that keeps only the first trace and the failure rule writes its body
// inside guardUpgrade and calls traceUpgradeCalled itself.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "PropertyErrors.h"
#include "ZOV/PersistenceFW/CAEData/IModelInterface.h"
#include "ZOV/PersistenceFW/CAEData/IPersistentObjectInterface.h"
#include "ZOV/QOB/IQOBObjectInterface.h"
#include "ZOV/QOB/QOBObject.h"
#include "ZOV/ZOVException.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::QOB::pattern {

// The arguments of one objectUpgrade call, with the class name of its texts.
struct UpgradeCall {
    const char* className;
    const std::string& versionIndex;
    uint32_t localVersion;
    const PersistenceFW::CAEData::PersistentObjectPtr& storedObject;
    IQOBObjectSequence& objects;
    // false: no "Object Type: " line (BeamShapeNumerical).
    bool traceObjectType = true;
};

// Whether the version index is exactly `version` (same characters, same length).
inline bool isVersion(const std::string& versionIndex, std::string_view version) {
    return versionIndex == version;
}

// The traces of the frame and of the "8.32" step (each line ended and flushed).
void traceUpgradeCalled(const UpgradeCall& call);
void traceObjectType(const icu::UnicodeString& typeName);
void traceUpgradeValue(const char* className, const char* text, uint32_t value);

// The result 108 of a failed upgrade (see above) for the exception text `text`.
ZOVResult_22_9 upgradeFailure(QOBObject& self, const char* className,
                              const icu::UnicodeString& text);

[[noreturn]] void throwCannotWrap(const char* className);
[[noreturn]] void throwNoRootModel(const char* className);
[[noreturn]] void throwNoPropertyIdLeft(const char* className);

// Runs `body` (returning a ZOVResult_22_9) under the failure rule of objectUpgrade.
template <class Body>
ZOVResult_22_9 guardUpgrade(QOBObject& self, const char* className, Body&& body) noexcept {
    try {
        try {
            return body();
        } catch (const ZOVException_22& e) {
            return upgradeFailure(self, className, icu::UnicodeString::fromUTF8(e.getText()));
        } catch (const std::exception& e) {
            return upgradeFailure(self, className, icu::UnicodeString::fromUTF8(e.what()));
        } catch (...) {
            return upgradeFailure(self, className, icu::UnicodeString(u"unknown exception"));
        }
    } catch (...) {
        // Building the failure result itself failed (no memory): a bare 108.
        return ZOVResult_22_9(108, 0, 108);
    }
}

// The whole frame; `steps(wrapped, debug)` runs the class's version steps on the wrapped
// object (a ZOVSmartPointer<Interface>, never empty) and returns std::optional<ZOVResult_22_9>.
template <class Interface, class Self, class Steps>
ZOVResult_22_9 runUpgrade(Self& self, const UpgradeCall& call, Steps&& steps) noexcept {
    return guardUpgrade(self, call.className, [&]() -> ZOVResult_22_9 {
        const bool debug = self.getDebug(0) != 0;
        if (debug) traceUpgradeCalled(call);
        if (!call.storedObject) return ZOVResult_22_9();
        const ZOVSmartPointer<Interface> wrapped(self.wrapAnyObject(ZOVIService(call.storedObject)),
                                                 Cast::Checked);
        if (!wrapped) throwCannotWrap(call.className);
        if (debug && call.traceObjectType) traceObjectType(wrapped->getTypeName());
        std::optional<ZOVResult_22_9> result = steps(wrapped, debug);
        return result ? *result : ZOVResult_22_9();
    });
}

// The "8.32" property-ID step on the wrapped object of the frame (Interface offers
// isWorkingSetObject, getPropertyID and setPropertyID). It runs for the version index
// "8.32" only, on a working-set object whose ID is 0: the model of the root (the root's
// core object as IModelInterface; none: the user error "<Class>::objectUpgrade(), cannot get
// root model container!") gives the highest property ID in use (a failed answer becomes
// the result); the new ID, one more, goes to the wrapped object and then to every object
// the model relates to the stored object (an answer other than 0 and 15000 becomes the
// result; 15000 is not passed on), each wrapped and cast with checking to Interface.
template <class Interface, class Self>
std::optional<ZOVResult_22_9> propertyIdStep(Self& self, const UpgradeCall& call,
                                             const ZOVSmartPointer<Interface>& wrapped,
                                             bool debug) {
    namespace PFW = PersistenceFW::CAEData;
    if (!isVersion(call.versionIndex, "8.32")) return std::nullopt;
    if (!wrapped->isWorkingSetObject()) return std::nullopt;
    const uint32_t current = wrapped->getPropertyID();
    if (debug)
        traceUpgradeValue(call.className, "::objectUpgrade current Property object ID = ", current);
    if (current != 0) return std::nullopt;

    const ObjectPtr root = self.getRoot();
    const ZOVSmartPointer<PFW::IModelInterface> model(
        root ? root->getCoreObject() : PFW::PersistentObjectPtr(), Cast::Unchecked);
    if (!model) throwNoRootModel(call.className);

    uint32_t highest = 0;
    const ZOVResult_22_9 highestAnswer = model->getHighestPropertyID(highest);
    if (highestAnswer.getCode() != 0) return highestAnswer;
    if (highest == UINT32_MAX) throwNoPropertyIdLeft(call.className);
    const uint32_t id = highest + 1;
    if (debug)
        traceUpgradeValue(call.className, "::objectUpgrade setting Property object ID = ", id);
    wrapped->setPropertyID(id);

    PFW::PersistentObjectSequence related;
    const ZOVResult_22_9 relatedAnswer = model->getRelatedObjects(call.storedObject, related);
    if (relatedAnswer.getCode() != 0 && relatedAnswer.getCode() != 15000) return relatedAnswer;
    for (const PFW::PersistentObjectPtr& entry : related) {
        if (!entry) continue;
        const ZOVSmartPointer<Interface> object(self.wrapAnyObject(ZOVIService(entry)),
                                                Cast::Checked);
        if (!object) throwCannotWrap(call.className);
        if (debug)
            traceUpgradeValue(call.className, "::objectUpgrade setting ICObj Property ID = ", id);
        object->setPropertyID(id);
    }
    return ZOVResult_22_9();
}

}  // namespace ZOV::QOB::pattern
