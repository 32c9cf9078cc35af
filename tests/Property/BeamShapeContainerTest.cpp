// The beam-shape container and the BeamShape base through the component. Shapes in a
// container are tried in the test build with doubles (ZOV_QOB_Orvane_WithDoubles), whose
// standard shapes are a small test class over the BeamShape base; the container's refusals
// also through the component itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PropertyFixture.h"
#include "ZOV/QOB/IQOBBeamShapeContainerInterface.h"
#include "ZOV/QOB/IQOBBeamShapeContainerManagerInterface.h"
#include "ZOV/QOB/IQOBBeamShapeInterface.h"
#include "ZOV/QOB/IQOBBeamShapeStandardManagerInterface.h"
#include "ZOV/QOB/testing/IQOBBeamShapeInterfaceStub.h"
#include "ZOV/ServiceImpl.h"

namespace {

using namespace OrvaneClient;
using QOB::IQOBBeamShapeContainerInterface;
using QOB::IQOBBeamShapeInterface;
using ShapePtr = ZOVSmartPointer<IQOBBeamShapeInterface>;
using AT = PersistenceFW::CAEData::AttributeType;
namespace Testing = ZOV::QOB::Testing;

// Common tail of the three refusals for a container without a core. With class and operation in
// front, a listing's text reads "BeamShapeContainer::getBeamShapes(), the container has no generic
// container core object!".
constexpr const char* kNoCore = "the container has no generic container core object!";

using Containers = PropertyComponent;

class ContainersWithShapes : public PropertyComponent {
  protected:
    const char* componentPath() const override { return ORVANE_WITH_DOUBLES_COMPONENT; }

