// Attributes of persistent objects through the object-model base: every stored type by
// key and by descriptor, the set-flag mask, defaults, copies, schema checks, descriptors.
#include <gtest/gtest.h>

#include <functional>

#include "TestSupport.h"
#include "ZOV/QOB/IQOBDynamicObjectInterface.h"

namespace qobtest {
namespace {

using PersistenceFW::CAEData::AttributeDescriptorPtr;
using PersistenceFW::CAEData::AttributeType;
using PersistenceFW::CAEData::IPODynamicArray;
using Util::Units::FloatValDynamicArray;
using Util::Units::FloatValue;
using Util::Units::FloatValuePair;
using UInt32Array = ZOV::DynamicArray::ArrayPtr1<uint32_t>;

constexpr const char16_t* kAllTypes = u"Test::AllTypes";

// Defines one attribute for each stored type under test. The keys and their order match the rows
// of cases(), where a row's position is also its flag bit.
void defineAllTypes() {
    namespace P = PersistenceFW::CAEData;
    const P::TypeDefinition definition{kAllTypes,
                                       {{u"Text", AttributeType::UString},
                                        {u"Flag", AttributeType::Bool},
                                        {u"Count", AttributeType::Int32},
                                        {u"Ratio", AttributeType::Real64},
                                        {u"Length", AttributeType::FloatValue},
                                        {u"Location", AttributeType::FloatValuePair},
                                        {u"Dimensions", AttributeType::FloatValueArray},
                                        {u"EdgeIds", AttributeType::UInt32Array},
                                        {u"Target", AttributeType::ObjectReference},
                                        {u"Members", AttributeType::ObjectArray}},
                                       P::CoreKind::Plain,
                                       {}};
    // ASSERT_TRUE leaves only this function, so SetUp would carry on after a failed definition.
    ASSERT_TRUE(P::TypeSchema::defineType(definition).isOk());
}

// Which form of accessor a case uses.
struct Access {
    // Both forms are carried together, so one case function can serve either kind of access. The
    // descriptor has to be looked up before a descriptor call is made.
    icu::UnicodeString key;
    AttributeDescriptorPtr descriptor;
    bool byDescriptor = false;
};

// Picks the accessor by key or its V2 twin by descriptor. BOTH(o, a, setInt32Attribute, -7) calls
// o.setInt32Attribute(a.key, -7) or o.setInt32AttributeV2(a.descriptor, -7). Both calls are
// compiled whichever one runs, so each method used here needs both forms with compatible return
// types.
#define BOTH(obj, a, Method, ...) \
    ((a).byDescriptor ? (obj).Method##V2((a).descriptor, __VA_ARGS__) : (obj).Method((a).key, __VA_ARGS__))
// The form for methods that take nothing after the key, since BOTH would leave a trailing comma
// there.
#define BOTH0(obj, a, Method) ((a).byDescriptor ? (obj).Method##V2((a).descriptor) : (obj).Method((a).key))

// Runs the call and expects a QOBException with this code and a text that is not empty. An
// exception of another type is not caught here and fails the test through the framework.
void expectCode(const std::function<void()>& call, int32_t code) {
    try {
        call();
        // Records the failure without throwing, so the caller goes on with its remaining checks.
        ADD_FAILURE() << "no exception";
    } catch (const QOBException& e) {
        EXPECT_EQ(e.getCode(), code) << e.getText();
        EXPECT_FALSE(e.getText().empty());
        EXPECT_EQ(e.getRaiseTypeText(), "ZOVException");
    }
}

class AttributeTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // The type has to be defined before addManager is asked for a manager of that type.
        defineAllTypes();
        manager_ = addManager(kAllTypes);
    }
    // Creates the object under root_, so objects made here share one model. A test that needs a
    // second model calls createObject itself.
    ObjectPtr make(const char16_t* name) { return manager_->createObject(name, ZOVIService(root_)); }

