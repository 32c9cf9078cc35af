// The property-object pattern on probe classes of its own (pattern/): the accessor fours of
// every stored type in both access styles, the descriptor holders, a hand-written rule,
// reference attributes with updateReference through the model's orphan and restore, the
// property ID, the two error routines and the objectUpgrade frame with its failure rule and
// traces. The probes live in a model of the object model, inside the object model's simple
// ties, and are reached through their object interfaces and their public members.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PropertyAttributes.h"
#include "PropertyErrors.h"
#include "PropertyUpgrade.h"
#include "ZOV/PersistenceFW/CAEData/TypeSchema.h"
#include "ZOV/QOB/IQOBCoreAccessorInterface.h"
#include "ZOV/QOB/IQOBExtendedCoreObjectInterface.h"
#include "ZOV/QOB/IQOBProxyCacheInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/QOB/OrvaneInterfaceTable.h"
#include "ZOV/QOB/QOBException.h"
#include "ZOV/QOB/QOBExtendedCoreObject.h"
#include "ZOV/QOB/QOBObjectManager.h"
#include "ZOV/QOB/SimpleTies.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/ServiceImpl.h"
#include "ZOV/StringUtility.h"

namespace {

using namespace ZOV;
namespace PFW = ZOV::PersistenceFW::CAEData;
namespace pattern = ZOV::QOB::pattern;
namespace Testing = ZOV::QOB::Testing;
using QOB::ObjectPtr;
using Util::Units::FloatValDynamicArray;
using Util::Units::FloatValue;
using Util::Units::FloatValuePair;
using UInt32Array = DynamicArray::ArrayPtr1<uint32_t>;

// The one name that ties the probes together: the schema definition, the manager's getTypeName and
// its registration with the factory use it, and the upgrade trace is expected to print it. A
// change here has to be carried into that expected trace text.
constexpr const char16_t* kProbeType = u"Test::PatternProbe";

// Probes: by key, by descriptor, and by descriptor for the look-up retry alone (its holders
// are touched by that test only).
class KeyProbe final : public QOB::QOBExtendedCoreObject {
  public:
    using AttributeAccess = pattern::keyAccess;
#include "PatternProbeBody.inc"
};
class DescriptorProbe final : public QOB::QOBExtendedCoreObject {
  public:
    using AttributeAccess = pattern::descriptorAccess;
#include "PatternProbeBody.inc"
};
class RetryProbe final : public QOB::QOBExtendedCoreObject {
  public:
    using AttributeAccess = pattern::descriptorAccess;
#include "PatternProbeBody.inc"
};

namespace probe_source {
// Supplies PatternProbeErrors, whose throwUserError and throwResultError the ErrorRoutines tests
// call directly, without a model or a probe.
ORVANE_CLASS_ERRORS(PatternProbe)
}  // namespace probe_source

// The manager of the probes' type: objects of class Probe in the object model's simple ties.
template <class Probe>
class ProbeManager final : public QOB::QOBObjectManager {
  public:
    ProbeManager(Framework::ZOVIServiceAccess* access, const QOB::ObjectFactoryPtr& factory)
        : QOBObjectManager(access, factory) {}
    icu::UnicodeString getTypeName() override { return icu::UnicodeString(kProbeType); }
    icu::UnicodeString getManagerInterfaceName() override { return u"Test.IPatternProbeManager"; }
    icu::UnicodeString getObjectInterfaceName() override {
        return u"ZOV.QOB.IQOBExtendedCoreObject";
    }
    // A new probe starts from a freshly made core object, which build then puts into a tie.
    // ConstructOption::New is what tells the probe that it was not wrapped or opened.
    ObjectPtr createObject(const icu::UnicodeString& name, const ZOVIService& parent) override {
        return build(createExtendedCore(name, parent, QOB::NameManager::QOB_TYPEGROUP_GENERAL, true,
                                        u"", u""),
                     QOB::ConstructOption::New);
    }
    // wrapExtendedCore may fill cached with a proxy that already exists for the service. That
    // proxy is then returned as it is, so no second tie is built for the same stored object.
    ObjectPtr wrapObject(const ZOVIService& service) override {
        ObjectPtr cached;
        const PFW::DynamicPersistentObjectPtr object = wrapExtendedCore(service, cached, u"");
        return cached ? cached : build(object, QOB::ConstructOption::Wrap);
    }
    // Opens by name first and only then looks for an existing proxy. The result of quickwrapDPO is
    // dropped on purpose, because cached alone decides: filled means reuse, empty means build.
    ObjectPtr openObject(const icu::UnicodeString& name, const ZOVIService& parent) override {
        ObjectPtr cached;
        const PFW::DynamicPersistentObjectPtr object = openDPO(name, parent, u"");
        (void)quickwrapDPO(object, cached);
        return cached ? cached : build(object, QOB::ConstructOption::Open);
    }

