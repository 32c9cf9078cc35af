/*
 * Answers queries about a beam span from tables that are built once, on the first call that needs
 * them, out of the meshes registered by ID. Each mesh node becomes a station, numbered onward
 * through the meshes in the order they were added; elements map to a pair of stations, and
 * positions, orientations, offsets and direction vectors are looked up by station. The mesh IDs
 * and the scope have to be given before that first call, because the load reads both and a further
 * mesh is refused afterwards. A failed load keeps its text, and the data getters throw it again
 * until a new scope is set.
 */
#include "BeamSpanQuery.h"

#include <absl/container/flat_hash_map.h>

#include <cmath>
#include <exception>
#include <iostream>
#include <vector>

#include "PropertyErrors.h"
#include "QueryScope.h"
#include "ZOV/DynamicArray.h"
#include "ZOV/PersistenceFW/CAEData/IMeshInterface.h"
#include "ZOV/PersistenceFW/CAEData/IMeshPartInterface.h"
#include "ZOV/QOB/IQOBDiscretizedCurveInterface.h"
#include "ZOV/QOB/IQOBFEMeshInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/StringUtility.h"
#include "ZOV/ZOVException.h"

namespace ZOV::QOB {

ORVANE_CLASS_ERRORS(BeamSpanQuery)

namespace {

namespace PFW = PersistenceFW::CAEData;
using CurvePtr = ZOVSmartPointer<IQOBDiscretizedCurveInterface>;

constexpr double kTolerance = 1e-5;
// The request kinds of the element listing, with the query flag set and clear.
constexpr uint8_t kFlaggedListing = 5;
constexpr uint8_t kPlainListing = 1;

// The switch of the load's trace lines: process-wide, 0 from the start and set by nothing,
// so the lines are not written.
constinit int32_t g_loadTrace = 0;

template <class... Parts>
void trace(const Parts&... parts) {
    // The caller evaluates the arguments even while the switch is 0, so they have to be cheap and
    // without side effects.
    if (g_loadTrace == 0) return;
    std::cout << "BeamSpanQuery::loadData(), ";
    (std::cout << ... << parts) << std::endl;
}

// A mesh ID as the messages write it: a signed 32-bit decimal number.
std::string idText(uint32_t id) {
    // An ID above 2147483647 comes out negative: 4294967295 is written as "-1".
    return std::to_string(static_cast<int32_t>(id));
}

// A failed result of the platform: thrown as QOBException with the result's code and text.
void check(const ZOVResult_22_9& result) {
    if (!result.isOk()) BeamSpanQueryErrors::throwResultError(result);
}

[[noreturn]] void throwCannotRead(uint32_t meshId) {
    BeamSpanQueryErrors::throwUserError(fromUtf8("Mesh \"" + idText(meshId) + "\" cannot be read"));
}

// The text a failed load keeps: the exception's own, or one naming the load when it has none.
std::string storedText(const char* text) {
    // The result is never empty, because loadData takes an empty loadError_ as the sign that the
    // load succeeded.
    if (text != nullptr && *text != '\0') return text;
    return "BeamSpanQuery::loadData failed with an exception without a message";
}

}  // namespace

// Nothing is read from the span here. The cast is the checked one, so a property without the beam
// span interface fails now and not in the load. The object factory is only stored; loadMesh
// reports an empty one as a mesh that cannot be read.
BeamSpanQuery::BeamSpanQuery(Framework::ZOVIServiceAccess* /*serviceAccess*/,
                             const ZOVSmartPointer<IQOBSectionPropertyInterface>& span,
                             const ObjectFactoryPtr& objectFactory, bool flag)
    : objectFactory_(objectFactory), span_(span, Cast::Checked), queryFlag_(flag) {}

BeamSpanQuery::~BeamSpanQuery() = default;

// At a tolerance of 1e-5 the values 100 and 100.0005 are equal (0.0005 / 100.0005 is about 5e-6),
// while 0 and 1e-9 are not, since their quotient is 1. The test a == b also keeps two zeros from
// being divided as 0 / 0. A NaN on either side gives false.
bool BeamSpanQuery::isRelativelyEqual(double a, double b, double tolerance) {
    if (a == b) return true;
    // Relative to the larger magnitude: dividing by a signed value would make every pair
    // of negative values "equal".
    const double larger = std::fabs(b) > std::fabs(a) ? std::fabs(b) : std::fabs(a);
    return std::fabs(a - b) / larger <= tolerance;
}

// ---- the query face ----------------------------------------------------------------------

void BeamSpanQuery::setQueryScope(const ObjectPtr& object) {
    pattern::setQueryScope(
        object, u"Input object to IQOBBeamSpanQuery::setQueryScope cannot be null", scope_);
    // Without a load there is nothing to drop. After one, the mesh IDs are kept and the tables
    // cleared, so the next request reads the same meshes under the new scope. Clearing loaded_ and
    // the error text also ends the state of a failed load and lets addMesh and setSolverDataFormat
    // be called again. The values of the span's two ends need no reset, as loadSpanEnds assigns
    // them anew.
    if (!loaded_) return;
    loaded_ = false;
    loadError_.clear();
    // The current stations index the tables cleared below, so they cannot outlive them.
    current_ = Stations();
    propertyCount_ = 0;
    elements_.clear();
    stationOrientations_.clear();
    stationOffsets1_.clear();
    stationOffsets2_.clear();
    positions_.clear();
    vectorIndex_.clear();
    yVectors_.clear();
    zVectors_.clear();
}

// The format is checked but not stored, as 2 is the only one accepted. Once a load has been tried,
// even 2 is refused.
void BeamSpanQuery::setSolverDataFormat(int64_t format) {
    if (loaded_) {
        BeamSpanQueryErrors::throwUserError(pattern::kFormatAfterDataText);
    }
    if (format != 2) {
        BeamSpanQueryErrors::throwUserError(
            u"Only the SolverDataFormat of \"2\" is supported for BeamSpan properties");
    }
}

int64_t BeamSpanQuery::getPropertyIndexCount() {
    if (loadError_.empty()) {
        try {
            loadData();
        } catch (...) {
            // A failed load is reported by the data getters; the count stays the one before.
        }
    }
    // propertyCount_ holds the highest property index, not a number of properties: a tapered span
    // with 5 elements holds 4 and gives 5, and one without elements holds -1 and gives 0. For a
    // span without tapered shapes the load leaves the value alone, so after a reset to 0 the
    // answer is 1.
    return propertyCount_ + 1;
}

// Chooses the stations that the getters without an element ID read. An unknown ID is not an error:
// the stations of a default entry become the current ones. After a failed load the answer is 0 and
// the earlier choice stays.
int64_t BeamSpanQuery::setCurrentElement(uint64_t elementId) {
    if (!loadError_.empty()) return 0;
    try {
        loadData();
    } catch (...) {
        return 0;
    }
    ElementEntry entry;
    findElement(elementId, entry);
    current_ = Stations{entry.stationA, entry.stationB};
    // The element's own index is used only for a tapered span with at least two elements; in the
    // other cases the answer is 0.
    return propertyCount_ > 0 ? entry.propertyIndex : 0;
}

// The index itself is not used: the call puts the current stations back to their default, whether
// the load succeeds or not.
void BeamSpanQuery::setCurrentPropertyIndex(int64_t /*propertyIndex*/) {
    if (loadError_.empty()) {
        try {
            loadData();
        } catch (...) {
            // As in getPropertyIndexCount.
        }
    }
    current_ = Stations();
}

bool BeamSpanQuery::getQueryFlag() {
    return queryFlag_;
}

int32_t BeamSpanQuery::getQueryType() {
    return 1;
}

// Only the ID is stored, so a mesh that does not exist shows up in the load. Once the tables are
// built a new ID would not be in them, hence the refusal. An ID added twice is loaded twice and
// takes a second run of stations.
void BeamSpanQuery::addMesh(uint32_t meshId) {
    if (loaded_) {
        BeamSpanQueryErrors::throwUserError(
            u"Any \"addMesh\" calls must be made before any other query related calls");
    }
    meshIds_.append(meshId);
}

// ---- per-element and current-element data -----------------------------------------------

template <class T>
void BeamSpanQuery::answer(std::optional<uint64_t> elementId, StationValue<T> value, bool& validA,
                           T& a, bool& validB, T& b) {
    // Loading comes first because current_ and the station tables have no meaning before it. When
    // it fails, the exception leaves with the outputs untouched.
    loadData();
    const Stations s = elementId ? elementStations(*elementId) : current_;
    // The two stations are judged separately, so one end can be valid while the other gives false
    // and zero values.
    validA = (this->*value)(s.a, a);
    validB = (this->*value)(s.b, b);
}

void BeamSpanQuery::getElementShapeOrientations(uint64_t elementId, bool& validA,
                                                FloatValue& orientationA, bool& validB,
                                                FloatValue& orientationB) {
    answer(elementId, &BeamSpanQuery::stationOrientation, validA, orientationA, validB,
           orientationB);
}

void BeamSpanQuery::getElementShapeOffsets(uint64_t elementId, bool& validA,
                                           FloatValuePair& offsetsA, bool& validB,
                                           FloatValuePair& offsetsB) {
    answer(elementId, &BeamSpanQuery::getStationShapeOffsets, validA, offsetsA, validB, offsetsB);
}

void BeamSpanQuery::getElementYVectors(uint64_t elementId, bool& validA, Vector& vectorA,
                                       bool& validB, Vector& vectorB) {
    answer(elementId, &BeamSpanQuery::stationYVector, validA, vectorA, validB, vectorB);
}

void BeamSpanQuery::getElementZVectors(uint64_t elementId, bool& validA, Vector& vectorA,
                                       bool& validB, Vector& vectorB) {
    answer(elementId, &BeamSpanQuery::stationZVector, validA, vectorA, validB, vectorB);
}

void BeamSpanQuery::getElementStationPositions(uint64_t elementId, bool& validA, double& positionA,
                                               bool& validB, double& positionB) {
    answer(elementId, &BeamSpanQuery::stationPosition, validA, positionA, validB, positionB);
}

void BeamSpanQuery::getShapeOrientations(bool& validA, FloatValue& orientationA, bool& validB,
                                         FloatValue& orientationB) {
    answer(std::nullopt, &BeamSpanQuery::stationOrientation, validA, orientationA, validB,
           orientationB);
}

void BeamSpanQuery::getShapeOffsets(bool& validA, FloatValuePair& offsetsA, bool& validB,
                                    FloatValuePair& offsetsB) {
    answer(std::nullopt, &BeamSpanQuery::getStationShapeOffsets, validA, offsetsA, validB,
           offsetsB);
}

void BeamSpanQuery::getYVectors(bool& validA, Vector& vectorA, bool& validB, Vector& vectorB) {
    answer(std::nullopt, &BeamSpanQuery::stationYVector, validA, vectorA, validB, vectorB);
}

void BeamSpanQuery::getZVectors(bool& validA, Vector& vectorA, bool& validB, Vector& vectorB) {
    answer(std::nullopt, &BeamSpanQuery::stationZVector, validA, vectorA, validB, vectorB);
}

void BeamSpanQuery::getStationPositions(bool& validA, double& positionA, bool& validB,
                                        double& positionB) {
    answer(std::nullopt, &BeamSpanQuery::stationPosition, validA, positionA, validB, positionB);
}

ZOVSequence<uint64_t> BeamSpanQuery::getElementIds() {
    loadData();
    // One element per station A, in station order; a later (larger) ID replaces an earlier
    // one of the same station. Station A is the smaller station of every element of a load
    // that succeeded, except the element closing a curve (last station to first): keyed by
    // its station A too, it keeps its place at the end instead of replacing the curve's
    // first element. -1 (no station) counts as the largest.
    absl::btree_map<uint64_t, uint64_t> byStation;
    for (const auto& [id, entry] : elements_) {
        // For a closed curve with the elements 10 (stations 0, 1), 11 (1, 2) and 12 (2, 0) the
        // answer is 10, 11, 12. A further element 13 (1, 2) would take the place of 11 and give
        // 10, 13, 12.
        byStation.insert_or_assign(static_cast<uint64_t>(entry.stationA), id);
    }
    std::vector<uint64_t> ids;
    ids.reserve(byStation.size());
    for (const auto& [station, id] : byStation) ids.push_back(id);
    return ZOVSequence<uint64_t>(std::move(ids));
}

// Entry s belongs to station s, the meshes following one another in load order with the values
// their curves gave.
ZOVSequence<double> BeamSpanQuery::getParametricPositions() {
    loadData();
    return positions_;
}

// The station numbers are written even when they are not valid, so the caller has to look at the
// flags first. No table is consulted: valid means only that the station is not negative.
void BeamSpanQuery::getElementStationIndices(uint64_t elementId, bool& validA, int64_t& stationA,
                                             bool& validB, int64_t& stationB) {
    loadData();
    const Stations s = elementStations(elementId);
    stationA = s.a;
    stationB = s.b;
    validA = s.a >= 0;
    validB = s.b >= 0;
}

// ---- stations --------------------------------------------------------------------------------

bool BeamSpanQuery::findElement(uint64_t elementId, ElementEntry& entry) const {
    const auto it = elements_.find(elementId);
    if (it == elements_.end()) {
        // Overwriting the entry on a miss lets callers ignore the returned flag, as
        // elementStations and setCurrentElement do.
        entry = ElementEntry();
        return false;
    }
    entry = it->second;
    return true;
}

BeamSpanQuery::Stations BeamSpanQuery::elementStations(uint64_t elementId) const {
    ElementEntry entry;
    findElement(elementId, entry);
    return Stations{entry.stationA, entry.stationB};
}

bool BeamSpanQuery::stationPosition(int64_t s, double& position) const {
    if (s < 0 || static_cast<uint64_t>(s) >= positions_.size()) {
        position = 0.0;
        return false;
    }
    position = positions_[static_cast<std::size_t>(s)];
    return true;
}

// Varying orientations are stored per station as bare numbers, so their unit comes from
// orientationTemplate_. When the two ends agree within the tolerance no such table is filled, and
// station A's value stands for every station.
bool BeamSpanQuery::stationOrientation(int64_t s, FloatValue& orientation) const {
    const auto k = static_cast<std::size_t>(s);
    if (!orientationPresent_ || s < 0 || k >= positions_.size() ||
        (orientationVaries_ && k >= stationOrientations_.size())) {
        orientation = zero_;
        return false;
    }
    if (orientationVaries_) {
        orientation = orientationTemplate_;
        orientation.value = stationOrientations_[k];
    } else {
        orientation = orientationA_;
    }
    return true;
}

// Follows stationOrientation, with one table for each of the two offset components. A varying pair
// takes both units from offsetTemplate_, whereas a constant pair keeps the units of station A's
// own two values.
bool BeamSpanQuery::getStationShapeOffsets(int64_t s, FloatValuePair& offsets) const {
    const auto k = static_cast<std::size_t>(s);
    if (!offsetsPresent_ || s < 0 || k >= positions_.size() ||
        (offsetsVary_ && (k >= stationOffsets1_.size() || k >= stationOffsets2_.size()))) {
        offsets = FloatValuePair{zero_, zero_};
        return false;
    }
    if (offsetsVary_) {
        offsets = FloatValuePair{offsetTemplate_, offsetTemplate_};
        offsets[0].value = stationOffsets1_[k];
        offsets[1].value = stationOffsets2_[k];
    } else {
        offsets = offsetA_;
    }
    return true;
}

bool BeamSpanQuery::stationYVector(int64_t s, Vector& vector) const {
    return stationVector(yVectors_, s, vector);
}

bool BeamSpanQuery::stationZVector(int64_t s, Vector& vector) const {
    return stationVector(zVectors_, s, vector);
}

// vectorIndex_ gives the place in the flat table where the station's three numbers start, which
// lets several stations share one vector. The start plus 2 has to lie inside the table: with 9
// values, 6 is the last start that passes.
bool BeamSpanQuery::stationVector(const ZOVSequence<double>& table, int64_t s,
                                  Vector& vector) const {
    const auto k = static_cast<std::size_t>(s);
    if (s < 0 || k >= positions_.size() || k >= vectorIndex_.size() ||
        vectorIndex_[k] + 2 >= table.size()) {
        vector = Vector{0.0, 0.0, 0.0};
        return false;
    }
    const uint64_t t = vectorIndex_[k];
    vector = Vector{table[t], table[t + 1], table[t + 2]};
    return true;
}

// ---- the load --------------------------------------------------------------------------------

void BeamSpanQuery::loadData() {
    if (loaded_) {
        if (loadError_.empty()) return;
        BeamSpanQueryErrors::throwUserError(fromUtf8(loadError_));
    }
    // Set before the work starts, so it means that a load was tried, not that it succeeded. The
    // two cases are told apart by loadError_.
    loaded_ = true;
    // Whatever stops the load, its text is kept: the exception goes on as it is this time
    // and comes back as a user error with that text from every later load, so that no
    // caller is ever served the part that was built.
    try {
        loadSpanEnds();
        for (const uint32_t meshId : meshIds_) loadMesh(meshId);
        // Only tapered shapes give elements property indices of their own. This comes last, when
        // the elements of every mesh are known, so a failed load leaves the count unchanged.
        if (span_->hasTaperedShapes()) propertyCount_ = static_cast<int64_t>(elements_.size()) - 1;
    } catch (const ZOVException_22& e) {
        loadError_ = storedText(e.getText().c_str());
        throw;
    } catch (const std::exception& e) {
        loadError_ = storedText(e.what());
        throw;
    } catch (...) {
        loadError_ = storedText(nullptr);
        throw;
    }
}

// Reads both ends of the span once, before any mesh, because loadMesh needs the values and the two
// "vary" flags to fill its tables. An end that is not set counts as zero: with A unset and B at
// 10, a station at position 0.25 gets 2.5.
void BeamSpanQuery::loadSpanEnds() {
    zero_ = FloatValue{};
    orientationTemplate_ = zero_;
    offsetTemplate_ = zero_;
    const bool orientationASet = span_->checksetShapeOrientationA();
    orientationA_ = orientationASet ? span_->getShapeOrientationA() : zero_;
    // The templates carry only a unit, with the value 0.0 to be replaced per station. Station A's
    // unit is preferred, and B's is taken only when A is not set.
    if (orientationASet) orientationTemplate_ = FloatValue{orientationA_.unit, 0.0};
    const bool orientationBSet = span_->checksetShapeOrientationB();
    orientationB_ = orientationBSet ? span_->getShapeOrientationB() : zero_;
    if (orientationBSet && !orientationASet)
        orientationTemplate_ = FloatValue{orientationB_.unit, 0.0};
    const bool offsetASet = span_->checksetShapeOffsetA();
    offsetA_ = offsetASet ? span_->getShapeOffsetA() : FloatValuePair{zero_, zero_};
    if (offsetASet) offsetTemplate_ = FloatValue{offsetA_[0].unit, 0.0};
    const bool offsetBSet = span_->checksetShapeOffsetB();
    offsetB_ = offsetBSet ? span_->getShapeOffsetB() : FloatValuePair{zero_, zero_};
    if (offsetBSet && !offsetASet) offsetTemplate_ = FloatValue{offsetB_[0].unit, 0.0};

    // Only values are compared, never units; an end not set takes part as 0.0.
    orientationPresent_ = orientationASet || orientationBSet;
    // When the ends agree, loadMesh fills no per-station table and the lookups return station A's
    // value.
    orientationVaries_ = orientationPresent_ &&
                         !isRelativelyEqual(orientationA_.value, orientationB_.value, kTolerance);
    offsetsPresent_ = offsetASet || offsetBSet;
    offsetsVary_ =
        offsetsPresent_ && !(isRelativelyEqual(offsetA_[0].value, offsetB_[0].value, kTolerance) &&
                             isRelativelyEqual(offsetA_[1].value, offsetB_[1].value, kTolerance));
}

// Appends one mesh to the shared tables. The tables for positions, vector starts and any varying
// values are all indexed by station, so each has to grow by exactly n here, and the curve's arrays
// are checked for length before they are appended. A failure midway leaves the earlier appends in
// place; loadData makes up for that by keeping the error.
void BeamSpanQuery::loadMesh(uint32_t meshId) {
    // Tested per mesh, so a query without meshes loads even when no scope is set.
    if (!scope_) {
        BeamSpanQueryErrors::throwUserError(
            u"No query scope is set for the meshes of the BeamSpan query");
    }
    const ZOVSmartPointer<PFW::IMeshPartInterface> meshPart(scope_->getCoreObject(), Cast::Checked);
    if (!meshPart) throwCannotRead(meshId);
    PFW::MeshPtr mesh;
    check(meshPart->getMesh(meshId, mesh));
    if (!mesh || !objectFactory_) throwCannotRead(meshId);
    const ZOVSmartPointer<IQOBFEMeshInterface> feMesh(objectFactory_->wrapObject(ZOVIService(mesh)),
                                                      Cast::Checked);
    if (!feMesh) throwCannotRead(meshId);
    uint32_t id = 0;
    (void)mesh->getID(id);  // its result is not examined: the ID is for the messages
    CurvePtr curve;
    // A mesh without an extension and one whose extension is another kind both leave the curve
    // empty and get the same message.
    if (feMesh->hasExtension()) curve = CurvePtr(feMesh, Cast::Unchecked);
    if (!curve) {
        BeamSpanQueryErrors::throwUserError(fromUtf8(
            "Unable to cast to DiscretizedCurve extension from mesh object " + idText(id)));
    }

    uint8_t dimension = 0;
    check(mesh->getDimension(dimension));
    if (dimension != 1) {
        BeamSpanQueryErrors::throwUserError(
            u"Mesh associated with the BeamSpan property must have a dimension of 1");
    }
    ZOVSequence<uint64_t> nodeIds;
    check(mesh->getNodeIds(nodeIds, 0));
    const std::size_t n = nodeIds.size();
    trace("processing mesh with ", n, " nodes");

    DynamicArray::ArrayPtr1<uint64_t> stationNodes;
    try {
        // A user error from the curve is thrown again as one of this class with its text
        // unchanged; other exceptions pass through.
        stationNodes = curve->getStationNodeIDs(queryFlag_);
    } catch (const ZOVUserException_22& e) {
        BeamSpanQueryErrors::throwUserError(fromUtf8(e.getText()));
    }
    // From here on n also bounds the reads from the curve's node array, so the lengths have to
    // match before the loop.
    if (stationNodes.size() != n) {
        BeamSpanQueryErrors::throwUserError(
            u"Number of nodes in IMesh object does not match length of DiscretizedCurve "
            u"\"StationNodeIDs\" "
            u"attribute");
    }

    // Stations base .. last; each station node's station in this mesh (a hash map: the
    // lookups need no order, and it keeps a long curve's load linear).
    const auto base = static_cast<int64_t>(positions_.size());
    const int64_t last = base + static_cast<int64_t>(n) - 1;
    const bool reversed = span_->getReverseSpan();
    absl::flat_hash_map<uint64_t, int64_t> stationOf;
    stationOf.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        // With base 4, the nodes 7, 8, 9 get the stations 4, 5, 6, or 6, 5, 4 when the span is
        // reversed. A node listed twice keeps the station of its later place.
        const int64_t station =
            reversed ? last - static_cast<int64_t>(k) : base + static_cast<int64_t>(k);
        stationOf.insert_or_assign(stationNodes[k], station);
        trace("adding node ", stationNodes[k], " to map with parametric index ", station);
    }
    const auto stationOfNode = [&stationOf](uint64_t node) -> int64_t {
        const auto it = stationOf.find(node);
        return it == stationOf.end() ? -1 : it->second;
    };

