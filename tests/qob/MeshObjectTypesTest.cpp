// The model's finite elements as the queries read them, through their interfaces: a Part's
// mesh parts, the meshes a mesh part finds by ID, a mesh's ID, dimension, node IDs and
// element listing (each with its fault seam and call-log record), the discretized-curve
// extension that only a mesh carrying it answers, the translation of element IDs between a
// mesh part's numbering and the model's, and the mesh body of the two region types.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../support/ModelBuilder.h"
#include "TestSupport.h"
#include "ZOV/PersistenceFW/CAEData/IMeshPartInterface.h"
#include "ZOV/QOB/IQOBApplicationRegionInterface.h"

namespace qobtest {
namespace {

namespace PFW = PersistenceFW::CAEData;
using ModelObjects::CurvePtr;
using ModelObjects::FEMeshPtr;
using ModelObjects::MeshDefinition;
using ModelObjects::MeshElement;
using ModelObjects::MeshRegionPtr;
using ModelObjects::ModelBuilder;
using ModelObjects::PartPtr;

// Gives each test a Part "P" with an empty mesh part "M", and a builder to fill it. Most calls
// then go through core(), whose methods report failure in a result and do not throw.
class MeshObjectTypes : public ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // The builder needs the factory and the root, which the base SetUp provides; the optional
        // puts off its construction until they are there.
        build_.emplace(factory_, ZOVIService(root_));
        part_ = build().part(u"P");
        meshPart_ = build().meshPart(part_, u"M");
    }
    // Dereferences without a check, so it may be used only once SetUp has filled build_.
    ModelBuilder& build() { return *build_; }
    ZOVSmartPointer<PFW::IMeshPartInterface> core() {
        return interface_cast<PFW::IMeshPartInterface>(meshPart_->getCoreObject());
    }
    // The mesh of that ID, through the mesh part's core (the lookup must succeed).
    PFW::MeshPtr meshOf(uint32_t id) {
        // A failed lookup is reported but does not end the test, and the handle may be empty even
        // on success. Callers that go on to use the mesh have to assert on it first.
        PFW::MeshPtr mesh;
        const ZOVResult_22_9 result = core()->getMesh(id, mesh);
        EXPECT_TRUE(result.isOk()) << utf8(result.toString(1, 1));
        return mesh;
    }
    // Three stations on nodes 11, 12, 13 and two elements; a record of another kind and one
    // of another word.
    static MeshDefinition threeStations(uint32_t id) {
        // The element IDs 7, 5, 9 are not in order, so a listing that sorted them would show. Each
        // station has one position and three components in y and in z, hence nine values for three
        // stations.
        return MeshDefinition{
            .id = id,
            .stationNodes = {11, 12, 13},
            .elements = {{.id = 7, .first = 11, .second = 12},
                         {.id = 5, .first = 12, .second = 13, .word = 3},
                         {.id = 9, .first = 13, .second = 11, .kind = 4, .nodeIndex = 1}},
            .positions = {0.0, 0.5, 1.0},
            .y = {0, 1, 0, 0, 1, 0, 1, 0, 0},
            .z = {0, 0, 1, 0, 0, 1, 0, 0, 1},
            .straight = false};
    }

    std::optional<ModelBuilder> build_;
    PartPtr part_;
    MeshPartPtr meshPart_;
};

