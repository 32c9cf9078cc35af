// Test doubles of the component's implementation classes, for a test build of the
// component (ZOV_QOB_Orvane_Testing) whose creators build these instead of the classes
// that are not written yet. The ties are the component's own; only what sits behind them
// differs.
//
// Every double writes to the object model's call log (ZOV::QOB::Testing):
//   "construct"  <class>                    when it is built
//   "destroy"    <class>                    when it goes (and the kernel's destruction
//                                           observer sees ("implementation", this))
//   "operation"  <class>.<operation>        for every operation a tie forwards by name;
//                <class>.<operation> (object model's)  for 81/83/84/89 of a class that
//                                           does not have them: the tie must not call those
// A fault armed with Testing::failNextCall("construct <class>", code) makes the next
// construction of that class throw QOBException with the code.
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <string>

#include "ZOV/Framework.h"
#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/QOB/QOBDynamicObject.h"
#include "ZOV/QOB/QOBExtendedCoreObject.h"
#include "ZOV/QOB/QOBObjectManager.h"
#include "ZOV/QOB/ZOVIOrvaneServiceAccess.h"

namespace OrvaneTestDoubles {

using ZOV::Framework::ZOVIServiceAccess;
using ZOV::PersistenceFW::CAEData::DynamicPersistentObjectPtr;
using ZOV::QOB::ConstructOption;
using ZOV::QOB::ObjectFactoryPtr;
using ZOV::QOB::ObjectManagerPtr;
using SectionPtr = ZOV::ZOVSmartPointer<ZOV::QOB::IQOBSectionPropertyInterface>;

// Records the construction (after taking an armed fault, which throws) and destruction.
void constructed(const char* className);
void destroyed(const char* className, const void* object);
void recordOperation(const char* className, int number, const char* name, bool own);

// The component's service access of an implementation object (its tie).
ZOV::QOB::ZOVIOrvaneServiceAccess& orvaneAccess(ZOVIServiceAccess* access);

template <class Tag>
class ExtendedObjectDouble : public ZOV::QOB::QOBExtendedCoreObject {
  public:
    ExtendedObjectDouble(ZOVIServiceAccess* access, const ObjectManagerPtr& manager,
                         const DynamicPersistentObjectPtr& object, ConstructOption option)
        : QOBExtendedCoreObject(access, manager, object, option, true) {
        constructed(Tag::kName);
    }
    ~ExtendedObjectDouble() override { destroyed(Tag::kName, this); }
    void recordOperation(int number, const char* name, bool own) {
        OrvaneTestDoubles::recordOperation(Tag::kName, number, name, own);
    }
};

template <class Tag>
class BeamShapeDouble : public ZOV::QOB::QOBDynamicObject {
  public:
    BeamShapeDouble(ZOVIServiceAccess* access, const ObjectManagerPtr& manager,
                    const DynamicPersistentObjectPtr& object, ConstructOption option)
        : QOBDynamicObject(access, manager, object, option, true, false) {
        constructed(Tag::kName);
    }
    ~BeamShapeDouble() override { destroyed(Tag::kName, this); }
    void recordOperation(int number, const char* name, bool own) {
        OrvaneTestDoubles::recordOperation(Tag::kName, number, name, own);
    }
};

// A query: no base class, a virtual destructor; the constructors of both queries.
template <class Tag>
class QueryDouble {
  public:
    QueryDouble(ZOVIServiceAccess* /*access*/, const SectionPtr& owner, const ObjectFactoryPtr&,
                bool flag)
        : owner_(owner), flag_(flag) {
        constructed(Tag::kName);
    }
    QueryDouble(ZOVIServiceAccess* /*access*/, const SectionPtr& owner, bool flag)
        : owner_(owner), flag_(flag) {
        constructed(Tag::kName);
    }
    QueryDouble(const QueryDouble&) = delete;
    QueryDouble& operator=(const QueryDouble&) = delete;
    virtual ~QueryDouble() { destroyed(Tag::kName, this); }
    void recordOperation(int number, const char* name, bool own) {
        OrvaneTestDoubles::recordOperation(Tag::kName, number, name, own);
    }
    bool flag() const { return flag_; }

