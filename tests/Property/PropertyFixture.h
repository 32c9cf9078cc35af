// A client of the component: the host loads it, the object model's factory is published as
// "ZOV.QOB.QOBCore", a model is created, the service starts and registers its managers.
// Tests reach everything through the service, the manager interfaces and the object
// interfaces, as the framework's other components do.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ZOV/Framework.h"
#include "ZOV/Host/ComponentHost.h"
#include "ZOV/PersistenceFW/CAEData/AttributeTypes.h"
#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/PersistenceFW/CAEData/IModelInterface.h"
#include "ZOV/QOB/IQOBDynamicObjectInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectServiceInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/QOB/OrvaneInterfaceTable.h"
#include "ZOV/QOB/QOBException.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/StringUtility.h"
#include "ZOV/ZOVAny.h"

namespace OrvaneClient {

using namespace ZOV;
using PersistenceFW::CAEData::DynamicPersistentObjectPtr;
using PersistenceFW::CAEData::PersistentObjectPtr;

class PropertyComponent : public ::testing::Test {
  protected:
    // The component library the fixture loads.
    virtual const char* componentPath() const { return ORVANE_COMPONENT; }

    void SetUp() override {
        QOB::Testing::reset();
        host_.load(componentPath());
        ASSERT_EQ(host_.init(), 0);
        factory_ = QOB::ObjectModel::createObjectFactory();
        QOB::ObjectModel::publishObjectFactory(host_.registry(), factory_);
        root_ = QOB::ObjectModel::createModel(u"Model", factory_);
        service_ = host_.createService();
        objectService_ = interface_cast<QOB::IQOBObjectServiceInterface>(service_);
    }
    void TearDown() override {
        objectService_ = nullptr;
        service_ = nullptr;
        root_ = nullptr;
        factory_ = nullptr;
        QOB::Testing::reset();
    }

    ZOVIService root() const { return ZOVIService(root_); }

    // The manager of a type, through its manager interface M.
    // (Never empty: a type without a manager throws std::logic_error.)
    template <class M = QOB::IQOBObjectManagerInterface>
    ZOVSmartPointer<M> manager(const char16_t* typeName) {
        return present(interface_cast<M>(objectService_->getManager(icu::UnicodeString(typeName))));
    }
    // A new object of a type under the model's root (or `parent`), through its object
    // interface I.
    template <class I>
    ZOVSmartPointer<I> create(const char16_t* typeName, const char16_t* name,
                              const ZOVIService& parent = ZOVIService()) {
        return present(interface_cast<I>(
            manager(typeName)->createObject(icu::UnicodeString(name), parent ? parent : root())));
    }
    // `p`, which must not be empty (std::logic_error otherwise).
    template <class P>
    static P present(P p) {
        if (!p) throw std::logic_error("an interface pointer the test needs is empty");
        return p;
    }
    // An object of the model's other types (a region, a body, a profile ...), made directly
    // under the root (or `parent`) and wrapped by the object factory, through its interface I.
    template <class I>
    ZOVSmartPointer<I> modelObject(const char16_t* typeName, const char16_t* name,
                                   const ZOVIService& parent = ZOVIService()) {
        const DynamicPersistentObjectPtr object =
            QOB::ObjectModel::createPersistentObject(typeName, name, parent ? parent : root());
        return present(interface_cast<I>(factory_->wrapObject(ZOVIService(object))));
    }

    // The live objects of the model (the root among them).
    std::size_t modelObjectCount() {
        const auto model =
            interface_cast<PersistenceFW::CAEData::IModelInterface>(root_->getCoreObject());
        return model->getObjects(icu::UnicodeString()).size();
    }