    PFW::MeshElementListing listing;
    listing.kind = queryFlag_ ? kFlaggedListing : kPlainListing;
    check(mesh->getElements(listing, queryFlag_));
    trace("processing mesh with ", listing.elements.size(), " elements");
    const bool reversedElements = span_->getReverseSpan();
    bool anyReversed = false;
    for (const PFW::MeshElementRecord& record : listing.elements) {
        // Records that are not line elements are skipped before an index is given out, so they
        // leave no gap in the property indices.
        if (record.word != 0 || record.kind != PFW::kLineElementKind) continue;
        const uint64_t first = record.nodeIndex;
        // An element owns two neighbouring entries of the node list, beginning at first, so the
        // second one has to exist as well.
        if (first + 1 >= listing.nodeIds.size()) {
            BeamSpanQueryErrors::throwUserError(
                fromUtf8("Element " + std::to_string(record.elementId) + " of mesh \"" +
                         idText(id) + "\" refers to a node past its node IDs"));
        }
        const int64_t s1 = stationOfNode(listing.nodeIds[first]);
        const int64_t s2 = stationOfNode(listing.nodeIds[first + 1]);
        // The swap makes up for the mirrored stations. With the nodes 7, 8, 9 at stations 2, 1, 0,
        // the element from 7 to 8 has s1 = 2 and s2 = 1 and becomes a = 1, b = 2. An element that
        // follows the curve therefore has a below b with or without "ReverseSpan".
        const int64_t a = reversedElements ? s2 : s1;
        const int64_t b = reversedElements ? s1 : s2;
        // Taken before the insertion and counted over all meshes: if the first mesh brought 4
        // elements, the first new one of the second mesh gets index 4.
        const auto propertyIndex = static_cast<int64_t>(elements_.size());
        // Listings run in ascending ID as a rule: the end is the hint.
        elements_.insert_or_assign(elements_.end(), record.elementId,
                                   ElementEntry{a, b, propertyIndex});
        trace("adding element ", record.elementId, " to map with parametric indices ", a, " and ",
              b);
        // Compared as unsigned numbers, -1 is the largest station: the pair (-1, 3) counts as
        // reversed, (3, -1) does not. The element from the mesh's last station to its first closes
        // the curve and is allowed.
        if (static_cast<uint64_t>(a) > static_cast<uint64_t>(b) && !(a == last && b == base))
            anyReversed = true;
    }
    if (anyReversed) {
        BeamSpanQueryErrors::throwUserError(
            fromUtf8("One or more elements defined in mesh \"" + idText(id) +
                     "\" is oriented in the reverse direction defined by the DiscretizedCurve " +
                     quoted(curve->getName())));
    }

