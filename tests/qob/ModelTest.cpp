// The model around the objects: root and model queries, orphan and restore through the
// objects' interfaces, upgrades with debug traces, interface lookup, lifetimes.
#include <gtest/gtest.h>

#include <iostream>

#include "TestSupport.h"
#include "ZOV/PersistenceFW/CAEData/IContainerInterface.h"
#include "ZOV/PersistenceFW/CAEData/IModelInterface.h"
#include "ZOV/QOB/OrvaneInterfaceTable.h"

namespace qobtest {
namespace {

using PersistenceFW::CAEData::IModelInterface;
using PersistenceFW::CAEData::PersistentObjectSequence;

// Checks what objects and their model answer about each other, and what reaches an object when
// something is done to it through the model. SetUp adds one manager for sections and one for
// shapes, and modelOf leads from an object over its root to the model interface. Several tests
// first plant an answer, a failure or a debug level, then call through the public interface and
// compare result codes, g_counters or captured output. The last ones cover identity and objects
// that are still held after their model has gone.
class ModelTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        sections_ = addManager(u"Property::BarSection");
        shapes_ = addManager(u"Property::BeamShapeProfile1D");
    }
    ObjectPtr section(const char16_t* name) { return sections_->createObject(name, ZOVIService(root_)); }
    static ZOVSmartPointer<IModelInterface> modelOf(const ObjectPtr& object) {
        ObjectPtr root = implementationOf(object)->getRoot();
        // interface_query gives an empty handle when the interface is absent, where interface_cast
        // throws. Callers can therefore test the result for a model whose root lacks the
        // interface.
        return root ? interface_query<IModelInterface>(root->getCoreObject()) : ZOVSmartPointer<IModelInterface>();
    }

    ObjectManagerPtr sections_;
    ObjectManagerPtr shapes_;
};

TEST_F(ModelTest, TheRootsCoreObjectIsTheModelUnlessMadeWithout) {
    ObjectPtr s = section(u"S");
    ObjectPtr root = implementationOf(s)->getRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getTypeName(), u"Simulation.Model");
    EXPECT_TRUE(s->getParent()->compareGUID(ZOVIService(root_)));
    EXPECT_TRUE(root->compareGUID(s->getModel()));
    EXPECT_TRUE(modelOf(s));

    // A model made with this option off still has a root with a core object, but that core does
    // not answer the model interface.
    DynamicPersistentObjectPtr bare =
        ObjectModel::createModel(u"Bare", factory_, ObjectModel::ModelOptions{false});
    ObjectPtr inBare = sections_->createObject(u"S", ZOVIService(bare));
    ObjectPtr bareRoot = implementationOf(inBare)->getRoot();
    ASSERT_TRUE(bareRoot);
    // Rules out a missing core, so the empty result of modelOf below can only come from the
    // missing interface.
    ASSERT_TRUE(bareRoot->getCoreObject());
    EXPECT_FALSE(modelOf(inBare));
    try {
        // The same request through interface_cast turns the absence into a system exception that
        // names the interface.
        interface_cast<IModelInterface>(bareRoot->getCoreObject());
        ADD_FAILURE();
    } catch (const ZOVSystemException_22& e) {
        EXPECT_EQ(e.getCode(), 2010000001);
        EXPECT_NE(e.getText().find("ZOV.PersistenceFW.CAEData.IModel"), std::string::npos);
    }
}

TEST_F(ModelTest, ACoreObjectGivenAsParentStandsForItsObject) {
    auto container = interface_cast<PersistenceFW::CAEData::IContainerInterface>(root_->getCoreObject());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->getContainerObject(), root_);
    // The parent passed here is an interface of the root's core, not the root object. The new
    // section must still end up under the root, and openObject must accept a core in the same way.
    ObjectPtr s = sections_->createObject(u"S", ZOVIService(container));
    EXPECT_TRUE(s->getParent()->compareGUID(ZOVIService(root_)));
    EXPECT_EQ(implementationOf(sections_->openObject(u"S", ZOVIService(root_->getCoreObject()))),
              implementationOf(s));
}