  private:
    // The common end of create, wrap and open. It makes the tie and then offers it to the proxy
    // cache, which is how later wraps can find it.
    ObjectPtr build(const PFW::DynamicPersistentObjectPtr& object, QOB::ConstructOption option) {
        // The tie wants the manager as a service pointer, so it is taken from the service access
        // and cast with checking instead of passing this.
        const QOB::ObjectManagerPtr self(getServiceAccess()->getZOVIService(), Cast::Checked);
        ObjectPtr made = QOB::ObjectModel::SimpleObjectTie<Probe>::make("Test:PatternProbe", self,
                                                                        object, option, true);
        // The cache is optional. A factory without the cache interface, such as NoCoreAccessor
        // further down, gives an empty pointer here, and the probe is returned uncached.
        if (auto cache = interface_query<QOB::IQOBProxyCacheInterface>(getObjectFactory())) {
            (void)cache->addToProxyCache(made);
        }
        return made;
    }
};

// Registers the probes' attributes with the type schema. It has to stay a void function, because
// ASSERT_TRUE leaves it with a plain return.
void defineProbeType() {
    PFW::TypeDefinition type;
    type.typeName = kProbeType;
    // The keys must match the names given to CHECK_FOUR letter for letter, since the macro turns
    // its Key argument into the look-up text. The entries stand in bit order: Count is third and
    // has bit 2, Second is tenth and is passed as 9.
    const struct {
        const char16_t* key;
        PFW::AttributeType type;
    } attributes[] = {
        {u"Text", PFW::AttributeType::UString},
        {u"Flag", PFW::AttributeType::Bool},
        {u"Count", PFW::AttributeType::Int32},
        {u"Ratio", PFW::AttributeType::Real64},
        {u"Length", PFW::AttributeType::FloatValue},
        {u"Point", PFW::AttributeType::FloatValuePair},
        {u"Lengths", PFW::AttributeType::FloatValueArray},
        {u"Ids", PFW::AttributeType::UInt32Array},
        {u"Other", PFW::AttributeType::ObjectReference},
        {u"Second", PFW::AttributeType::ObjectReference},
        {u"Counted", PFW::AttributeType::Int32},
    };
    for (const auto& a : attributes) type.attributes.push_back({a.key, a.type});
    const ZOVResult_22_9 defined = PFW::TypeSchema::defineType(type);
    ASSERT_TRUE(defined.isOk()) << toUtf8(defined.toString(1, 1));
}

// Gives the raw address of the implementation behind the tie, or null if the object does not
// answer to the implementation ID. The type is lost on the way, so the caller must cast back to
// exactly the class the object was made with.
void* implementationOf(const ObjectPtr& object) {
    void* out = nullptr;
    return object->getInterface(QOB::kImplementationIID, &out) == kInterfaceFound ? out : nullptr;
}

// Reads the set bits from the object model and not through the probe, so checkset is compared with
// an independent source.
uint64_t setFlagsOf(const ObjectPtr& object) {
    ZOVAny_22_9 flags;
    (void)interface_cast<QOB::IQOBDynamicObjectInterface>(object)->getAttribute(
        u"AttributeSetFlags1", flags);
    const uint64_t* bits = flags.get<uint64_t>();
    // All ones stand for "could not be read as a 64-bit value". The tests expect either 0 or a
    // single bit, so a failed read cannot pass as a right answer.
    return bits != nullptr ? *bits : ~uint64_t{0};
}

// A model with the probes' manager registered for their type.
template <class Probe>
class ProbeModel : public ::testing::Test {
  protected:
    // The order matters: the reset comes before the type is defined, the factory must exist before
    // the model and the manager that take it, and registration needs the finished manager.
    void SetUp() override {
        Testing::reset();
        defineProbeType();
        factory_ = QOB::ObjectModel::createObjectFactory();
        root_ = QOB::ObjectModel::createModel(u"Model", factory_);
        manager_ = QOB::ObjectModel::SimpleManagerTie<ProbeManager<Probe>>::make(
            "Test:PatternProbeManager", factory_);
        ASSERT_TRUE(factory_->registerManager(kProbeType, manager_).isOk());
    }
    // Resets once more after the test, because plain tests such as ErrorRoutines have no fixture
    // that would do it for them.
    void TearDown() override { Testing::reset(); }