    const DynamicArray::ArrayPtr1<double> positions = curve->getStationPositions();
    if (positions.size() != n) {
        BeamSpanQueryErrors::throwUserError(
            u"DiscretizedCurve \"StationNodeIDs\" and \"StationPositions\" attributes have "
            u"different sizes");
    }
    // The positions go in by the curve's order even for a reversed span, as only the node map is
    // mirrored. The node listed last then has station base and takes the first position.
    positions_.appendRange(positions.data(), positions.data() + n);
    if (orientationVaries_) {
        stationOrientations_.reserve(base + n);
        for (std::size_t k = 0; k < n; ++k) {
            const double p = positions[k];
            // The position serves as the fraction of the way from A to B: with A at 0 and B at 90,
            // a station at 0.5 gets 45. It is not limited to the range from 0 to 1 here.
            stationOrientations_.append((1 - p) * orientationA_.value + p * orientationB_.value);
        }
    }
    if (offsetsVary_) {
        stationOffsets1_.reserve(base + n);
        stationOffsets2_.reserve(base + n);
        for (std::size_t k = 0; k < n; ++k) {
            const double p = positions[k];
            stationOffsets1_.append((1 - p) * offsetA_[0].value + p * offsetB_[0].value);
            stationOffsets2_.append((1 - p) * offsetA_[1].value + p * offsetB_[1].value);
        }
    }