    ObjectManagerPtr manager_;
};

// One row of the type table. The functions are called in the order expectDefault, set, expectSet,
// wrongType, expectSet, clear, expectDefault, so each one relies on the state the one before it
// left.
struct AttributeCase {
    const char* name;
    const char16_t* key;
    // Flag number used for this attribute, equal to its position in the type definition.
    uint8_t bit;
    // The third argument is an object to refer to. Only the two object cases use it, and the
    // others leave it unnamed.
    std::function<void(QOBObject&, const Access&, const ObjectPtr& other)> set;
    std::function<void(QOBObject&, const Access&, const ObjectPtr& other)> expectSet;
    std::function<void(QOBObject&, const Access&)> clear;  // stores the type's default
    std::function<void(QOBObject&, const Access&)> expectDefault;
    std::function<void(QOBObject&, const Access&)> wrongType;  // must throw kWrongAttributeType
};

// The three values share their first number and differ in the second, so a swapped or lost array
// element shows up in a comparison.
const FloatValue kLength{0x1800001u, 12.5};
const FloatValue kA{0x1800001u, -1.25};
const FloatValue kB{0x1800001u, 3.0};

// Builds the table with one row per stored type. The wrongType functions mix getters and setters,
// as both directions must refuse a type that is not the stored one. Where an expected value has a
// comma inside braces, it is wrapped in parentheses, because the preprocessor would otherwise
// split it into two macro arguments.
std::vector<AttributeCase> cases() {
    using O = QOBObject;
    using A = Access;
    return {
        {"UString", u"Text", 0,
         [](O& o, const A& a, const ObjectPtr&) { BOTH(o, a, setUStringAttribute, u"Hello"); },
         [](O& o, const A& a, const ObjectPtr&) { EXPECT_EQ(BOTH0(o, a, getUStringAttribute), u"Hello"); },
         [](O& o, const A& a) { BOTH(o, a, setUStringAttribute, u""); },
         [](O& o, const A& a) { EXPECT_TRUE(BOTH0(o, a, getUStringAttribute).isEmpty()); },
         [](O& o, const A& a) { BOTH0(o, a, getBoolAttribute); }},
        {"Bool", u"Flag", 1,
         [](O& o, const A& a, const ObjectPtr&) { BOTH(o, a, setBoolAttribute, true); },
         [](O& o, const A& a, const ObjectPtr&) { EXPECT_TRUE(BOTH0(o, a, getBoolAttribute)); },
         [](O& o, const A& a) { BOTH(o, a, setBoolAttribute, false); },
         [](O& o, const A& a) { EXPECT_FALSE(BOTH0(o, a, getBoolAttribute)); },
         [](O& o, const A& a) { BOTH(o, a, setInt32Attribute, 1); }},
        {"Int32", u"Count", 2,
         [](O& o, const A& a, const ObjectPtr&) { BOTH(o, a, setInt32Attribute, -7); },
         [](O& o, const A& a, const ObjectPtr&) { EXPECT_EQ(BOTH0(o, a, getInt32Attribute), -7); },
         [](O& o, const A& a) { BOTH(o, a, setInt32Attribute, 0); },
         [](O& o, const A& a) { EXPECT_EQ(BOTH0(o, a, getInt32Attribute), 0); },
         [](O& o, const A& a) { BOTH0(o, a, getReal64Attribute); }},
        {"Real64", u"Ratio", 3,
         [](O& o, const A& a, const ObjectPtr&) { BOTH(o, a, setReal64Attribute, 2.5); },
         [](O& o, const A& a, const ObjectPtr&) { EXPECT_EQ(BOTH0(o, a, getReal64Attribute), 2.5); },
         [](O& o, const A& a) { BOTH(o, a, setReal64Attribute, 0.0); },
         [](O& o, const A& a) { EXPECT_EQ(BOTH0(o, a, getReal64Attribute), 0.0); },
         [](O& o, const A& a) { BOTH(o, a, setFloatValueAttribute, kLength); }},
        {"FloatValue", u"Length", 4,
         [](O& o, const A& a, const ObjectPtr&) { BOTH(o, a, setFloatValueAttribute, kLength); },
         [](O& o, const A& a, const ObjectPtr&) { EXPECT_EQ(BOTH0(o, a, getFloatValueAttribute), kLength); },
         [](O& o, const A& a) { BOTH(o, a, setFloatValueAttribute, FloatValue{}); },
         [](O& o, const A& a) { EXPECT_EQ(BOTH0(o, a, getFloatValueAttribute), (FloatValue{0, 0.0})); },
         [](O& o, const A& a) { BOTH0(o, a, getReal64Attribute); }},
        {"FloatValuePair", u"Location", 5,
         [](O& o, const A& a, const ObjectPtr&) {
             // The pair goes in as a plain array with its length. The values -1.25 and 3.0 differ,
             // so a swap of the two would be seen.
             const FloatValue pair[2] = {kA, kB};
             BOTH(o, a, setFloatValueFixedArrayAttribute, pair, 2);
         },
         [](O& o, const A& a, const ObjectPtr&) {
             FloatValue out[2];
             // This getter copies into the caller's buffer, while the form without a buffer, used
             // for the default, returns a pair by value.
             BOTH(o, a, getFloatValueFixedArrayAttribute, out, 2);
             EXPECT_EQ(out[0], kA);
             EXPECT_EQ(out[1], kB);
         },
         [](O& o, const A& a) { BOTH(o, a, setFloatValueFixedArrayAttribute, nullptr, 2); },
         [](O& o, const A& a) {
             // Holds for an attribute never set and also after the clear above, where a null
             // pointer with length 2 stores two default values.
             EXPECT_EQ(BOTH0(o, a, getFloatValueFixedArrayAttribute), (FloatValuePair{}));
         },
         [](O& o, const A& a) { BOTH0(o, a, getFloatValueAttribute); }},
        {"FloatValueArray", u"Dimensions", 6,
         [](O& o, const A& a, const ObjectPtr&) {
             BOTH(o, a, setFloatValueDynamicArrayAttribute, FloatValDynamicArray::fromValues({kA, kB, kLength}));
         },
         [](O& o, const A& a, const ObjectPtr&) {
             // Compares contents and order, as the array read back is a copy and not the one that
             // was stored.
             EXPECT_EQ(BOTH0(o, a, getFloatValueDynamicArrayAttribute).values(),
                       (std::vector<FloatValue>{kA, kB, kLength}));
         },
         [](O& o, const A& a) { BOTH(o, a, setFloatValueDynamicArrayAttribute, FloatValDynamicArray()); },
         [](O& o, const A& a) { EXPECT_TRUE(BOTH0(o, a, getFloatValueDynamicArrayAttribute).isNull()); },
         [](O& o, const A& a) { BOTH0(o, a, getUInt32DynamicArrayAttribute); }},
        {"UInt32Array", u"EdgeIds", 7,
         [](O& o, const A& a, const ObjectPtr&) {
             BOTH(o, a, setUInt32DynamicArrayAttribute, UInt32Array::fromValues({7u, 9u}));
         },
         [](O& o, const A& a, const ObjectPtr&) {
             // The default check below expects a null array, so an attribute never set differs
             // from one holding an array without elements.
             EXPECT_EQ(BOTH0(o, a, getUInt32DynamicArrayAttribute).values(), (std::vector<uint32_t>{7u, 9u}));
         },
         [](O& o, const A& a) { BOTH(o, a, setUInt32DynamicArrayAttribute, UInt32Array()); },
         [](O& o, const A& a) { EXPECT_TRUE(BOTH0(o, a, getUInt32DynamicArrayAttribute).isNull()); },
         [](O& o, const A& a) { BOTH(o, a, setFloatValueDynamicArrayAttribute, FloatValDynamicArray()); }},
        {"ObjectReference", u"Target", 8,
         [](O& o, const A& a, const ObjectPtr& other) { BOTH(o, a, setQOBInfAttribute, other, true, 8); },
         [](O& o, const A& a, const ObjectPtr& other) {
             ObjectPtr got = BOTH0(o, a, getQOBInfAttribute);
             // Guards the dereference on the next line. It returns from this lambda only, so the
             // test itself goes on.
             ASSERT_TRUE(got);
             // Identity is checked by GUID, which does not depend on the two handles holding the
             // same pointer.
             EXPECT_TRUE(got->compareGUID(ZOVIService(other)));
             // The same stored reference must also be visible through the second getter.
             EXPECT_TRUE(BOTH0(o, a, getPFWInfAttribute));
         },
         [](O& o, const A& a) { BOTH(o, a, setQOBInfAttribute, ObjectPtr(), true, 8); },
         [](O& o, const A& a) { EXPECT_FALSE(BOTH0(o, a, getQOBInfAttribute)); },
         [](O& o, const A& a) { BOTH0(o, a, getPOInfDynamicArrayAttribute); }},
        {"ObjectArray", u"Members", 9,
         [](O& o, const A& a, const ObjectPtr& other) {
             // Two slots are created and only the first is filled, so the case also shows that an
             // empty entry is stored and keeps its place.
             IPODynamicArray array = IPODynamicArray::create(2, 0, ZOV::DynamicArray::destroyTrivially);
             // The array holds persistent object interfaces, so the object is cast before it goes
             // in.
             array[0] = interface_cast<IPersistentObjectInterface>(other);
             BOTH(o, a, setPOInfDynamicArrayAttribute, array, true, 9);
         },
         [](O& o, const A& a, const ObjectPtr& other) {
             IPODynamicArray got = BOTH0(o, a, getPOInfDynamicArrayAttribute);
             // Stops before the indexing below if the empty second slot was dropped on the way.
             ASSERT_EQ(got.size(), 2u);
             EXPECT_TRUE(other->compareGUID(ZOVIService(got[0])));
             EXPECT_FALSE(got[1]);
         },
         [](O& o, const A& a) { BOTH(o, a, setPOInfDynamicArrayAttribute, IPODynamicArray(), true, 9); },
         [](O& o, const A& a) { EXPECT_TRUE(BOTH0(o, a, getPOInfDynamicArrayAttribute).isNull()); },
         [](O& o, const A& a) { BOTH0(o, a, getPFWInfAttribute); }},
    };
}

// Runs the ten cases twice, by key and by descriptor, which makes twenty rounds of default, set,
// refused access and clear.
TEST_F(AttributeTest, EveryStoredTypeByKeyAndByDescriptor) {
    ObjectPtr other = make(u"Other");
    // The loop keeps the returned vector alive until it ends, so the reference c stays valid.
    for (const AttributeCase& c : cases()) {
        for (bool byDescriptor : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byDescriptor ? " by descriptor" : " by key"));
            // A new object per round makes the first default check a real one, as nothing from an
            // earlier round can be stored in it. The name may repeat.
            ObjectPtr object = make(u"Holder");
            // The reference is good only as long as object holds the implementation.
            QOBObject& o = *implementationOf(object);
            Access a{c.key, AttributeDescriptorPtr(), byDescriptor};
            // Looked up in the by-key rounds too, so each round checks that the descriptor carries
            // the key it was found by.
            ASSERT_TRUE(o.getAttributeDescriptor(a.key, a.descriptor).isOk());
            ASSERT_TRUE(a.descriptor);
            EXPECT_EQ(a.descriptor->getKey(), a.key);

            c.expectDefault(o, a);  // never set
            EXPECT_FALSE(o.checkAttributeSetFlag(c.bit));

            c.set(o, a, other);
            // The flag is set and cleared by calls of its own here, with the bit number from the
            // case.
            o.setAttributeSetFlag(c.bit);
            c.expectSet(o, a, other);
            EXPECT_TRUE(o.checkAttributeSetFlag(c.bit));

            // The accessor exists and the attribute is known, so the stored type is the only
            // reason for the refusal.
            expectCode([&] { c.wrongType(o, a); }, ResultCode::kWrongAttributeType);
            c.expectSet(o, a, other);  // a refused access changes nothing

            c.clear(o, a);
            o.clearAttributeSetFlag(c.bit);
            c.expectDefault(o, a);
            EXPECT_FALSE(o.checkAttributeSetFlag(c.bit));
            // Looks at all ten bits to catch a flag left behind under another attribute's number.
            // The cast makes a failure print a number, since uint8_t would print as a character.
            for (uint8_t bit = 0; bit < 10; ++bit) EXPECT_FALSE(o.checkAttributeSetFlag(bit)) << int(bit);
        }
    }
}