    // Throws instead of using ASSERT_TRUE, which cannot be used in a function that returns a
    // value. GoogleTest reports the exception as a failure of the running test.
    ObjectPtr newProbe(const char16_t* name) {
        ObjectPtr made = manager_->createObject(icu::UnicodeString(name), ZOVIService(root_));
        if (!made) throw std::logic_error("no probe");
        return made;
    }
    // Valid only for objects whose implementation is exactly Probe, as those from newProbe are. An
    // object made by a manager of another probe class needs its own cast.
    static Probe& probe(const ObjectPtr& object) {
        return *static_cast<Probe*>(implementationOf(object));
    }
    // The value the object model itself holds under `key`.
    PFW::AttributeValue stored(const ObjectPtr& object, const char16_t* key,
                               PFW::AttributeType type) {
        // Goes past the probe's accessors to the dynamic object below and reads by key in both
        // access styles. A setter and getter that agree with each other but store the wrong thing
        // are caught this way.
        const auto dynamic = interface_cast<PFW::IDynamicPersistentObjectInterface>(
            interface_cast<QOB::IQOBDynamicObjectInterface>(object)->getDynObject());
        PFW::AttributeValue value;
        EXPECT_TRUE(dynamic->getAttributeByKey(icu::UnicodeString(key), type, value).isOk());
        return value;
    }

