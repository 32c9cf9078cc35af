// The "9.19" step of ShellSection::objectUpgrade: a section with a thickness region or an
// offset region, assigned by associations of whole Parts (kind 1) or of listed elements of
// one mesh body (kind 3), gets both regions over one element list and one mesh-body list;
// each whole-Part association gets, per mesh body of its Part that holds region elements,
// a new association of those elements with a copy of the section ("<name>_9_19").
//
// The step runs in three stages, so that nothing it refuses leaves a change behind:
//   1. read and check: the regions (their arrays of equal length, every mesh-body position
//      inside its region's list, no empty entry in a list) and the associations listed by
//      the upgraded section's getReferencesToMe whose type is "Association::Association"
//      (each cast with checking; a kind-1 association's parent a Part);
//   2. plan: the working mesh-body list (the thickness region's, then the offset region's
//      bodies not in it, then the bodies of kind-3 associations not in it), one element
//      table for the operation (ascending element ID) that each kind-3 association extends
//      with its elements not yet in it, and the copies and new associations of each
//      kind-1 association from the table as it stands at that association; when a copy is
//      to be made, what it copies and the container it goes into are read (and checked);
//   3. write: the missing region (named after this object, with the other region's unit),
//      the data of both regions, the copies with their associations, and this object's
//      region references (kept and set when a kind-3 association was processed, emptied
//      otherwise).
// A refusal in stage 1 (a user error naming the region or association, or the cast
// exception) becomes the result 108 of the frame with the model unchanged; a failure of
// the object model in stage 3 does too, and what was written before it stays.
//
// Values: an element missing from the thickness data takes this object's
// "MembraneThickness" number, one missing from the offset data its "Offset" number (the
// numbers alone: the regions keep their own unit). A position an entry lacks takes the
// entry's other position. A copy receives the upgraded section's description and values
// through its setters, then its "AttributeSetFlags1", then both regions (bits 3 and 4).
#include <absl/container/btree_map.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "PropertyErrors.h"
#include "ShellSection.h"
#include "ZOV/PersistenceFW/CAEData/IContainerInterface.h"
#include "ZOV/QOB/IQOBAssociationInterface.h"
#include "ZOV/QOB/IQOBMeshBodyInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBPartInterface.h"
#include "ZOV/QOB/IQOBShellSectionPropertyInterface.h"
#include "ZOV/QOB/OrvaneTexts.h"
#include "ZOV/StringUtility.h"