    Host::ComponentHost host_;
    QOB::ObjectFactoryPtr factory_;
    DynamicPersistentObjectPtr root_;
    ZOVIService service_;
    ZOVSmartPointer<QOB::IQOBObjectServiceInterface> objectService_;
};

// The persistent object of an object (its dynamic persistent object).
template <class I>
DynamicPersistentObjectPtr persistentOf(const ZOVSmartPointer<I>& object) {
    const auto dynamic = interface_cast<QOB::IQOBDynamicObjectInterface>(object);
    if (!dynamic) throw std::logic_error("no object");
    return interface_cast<PersistenceFW::CAEData::IDynamicPersistentObjectInterface>(
        dynamic->getDynObject());
}

// The implementation object behind a tie (its implementation identifier).
template <class I>
void* implementationOf(const ZOVSmartPointer<I>& object) {
    void* out = nullptr;
    return object->getInterface(QOB::kImplementationIID, &out) == kInterfaceFound ? out : nullptr;
}

// Bits 0 to 63 of an object's attribute-set mask, as the object model keeps them.
template <class I>
uint64_t setFlagsOf(const ZOVSmartPointer<I>& object) {
    ZOVAny_22_9 flags;
    const ZOVResult_22_9 result =
        interface_cast<QOB::IQOBDynamicObjectInterface>(object)->getAttribute(u"AttributeSetFlags1",
                                                                              flags);
    EXPECT_TRUE(result.isOk()) << toUtf8(result.toString(1, 1));
    const uint64_t* bits = flags.get<uint64_t>();
    return bits != nullptr ? *bits : ~uint64_t{0};
}

// One accessor four of an object interface I and what it is checked against: the value a
// set stores, the value clearset leaves, the key and stored type under which the object
// model keeps it, the set-flag bit.
template <class I>
struct FourCase {
    std::string key;
    PersistenceFW::CAEData::AttributeType type;
    int bit;
    std::function<void(I&)> set;
    std::function<bool(I&)> holdsValue;
    std::function<bool(I&)> holdsCleared;
    std::function<bool(I&)> checkset;
    std::function<void(I&)> clearset;
    std::function<bool(const PersistenceFW::CAEData::AttributeValue&)> storedIsValue;
};

// four<I>(key, stored type, bit, &I::setK, &I::getK, &I::checksetK, &I::clearsetK, value,
// cleared value); the operations may be those of a base interface of I.
template <class I, class T, class Arg, class S, class G, class C, class L>
FourCase<I> four(const char* key, PersistenceFW::CAEData::AttributeType type, int bit,
                 void (S::*set)(Arg), T (G::*get)(), bool (C::*checkset)(), void (L::*clearset)(),
                 T value, T cleared) {
    return FourCase<I>{key,
                       type,
                       bit,
                       [=](I& o) { (o.*set)(value); },
                       [=](I& o) { return (o.*get)() == value; },
                       [=](I& o) { return (o.*get)() == cleared; },
                       [=](I& o) { return (o.*checkset)(); },
                       [=](I& o) { (o.*clearset)(); },
                       [=](const PersistenceFW::CAEData::AttributeValue& stored) {
                           const T* held = std::get_if<T>(&stored);
                           return held != nullptr && *held == value;
                       }};
}

// The four of a reference attribute of interface R: set stores `value`, clearset an empty
// reference; the object model holds the persistent object of `value` under the key.
template <class I, class R, class S, class G, class C, class L>
FourCase<I> referenceFour(const char* key, int bit, void (S::*set)(ZOVSmartPointer<R>),
                          ZOVSmartPointer<R> (G::*get)(), bool (C::*checkset)(),
                          void (L::*clearset)(), ZOVSmartPointer<R> value) {
    return FourCase<I>{key,
                       PersistenceFW::CAEData::AttributeType::ObjectReference,
                       bit,
                       [=](I& o) { (o.*set)(value); },
                       [=](I& o) { return (o.*get)() == value; },
                       [=](I& o) { return !(o.*get)(); },
                       [=](I& o) { return (o.*checkset)(); },
                       [=](I& o) { (o.*clearset)(); },
                       [=](const PersistenceFW::CAEData::AttributeValue& stored) {
                           const PersistentObjectPtr* held = std::get_if<PersistentObjectPtr>(&stored);
                           return held != nullptr && *held &&
                                  (*held)->getInternalID() == value->getInternalID();
                       }};
}

// Every four through the object interface: set stores the value (get returns it, the
// object model holds it under the key) and sets its bit and no other; setting it again
// keeps the bit; clearset leaves the cleared value and no bit. The object starts with no
// bit set.
template <class I>
void expectFours(const ZOVSmartPointer<I>& object, const std::vector<FourCase<I>>& cases) {
    ASSERT_TRUE(object);
    const auto dynamic = persistentOf(object);
    for (const FourCase<I>& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(setFlagsOf(object), 0u);
        c.set(*object);
        EXPECT_TRUE(c.holdsValue(*object));
        EXPECT_TRUE(c.checkset(*object));
        EXPECT_EQ(setFlagsOf(object), uint64_t{1} << c.bit);
        PersistenceFW::CAEData::AttributeValue stored;
        EXPECT_TRUE(dynamic->getAttributeByKey(fromUtf8(c.key), c.type, stored).isOk());
        EXPECT_TRUE(c.storedIsValue(stored));
        c.set(*object);
        EXPECT_EQ(setFlagsOf(object), uint64_t{1} << c.bit);
        c.clearset(*object);
        EXPECT_TRUE(c.holdsCleared(*object));
        EXPECT_FALSE(c.checkset(*object));
        EXPECT_EQ(setFlagsOf(object), 0u);
    }
}

// `call` throws QOBException with `code` and `text`.
template <class F>
void expectFailedResult(F&& call, int32_t code, const std::string& text) {
    try {
        call();
        ADD_FAILURE() << "no exception; expected " << code << " " << text;
    } catch (const QOB::QOBException& e) {
        EXPECT_EQ(e.getCode(), code);
        EXPECT_EQ(e.getText(), text);
        EXPECT_EQ(e.getRaiseTypeText(), "ZOVException");
    }
}

// `call` throws a ZOVUserException_22 itself (not a QOBException) with `text`.
template <class F>
void expectUserError(F&& call, const std::string& text) {
    try {
        call();
        ADD_FAILURE() << "no exception; expected " << text;
    } catch (const QOB::QOBException& e) {
        ADD_FAILURE() << "QOBException " << e.getCode() << " " << e.getText();
    } catch (const ZOVUserException_22& e) {
        EXPECT_EQ(e.getText(), text);
        EXPECT_EQ(e.getRaiseTypeText(), "ZOVException");
    }
}

// `call` throws the cast exception (2010000001) for the interface named `interfaceName`.
template <class F>
void expectCastFailure(F&& call, const std::string& interfaceName) {
    try {
        call();
        ADD_FAILURE() << "no exception; expected the cast to " << interfaceName;
    } catch (const ZOVSystemException_22& e) {
        EXPECT_EQ(e.getCode(), 2010000001);
        EXPECT_EQ(e.getText(), "Cast from interface ZOV.ZOVIService to " + interfaceName +
                                   " failed. Object does not implement the desired interface.");
    }
}

inline std::string textOf(const icu::UnicodeString& text) {
    return toUtf8(text);
}

inline std::vector<std::string> paramsOf(const ZOVResult_22_9& result) {
    std::vector<std::string> out;
    for (const icu::UnicodeString& p : result.getParams()) out.push_back(toUtf8(p));
    return out;
}

}  // namespace OrvaneClient