// Keys are compared with case and belong to one type. A spelling that is right for one type can be
// unknown to another, so a key must not be tidied up or carried over.
TEST_F(AttributeTest, KeysAreTheSchemaKeysLetterForLetter) {
    struct Row {
        const char16_t* type;
        const char16_t* key;
        bool known;
    };
    // The first four rows use the same two spellings with opposite results: Momentof is the key of
    // BarBehavior and MomentOf that of BeamShapeNumerical. The last two differ only in their first
    // letter.
    const Row rows[] = {
        {u"Property::BarBehavior", u"AreaMomentofInertiaInPlane1", true},
        {u"Property::BarBehavior", u"AreaMomentOfInertiaInPlane1", false},
        {u"Property::BeamShapeNumerical", u"AreaMomentOfInertiaInPlane1", true},
        {u"Property::BeamShapeNumerical", u"AreaMomentofInertiaInPlane1", false},
        {u"Property::BeamSpan", u"ShapeOrientationA", true},
        {u"Property::BeamSpan", u"shapeOrientationA", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(utf8(r.type) + " " + utf8(r.key));
        ObjectManagerPtr m = addManager(r.type);
        ObjectPtr object = m->createObject(u"X", ZOVIService(root_));
        QOBObject& o = *implementationOf(object);
        const FloatValue v{1, 4.0};
        if (r.known) {
            // A known key is proved by a round trip, as the value must come back unchanged.
            o.setFloatValueAttribute(r.key, v);
            EXPECT_EQ(o.getFloatValueAttribute(r.key), v);
        } else {
            // Written out instead of using expectCode, because the text is checked as well: it has
            // to name both the key and the type.
            try {
                o.setFloatValueAttribute(r.key, v);
                ADD_FAILURE() << "a misspelled key was accepted";
            } catch (const QOBException& e) {
                EXPECT_EQ(e.getCode(), ResultCode::kUnknownAttribute);
                EXPECT_NE(e.getText().find(utf8(r.key)), std::string::npos) << e.getText();
                EXPECT_NE(e.getText().find(utf8(r.type)), std::string::npos) << e.getText();
            }
            AttributeDescriptorPtr d;
            // The descriptor lookup gives the same code as the setter, but as a returned result
            // instead of an exception, and leaves the holder empty.
            EXPECT_EQ(o.getAttributeDescriptor(r.key, d).getCode(), ResultCode::kUnknownAttribute);
            EXPECT_FALSE(d);
        }
    }
}

// A descriptor depends on the type and the key, not on the object or the model it was looked up
// through.
TEST_F(AttributeTest, OneDescriptorServesEveryModelAndNoOtherType) {
    ObjectPtr first = make(u"First");
    DynamicPersistentObjectPtr otherRoot = ObjectModel::createModel(u"Other model", factory_);
    // The same manager creates this object under the other root, so the two objects share their
    // type but not their model.
    ObjectPtr second = manager_->createObject(u"Second", ZOVIService(otherRoot));
    AttributeDescriptorPtr d1, d2;
    ASSERT_TRUE(implementationOf(first)->getAttributeDescriptor(u"Count", d1).isOk());
    ASSERT_TRUE(implementationOf(second)->getAttributeDescriptor(u"Count", d2).isOk());
    EXPECT_EQ(d1, d2);
    EXPECT_EQ(d1->getOwnerTypeName(), kAllTypes);
    EXPECT_EQ(d1->getStoredType(), AttributeType::Int32);
    // d1 was looked up through the first object and is used on the second one, which lives in
    // another model.
    implementationOf(second)->setInt32AttributeV2(d1, 42);
    EXPECT_EQ(implementationOf(second)->getInt32Attribute(u"Count"), 42);
    // The descriptor only says which attribute is meant. The value stays with its object, so the
    // first one still has the default.
    EXPECT_EQ(implementationOf(first)->getInt32AttributeV2(d1), 0);

    ObjectPtr bar = addManager(u"Property::BarBehavior")->createObject(u"Bar", ZOVIService(root_));
    AttributeDescriptorPtr foreign;
    ASSERT_TRUE(implementationOf(bar)->getAttributeDescriptor(u"Description", foreign).isOk());
    // The owner type decides here: a valid descriptor from BarBehavior is refused with a code of
    // its own, different from the one for a wrong stored type.
    expectCode([&] { implementationOf(first)->setUStringAttributeV2(foreign, u"x"); },
               ResultCode::kForeignDescriptor);
    // An empty descriptor is caught as a separate case before any value is read.
    expectCode([&] { implementationOf(first)->getInt32AttributeV2(AttributeDescriptorPtr()); },
               ResultCode::kEmptyDescriptor);
}

TEST_F(AttributeTest, ForcedDescriptorLookupFailureIsReportedOnceAndTheNextLookupSucceeds) {
    ObjectPtr object = make(u"X");
    QOBObject& o = *implementationOf(object);
    // Arms one failure for the named call, with the code it has to report.
    Testing::failNextCall("getAttributeDescriptor", 2030000099);
    AttributeDescriptorPtr holder;
    // The failure comes back as a result and not as an exception, and the holder stays empty.
    const ZOVResult_22_9 failed = o.getAttributeDescriptor(u"Count", holder);
    EXPECT_EQ(failed.getCode(), 2030000099);
    EXPECT_FALSE(holder);
    // The same lookup succeeds now, because the injected failure was used up by the first call.
    EXPECT_TRUE(o.getAttributeDescriptor(u"Count", holder).isOk());
    EXPECT_TRUE(holder);
    const auto lookups = Testing::callsOf("getAttributeDescriptor");
    // The failed lookup is recorded as well, so both calls are in the list.
    ASSERT_EQ(lookups.size(), 2u);
    EXPECT_EQ(lookups[0].detail, "Test::AllTypes.Count");
    // By-key access never looks descriptors up.
    o.setInt32Attribute(u"Count", 1);
    // Still 2 after the set by key above.
    EXPECT_EQ(Testing::countCalls("getAttributeDescriptor"), 2u);
}

// Arrays are handles that can be written through, so the object has to keep its own copy. Each
// part changes the caller's array after a set or a returned array after a get, and then reads the
// stored one again.
TEST_F(AttributeTest, ArraysAreCopiedInAndOut) {
    ObjectPtr object = make(u"X");
    QOBObject& o = *implementationOf(object);
    FloatValDynamicArray mine = FloatValDynamicArray::fromValues({kA, kB});
    o.setFloatValueDynamicArrayAttribute(u"Dimensions", mine);
    mine[0] = kLength;  // the caller's array, changed after the set
    FloatValDynamicArray got = o.getFloatValueDynamicArrayAttribute(u"Dimensions");
    EXPECT_EQ(got[0], kA);
    got[1] = kLength;  // a copy handed out, changed
    // Neither change reached the store: sharing on the way in would have put kLength first, and
    // sharing on the way out would have put it second.
    EXPECT_EQ(o.getFloatValueDynamicArrayAttribute(u"Dimensions").values(), (std::vector<FloatValue>{kA, kB}));

    UInt32Array ids = UInt32Array::fromValues({1u, 2u});
    o.setUInt32DynamicArrayAttribute(u"EdgeIds", ids);
    ids[0] = 5u;
    // Writes into a temporary copy that is gone at the end of the statement. If the stored array
    // were shared, the next line would read 6 in second place.
    o.getUInt32DynamicArrayAttribute(u"EdgeIds")[1] = 6u;
    EXPECT_EQ(o.getUInt32DynamicArrayAttribute(u"EdgeIds").values(), (std::vector<uint32_t>{1u, 2u}));

    ObjectPtr other = make(u"Other");
    IPODynamicArray entries = IPODynamicArray::create(1, 0, ZOV::DynamicArray::destroyTrivially);
    entries[0] = interface_cast<IPersistentObjectInterface>(other);
    o.setPOInfDynamicArrayAttribute(u"Members", entries, true, 9);
    // Empties the slot in the caller's array only, so the stored entry must still refer to the
    // object.
    entries[0] = nullptr;
    EXPECT_TRUE(o.getPOInfDynamicArrayAttribute(u"Members")[0]);
}

TEST_F(AttributeTest, ValueArraysGrowAndShrinkByIndexWithBoundsChecked) {
    ObjectPtr object = make(u"X");
    QOBObject& o = *implementationOf(object);
    // The attribute was never set, so the first add has to create the array from null.
    o.addFloatValueDynamicArrayAttribute(u"Dimensions", kA);       // [A]
    o.addFloatValueDynamicArrayAttribute(u"Dimensions", kB);       // [A, B]
    o.insertFloatValueDynamicArrayAttribute(u"Dimensions", 1, kLength);  // [A, L, B]
    // The array has three elements here, and an index equal to the size is accepted for an insert.
    o.insertFloatValueDynamicArrayAttribute(u"Dimensions", 3, kA);       // at the end
    o.removeFloatValueDynamicArrayAttribute(u"Dimensions", 0);           // [L, B, A]
    EXPECT_EQ(o.getFloatValueDynamicArrayAttribute(u"Dimensions").values(),
              (std::vector<FloatValue>{kLength, kB, kA}));
    // Three elements are left, so 2 is the last index that can be removed. An insert could still
    // use 3, but not the 5 tried on the next line.
    expectCode([&] { o.removeFloatValueDynamicArrayAttribute(u"Dimensions", 3); }, ResultCode::kIndexOutOfRange);
    expectCode([&] { o.insertFloatValueDynamicArrayAttribute(u"Dimensions", 5, kA); }, ResultCode::kIndexOutOfRange);
    // A handed-out copy of a stored array can grow.
    FloatValDynamicArray copy = o.getFloatValueDynamicArrayAttribute(u"Dimensions");
    // Checks only that growing does not throw, which means the copy must come with whatever a
    // resize needs.
    EXPECT_NO_THROW(copy.resize(5));

    o.addUInt32DynamicArrayAttribute(u"EdgeIds", 7u);
    o.addUInt32DynamicArrayAttribute(u"EdgeIds", 9u);
    // The steps give [7], [7, 9], [3, 7, 9] and, after index 1 is removed, [3, 9].
    o.insertUInt32DynamicArrayAttribute(u"EdgeIds", 0, 3u);
    o.removeUInt32DynamicArrayAttribute(u"EdgeIds", 1);
    EXPECT_EQ(o.getUInt32DynamicArrayAttribute(u"EdgeIds").values(), (std::vector<uint32_t>{3u, 9u}));
    expectCode([&] { o.removeUInt32DynamicArrayAttribute(u"EdgeIds", 2); }, ResultCode::kIndexOutOfRange);
    // The typed add also checks the stored type: Dimensions holds FloatValue elements, so a
    // uint32_t is refused.
    expectCode([&] { o.addUInt32DynamicArrayAttribute(u"Dimensions", 1u); }, ResultCode::kWrongAttributeType);
}

// Follows one array through its edits and keeps apart three states: it still has entries, it has
// just been emptied, and it was never created.
TEST_F(AttributeTest, ObjectArraysAddInsertRemoveAndRemoveByReference) {
    ObjectPtr object = make(u"X");
    ObjectPtr p1 = make(u"P1");
    ObjectPtr p2 = make(u"P2");
    QOBObject& o = *implementationOf(object);
    // The array calls take the persistent object as a service, so it is fetched once and used for
    // both adding and removing.
    const ZOVIService s1 = implementationOf(p1)->getPersistentObject();
    const ZOVIService s2 = implementationOf(p2)->getPersistentObject();
    o.addPOInfDynamicArrayAttribute(u"Members", s1, true, 1);              // [P1]
    o.addPOInfDynamicArrayAttribute(u"Members", s2, true, 1);              // [P1, P2]
    o.insertPOInfDynamicArrayAttribute(u"Members", 0, s2, true, 1);        // [P2, P1, P2]
    o.addPOInfDynamicArrayAttribute(u"Members", ZOVIService(), true, 1);   // [P2, P1, P2, -]
    // The array is read back before removal starts, to prove that duplicates and an empty entry
    // are both kept in place.
    IPODynamicArray got = o.getPOInfDynamicArrayAttribute(u"Members");
    ASSERT_EQ(got.size(), 4u);
    EXPECT_TRUE(p2->compareGUID(ZOVIService(got[0])));
    EXPECT_TRUE(p1->compareGUID(ZOVIService(got[1])));
    EXPECT_FALSE(got[3]);

    // Starts as true, so the false expected after the first removal shows that the call wrote it.
    bool emptied = true;
    // Removes every entry that refers to P2, not just the first. The indexes returned are those
    // from before the call, 0 and 2 of [P2, P1, P2, -], which leaves [P1, -].
    ZOVSequence<uint32_t> removed = o.removePFWDynamicArrayReference(u"Members", s2, emptied, false);
    EXPECT_EQ(removed.items(), (std::vector<uint32_t>{0u, 2u}));
    EXPECT_FALSE(emptied);
    // Index 1 is the empty entry by now, so an entry without an object can be removed by position.
    o.removePOInfDynamicArrayAttribute(u"Members", 1, true, 1);  // [P1]
    // One element is left, so the index that was valid a line earlier is now out of range.
    expectCode([&] { o.removePOInfDynamicArrayAttribute(u"Members", 1, true, 1); }, ResultCode::kIndexOutOfRange);
    // No match is not an error: the list of indexes is empty and the array still holds P1.
    removed = o.removePFWDynamicArrayReference(u"Members", s2, emptied, false);  // not there
    EXPECT_TRUE(removed.empty());
    EXPECT_FALSE(emptied);
    // This takes out the last entry, the only removal here that reports the array as emptied.
    removed = o.removePFWDynamicArrayReference(u"Members", s1, emptied, false);
    EXPECT_EQ(removed.items(), (std::vector<uint32_t>{0u}));
    EXPECT_TRUE(emptied);
    EXPECT_EQ(o.getPOInfDynamicArrayAttribute(u"Members").size(), 0u);
    // An emptied array stays an array of size 0. It does not go back to the null state of an
    // attribute that was never set.
    EXPECT_FALSE(o.getPOInfDynamicArrayAttribute(u"Members").isNull());
    // A service that is no persistent object is refused, the array untouched.
    expectCode([&] { o.addPOInfDynamicArrayAttribute(u"Members", ZOVIService(factory_), true, 1); },
               ResultCode::kNotAPersistentObject);
    EXPECT_EQ(o.getPOInfDynamicArrayAttribute(u"Members").size(), 0u);
}

TEST_F(AttributeTest, SetFlagMaskReadsAndWritesAsAttributeSetFlags) {
    ObjectPtr from = make(u"From");
    ObjectPtr to = make(u"To");
    QOBObject& f = *implementationOf(from);
    // Chosen around the edges of the 64-bit words: 0, 5 and 63 fall in the first word, 64 is the
    // lowest bit of the second, and 255 is the highest number a uint8_t can hold.
    for (uint8_t bit : {0, 5, 63, 64, 255}) f.setAttributeSetFlag(bit);
    auto source = interface_cast<IQOBDynamicObjectInterface>(from);
    auto target = interface_cast<IQOBDynamicObjectInterface>(to);
    ZOVAny_22_9 mask;
    // The mask can be read like an ordinary attribute, one word at a time, under reserved keys.
    ASSERT_TRUE(source->getAttribute(u"AttributeSetFlags1", mask).isOk());
    ASSERT_TRUE(mask.holds<uint64_t>());
    // Bit n of the first word stands for flag n, and flags 64 and 255 must not show up in it.
    EXPECT_EQ(*mask.get<uint64_t>(), (uint64_t{1} << 0) | (uint64_t{1} << 5) | (uint64_t{1} << 63));
    ZOVAny_22_9 second;
    ASSERT_TRUE(source->getAttribute(u"AttributeSetFlags2", second).isOk());
    // Flag 64 is bit 64 - 64 = 0 of this word, so its value is 1. Flag 255 lies beyond the word
    // and must not appear.
    EXPECT_EQ(*second.get<uint64_t>(), uint64_t{1});

    // Writing the word sets the flags of the target directly, without storing any attribute value.
    ASSERT_TRUE(target->setAttribute(u"AttributeSetFlags1", mask).isOk());
    QOBObject& t = *implementationOf(to);
    EXPECT_TRUE(t.checkAttributeSetFlag(5));
    EXPECT_TRUE(t.checkAttributeSetFlag(63));
    EXPECT_FALSE(t.checkAttributeSetFlag(64));  // only the first word was copied
    // An int32_t is not widened to the mask type but refused.
    EXPECT_EQ(target->setAttribute(u"AttributeSetFlags1", ZOVAny_22_9(int32_t{3})).getCode(),
              ResultCode::kWrongAttributeType);
    // The refused value 3 has only bits 0 and 1, so flag 5 would be gone if it had been written.
    EXPECT_TRUE(t.checkAttributeSetFlag(5));
}

// Untyped access keeps the strictness of the typed accessors, but reports errors through the
// returned result.
TEST_F(AttributeTest, UntypedAccessThroughTheObjectInterfaceKeepsStoredTypes) {
    ObjectPtr object = make(u"X");
    auto dynamic = interface_cast<IQOBDynamicObjectInterface>(object);
    ASSERT_TRUE(dynamic->setAttribute(u"Length", ZOVAny_22_9(kLength)).isOk());
    ZOVAny_22_9 value;
    ASSERT_TRUE(dynamic->getAttribute(u"Length", value).isOk());
    // Stops the test if the value came back as another type, because the next line dereferences
    // the pointer get returns.
    ASSERT_TRUE(value.holds<FloatValue>());
    EXPECT_EQ(*value.get<FloatValue>(), kLength);
    // A plain double is not turned into a FloatValue, even though it could supply the number.
    EXPECT_EQ(dynamic->setAttribute(u"Length", ZOVAny_22_9(2.0)).getCode(), ResultCode::kWrongAttributeType);
    EXPECT_EQ(dynamic->getAttribute(u"Nope", value).getCode(), ResultCode::kUnknownAttribute);
    // Read through the typed getter, to show that both paths see one stored value and that the
    // refused set did not change it.
    EXPECT_EQ(implementationOf(object)->getFloatValueAttribute(u"Length"), kLength);
    // Each part of the printed entry is checked: the key, the stored type and the number.
    EXPECT_NE(dynamic->printAttributes().find("Length (FloatValue) = 12.5"), std::string::npos);
}

}  // namespace
}  // namespace qobtest