  private:
    SectionPtr owner_;
    bool flag_;
};

// A manager over QOBObjectManager: the typed create, wrap and open build their objects with
// the creator of Tag through the service access, as the managers do.
template <class Tag>
class ManagerDouble : public ZOV::QOB::QOBObjectManager {
  public:
    using Object = ZOV::ZOVSmartPointer<typename Tag::ObjectInterface>;

    ManagerDouble(ZOVIServiceAccess* access, const ObjectFactoryPtr& factory)
        : QOBObjectManager(access, factory) {
        constructed(Tag::kName);
    }
    ~ManagerDouble() override { destroyed(Tag::kName, this); }

    icu::UnicodeString getTypeName() override { return icu::UnicodeString(Tag::kTypeName); }
    icu::UnicodeString getManagerInterfaceName() override {
        return icu::UnicodeString(Tag::ManagerInterface::kNameText, -1, US_INV);
    }
    icu::UnicodeString getObjectInterfaceName() override {
        return icu::UnicodeString(Tag::ObjectInterface::kNameText, -1, US_INV);
    }
    ZOV::QOB::ObjectPtr createObject(const icu::UnicodeString& name,
                                     const ZOV::ZOVIService& parent) override {
        return ZOV::QOB::ObjectPtr(create(name, parent), ZOV::Cast::Checked);
    }
    ZOV::QOB::ObjectPtr wrapObject(const ZOV::ZOVIService& service) override {
        return ZOV::QOB::ObjectPtr(wrap(service), ZOV::Cast::Checked);
    }
    ZOV::QOB::ObjectPtr openObject(const icu::UnicodeString& name,
                                   const ZOV::ZOVIService& parent) override {
        return ZOV::QOB::ObjectPtr(open(name, parent), ZOV::Cast::Checked);
    }

    Object create(const icu::UnicodeString& name, const ZOV::ZOVIService& parent) {
        recordOperation(18, "create");
        const DynamicPersistentObjectPtr object =
            Tag::kDynamicPersistentObject ? createDPO(name, parent, Tag::kTypeGroup, true,
                                                      parentTypes(), icu::UnicodeString())
                                          : createExtendedCore(name, parent, Tag::kTypeGroup, true,
                                                               parentTypes(), icu::UnicodeString());
        return build(object, ConstructOption::New);
    }
    Object wrap(const ZOV::ZOVIService& service) {
        recordOperation(19, "wrap");
        ZOV::QOB::ObjectPtr cached;
        const DynamicPersistentObjectPtr object = wrapDPO(service, cached, icu::UnicodeString());
        if (cached) return Object(cached, ZOV::Cast::Checked);
        return build(object, ConstructOption::Wrap);
    }
    Object open(const icu::UnicodeString& name, const ZOV::ZOVIService& parent) {
        recordOperation(20, "open");
        return build(openDPO(name, parent, icu::UnicodeString()), ConstructOption::Open);
    }
    Object quickwrap(const DynamicPersistentObjectPtr& persistentObject) {
        recordOperation(21, "quickwrap");
        ZOV::QOB::ObjectPtr cached;
        const DynamicPersistentObjectPtr object = quickwrapExtendedCore(persistentObject, cached);
        if (cached) return Object(cached, ZOV::Cast::Checked);
        return build(object, ConstructOption::Wrap);
    }

  private:
    static icu::UnicodeString parentTypes() { return icu::UnicodeString(Tag::kParentTypes); }
    void recordOperation(int number, const char* name) {
        OrvaneTestDoubles::recordOperation(Tag::kName, number, name, true);
    }
    Object build(const DynamicPersistentObjectPtr& object, ConstructOption option) {
        ZOV::QOB::ZOVIOrvaneServiceAccess& access = orvaneAccess(getServiceAccess());
        const ObjectManagerPtr self(access.getZOVIService(), ZOV::Cast::Checked);
        return Object((access.*Tag::kCreator)(self, object, option), ZOV::Cast::Checked);
    }
};

}  // namespace OrvaneTestDoubles