TEST_F(MeshObjectTypes, APartListsItsMeshPartsAndItsBodiesAndRepresentationsFindIt) {
    const MeshPartPtr second = build().meshPart(part_, u"N");
    (void)build().meshBody(part_, u"Direct");  // a child of another type
    const MeshBodyPtr body = build().meshBody(meshPart_, u"B");
    const ObjectPtr representation = build().partRepresentation(ZOVIService(part_), u"Rep");
    // The body "Direct" is a child of the Part as well, but the list takes in mesh parts alone, in
    // the order of their creation.
    const MeshPartSequence parts = part_->getMeshParts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->getInternalID(), meshPart_->getInternalID());
    EXPECT_EQ(parts[1]->getInternalID(), second->getInternalID());
    // second is still held here, so it is the orphaning and not a release that takes the mesh part
    // off the list.
    ObjectModel::orphanObject(ZOVIService(second));
    EXPECT_EQ(part_->getMeshParts().size(), 1u);
    // A Part without mesh parts gives an empty sequence, not an error.
    EXPECT_TRUE(build().part(u"Empty")->getMeshParts().empty());
    // A body of a mesh part finds its Part above the mesh part; its parent is the mesh part.
    EXPECT_EQ(body->getPart()->getInternalID(), part_->getInternalID());
    EXPECT_EQ(interface_cast<IQOBMeshPartInterface>(body->getParent())->getInternalID(),
              meshPart_->getInternalID());
    EXPECT_EQ(representation->getTypeName(), u"CompPart::FEPartRep");
    EXPECT_EQ(interface_cast<IQOBPartInterface>(representation->getParent())->getInternalID(),
              part_->getInternalID());
}