    // Kept for tests that build a second manager on the same factory or change its upgrade failure
    // code.
    QOB::ObjectFactoryPtr factory_;
    // The parent under which newProbe creates its objects.
    PFW::DynamicPersistentObjectPtr root_;
    QOB::ObjectManagerPtr manager_;
};

// Values compared as the object model keeps them.
bool same(const FloatValuePair& a, const FloatValuePair& b) {
    return a == b;
}
bool same(const FloatValDynamicArray& a, const FloatValDynamicArray& b) {
    // A null array and an existing array without values count as different, so the null state is
    // compared along with the contents.
    return a.isNull() == b.isNull() && a.values() == b.values();
}
bool same(const UInt32Array& a, const UInt32Array& b) {
    return a.isNull() == b.isNull() && a.values() == b.values();
}
bool same(const ObjectPtr& a, const ObjectPtr& b) {
    // Two references are equal if they name the same object, which the GUID decides, not the
    // pointer. Both null cases are settled first, so compareGUID is not called through a null
    // pointer.
    return a.isNull() ? b.isNull() : (!b.isNull() && a->compareGUID(ZOVIService(b)));
}
// Fallback for the plain types; the overloads above win for pairs, arrays and references.
// Comparing doubles with == is fine here, because values such as 0.125 and 2.5 have exact binary
// forms.
template <class T>
bool same(const T& a, const T& b) {
    return a == b;
}
// The object model holds a reference as a persistent object pointer, not as an ObjectPtr, so it
// needs this overload next to the general one below.
bool same(const PFW::AttributeValue& stored, const ObjectPtr& value) {
    const auto* reference = std::get_if<PFW::PersistentObjectPtr>(&stored);
    if (reference == nullptr) return false;
    if (value.isNull()) return reference->isNull();
    return !reference->isNull() && value->compareGUID(ZOVIService(*reference));
}
// A stored value of another type gives a null held and so counts as different, with no conversion
// tried. The overloads for single types must stay above this template: their namespace is not that
// of the arguments, so a later declaration would not be found.
template <class T>
bool same(const PFW::AttributeValue& stored, const T& value) {
    const T* held = std::get_if<T>(&stored);
    return held != nullptr && same(*held, value);
}

using ProbeTypes = ::testing::Types<KeyProbe, DescriptorProbe>;
// TYPED_TEST_SUITE needs a template with one type parameter. The alias gives the fixture a name of
// its own for the tests that run in both styles.
template <class Probe>
using BothStyles = ProbeModel<Probe>;
// Runs each BothStyles test once by key and once by descriptor. RetryProbe is left out, since a
// run here would fill the holders that its own test needs empty.
TYPED_TEST_SUITE(BothStyles, ProbeTypes);

// One four: set, get, checkset, the one bit, the object model's own value, set again,
// clearset and the cleared value.
#define CHECK_FOUR(Key, StoredTypeCode, GivenValue, ClearedValue)                             \
    do {                                                                                      \
        SCOPED_TRACE(#Key);                                                                   \
        using A = typename TypeParam::Key##Attribute;                                         \
        const typename A::Value value = GivenValue;                                           \
        p.set##Key(value);                                                                    \
        EXPECT_TRUE(same(p.get##Key(), value));                                               \
        EXPECT_TRUE(p.checkset##Key());                                                       \
        EXPECT_EQ(setFlagsOf(object), uint64_t{1} << A::kBit);                                \
        EXPECT_TRUE(                                                                          \
            same(this->stored(object, u## #Key, PFW::AttributeType::StoredTypeCode), value)); \
        p.clearset##Key();                                                                    \
        p.set##Key(p.get##Key());                                                             \
        EXPECT_TRUE(p.checkset##Key());                                                       \
        p.clearset##Key();                                                                    \
        EXPECT_TRUE(same(p.get##Key(), typename A::Value(ClearedValue)));                     \
        EXPECT_FALSE(p.checkset##Key());                                                      \
        EXPECT_EQ(setFlagsOf(object), 0u);                                                    \
    } while (false)

// CHECK_FOUR compares the whole flag word, so it works only if no other attribute is set: Count
// with bit 2 must give exactly 4. The macro therefore ends with clearset and a flag word of 0. Its
// second set stores the value read after a clearset, which shows that setting the cleared value
// still raises the bit.
TYPED_TEST(BothStyles, EveryStoredTypeFollowsTheRulesOfTheFour) {
    const ObjectPtr object = this->newProbe(u"Probe");
    // A reference needs a real object to point to, so a second probe serves as the target for
    // Other.
    const ObjectPtr target = this->newProbe(u"Target");
    TypeParam& p = this->probe(object);
    const FloatValue length{0x1800001, 2.5};
    CHECK_FOUR(Text, UString, icu::UnicodeString(u"Tr\u00e4ger"), icu::UnicodeString());
    CHECK_FOUR(Flag, Bool, true, false);
    CHECK_FOUR(Count, Int32, -17, 0);
    CHECK_FOUR(Ratio, Real64, 0.125, 0.0);
    CHECK_FOUR(Length, FloatValue, length, FloatValue{});
    // The outer parentheses keep the preprocessor from splitting the braces at their commas. The
    // two halves differ in both fields, so a swapped or doubled half would show.
    CHECK_FOUR(Point, FloatValuePair, (FloatValuePair{length, FloatValue{0x1800002, -4.0}}),
               (FloatValuePair{FloatValue{}, FloatValue{}}));
    CHECK_FOUR(Lengths, FloatValueArray,
               FloatValDynamicArray::fromValues({length, FloatValue{0x1800001, 7.0}}),
               FloatValDynamicArray());
    // The values are out of order, so a store that sorted them would fail the comparison.
    CHECK_FOUR(Ids, UInt32Array, UInt32Array::fromValues({3u, 1u, 4u}), UInt32Array());
    // The cleared value is a null reference, and the stored value goes through the overload of
    // same for persistent object pointers.
    CHECK_FOUR(Other, ObjectReference, target, ObjectPtr());
    CHECK_FOUR(Counted, Int32, 9, 0);
    EXPECT_EQ(p.setterCalls, 2);  // the rule's own setter ran for both of its sets
}

TYPED_TEST(BothStyles, AnEmptyReferenceStillSetsTheBitAndAForeignObjectIsRefused) {
    const ObjectPtr object = this->newProbe(u"Probe");
    TypeParam& p = this->probe(object);
    // Setting null is still a set. The bit is what tells "set to nothing" apart from "not set", as
    // the getter gives an empty reference for both.
    p.setOther(ObjectPtr());
    EXPECT_TRUE(p.checksetOther());
    EXPECT_FALSE(p.getOther());
    // A service without the object interface: the cast exception, nothing stored.
    class NotAnObject final : public ZOVServiceImpl<QOB::IQOBProxyCacheInterface> {
        ZOVResult_22_9 addToProxyCache(const ObjectPtr&) override { return {}; }
        ObjectPtr findInProxyCache(const ZOVIService&) override { return {}; }
        ZOVResult_22_9 removeFromProxyCache(const ZOVIService&) override { return {}; }
        uint32_t getProxyCacheSize() override { return 0; }
        void clearProxyCache() override {}
    };
    // Starts from a clear bit, so the last check of this test speaks about the refused set alone.
    p.clearsetSecond();
    const ZOVIService foreign(new NotAnObject());
    // The setter routine is called directly, with a plain service type that the probe's own setter
    // is not used with. It takes the key path for both probe classes, and 9 is the bit of Second.
    try {
        // A reference setter casts with checking to IQOBObjectInterface.
        pattern::RefOf<ZOVIServiceInterface>::set(p, pattern::ByKey{pattern::keyText(u"Second")}, 9,
                                                  foreign);
        ADD_FAILURE() << "a service without the object interface was stored";
    } catch (const ZOVSystemException_22& e) {
        EXPECT_EQ(e.getCode(), 2010000001);
        EXPECT_EQ(e.getText(),
                  "Cast from interface ZOV.ZOVIService to ZOV.QOB.IQOBObject failed. Object does "
                  "not implement the desired interface.");
    }
    // The bit is still clear, so the cast must fail before the set is recorded.
    EXPECT_FALSE(p.checksetSecond());
}

TYPED_TEST(BothStyles, ReferencesFollowTheModelsOrphanAndRestore) {
    const ObjectPtr holder = this->newProbe(u"Holder");
    const ObjectPtr first = this->newProbe(u"First");
    const ObjectPtr second = this->newProbe(u"Second");
    TypeParam& p = this->probe(holder);
    p.setOther(first);
    p.setSecond(second);
    // Count takes no part in the orphaning. Its value is there to be checked after updateReference
    // has been given Count's bit.
    p.setCount(5);

    // Orphaning the target empties the holder's reference and takes its bit away. Second points to
    // another object and must keep both.
    QOB::ObjectModel::orphanObject(ZOVIService(first));
    EXPECT_FALSE(p.getOther());
    EXPECT_FALSE(p.checksetOther());
    EXPECT_TRUE(same(p.getSecond(), second));
    EXPECT_TRUE(p.checksetSecond());

    // The restore brings back value and bit together, without a new call of setOther.
    QOB::ObjectModel::restoreObject(ZOVIService(first));
    EXPECT_TRUE(same(p.getOther(), first));
    EXPECT_TRUE(p.checksetOther());

    // An identifier that is no reference of the class (bit 2 is Count's).
    const PFW::PersistentObjectPtr stored(interface_cast<PFW::IPersistentObjectInterface>(
        interface_cast<QOB::IQOBDynamicObjectInterface>(second)->getDynObject()));
    // The QOBException handler stands first so that the wrong kind of exception is reported with a
    // clear message.
    try {
        holder->updateReference(stored, 2, true);
        ADD_FAILURE() << "an unknown reference identifier was accepted";
    } catch (const QOB::QOBException&) {
        ADD_FAILURE() << "the user error is a ZOVUserException_22, not a QOBException";
    } catch (const ZOVUserException_22& e) {
        // The name at the end is that of the object passed in, which happens to equal an attribute
        // key. The double space is expected: joining adds one space even after a part that already
        // ends with one.
        EXPECT_EQ(e.getText(), "PatternProbe does not have reference to  Second");
    }
    // The refused call must not have touched the attribute whose bit it named.
    EXPECT_EQ(p.getCount(), 5);
    // The name cannot be read: that failed result is thrown.
    Testing::failNextCall("getName", 2030000019);
    try {
        // Bit 3 belongs to Ratio, again no reference. The message needs the object's name, so the
        // injected failure of getName takes the place of the user error.
        holder->updateReference(stored, 3, false);
        ADD_FAILURE() << "no exception";
    } catch (const QOB::QOBException& e) {
        EXPECT_EQ(e.getCode(), 2030000019);
        EXPECT_EQ(e.getText(), "injected failure of getName");
    }
}

TYPED_TEST(BothStyles, PropertyIdLivesOnTheCoreObject) {
    const ObjectPtr object = this->newProbe(u"Probe");
    TypeParam& p = this->probe(object);
    EXPECT_EQ(p.getPropertyID(), 0u);
    p.setPropertyID(7);
    EXPECT_EQ(p.getPropertyID(), 7u);
    uint32_t onCore = 0;
    // Reads the ID from the core object itself, which shows that the probe's setter wrote it
    // through.
    ASSERT_TRUE(object->getCoreObject()->getPropertyID(onCore).isOk());
    EXPECT_EQ(onCore, 7u);
    Testing::failNextCall("getPropertyID", 2030000017);
    // With a core object present, a failed read is thrown and not turned into 0. The value 0
    // without an exception is left to objects that have no core object.
    try {
        (void)p.getPropertyID();
        ADD_FAILURE() << "no exception";
    } catch (const QOB::QOBException& e) {
        EXPECT_EQ(e.getCode(), 2030000017);
        EXPECT_EQ(e.getText(), "injected failure of getPropertyID");
        EXPECT_EQ(e.getRaiseTypeText(), "ZOVException");
    }
    // An object without a core object: the ID is 0, setting it does nothing.
    const ObjectPtr bare =
        this->manager_->wrapObject(ZOVIService(QOB::ObjectModel::createPersistentObject(
            kProbeType, u"Bare", ZOVIService(this->root_), false)));
    TypeParam& b = this->probe(bare);
    // There is nowhere to keep the 9, so it is dropped without an error and the next read gives 0.
    b.setPropertyID(9);
    EXPECT_EQ(b.getPropertyID(), 0u);
}

// ---- descriptor holders --------------------------------------------------------------------

using DescriptorHolders = ProbeModel<DescriptorProbe>;
using DescriptorRetry = ProbeModel<RetryProbe>;

TEST_F(DescriptorHolders, OneLookUpPerAttributeServesEveryObjectOfTheClass) {
    const ObjectPtr a = newProbe(u"A");
    const ObjectPtr b = newProbe(u"B");
    probe(a).setRatio(1.0);  // the holder may have been filled by an earlier test
    // The count is taken after the first set, when Ratio's holder is certainly filled. The two
    // sets and two gets that follow, on two objects, must leave it unchanged.
    const std::size_t lookups = Testing::countCalls("getAttributeDescriptor");
    probe(a).setRatio(2.0);
    probe(b).setRatio(3.0);
    EXPECT_EQ(probe(a).getRatio(), 2.0);
    EXPECT_EQ(probe(b).getRatio(), 3.0);
    EXPECT_EQ(Testing::countCalls("getAttributeDescriptor"), lookups);
    // The same address from both objects shows that the holder belongs to the class and not to the
    // object. The next check shows that each of the two attributes has its own.
    EXPECT_EQ(&probe(a).getRatioDescriptor(), &probe(b).getRatioDescriptor());
    EXPECT_NE(&probe(a).getRatioDescriptor(), &probe(a).getCountDescriptor());
}

// Needs Count's holder to be still empty when it starts. If another test had used RetryProbe's
// Count before, no look-up would happen and the injected failure would not be met.
TEST_F(DescriptorRetry, AFailedLookUpIsTriedAgainOnTheNextAccess) {
    const ObjectPtr object = newProbe(u"Probe");
    RetryProbe& p = probe(object);
    Testing::failNextCall("getAttributeDescriptor", 2030000001);
    try {
        p.setCount(5);
        ADD_FAILURE() << "an access without descriptor worked";
    } catch (const QOB::QOBException& e) {
        // The access reports the empty descriptor, not the injected 2030000001 of the look-up
        // behind it.
        EXPECT_EQ(e.getCode(), QOB::ResultCode::kEmptyDescriptor);
    }
    EXPECT_FALSE(p.checksetCount());
    EXPECT_FALSE(p.getCountDescriptor().isNull());  // looked up again, found
    // Counted after the successful second look-up, so the set, get and checkset below must run
    // from the filled holder.
    const std::size_t lookups = Testing::countCalls("getAttributeDescriptor");
    p.setCount(5);
    EXPECT_EQ(p.getCount(), 5);
    EXPECT_TRUE(p.checksetCount());
    EXPECT_EQ(Testing::countCalls("getAttributeDescriptor"), lookups);
}

// The call log is cleared after the fixture's set-up, so the final count can be compared with 0
// and not with an earlier count.
TEST_F(DescriptorHolders, KeyStyleNeverLooksUpADescriptor) {
    Testing::clearCallLog();
    // A key-style probe in this model through a manager of its own (not registered).
    const QOB::ObjectManagerPtr keys =
        QOB::ObjectModel::SimpleManagerTie<ProbeManager<KeyProbe>>::make("Test:KeyProbes",
                                                                         factory_);
    const ObjectPtr object = keys->createObject(u"Keyed", ZOVIService(root_));
    // The fixture's probe() would cast to DescriptorProbe, which is the wrong class for this
    // object, so the cast is written out.
    KeyProbe& p = *static_cast<KeyProbe*>(implementationOf(object));
    p.setText(u"x");
    p.setPoint(FloatValuePair{});
    (void)p.getLengths();
    p.clearsetIds();
    EXPECT_EQ(Testing::countCalls("getAttributeDescriptor"), 0u);
}

// ---- error routines --------------------------------------------------------------------

TEST(ErrorRoutines, UserErrorJoinsTheNonEmptyPartsWithSingleSpaces) {
    // The expected texts fix the joining rule: a later part that is not empty is added with a
    // space before it, even if nothing stands in front. So "a", "", "b" gives "a b", while "", "x"
    // gives " x" with a leading space, and five empty parts give an empty text.
    const struct {
        std::vector<const char16_t*> parts;
        const char* message;
    } cases[] = {
        {{u"a", u"", u"b"}, "a b"},
        {{u"", u"x"}, " x"},
        {{u"", u"", u"", u"", u""}, ""},
        {{u"one", u"two", u"three", u"four", u"five"}, "one two three four five"},
        {{u"ends with a space ", u"Name"}, "ends with a space  Name"},
        {{u"", u"", u"", u"", u"last"}, " last"},
        {{u"only"}, "only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Parts that a case does not list stay empty strings. A case may list at most five.
        icu::UnicodeString parts[5];
        for (std::size_t i = 0; i < c.parts.size(); ++i) parts[i] = c.parts[i];
        try {
            probe_source::PatternProbeErrors::throwUserError(parts[0], parts[1], parts[2], parts[3],
                                                             parts[4]);
        } catch (const QOB::QOBException&) {
            ADD_FAILURE() << "a user error is no QOBException";
        } catch (const ZOVUserException_22& e) {
            EXPECT_STREQ(e.getTypeText(), ZOVUserException_22::kTypeText);
            EXPECT_EQ(e.getText(), c.message);
            // A user error has no result behind it, so its code is 0, unlike the result error in
            // the next test.
            EXPECT_EQ(e.getCode(), 0);
            EXPECT_FALSE(e.getFlag());
            EXPECT_EQ(e.getRaiseTypeText(), "ZOVException");
        }
    }
    // One part: the message alone.
    try {
        probe_source::PatternProbeErrors::throwUserError(u"Message");
    } catch (const ZOVUserException_22& e) {
        EXPECT_EQ(e.getText(), "Message");
    }
}

TEST(ErrorRoutines, ResultErrorCarriesTheResultsCodeAndText) {
    ZOVResult_22_9 result(2030000004);
    result.addParam(u"first");
    result.addParam(u"second");
    try {
        probe_source::PatternProbeErrors::throwResultError(result);
    } catch (const QOB::QOBException& e) {
        EXPECT_EQ(e.getCode(), 2030000004);
        // The first check ties the text to the result's own toString(0, 1), the second pins the
        // actual words: the two parameters joined by a colon and a space.
        EXPECT_EQ(e.getText(), toUtf8(result.toString(0, 1)));
        EXPECT_EQ(e.getText(), "first: second");
        EXPECT_FALSE(e.getFlag());
        EXPECT_EQ(e.getRaiseTypeText(), "ZOVException");
    }
}

// ---- the objectUpgrade frame -------------------------------------------------------------

using UpgradeFrame = ProbeModel<KeyProbe>;

// Runs the upgrade by way of the object model and drops the object sequence. Tests that must
// choose the stored object themselves call objectUpgrade directly.
ZOVResult_22_9 upgrade(const ObjectPtr& object, const std::string& version, uint32_t local = 0) {
    QOB::IQOBObjectSequence objects;
    return QOB::ObjectModel::upgradeObject(ZOVIService(object), version, local, objects);
}

TEST_F(UpgradeFrame, EveryFailureInsideBecomesTheResult108) {
    const ObjectPtr object = newProbe(u"Probe");
    KeyProbe& p = probe(object);
    // One case for each kind of throw the frame must turn into a result: the two error routines, a
    // failed cast, a standard exception and a type with no text at all. For the last, a fixed text
    // takes the place of the message.
    const struct {
        const char* name;
        std::function<void()> failure;
        const char* text;
    } cases[] = {
        {"user error", [] { pattern::throwUserError(u"PatternProbe::objectUpgrade(), no!"); },
         "PatternProbe::objectUpgrade(), no!"},
        {"result error",
         [] { pattern::throwResultError(QOB::failure(2030000016, u"not a member")); },
         "not a member"},
        {"cast", [] { throwCastFailure("ZOV.QOB.IQOBBarSectionProperty", 1); },
         "Cast from interface ZOV.ZOVIService to ZOV.QOB.IQOBBarSectionProperty failed. Object "
         "does not implement the desired interface."},
        {"std::exception", [] { throw std::runtime_error("out of range"); }, "out of range"},
        {"anything else", [] { throw 42; }, "unknown exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hook runs inside the frame. The failure throws before the return is reached, so
        // nullopt is there only to satisfy the return type.
        p.upgradeSteps = [&](const auto&, bool) -> std::optional<ZOVResult_22_9> {
            c.failure();
            return std::nullopt;
        };
        const ZOVResult_22_9 result = upgrade(object, "1.0");
        EXPECT_EQ(result.getCode(), 108);
        EXPECT_EQ(result.getDetail(), QOB::kDefaultUpgradeFailureCode);
        EXPECT_EQ(result.getCategory(), 108);
        // Stops the test here if the count is wrong, since the next checks index both parameters:
        // first the method's name, then the text of the failure.
        ASSERT_EQ(result.getParams().size(), 2u);
        EXPECT_EQ(toUtf8(result.getParams()[0]), "PatternProbe::objectUpgrade");
        EXPECT_EQ(toUtf8(result.getParams()[1]), c.text);
    }
    // The detail is the core accessor's integer of the day.
    QOB::ObjectModel::setUpgradeFailureCode(factory_, 5);
    // The hook from the last case is still in place, so this upgrade fails as well and only the
    // detail differs.
    EXPECT_EQ(upgrade(object, "1.0").getDetail(), 5);
}

TEST_F(UpgradeFrame, WithoutTheCoreAccessorTheDetailIsZero) {
    // A manager whose object factory offers no core accessor (it wraps through the real one).
    class NoCoreAccessor final : public ZOVServiceImpl<QOB::IQOBObjectFactoryInterface> {
      public:
        explicit NoCoreAccessor(QOB::ObjectFactoryPtr real) : real_(std::move(real)) {}
        ObjectPtr wrapObject(const ZOVIService& o) override { return real_->wrapObject(o); }
        ObjectPtr createObjectByTypeName(const icu::UnicodeString& t, const icu::UnicodeString& n,
                                         const ZOVIService& p) override {
            return real_->createObjectByTypeName(t, n, p);
        }
        // Registrations are accepted but not passed on, so the real factory keeps the manager that
        // the fixture registered for the type.
        ZOVResult_22_9 registerManager(const icu::UnicodeString&,
                                       const QOB::ObjectManagerPtr&) override {
            return {};
        }
        ZOVResult_22_9 unregisterManager(const icu::UnicodeString&,
                                         const QOB::ObjectManagerPtr&) override {
            return {};
        }
        QOB::ObjectManagerPtr getManagerForType(const icu::UnicodeString& t) override {
            return real_->getManagerForType(t);
        }

      private:
        QOB::ObjectFactoryPtr real_;
    };
    // Makes KeyProbe objects as the fixture's manager does, so probe() may be used on them. Only
    // the factory behind the manager is different.
    const QOB::ObjectManagerPtr bare =
        QOB::ObjectModel::SimpleManagerTie<ProbeManager<KeyProbe>>::make(
            "Test:BareProbes", QOB::ObjectFactoryPtr(new NoCoreAccessor(factory_)));
    const ObjectPtr object = bare->createObject(u"Probe", ZOVIService(root_));
    KeyProbe& p = probe(object);
    p.upgradeSteps = [](const auto&, bool) -> std::optional<ZOVResult_22_9> {
        pattern::throwUserError(u"failed");
    };
    QOB::IQOBObjectSequence objects;
    // The stored object must not be empty here. With an empty one the upgrade would return success
    // before the failing step ran.
    const PFW::PersistentObjectPtr stored(object->getCoreObject());
    const ZOVResult_22_9 result = object->objectUpgrade("1.0", 0, stored, objects);
    EXPECT_EQ(result.getCode(), 108);
    // The failure still becomes result 108 with its text. Without an accessor to ask, the detail
    // falls back to 0 and not to the default failure code.
    EXPECT_EQ(result.getDetail(), 0);
    EXPECT_EQ(toUtf8(result.getParams().at(1)), "failed");
}

TEST_F(UpgradeFrame, TracesWithDebugOnAndAStepsOwnResult) {
    const ObjectPtr object = newProbe(u"Probe");
    KeyProbe& p = probe(object);
    bool sawDebug = false;
    // Records the debug flag the frame hands over and checks that the wrapped object is the one
    // being upgraded.
    p.upgradeSteps = [&](const auto& wrapped, bool debug) -> std::optional<ZOVResult_22_9> {
        sawDebug = debug;
        EXPECT_TRUE(wrapped->compareGUID(ZOVIService(object)));
        // A result returned by a step ends up as the result of the upgrade unchanged: code 15
        // comes back, not 108, which is kept for exceptions.
        return QOB::failure(15, u"a step's own result");
    };
    {
        Testing::StdoutCapture capture;
        const ZOVResult_22_9 result = upgrade(object, "9.19", 340);
        // With debug off the frame prints nothing, even though a step ran and returned a failure.
        EXPECT_EQ(capture.finish(), "");
        EXPECT_EQ(result.getCode(), 15);
        EXPECT_FALSE(sawDebug);
    }
    object->setDebug(1);
    {
        Testing::StdoutCapture capture;
        (void)upgrade(object, "9.19", 340);
        // The first trace comes from the entry of the method, the second from after the check for
        // an empty stored object. That is why the empty case below prints the first alone.
        EXPECT_EQ(capture.finish(),
                  "PatternProbe::objectUpgrade method called with versionIndex = 9.19, "
                  "localVersion = 340\n"
                  "Object Type: Test::PatternProbe\n");
        EXPECT_TRUE(sawDebug);
    }
    // An empty stored object: success at once, after the first trace only; no step runs.
    sawDebug = false;
    {
        Testing::StdoutCapture capture;
        QOB::IQOBObjectSequence objects;
        const ZOVResult_22_9 result =
            object->objectUpgrade("8.32", 1, PFW::PersistentObjectPtr(), objects);
        EXPECT_EQ(capture.finish(),
                  "PatternProbe::objectUpgrade method called with versionIndex = 8.32, "
                  "localVersion = 1\n");
        EXPECT_TRUE(result.isOk());
        EXPECT_TRUE(result.getParams().empty());
        // Debug is still on, so a step that ran would have set the flag to true again. False
        // therefore proves that the hook was not called.
        EXPECT_FALSE(sawDebug);
    }
}

}  // namespace