TEST_F(ModelTest, HighestPropertyIDAnswersAsConfigured) {
    ObjectPtr a = section(u"A");
    ObjectPtr b = section(u"B");
    ASSERT_TRUE(a->getCoreObject()->setPropertyID(12).isOk());
    ASSERT_TRUE(b->getCoreObject()->setPropertyID(40).isOk());
    auto model = modelOf(a);
    struct Row {
        const char* name;
        bool configure;
        uint32_t id;
        int32_t code;
        int32_t expectedCode;
        uint32_t expectedId;
    };
    // Without a configured answer the highest ID comes from the objects, the larger of 12 and 40.
    // A configured ID is passed on only with code 0, so the 5 in the last two rows must not
    // appear.
    const Row rows[] = {
        {"from the objects", false, 0, 0, 0, 40},
        {"configured value", true, 77, 0, 0, 77},
        {"configured 15000", true, 5, 15000, 15000, 999},
        {"configured failure", true, 5, 2030000050, 2030000050, 999},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.configure) {
            ObjectModel::setHighestPropertyIDAnswer(ZOVIService(root_), r.id, r.code);
        } else {
            ObjectModel::clearHighestPropertyIDAnswer(ZOVIService(root_));
        }
        // 999 is none of the IDs in play, so finding it afterwards shows that the call left the
        // output alone.
        uint32_t id = 999;
        const ZOVResult_22_9 result = model->getHighestPropertyID(id);
        EXPECT_EQ(result.getCode(), r.expectedCode);
        EXPECT_EQ(id, r.expectedId);  // written only on success
    }
    // The configured answers cover only the model's query. The ID stored on the object itself is
    // still 40.
    uint32_t fromCore = 0;
    ASSERT_TRUE(b->getCoreObject()->getPropertyID(fromCore).isOk());
    EXPECT_EQ(fromCore, 40u);
}

TEST_F(ModelTest, RelatedObjectsAnswerAsConfiguredIncluding15000) {
    ObjectPtr s = section(u"S");
    ObjectPtr r1 = section(u"R1");
    ObjectPtr r2 = section(u"R2");
    auto model = modelOf(s);
    // The empty entry in the middle must keep its place, so that the answer has three entries and
    // R2 stays at index 2.
    PersistentObjectSequence objects{interface_cast<IPersistentObjectInterface>(r1), PersistentObjectPtr(),
                                     interface_cast<IPersistentObjectInterface>(r2)};
    // Unlike the highest property ID, the list is filled for each of these codes, the failure
    // included, so a caller cannot judge the result by an empty list.
    for (int32_t code : {0, 15000, 2030000051}) {
        SCOPED_TRACE(code);
        ObjectModel::setRelatedObjectsAnswer(ZOVIService(root_), objects, code);
        PersistentObjectSequence answer;
        const ZOVResult_22_9 result = model->getRelatedObjects(s->getCoreObject(), answer);
        EXPECT_EQ(result.getCode(), code);
        ASSERT_EQ(answer.size(), 3u);
        EXPECT_TRUE(r1->compareGUID(ZOVIService(answer[0])));
        EXPECT_FALSE(answer[1]);
        EXPECT_TRUE(r2->compareGUID(ZOVIService(answer[2])));
    }
    // Without a configured answer the query succeeds and finds nothing.
    ObjectModel::clearRelatedObjectsAnswer(ZOVIService(root_));
    PersistentObjectSequence none;
    EXPECT_TRUE(model->getRelatedObjects(s->getCoreObject(), none).isOk());
    EXPECT_TRUE(none.empty());
    // Three calls in the loop and one after clearing.
    EXPECT_EQ(Testing::countCalls("getRelatedObjects"), 4u);
}