    const bool straight = curve->isStraight();
    const DynamicArray::ArrayPtr1<double> y = curve->getStationYVectors();
    const DynamicArray::ArrayPtr1<double> z = curve->getStationZVectors();
    const uint64_t t = yVectors_.size();
    // A straight curve gives one vector for the whole mesh, a curved one gives a vector of three
    // numbers per node.
    const std::size_t vectorValues = straight ? 3 : 3 * n;
    if (y.size() != vectorValues) {
        BeamSpanQueryErrors::throwUserError(straight
                                                ? u"DiscretizedCurve \"StationYVectors\" must have "
                                                  u"a length of 3 for a straight span"
                                                : u"DiscretizedCurve \"StationYVectors\" must have "
                                                  u"a length of 3 times the number of nodes "
                                                  u"for a curved span");
    }
    if (z.size() != vectorValues) {
        BeamSpanQueryErrors::throwUserError(straight
                                                ? u"DiscretizedCurve \"StationZVectors\" must have "
                                                  u"a length of 3 for a straight span"
                                                : u"DiscretizedCurve \"StationZVectors\" must have "
                                                  u"a length of 3 times the number of nodes "
                                                  u"for a curved span");
    }
    // Both tables grow by the same checked length, which is why the single start index in
    // vectorIndex_ serves Y and Z alike.
    yVectors_.appendRange(y.data(), y.data() + vectorValues);
    zVectors_.appendRange(z.data(), z.data() + vectorValues);
    vectorIndex_.reserve(base + n);
    // If a straight mesh came first, a curved second mesh starts at t = 3 and its third node (k =
    // 2) reads from 9. In a straight mesh all nodes point to the same t.
    for (std::size_t k = 0; k < n; ++k) vectorIndex_.append(straight ? t : t + 3 * k);
}

}  // namespace ZOV::QOB