namespace ZOV::QOB {

namespace {

namespace PFW = PersistenceFW::CAEData;
using Int64Array = DynamicArray::ArrayPtr1<int64_t>;
using Real64Array = DynamicArray::ArrayPtr1<double>;
using RegionPtr = ZOVSmartPointer<IQOBDiscreteRegionInterface>;
using AssociationPtr = ZOVSmartPointer<IQOBAssociationInterface>;
using PartPtr = ZOVSmartPointer<IQOBPartInterface>;
using SectionPtr = ZOVSmartPointer<IQOBShellSectionPropertyInterface>;
using Util::Units::FloatValue;

constexpr int32_t kWholePart = 1;
constexpr int32_t kListedElements = 3;
constexpr int32_t kElementData = 1;      // the entity type of the regions' data
constexpr int32_t kElementEntities = 2;  // the entity type of a new association
constexpr int64_t kNoPosition = -1;

[[noreturn]] void refuse(const std::string& text) {
    pattern::throwUserError(fromUtf8("ShellSection::objectUpgrade: " + text));
}

// A mesh body with what the step compares it by: its internal ID and its Part's.
struct Body {
    MeshBodyPtr body;
    uint64_t id = 0;
    std::optional<uint64_t> partId;
};

Body bodyOf(const MeshBodyPtr& body) {
    Body b{body, body->getInternalID(), std::nullopt};
    if (const PartPtr part = body->getPart()) b.partId = part->getInternalID();
    return b;
}

// One region as read, checked; a missing region reads as no data and no mesh bodies.
struct RegionRead {
    RegionPtr region;
    Int64Array ids;
    Real64Array values;
    Int64Array positions;
    std::vector<Body> bodies;
    // The entries as (element ID, index in the arrays), ascending: the entries of one
    // element in array order.
    std::vector<std::pair<int64_t, std::size_t>> order;
    std::vector<int64_t> idSet;  // the element IDs, ascending, each once
};

// `order` sorted (already sorted data, as the step writes them, are not sorted again).
template <class T>
void sortAscending(std::vector<T>& order) {
    if (!std::is_sorted(order.begin(), order.end())) std::sort(order.begin(), order.end());
}

RegionRead readRegion(const RegionPtr& region, const char* role) {
    RegionRead r;
    r.region = region;
    if (!region) return r;
    int32_t entityType = 0;
    region->getRegionData(-1, entityType, r.ids, r.values, r.positions);
    const std::string named = std::string(role) + " " + quoted(region->getName());
    const std::size_t n = r.ids.size();
    if (r.values.size() != n || r.positions.size() != n) {
        refuse(named + " holds " + std::to_string(n) + " element IDs, " +
               std::to_string(r.values.size()) + " values and " +
               std::to_string(r.positions.size()) + " mesh-body positions");
    }
    const MeshBodySequence bodies = region->getRegionMeshBodies();
    r.bodies.reserve(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (!bodies[i]) refuse(named + " lists no mesh body at position " + std::to_string(i));
        r.bodies.push_back(bodyOf(bodies[i]));
    }
    for (std::size_t k = 0; k < n; ++k) {
        const int64_t p = r.positions[k];
        if (p < 0 || static_cast<uint64_t>(p) >= r.bodies.size()) {
            refuse(named + " gives element " + std::to_string(r.ids[k]) +
                   " the mesh-body position " + std::to_string(p) + ", outside its list of " +
                   std::to_string(r.bodies.size()) + " mesh bodies");
        }
    }
    r.order.resize(n);
    for (std::size_t k = 0; k < n; ++k) r.order[k] = {r.ids[k], k};
    sortAscending(r.order);
    r.idSet.reserve(n);
    for (const auto& entry : r.order) {
        if (r.idSet.empty() || r.idSet.back() != entry.first) r.idSet.push_back(entry.first);
    }
    return r;
}

// One association the step processes.
struct Assignment {
    int32_t kind = 0;
    // Kind 3: the mesh body and its elements (ascending, each once).
    Body body;
    std::vector<int64_t> elements;
    // Kind 1: the Part (the association's parent) and the association's name.
    PartPtr part;
    uint64_t partId = 0;
    icu::UnicodeString name;
};

// The associations of the section that the step processes, in the order of its
// references. A kind-3 association without mesh body, or whose elements are exactly those
// of both regions, is passed over, as is every other kind.
std::vector<Assignment> assignmentsOf(const SectionPtr& upgraded, const RegionRead& thickness,
                                      const RegionRead& offset) {
    std::vector<Assignment> out;
    for (const ObjectPtr& holder : upgraded->getReferencesToMe()) {
        if (!holder || holder->getTypeName() != Texts::kAssociationType) continue;
        const AssociationPtr association(holder, Cast::Checked);
        Assignment a;
        a.kind = association->getAssociationType();
        if (a.kind == kListedElements) {
            const MeshBodyPtr body = association->getMeshBody();
            if (!body) continue;
            a.body = bodyOf(body);
            a.elements = association->getEntityIds().items();
            sortAscending(a.elements);
            a.elements.erase(std::unique(a.elements.begin(), a.elements.end()), a.elements.end());
            if (a.elements == thickness.idSet && a.elements == offset.idSet) continue;
        } else if (a.kind == kWholePart) {
            a.part = PartPtr(association->getParent(), Cast::Checked);
            a.name = association->getName();
            if (!a.part) {
                refuse("the association " + quoted(a.name) +
                       " assigns the section to a whole Part but has no parent");
            }
            a.partId = a.part->getInternalID();
        } else {
            continue;
        }
        out.push_back(std::move(a));
    }
    return out;
}

// An element's entry: its thickness and offset values and the positions, in the working
// list, of the mesh body the thickness and offset data give it (kNoPosition for none).
struct Entry {
    double thickness;
    double offset;
    int64_t thicknessPosition;
    int64_t offsetPosition;
    int64_t thicknessAt() const {
        return thicknessPosition != kNoPosition ? thicknessPosition : offsetPosition;
    }
    int64_t offsetAt() const {
        return offsetPosition != kNoPosition ? offsetPosition : thicknessPosition;
    }
};
using ElementTable = absl::btree_map<int64_t, Entry>;

// Walks `at` forward to the entry of `id`, inserting `fresh` there when there is none;
// true when it inserted. Element IDs given in ascending order make every insertion the
// neighbour of the one before, so a table is built in linear time.
bool findOrInsert(ElementTable& table, ElementTable::iterator& at, int64_t id, const Entry& fresh) {
    while (at != table.end() && at->first < id) ++at;
    if (at != table.end() && at->first == id) return false;
    at = table.try_emplace(at, id, fresh);
    return true;
}

// The new associations of one kind-1 association: per working-list position, the
// elements there.
struct PartCopy {
    const Assignment* assignment;
    std::vector<std::pair<std::size_t, std::vector<int64_t>>> byPosition;
};

// What the step writes.
struct Plan {
    std::vector<Body> working;
    ElementTable table;
    std::vector<PartCopy> copies;
    bool keepsRegions = false;  // a kind-3 association was processed
};

Plan planOf(const RegionRead& thickness, const RegionRead& offset,
            const std::vector<Assignment>& assignments, double defaultThickness,
            double defaultOffset) {
    Plan plan;
    plan.working = thickness.bodies;
    // The position of `b` in the working list, which it joins at the end when it is not in it.
    const auto positionJoining = [&plan](const Body& b) -> int64_t {
        for (std::size_t j = 0; j < plan.working.size(); ++j) {
            if (plan.working[j].id == b.id) return static_cast<int64_t>(j);
        }
        plan.working.push_back(b);
        return static_cast<int64_t>(plan.working.size() - 1);
    };
    // The offset region's bodies join the list; its positions are translated once each.
    std::vector<int64_t> offsetToWorking;
    offsetToWorking.reserve(offset.bodies.size());
    for (const Body& b : offset.bodies) offsetToWorking.push_back(positionJoining(b));

    // The entries go in in ascending element ID (those of one element in array order), each
    // beside the one before: the first thickness entry of an element holds, a later offset
    // entry replaces an earlier one's value and position.
    auto at = plan.table.begin();
    for (const auto& [id, k] : thickness.order) {
        findOrInsert(
            plan.table, at, id,
            Entry{thickness.values[k], defaultOffset, thickness.positions[k], kNoPosition});
    }
    at = plan.table.begin();
    for (const auto& [id, k] : offset.order) {
        const int64_t position = offsetToWorking[static_cast<std::size_t>(offset.positions[k])];
        if (!findOrInsert(plan.table, at, id,
                          Entry{defaultThickness, offset.values[k], kNoPosition, position})) {
            at->second.offset = offset.values[k];
            at->second.offsetPosition = position;
        }
    }

    for (const Assignment& a : assignments) {
        if (a.kind == kListedElements) {
            plan.keepsRegions = true;
            const int64_t position = positionJoining(a.body);
            at = plan.table.begin();
            for (int64_t id : a.elements) {
                findOrInsert(plan.table, at, id,
                             Entry{defaultThickness, defaultOffset, position, position});
            }
            continue;
        }
        // Kind 1: the elements of each position whose mesh body belongs to the Part.
        std::vector<bool> ofPart(plan.working.size());
        bool any = false;
        for (std::size_t j = 0; j < plan.working.size(); ++j) {
            ofPart[j] = plan.working[j].partId == a.partId;
            any = any || ofPart[j];
        }
        if (!any) continue;
        std::vector<std::vector<int64_t>> byPosition(plan.working.size());
        for (const auto& [id, e] : plan.table) {
            const auto t = static_cast<std::size_t>(e.thicknessAt());
            const auto o = static_cast<std::size_t>(e.offsetAt());
            if (ofPart[t]) byPosition[t].push_back(id);
            if (o != t && ofPart[o]) byPosition[o].push_back(id);
        }
        PartCopy copy{&a, {}};
        for (std::size_t j = 0; j < byPosition.size(); ++j) {
            if (!byPosition[j].empty()) copy.byPosition.emplace_back(j, std::move(byPosition[j]));
        }
        if (!copy.byPosition.empty()) plan.copies.push_back(std::move(copy));
    }
    return plan;
}

// What a copy of the upgraded section receives, and where it goes.
struct CopySource {
    icu::UnicodeString name;
    icu::UnicodeString description;
    ZOVAny_22_9 setFlags;
    FloatValue membraneThickness;
    FloatValue offset;
    FloatValue thicknessLimit;
    FloatValue groupingTolerance;
    ZOVSmartPointer<IQOBFacePairsCollectionInterface> facePairs;
    ZOVSmartPointer<PFW::IContainerInterface> container;
    icu::UnicodeString parentType;
};

CopySource copySourceOf(const SectionPtr& upgraded, const ObjectPtr& parent) {
    CopySource c;
    c.name = upgraded->getName();
    c.description = upgraded->getDescription();
    const ZOVResult_22_9 flags = upgraded->getAttribute(u"AttributeSetFlags1", c.setFlags);
    if (!flags.isOk()) pattern::throwResultError(flags);
    c.membraneThickness = upgraded->getMembraneThickness();
    c.offset = upgraded->getOffset();
    c.thicknessLimit = upgraded->getThicknessLimit();
    c.groupingTolerance = upgraded->getGroupingTolerance();
    c.facePairs = upgraded->getFacePairsCollection();
    c.container = ZOVSmartPointer<PFW::IContainerInterface>(
        parent ? parent->getCoreObject() : PFW::PersistentObjectPtr(), Cast::Checked);
    if (!c.container)
        refuse("the section " + quoted(c.name) + " has no parent container for its copies");
    c.parentType = parent->getTypeName();
    return c;
}

// A new object (of the object factory, or of a Part) through its interface T; one that
// came out empty fails with a user error naming the type.
template <class T, class Made>
ZOVSmartPointer<T> created(const Made& made, const char16_t* typeName) {
    ZOVSmartPointer<T> object(made, Cast::Checked);
    if (!object) {
        pattern::throwUserError(icu::UnicodeString(u"ShellSection::objectUpgrade: no ")
                                    .append(typeName)
                                    .append(u" was created"));
    }
    return object;
}

}  // namespace

void ShellSection::upgradeRegions(const SectionPtr& upgraded, bool debug) {
    if (!isWorkingSetObject()) return;
    RegionPtr thicknessRegion = upgraded->getThicknessRegion();
    RegionPtr offsetRegion = upgraded->getOffsetRegion();
    if (!thicknessRegion && !offsetRegion) return;
    const ObjectFactoryPtr factory = requireObjectFactory("ShellSection::objectUpgrade");

    // 1. Read and check.
    const RegionRead thickness = readRegion(thicknessRegion, "the thickness region");
    const RegionRead offset = readRegion(offsetRegion, "the offset region");
    const std::vector<Assignment> assignments = assignmentsOf(upgraded, thickness, offset);
    if (assignments.empty()) return;
    const double defaultThickness = pattern::load<MembraneThicknessAttribute>(*this).value;
    const double defaultOffset = pattern::load<OffsetAttribute>(*this).value;

    // 2. Plan.
    Plan plan = planOf(thickness, offset, assignments, defaultThickness, defaultOffset);
    std::optional<CopySource> source;
    if (!plan.copies.empty()) source = copySourceOf(upgraded, getParent());

    // 3. Write.
    const auto createRegion = [&](const char16_t* suffix, const RegionPtr& unitOf) {
        RegionPtr region = created<IQOBDiscreteRegionInterface>(
            factory->createObjectByTypeName(Texts::kDiscreteRegionType, getName().append(suffix),
                                            getModel()),
            u"Regions::DiscreteRegion");
        region->setUnitTemplate(unitOf->getUnitTemplate());
        return region;
    };
    if (!thicknessRegion) {
        thicknessRegion = createRegion(u"_ThicknessRegion", offsetRegion);
    } else if (!offsetRegion) {
        offsetRegion = createRegion(u"_OffsetRegion", thicknessRegion);
    }

    const std::size_t n = plan.table.size();
    Int64Array ids = Int64Array::create(n);
    Real64Array thicknessValues = Real64Array::create(n);
    Real64Array offsetValues = Real64Array::create(n);
    Int64Array thicknessPositions = Int64Array::create(n);
    Int64Array offsetPositions = Int64Array::create(n);
    std::size_t k = 0;
    for (const auto& [id, e] : plan.table) {
        ids[k] = id;
        thicknessValues[k] = e.thickness;
        offsetValues[k] = e.offset;
        thicknessPositions[k] = e.thicknessAt();
        offsetPositions[k] = e.offsetAt();
        ++k;
    }
    std::vector<MeshBodyPtr> bodies;
    bodies.reserve(plan.working.size());
    for (const Body& b : plan.working) bodies.push_back(b.body);
    const MeshBodySequence working(std::move(bodies));
    thicknessRegion->setRegionData(kElementData, ids, thicknessValues, thicknessPositions, working,
                                   false);
    offsetRegion->setRegionData(kElementData, ids, offsetValues, offsetPositions, working, false);

    for (const PartCopy& copy : plan.copies) {
        if (debug) {
            std::cout
                << "ShellSection::objectUpgrade, create new ShellSection object in parent of type "
                << toUtf8(source->parentType) << std::endl;
        }
        const SectionPtr section = created<IQOBShellSectionPropertyInterface>(
            factory->createObjectByTypeName(Texts::kShellSectionType,
                                            icu::UnicodeString(source->name).append(u"_9_19"),
                                            ZOVIService(source->container)),
            u"Property::ShellSection");
        section->setDescription(source->description);
        section->setMembraneThickness(source->membraneThickness);
        section->setOffset(source->offset);
        section->setThicknessLimit(source->thicknessLimit);
        section->setGroupingTolerance(source->groupingTolerance);
        section->setFacePairsCollection(source->facePairs);
        const ZOVResult_22_9 flags = section->setAttribute(u"AttributeSetFlags1", source->setFlags);
        if (!flags.isOk()) pattern::throwResultError(flags);
        section->setThicknessRegion(thicknessRegion);
        section->setOffsetRegion(offsetRegion);
        const ObjectPtr property(section, Cast::Checked);
        for (const auto& [j, elements] : copy.byPosition) {
            const icu::UnicodeString name = icu::UnicodeString(copy.assignment->name)
                                                .append(u"_")
                                                .append(fromUtf8(std::to_string(j + 1)));
            const AssociationPtr association = created<IQOBAssociationInterface>(
                copy.assignment->part->createAssociation(name), u"Association::Association");
            association->setAssociation(plan.working[j].body, ZOVSequence<int64_t>(elements),
                                        kElementEntities, property, false);
        }
    }

    if (plan.keepsRegions) {
        pattern::store<ThicknessRegionAttribute>(*this, thicknessRegion);
        pattern::store<OffsetRegionAttribute>(*this, offsetRegion);
    } else {
        pattern::clear<ThicknessRegionAttribute>(*this);
        pattern::clear<OffsetRegionAttribute>(*this);
    }
}

}  // namespace ZOV::QOB