TEST_F(ModelTest, OrphanAndRestoreReachTheObjectsOwnOperationsThroughTheirInterfaces) {
    ObjectPtr profile = section(u"Profile");
    ObjectPtr shape = shapes_->createObject(u"Shape", ZOVIService(root_));
    ObjectPtr unnotified = shapes_->createObject(u"Other", ZOVIService(root_));
    // The two references differ only in the third argument: true asks for an update when the
    // target goes or returns, false does not. The 2 comes back in the recorded update texts.
    implementationOf(shape)->setQOBInfAttribute(u"Profile", profile, true, 2);
    implementationOf(unnotified)->setQOBInfAttribute(u"Profile", profile, false, 2);
    // Both references are counted on the target, with or without updates.
    ASSERT_EQ(profile->getReferencesToMe().size(), 2u);

    ObjectModel::orphanObject(ZOVIService(profile));
    EXPECT_EQ(g_counters.cleanupsBeforeOrphan, 1);
    // Two objects refer to the profile but a single update arrives, the one for the reference set
    // with true.
    EXPECT_EQ(g_counters.updates, (std::vector<std::string>{"2 drop"}));
    EXPECT_FALSE(implementationOf(shape)->getQOBInfAttribute(u"Profile"));  // the base's update
    // The reference without updates was left as it was, and it still resolves while its target is
    // in the trash bin.
    EXPECT_TRUE(implementationOf(unnotified)->getQOBInfAttribute(u"Profile"));
    EXPECT_TRUE(profile->isInTrashBin());

    ObjectModel::restoreObject(ZOVIService(profile));
    EXPECT_EQ(g_counters.cleanupsAfterRestore, 1);
    EXPECT_EQ(g_counters.updates, (std::vector<std::string>{"2 drop", "2 restore"}));
    // Nobody sets the attribute again by hand: the restore update brings back the reference that
    // the drop had cleared.
    ObjectPtr back = implementationOf(shape)->getQOBInfAttribute(u"Profile");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->compareGUID(ZOVIService(profile)));
    EXPECT_FALSE(profile->isInTrashBin());
}

TEST_F(ModelTest, UpgradeRunsTheObjectsOwnUpgradeAndDebugTracesCanBeCaptured) {
    ObjectPtr s = section(u"S");
    IQOBObjectSequence objects;
    // Version text and number must reach the object's own upgrade unchanged, which records them
    // joined as "8.32 7".
    ASSERT_TRUE(ObjectModel::upgradeObject(ZOVIService(s), "8.32", 7, objects).isOk());
    EXPECT_EQ(g_counters.upgrades, (std::vector<std::string>{"8.32 7"}));

    s->setDebug(1);
    // Has to exist before the upgrade runs, because only output written after this point is
    // caught.
    Testing::StdoutCapture capture;
    ObjectModel::upgradeObject(ZOVIService(s), "9.19", 0, objects);
    std::cout << "and a stream line" << std::endl;
    // The trace and the stream line arrive in the order they were written. finish hands the text
    // over once, so the second call gives nothing.
    EXPECT_EQ(capture.finish(), "TestObject::objectUpgrade 9.19\nand a stream line\n");
    EXPECT_EQ(capture.finish(), "");

    // The manager's debug level stands for the object's until the object has its own.
    ObjectPtr t = section(u"T");
    EXPECT_EQ(t->getDebug(0), 0);
    sections_->setDebug(4);
    // t has no level of its own, so the manager's 4 shows through. With an argument of 1 the
    // answer is 0, as 4 & 1 is 0.
    EXPECT_EQ(t->getDebug(0), 4);
    EXPECT_EQ(t->getDebug(1), 0);
}

TEST_F(ModelTest, TheLocalVersion340StepIsRecordedAndCanFail) {
    ObjectPtr s = section(u"S");
    const PersistentObjectPtr core = s->getCoreObject();
    const auto dynamic = interface_cast<IPersistentObjectInterface>(s->getDynObject());
    Testing::clearCallLog();
    EXPECT_TRUE(dynamic->upgradeLocalVersion340().isOk());
    EXPECT_TRUE(core->upgradeLocalVersion340().isOk());  // the core's is its object's
    const auto calls = Testing::callsOf("upgradeLocalVersion340");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].detail, "Property::BarSection \"S\"");
    EXPECT_EQ(calls[1].detail, "Property::BarSection \"S\"");

    Testing::failNextCall("upgradeLocalVersion340", 2030000340);
    const ZOVResult_22_9 failed = core->upgradeLocalVersion340();
    EXPECT_EQ(failed.getCode(), 2030000340);
    EXPECT_EQ(utf8(failed.toString(0, 1)), "injected failure of upgradeLocalVersion340");
    EXPECT_TRUE(dynamic->upgradeLocalVersion340().isOk());  // the fault is used up
}