// Sets up an ID used twice in M, an ID that exists in another mesh part alone, and a mesh without
// a core, then looks up each.
TEST_F(MeshObjectTypes, AMeshPartFindsItsMeshesByID) {
    const FEMeshPtr a = build().mesh(meshPart_, u"A", threeStations(7));
    (void)build().mesh(meshPart_, u"B", threeStations(8));
    (void)build().mesh(meshPart_, u"Again", threeStations(7));  // the first of an ID answers
    const MeshPartPtr other = build().meshPart(part_, u"Other");
    (void)build().mesh(other, u"Elsewhere", threeStations(9));
    (void)build().mesh(meshPart_, u"Coreless", MeshDefinition{.id = 4, .withCore = false});

    Testing::clearCallLog();
    const PFW::MeshPtr found = meshOf(7);
    ASSERT_TRUE(found);
    // Both "A" and "Again" have ID 7, so the internal ID is what tells which of them was found.
    EXPECT_EQ(found->getInternalID(), a->getInternalID());
    // The core found by ID leads back to the very object the builder returned.
    EXPECT_EQ(factory_->wrapObject(ZOVIService(found)), ObjectPtr(a));
    const auto calls = Testing::callsOf("getMesh");
    ASSERT_EQ(calls.size(), 1u);
    // The record holds the name of the mesh part in quotes and the ID asked for.
    EXPECT_EQ(calls[0].detail, "\"M\" 7");
    // A mesh made without core object is found as an empty handle, with success.
    EXPECT_FALSE(meshOf(4));

    // Mesh 9 exists, but under "Other": a lookup does not go beyond its own mesh part, and the
    // text says which one was asked.
    const struct {
        const char* name;
        uint32_t id;
        std::function<void()> arm;
        int32_t code;
        std::string text;
    } failures[] = {
        {"another mesh part's", 9, [] {}, ResultCode::kNotFound,
         "getMesh: the mesh part \"M\" holds no mesh 9"},
        {"an injected failure", 7, [] { Testing::failNextCall("getMesh", 2030000165); }, 2030000165,
         "injected failure of getMesh"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        // Armed just before its own call. Were it armed while the table is built, the lookup of
        // mesh 9 would use it up.
        f.arm();
        // Starts from a filled handle, so that a failure that cleared or changed the output would
        // be seen.
        PFW::MeshPtr mesh = found;
        const ZOVResult_22_9 result = core()->getMesh(f.id, mesh);
        EXPECT_EQ(result.getCode(), f.code);
        EXPECT_EQ(utf8(result.toString(0, 1)), f.text);
        EXPECT_EQ(mesh, found);  // left as it was
    }
}

TEST_F(MeshObjectTypes, AMeshPartTranslatesElementIdsBetweenItsNumberingAndTheModels) {
    // Elements numbered from 1 over the live meshes in creation order, an element listed
    // again keeping its first number: 1000 1, 900 2, 800 3, 700 4, 2^32 + 3 5.
    constexpr uint64_t kHigh = (uint64_t{1} << 32) + 3;
    (void)build().faceMesh(meshPart_, u"First", 1, {1000, 900, 800});
    // Stands between the other two meshes in the order of creation. If it still counted, 555 would
    // take number 4 and 700 would move to 5.
    const FEMeshPtr gone = build().faceMesh(meshPart_, u"Gone", 3, {555});
    (void)build().faceMesh(meshPart_, u"Second", 2, {700, 900, kHigh});
    (void)build().faceMesh(build().meshPart(part_, u"Other"), u"Elsewhere", 1, {444});
    ObjectModel::orphanObject(ZOVIService(gone));

    Testing::clearCallLog();
    // The 99 must vanish: a translation replaces its output.
    ZOVSequence<uint32_t> narrow{99};
    ASSERT_TRUE(core()
                    ->translateElementIds64To32(
                        ZOVSequence<uint64_t>{800, 42, kHigh, 555, 444, 1000}, narrow)
                    .isOk());
    // 800 gives 3, kHigh gives 5 and 1000 gives 1. 42 is in no mesh, 555 is in the orphaned one
    // and 444 is in another mesh part. Results keep the order of the request but are fewer, so
    // they cannot be matched to it by position. Cut to 32 bits, kHigh would be 3, which is the
    // number of 800.
    EXPECT_EQ(narrow.items(), (std::vector<uint32_t>{3, 5, 1}));  // unknown IDs left out
    ZOVSequence<uint64_t> wide{99};
    ASSERT_TRUE(
        core()->translateElementIds32To64(ZOVSequence<uint32_t>{5, 0, 6, 2, 4}, wide).isOk());
    // The numbers run from 1 to 5, so 0 and 6 fall out; 5 gives kHigh, 2 gives 900 and 4 gives
    // 700.
    EXPECT_EQ(wide.items(), (std::vector<uint64_t>{kHigh, 900, 700}));
    const auto calls = Testing::callLog();
    ASSERT_EQ(calls.size(), 2u);
    // The number in the record is the count of IDs asked for, 6, and not the 3 that were found.
    EXPECT_EQ(calls[0].operation + " " + calls[0].detail, "translateElementIds64To32 \"M\" 6");
    EXPECT_EQ(calls[1].operation + " " + calls[1].detail, "translateElementIds32To64 \"M\" 5");

    // An injected failure leaves the output as it was.
    for (const char* operation : {"translateElementIds64To32", "translateElementIds32To64"}) {
        SCOPED_TRACE(operation);
        // Armed once per round and used up by the call that follows, so the second round starts
        // clear of the first.
        Testing::failNextCall(operation, 2030000181);
        const ZOVResult_22_9 failed =
            std::string(operation) == "translateElementIds64To32"
                ? core()->translateElementIds64To32(ZOVSequence<uint64_t>{800}, narrow)
                : core()->translateElementIds32To64(ZOVSequence<uint32_t>{1}, wide);
        EXPECT_EQ(failed.getCode(), 2030000181);
        EXPECT_EQ(utf8(failed.toString(0, 1)), std::string("injected failure of ") + operation);
        // Both outputs are checked in each round; they still hold the results of the successful
        // calls above.
        EXPECT_EQ(narrow.items(), (std::vector<uint32_t>{3, 5, 1}));
        EXPECT_EQ(wide.items(), (std::vector<uint64_t>{kHigh, 900, 700}));
    }
}

// Reads one mesh through its core, then compares the whole call log, then has each operation fail
// once.
TEST_F(MeshObjectTypes, AMeshGivesItsDataAndListsItsRecordsInTheirLayout) {
    const MeshDefinition definition = threeStations(7);
    (void)build().mesh(meshPart_, u"A", definition);
    const PFW::MeshPtr mesh = meshOf(7);
    // meshOf would let an empty handle through, and the calls below would then go through it.
    ASSERT_TRUE(mesh);
    // Drops the record of the lookup, since the log is later compared as a whole.
    Testing::clearCallLog();
    uint32_t id = 0;
    uint8_t dimension = 0;
    ZOVSequence<uint64_t> nodes{99};
    ASSERT_TRUE(mesh->getID(id).isOk());
    ASSERT_TRUE(mesh->getDimension(dimension).isOk());
    ASSERT_TRUE(mesh->getNodeIds(nodes, 0).isOk());
    EXPECT_EQ(id, 7u);
    EXPECT_EQ(dimension, 1u);
    EXPECT_EQ(nodes.items(), (std::vector<uint64_t>{11, 12, 13}));

    // Kinds 1 and 5 are the two requests that must give the same listing here; the flag goes along
    // with kind 5.
    for (const uint8_t kind : {uint8_t{1}, uint8_t{5}}) {
        SCOPED_TRACE(int(kind));
        PFW::MeshElementListing listing;
        listing.kind = kind;
        // A leftover entry, put in to show that the call empties secondElements and does not leave
        // it alone.
        listing.secondElements.append(PFW::MeshElementRecord{});
        ASSERT_TRUE(mesh->getElements(listing, kind == 5).isOk());
        ASSERT_EQ(listing.elements.size(), 3u);
        EXPECT_TRUE(listing.secondElements.empty());
        // Two nodes per element in one flat list, in the order of the elements: 11 12 for the
        // first, 12 13 for the second, 13 11 for the third.
        EXPECT_EQ(listing.nodeIds.items(), (std::vector<uint64_t>{11, 12, 12, 13, 13, 11}));
        // The third record, read byte by byte as the framework lays records out.
        unsigned char bytes[24];
        // Copying the raw bytes checks the layout itself, which reading the fields by name would
        // not. The ID starts at byte 0, the word at 8, the kind is byte 12 and the node index
        // starts at 16.
        std::memcpy(bytes, &listing.elements[2], sizeof bytes);
        uint64_t elementId = 0;
        // Starts at 1 because 0 is expected, so a copy that did not happen would show.
        uint32_t word = 1;
        uint32_t nodeIndex = 0;
        std::memcpy(&elementId, bytes, 8);
        std::memcpy(&word, bytes + 8, 4);
        std::memcpy(&nodeIndex, bytes + 16, 4);
        EXPECT_EQ(elementId, 9u);
        EXPECT_EQ(word, 0u);
        EXPECT_EQ(bytes[12], 4u);
        EXPECT_EQ(nodeIndex, 1u);
        EXPECT_EQ(listing.elements[0].nodeIndex, 0u);
        EXPECT_EQ(listing.elements[1].word, 3u);
        // The second definition sets no index, and the record gets the place where its nodes begin
        // in nodeIds: 12 13 starts at 2. The third element's nodes begin at 4, but its record
        // keeps the 1 from its definition.
        EXPECT_EQ(listing.elements[1].nodeIndex, 2u);
    }
    std::vector<std::string> calls;
    for (const auto& r : Testing::callLog()) calls.push_back(r.operation + " " + r.detail);
    // Comparing the full list also shows that no operation made further recorded calls, and that
    // mesh calls are logged by the ID of the mesh.
    EXPECT_EQ(calls,
              (std::vector<std::string>{
                  "getID mesh 7", "getDimension mesh 7", "getNodeIds mesh 7 option 0",
                  "getElements mesh 7 kind 1 flag false", "getElements mesh 7 kind 5 flag true"}));

    // A request of another kind, and each operation's fault seam: a failed result, the
    // outputs as they were.
    const struct {
        const char* name;
        // Each call checks by itself that its output was left alone, since the output is local to
        // it, and returns the result for the loop to compare.
        std::function<ZOVResult_22_9()> call;
        int32_t code;
        std::string text;
    } failures[] = {
        {"request kind 3",
         [&] {
             PFW::MeshElementListing listing;
             // Set to a kind that is neither 1 nor 5; the refusal names both the kind and the
             // mesh.
             listing.kind = 3;
             const ZOVResult_22_9 r = mesh->getElements(listing, true);
             EXPECT_TRUE(listing.elements.empty());
             return r;
         },
         ResultCode::kBadArgument, "getElements: the request kind 3 is not offered by mesh 7"},
        {"getID",
         [&] {
             // Armed inside the call, so that it meets this operation and is not left over for
             // another row.
             Testing::failNextCall("getID", 2030000166);
             uint32_t kept = 5;
             const ZOVResult_22_9 r = mesh->getID(kept);
             EXPECT_EQ(kept, 5u);
             return r;
         },
         2030000166, "injected failure of getID"},
        {"getDimension",
         [&] {
             // This form names its target by the text of the log record, "mesh 7", so it strikes
             // that mesh.
             Testing::failNextCallOn("getDimension", "mesh 7", 2030000167);
             uint8_t kept = 5;
             const ZOVResult_22_9 r = mesh->getDimension(kept);
             EXPECT_EQ(kept, 5u);
             return r;
         },
         2030000167, "injected failure of getDimension"},
        {"getNodeIds",
         [&] {
             Testing::failNextCall("getNodeIds", 2030000168);
             ZOVSequence<uint64_t> kept{5};
             const ZOVResult_22_9 r = mesh->getNodeIds(kept, 0);
             EXPECT_EQ(kept.items(), (std::vector<uint64_t>{5}));
             return r;
         },
         2030000168, "injected failure of getNodeIds"},
        {"getElements",
         [&] {
             Testing::failNextCall("getElements", 2030000169);
             PFW::MeshElementListing listing;
             listing.kind = 5;
             const ZOVResult_22_9 r = mesh->getElements(listing, true);
             EXPECT_TRUE(listing.elements.empty());
             return r;
         },
         2030000169, "injected failure of getElements"},
    };
    // The injected code comes through unchanged, and the text names the operation that failed.
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        const ZOVResult_22_9 result = f.call();
        EXPECT_EQ(result.getCode(), f.code);
        EXPECT_EQ(utf8(result.toString(0, 1)), f.text);
    }
}