    ZOVSmartPointer<IQOBBeamShapeContainerInterface> container(const char16_t* name) {
        return create<IQOBBeamShapeContainerInterface>(u"Property::BeamShapeContainer", name);
    }
    // The parent decides membership: a shape created under a container is listed by its
    // getBeamShapes, one created under root() is not. No separate call adds it.
    ShapePtr shapeIn(const ZOVIService& parent, const char16_t* name) {
        return create<IQOBBeamShapeInterface>(u"Property::BeamShapeStandard", name, parent);
    }
};

// Compares GUIDs, so two different proxies of one object count as the same. A null on either side
// gives false before anything is dereferenced, which turns an absent shape into a failed
// expectation rather than a crash.
bool sameObject(const ShapePtr& a, const ShapePtr& b) {
    return a && b && a->compareGUID(ZOVIService(b));
}

// A shape face that is not a dynamic object: it answers no identifier but its own.
class NotADynamicObject final : public ZOVServiceImpl<QOB::testing::IQOBBeamShapeInterfaceStub> {
  public:
    // Asking for the dynamic-object interface ends in kInterfaceNotImplemented, and that makes the
    // cast inside removeBeamShape fail. On refusal *out is left untouched, so a caller has to go
    // by the return value.
    int32_t getInterface(const ZOVUUID& id, void** out) override {
        if (id != IQOBBeamShapeInterface::kIID && id != ZOVIServiceInterface::kIID) {
            return kInterfaceNotImplemented;
        }
        *out = static_cast<IQOBBeamShapeInterface*>(this);
        return kInterfaceFound;
    }
};

// ---- shapes in a container ---------------------------------------------------------------

TEST_F(ContainersWithShapes, ListsItsShapesInOrderRemovesOneThenAll) {
    const auto c = container(u"Shapes");
    EXPECT_EQ(c->getBeamShapes().size(), 0u);
    const ShapePtr first = shapeIn(ZOVIService(c), u"First");
    const ShapePtr second = shapeIn(ZOVIService(c), u"Second");
    const ShapePtr elsewhere = shapeIn(root(), u"Elsewhere");  // not a member
    // Taken once the container and all three shapes exist, so the equal count after the removals
    // shows that they deleted nothing from the model.
    const std::size_t objects = modelObjectCount();

    ZOVSequence<ShapePtr> shapes = c->getBeamShapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_TRUE(sameObject(shapes[0], first));
    EXPECT_TRUE(sameObject(shapes[1], second));
    EXPECT_EQ(shapes[0], first);  // the live objects themselves, from the proxy cache

    c->removeBeamShape(first);
    shapes = c->getBeamShapes();
    ASSERT_EQ(shapes.size(), 1u);
    // The list closes up after a removal: Second moves from index 1 to index 0.
    EXPECT_TRUE(sameObject(shapes[0], second));

    // A shape that is no member: the container's failed result, nothing changes.
    try {
        c->removeBeamShape(elsewhere);
        ADD_FAILURE() << "a shape that is no member was removed";
    } catch (const QOB::QOBException& e) {
        EXPECT_EQ(e.getCode(), QOB::ResultCode::kNotAMember);
    }
    EXPECT_EQ(c->getBeamShapes().size(), 1u);

    c->removeAllBeamShapes();
    EXPECT_EQ(c->getBeamShapes().size(), 0u);
    // The shapes left the container, not the model, and still work.
    EXPECT_EQ(modelObjectCount(), objects);
    first->setDescription(u"still here");
    EXPECT_EQ(first->getDescription(), icu::UnicodeString(u"still here"));
    EXPECT_EQ(setFlagsOf(c), 0u);  // a container has no attributes and no bits
}

TEST_F(ContainersWithShapes, RemoveAllStopsAtTheFirstFailedRemoval) {
    const auto c = container(u"Shapes");
    (void)shapeIn(ZOVIService(c), u"A");
    (void)shapeIn(ZOVIService(c), u"B");
    // The injected failure hits one call, here the first removal. A loop that carried on would
    // then succeed with the other shape and leave one member, so the size of 2 below proves that
    // it stopped.
    Testing::failNextCall("removeMember", 2030000016);
    try {
        c->removeAllBeamShapes();
        ADD_FAILURE() << "a failed removal was not thrown";
    } catch (const QOB::QOBException& e) {
        EXPECT_EQ(e.getCode(), 2030000016);
        EXPECT_EQ(e.getText(), "injected failure of removeMember");
    }
    EXPECT_EQ(c->getBeamShapes().size(), 2u);  // the members after the failure stay
}

TEST_F(ContainersWithShapes, RemoveBeamShapeRefusesWhatIsNoDynamicObject) {
    const auto c = container(u"Shapes");
    const ShapePtr member = shapeIn(ZOVIService(c), u"Member");
    const ShapePtr fake(new NotADynamicObject());
    // The real member stays in the container throughout, so the size check at the end shows that
    // neither refusal removed it by mistake.
    expectCastFailure([&] { c->removeBeamShape(fake); }, "ZOV.QOB.IQOBDynamicObject");
    expectUserError([&] { c->removeBeamShape(ShapePtr()); },
                    "BeamShapeContainer::removeBeamShape(), no beam shape given!");
    ASSERT_EQ(c->getBeamShapes().size(), 1u);
}

TEST_F(ContainersWithShapes, ShapesHaveTheTwoFoursOfTheBeamShapeBase) {
    using I = IQOBBeamShapeInterface;
    const ShapePtr shape = shapeIn(root(), u"Shape");
    // A four is one attribute's set, get, checkset and clearset. The shape sits under root(), so
    // these attributes are shown to work without any container.
    expectFours(shape,
                std::vector<FourCase<I>>{
                    four<I>("Description", AT::UString, 0, &I::setDescription, &I::getDescription,
                            &I::checksetDescription, &I::clearsetDescription,
                            icu::UnicodeString(u"I 200"), icu::UnicodeString()),
                    four<I>("LoadInputAtShearCenter", AT::Bool, 1, &I::setLoadInputAtShearCenter,
                            &I::getLoadInputAtShearCenter, &I::checksetLoadInputAtShearCenter,
                            &I::clearsetLoadInputAtShearCenter, true, false),
                });
    // A shape is a dynamic object without a core of its own.
    EXPECT_FALSE(shape->isCoreObject());
    EXPECT_EQ(shape->getCoreObject(), PersistentObjectPtr(persistentOf(shape)));
}

// ---- refusals of the component's own container --------------------------------------------

TEST_F(Containers, AForeignMemberIsNoBeamShape) {
    const auto c =
        create<IQOBBeamShapeContainerInterface>(u"Property::BeamShapeContainer", u"Shapes");
    EXPECT_EQ(c->getBeamShapes().size(), 0u);
    // A bar section's persistent object made directly in the container.
    (void)QOB::ObjectModel::createPersistentObject(u"Property::BarSection", u"Foreign",
                                                   ZOVIService(c));
    // Listing casts the members to beam shapes, and one that fails the cast makes the whole call
    // throw. It is neither skipped nor handed out as a null entry.
    expectCastFailure([&] { (void)c->getBeamShapes(); }, "ZOV.QOB.IQOBBeamShape");
    // Removing every member does not look at what the members are.
    c->removeAllBeamShapes();
    // The listing that threw a moment ago works again, which proves that the foreign member really
    // left the container.
    EXPECT_EQ(c->getBeamShapes().size(), 0u);
}

TEST_F(Containers, AContainerWithoutCoreObjectRefusesEveryOperation) {
    // Made as a bare persistent object, with false as the last argument, and then wrapped by the
    // manager. That yields a usable proxy whose getCoreObject is null, the state the refusals
    // need.
    const auto coreless =
        manager<QOB::IQOBBeamShapeContainerManagerInterface>(u"Property::BeamShapeContainer")
            ->wrap(ZOVIService(QOB::ObjectModel::createPersistentObject(
                u"Property::BeamShapeContainer", u"Coreless", root(), false)));
    ASSERT_TRUE(coreless);
    ASSERT_FALSE(coreless->getCoreObject());
    const std::string prefix = "BeamShapeContainer::";
    expectUserError([&] { (void)coreless->getBeamShapes(); },
                    prefix + "getBeamShapes(), " + kNoCore);
    // The shape is null as well, yet the text names the absent core: the core is checked before
    // the argument. With a core present, the same null gives "no beam shape given!".
    expectUserError([&] { coreless->removeBeamShape(ShapePtr()); },
                    prefix + "removeBeamShape(), " + kNoCore);
    expectUserError([&] { coreless->removeAllBeamShapes(); },
                    prefix + "removeAllBeamShapes(), " + kNoCore);
}

TEST_F(Containers, AFailedMemberListingIsThrown) {
    const auto c =
        create<IQOBBeamShapeContainerInterface>(u"Property::BeamShapeContainer", u"Shapes");
    for (const std::function<void()>& call : std::vector<std::function<void()>>{
             [&] { (void)c->getBeamShapes(); }, [&] { c->removeAllBeamShapes(); }}) {
        // Armed anew for both operations because an injected failure is used up by one call. The
        // container is empty, so in removeAllBeamShapes the error can come from listing the
        // members but not from removing one.
        Testing::failNextCall("getMembers", 2030000018);
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const QOB::QOBException& e) {
            EXPECT_EQ(e.getCode(), 2030000018);
            EXPECT_EQ(e.getText(), "injected failure of getMembers");
        }
    }
}

}  // namespace