TEST_F(ModelTest, TheLocalVersion390StepIsRecordedWithItsHolderAndCanFail) {
    ObjectPtr shape = section(u"S");
    ObjectPtr span = section(u"Span");
    const PersistentObjectPtr core = shape->getCoreObject();
    const auto dynamic = interface_cast<IPersistentObjectInterface>(shape->getDynObject());
    const auto spanObject = interface_cast<IPersistentObjectInterface>(span->getDynObject());
    Testing::clearCallLog();
    // The holder as given (core object or dynamic persistent object), and the identifiers.
    EXPECT_TRUE(dynamic->upgradeLocalVersion390(span->getCoreObject(), ZOVSequence<uint64_t>{1, 2}).isOk());
    EXPECT_TRUE(core->upgradeLocalVersion390(spanObject, ZOVSequence<uint64_t>{7}).isOk());
    const ZOVResult_22_9 empty = core->upgradeLocalVersion390(PersistentObjectPtr(), ZOVSequence<uint64_t>{1});
    EXPECT_EQ(empty.getCode(), ResultCode::kBadArgument);
    EXPECT_EQ(utf8(empty.toString(0, 1)),
              "upgradeLocalVersion390: no persistent object of a model given as the holder of references to \"S\"");
    const auto calls = Testing::callsOf("upgradeLocalVersion390");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].detail, "\"S\" from \"Span\" (ZOV.PersistenceFW.SectionProperty) 1 2");
    EXPECT_EQ(calls[1].detail, "\"S\" from \"Span\" (ZOV.PersistenceFW.DynamicPersistentObject) 7");
    EXPECT_EQ(calls[2].detail, "\"S\" from nothing 1");

    Testing::failNextCall("upgradeLocalVersion390", 2030000390);
    const ZOVResult_22_9 failed = core->upgradeLocalVersion390(span->getCoreObject(), ZOVSequence<uint64_t>{1, 2});
    EXPECT_EQ(failed.getCode(), 2030000390);
    EXPECT_EQ(utf8(failed.toString(0, 1)), "injected failure of upgradeLocalVersion390");
    EXPECT_TRUE(dynamic->upgradeLocalVersion390(span->getCoreObject(), ZOVSequence<uint64_t>{1, 2}).isOk());
}

TEST_F(ModelTest, ObjectsAnswerTheirPersistentObjectsInterfacesButNeverTheTiesOwn) {
    ObjectPtr s = section(u"S");
    QOBObject& impl = *implementationOf(s);
    void* out = nullptr;
    // Asked on the implementation and not through the tie. The pointer must be the persistent
    // object's own, not that of a wrapper around it.
    ASSERT_EQ(impl.getInterface(IDynamicPersistentObjectInterface::kIID, &out), kInterfaceFound);
    EXPECT_EQ(static_cast<IDynamicPersistentObjectInterface*>(out), impl.getPersistentObject().get());
    // The implementation must turn these down. If it passed them on to the persistent object, a
    // caller could get another object's identity in place of the tie's.
    for (const ZOVUUID& id : {kImplementationIID, ZOVIServiceInterface::kIID, IQOBObjectInterface::kIID,
                              IQOBExtendedCoreObjectInterface::kIID,
                              PersistenceFW::DbRepair::IObjectRepairInterface::kIID,
                              Framework::Scripting::ZOVITypeProviderInterface::kIID,
                              Framework::ZOVIServiceInfoInterface::kIID}) {
        SCOPED_TRACE(id.toString());
        // Cleared on each round, so a pointer from an earlier request cannot pass for an answer to
        // this one.
        out = nullptr;
        EXPECT_NE(impl.getInterface(id, &out), kInterfaceFound);
        EXPECT_EQ(out, nullptr);
    }
    // Through the tie, the root face stays the tie's.
    EXPECT_EQ(interface_cast<ZOVIServiceInterface>(s)->getServiceName(), "Test:Object");
    auto dpo = interface_cast<IDynamicPersistentObjectInterface>(s);
    EXPECT_EQ(dpo->getTypeName(), u"Property::BarSection");
    EXPECT_EQ(dpo->getInternalID(), s->getInternalID());
    uint64_t oid = 0;
    ASSERT_TRUE(dpo->getOID(oid).isOk());
    EXPECT_EQ(oid, impl.getOID());
    EXPECT_GT(oid, 1u);  // the root is 1
}