// Having an extension and being a curve are two questions: the middle case has an extension and
// still does not answer the curve interface.
TEST_F(MeshObjectTypes, OnlyAMeshWhoseExtensionIsACurveAnswersTheCurveInterface) {
    const struct {
        const char* name;
        MeshExtension extension;
        bool extended;
        bool curve;
    } cases[] = {
        {"no extension", MeshExtension::None, false, false},
        {"another extension", MeshExtension::Other, true, false},
        {"a discretized curve", MeshExtension::DiscretizedCurve, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshDefinition definition = threeStations(1);
        definition.extension = c.extension;
        const FEMeshPtr mesh = build().mesh(meshPart_, u"A", definition);
        EXPECT_EQ(mesh->hasExtension(), c.extended);
        // interface_query gives an empty handle when the interface is not answered, so the refusal
        // can be tested as a plain false.
        EXPECT_EQ(static_cast<bool>(interface_query<IQOBDiscretizedCurveInterface>(mesh)), c.curve);
        EXPECT_TRUE(interface_query<IQOBFEMeshInterface>(mesh));
    }
    // A mesh never given data has no extension.
    const auto bare = interface_cast<IQOBFEMeshInterface>(
        factory_->createObjectByTypeName(u"Part::FEMesh", u"Bare", ZOVIService(meshPart_)));
    // Made through the factory and not the builder, so that no definition was ever applied to it.
    EXPECT_FALSE(bare->hasExtension());
    EXPECT_FALSE(interface_query<IQOBDiscretizedCurveInterface>(bare));
}

TEST_F(MeshObjectTypes, ACurveGivesItsStationsAndRaisesItsRefusal) {
    const MeshDefinition definition = threeStations(7);
    // threeStations names no extension, so this cast rests on a MeshDefinition being a discretized
    // curve by default.
    const CurvePtr curve =
        interface_cast<IQOBDiscretizedCurveInterface>(build().mesh(meshPart_, u"C", definition));
    Testing::clearCallLog();
    EXPECT_EQ(curve->getStationNodeIDs(true).values(), (std::vector<uint64_t>{11, 12, 13}));
    // Both values of the flag give the same nodes here; the log is what shows that the flag was
    // passed on.
    EXPECT_EQ(curve->getStationNodeIDs(false).values(), (std::vector<uint64_t>{11, 12, 13}));
    EXPECT_EQ(curve->getStationPositions().values(), definition.positions);
    EXPECT_EQ(curve->getStationYVectors().values(), definition.y);
    EXPECT_EQ(curve->getStationZVectors().values(), definition.z);
    EXPECT_FALSE(curve->isStraight());
    const auto calls = Testing::callsOf("getStationNodeIDs");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].detail, "mesh 7 flag true");
    EXPECT_EQ(calls[1].detail, "mesh 7 flag false");

    // From now on the curve throws this text when asked for its station nodes.
    ObjectModel::refuseStationNodeIDs(ZOVIService(curve), u"the stations are numbered otherwise");
    // The refusal must be the user error itself. The first clause catches a QOBException, so that
    // one of those cannot pass for it.
    try {
        (void)curve->getStationNodeIDs(true);
        ADD_FAILURE() << "no exception";
    } catch (const QOBException&) {
        ADD_FAILURE() << "a QOBException, not the user error";
    } catch (const ZOVUserException_22& e) {
        EXPECT_EQ(e.getText(), "the stations are numbered otherwise");
    }
    ObjectModel::refuseStationNodeIDs(ZOVIService(curve), u"");
    // The refusal is lifted and the three nodes are back, so it had not touched the stations.
    EXPECT_EQ(curve->getStationNodeIDs(true).size(), 3u);
    // Only an FE mesh takes a refusal.
    EXPECT_THROW(ObjectModel::refuseStationNodeIDs(ZOVIService(part_), u"x"), QOBException);

    // A definition with nothing but an ID still makes a curve, one that has no stations and counts
    // as straight.
    const auto fresh = interface_cast<IQOBDiscretizedCurveInterface>(
        build().mesh(meshPart_, u"Fresh", MeshDefinition{.id = 2}));
    EXPECT_TRUE(fresh->getStationNodeIDs(false).values().empty());
    EXPECT_TRUE(fresh->isStraight());
}

// Takes a communicator and an application region through the same steps, over the mesh-region
// interface they both answer.
TEST_F(MeshObjectTypes, BothRegionTypesKeepTheirMeshBodyWithItsBit) {
    const MeshBodyPtr body = build().meshBody(meshPart_, u"B");
    const MeshRegionPtr communicator = build().communicator(u"C", body);
    // Created directly in the model and wrapped by the factory, while the communicator comes from
    // the builder with its body already set.
    const auto application = interface_cast<IQOBApplicationRegionInterface>(
        factory_->wrapObject(ZOVIService(ObjectModel::createPersistentObject(
            ObjectModel::kApplicationRegionTypeName, u"R", ZOVIService(root_)))));
    const MeshRegionPtr asMeshRegion = interface_cast<IQOBMeshRegionInterface>(application);
    // A region that was never given a body answers with an empty handle.
    EXPECT_FALSE(asMeshRegion->getMeshBody());
    asMeshRegion->setMeshBody(body);
    // The bit that marks the body as set differs by type: 1 for the communicator and 4 for the
    // application region.
    const struct {
        const char* name;
        MeshRegionPtr region;
        int bit;
    } cases[] = {{"communicator", communicator, 1}, {"application region", asMeshRegion, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.region->getMeshBody());
        EXPECT_EQ(c.region->getMeshBody()->getInternalID(), body->getInternalID());
        ZOVAny_22_9 flags;
        ASSERT_TRUE(c.region->getAttribute(u"AttributeSetFlags1", flags).isOk());
        // The whole word is compared, so no other bit may be set: 2 for the communicator (bit 1)
        // and 16 for the application region (bit 4).
        EXPECT_EQ(*flags.get<uint64_t>(), uint64_t{1} << c.bit);
        // An empty handle takes the body away again; body itself stays alive through the test's
        // own handle, ready for the next region.
        c.region->setMeshBody(MeshBodyPtr());
        EXPECT_FALSE(c.region->getMeshBody());
    }
    EXPECT_EQ(communicator->getManager()->getObjectInterfaceName(), u"ZOV.QOB.IQOBMeshRegion");
}

}  // namespace
}  // namespace qobtest