TEST_F(ModelTest, IdentityNamesAndWorkingSet) {
    ObjectPtr a = section(u"A");
    ObjectPtr b = section(u"B");
    EXPECT_TRUE(a->compareGUID(ZOVIService(a)));
    EXPECT_TRUE(a->compareGUID(ZOVIService(a->getCoreObject())));  // an object and its core are one
    EXPECT_FALSE(a->compareGUID(ZOVIService(b)));
    EXPECT_FALSE(a->compareGUID(ZOVIService()));
    // compareGUIDs takes the identifier itself, where compareGUID takes an object.
    EXPECT_TRUE(a->compareGUIDs(a->getGUID()));
    EXPECT_NE(a->getGUID(), b->getGUID());
    EXPECT_EQ(a->getFullName(), u"Model/A");
    EXPECT_EQ(a->setName(u"").getCode(), ResultCode::kBadArgument);
    // The name B is already taken, so a count is added and the object becomes B1.
    ASSERT_TRUE(a->setNameWithCount(u"B").isOk());
    EXPECT_EQ(a->getName(), u"B1");

    EXPECT_TRUE(a->isWorkingSetObject());
    ObjectModel::setWorkingSetObject(ZOVIService(a), false);
    EXPECT_FALSE(a->isWorkingSetObject());

    // getName returns the name directly, so a failed call below it can only surface as an
    // exception. The planted failure is used up by one call, and the next getName works again.
    Testing::failNextCall("getName", 2030000052);
    try {
        a->getName();
        ADD_FAILURE();
    } catch (const QOBException& e) {
        EXPECT_EQ(e.getCode(), 2030000052);
    }
    EXPECT_EQ(a->getName(), u"B1");
}

TEST_F(ModelTest, ObjectsThatOutliveTheirModelAnswerWithoutIt) {
    ObjectPtr s = section(u"S");
    // The reference stays valid after the model is gone, because s keeps the object alive.
    QOBObject& impl = *implementationOf(s);
    impl.setUStringAttribute(u"Description", u"kept");
    // Works only while the test holds no other handle to the model: one more would keep it open
    // and the checks below would fail.
    root_.reset();  // the model, and every object only it held, goes
    // The ways back into the model give empty results instead of throwing, while the attribute
    // read below still works, since its value stays with the object.
    EXPECT_FALSE(impl.getRoot());
    EXPECT_FALSE(s->getParent());
    EXPECT_FALSE(s->getModel());
    EXPECT_EQ(impl.getUStringAttribute(u"Description"), u"kept");
    EXPECT_FALSE(s->hasChildren());
    EXPECT_TRUE(s->getReferencesToMe().empty());
    try {
        // There are two grounds for refusal: the model is closed, and a section is no permitted
        // parent for a section. The test accepts either code and so leaves the order of those
        // checks open.
        sections_->createObject(u"T", ZOVIService(s));
        ADD_FAILURE();
    } catch (const QOBException& e) {
        EXPECT_TRUE(e.getCode() == ResultCode::kModelClosed || e.getCode() == ResultCode::kParentRefused)
            << e.getCode();
    }
}

}  // namespace
}  // namespace qobtest
