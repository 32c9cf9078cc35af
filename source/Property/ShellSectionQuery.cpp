/*
 * Answers thickness and offset questions for the elements and property indices of a shell section.
 * The first getter or selection runs evaluate, which reads the defaults and both regions, merges
 * their element lists by ID and fills the lookup maps and value lists; later calls only look
 * things up. A kind, computed from the data format and the regions present, decides what the maps
 * hold. Index 0 stands for the section's default, and region values count from 1. The format must
 * be set before the evaluation, and a failed evaluation is thrown again until a new scope is set.
 */
#include "ShellSectionQuery.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "PropertyErrors.h"
#include "QueryScope.h"
#include "ZOV/PersistenceFW/CAEData/IMeshPartInterface.h"
#include "ZOV/QOB/IQOBDiscreteRegionInterface.h"
#include "ZOV/QOB/IQOBDiscreteRegionQueryInterface.h"
#include "ZOV/StringUtility.h"

namespace ZOV::QOB {

ORVANE_CLASS_ERRORS(ShellSectionQuery)

namespace {

using Util::Units::FloatValue;

// The value of a kind-6 pair side that has neither a region value nor a default.
constexpr double kNoValue = 2.2250738585072014e-308;

// Kinds 1 to 3 belong to format 0, 4 to 6 to format 1 and 7 to 9 to format 2; within each three
// come thickness only, offset only and both. Format 1 with both regions gives 1 * 3 + 3 = 6.
// Without a region the kind is 0 in every format.
int64_t kindOf(int64_t format, bool thickness, bool offset) {
    if (!thickness && !offset) return 0;
    const int64_t column = thickness && offset ? 3 : (thickness ? 1 : 2);
    return format * 3 + column;
}

}  // namespace

// ---- kept failure ---------------------------------------------------------------------------

void ShellSectionQuery::KeptFailure::keepCurrent() {
    clear();
    try {
        // Throws the exception being handled once more to find its type, so this may run only
        // inside a catch block; elsewhere the throw would end the program.
        throw;
    } catch (const ZOVException_22& e) {
        framework_.reset(e.clone());
    } catch (...) {
        other_ = std::current_exception();
    }
}

void ShellSectionQuery::KeptFailure::rethrow() const {
    if (framework_) framework_->throwit(framework_->getRaiseTypeText().c_str());
    std::rethrow_exception(other_);
}

void ShellSectionQuery::KeptFailure::clear() {
    framework_.reset();
    other_ = nullptr;
}

// ---- the query ------------------------------------------------------------------------------

// One region as the evaluation reads it: its query object and its element lists, with the
// positions of its IDs in ascending order when the list does not ascend as given.
struct ShellSectionQuery::RegionLists {
    const char16_t* role = u"";
    ZOVSmartPointer<IQOBDiscreteRegionInterface> region;
    DiscreteRegionQueryPtr query;
    ZOVSequence<double> values;
    ZOVSequence<int64_t> ids;
    ZOVSequence<int64_t> valueIndices;
    std::vector<std::size_t> order;

    std::size_t size() const { return ids.size(); }
    std::size_t position(std::size_t i) const { return order.empty() ? i : order[i]; }

    // The user error of a bad list: "ShellSectionQuery: the <role> region "<name>": " and
    // what is wrong.
    [[noreturn]] void refuse(const std::string& what) const {
        ShellSectionQueryErrors::throwUserError(fromUtf8("ShellSectionQuery: the " + toUtf8(role) +
                                                         " region " + quoted(region->getName()) +
                                                         ": " + what));
    }
};

// One merged element of kind 6. Both indices are one more than the region's own value index, which
// leaves 0 for a side whose region does not list the element.
struct ShellSectionQuery::Entry {
    int64_t id;
    uint32_t thickness;
    uint32_t offset;
};

// Nothing is read from the section yet. The flag is later compared with each region query's ID
// flag and decides whether, and in which direction, element IDs are translated.
ShellSectionQuery::ShellSectionQuery(Framework::ZOVIServiceAccess* /*serviceAccess*/,
                                     const ZOVSmartPointer<IQOBSectionPropertyInterface>& owner,
                                     bool flag)
    : section_(owner, Cast::Checked), queryFlag_(flag) {}

ShellSectionQuery::~ShellSectionQuery() = default;

void ShellSectionQuery::setQueryScope(const ObjectPtr& object) {
    pattern::setQueryScope(
        object, u"Input object to IQOBShellSectionQuery::setQueryScope cannot be null", scope_);
    // Without an evaluation there is nothing to drop. Otherwise the next call evaluates again with
    // the new scope, a kept failure is forgotten and the data format may be set again.
    if (!evaluated_) return;
    evaluated_ = false;
    failure_.clear();
    discardEvaluation();
}

void ShellSectionQuery::setSolverDataFormat(int64_t format) {
    if (evaluated_) {
        ShellSectionQueryErrors::throwUserError(pattern::kFormatAfterDataText);
    }
    // The cast makes negative formats huge, so one comparison sends both -1 and 3 to format 0.
    format_ = static_cast<uint64_t>(format) > 2 ? 0 : format;
}

int64_t ShellSectionQuery::getPropertyIndexCount() {
    evaluate();
    // Index 0 is counted too: three thickness values in kind 1 give 4, for the indices 0 to 3.
    return propertyCount_ + 1;
}

int64_t ShellSectionQuery::setCurrentElement(int64_t elementId) {
    evaluate();
    selectionMode_ = false;
    const Found f = findElement(elementId);
    currentThickness_ = f.thickness;
    currentOffset_ = f.offset;
    switch (format_) {
        case 0:
            return currentThickness_;
        case 1:
            // In kind 4 only the thickness index can be above 0, in kind 5 only the offset index,
            // and in kind 6 both are the same pair index, so this picks the property index in
            // each.
            return currentThickness_ > 0 ? currentThickness_ : currentOffset_;
        default:
            return 0;
    }
}

void ShellSectionQuery::setCurrentPropertyIndex(int64_t propertyIndex) {
    evaluate();
    selectionMode_ = true;
    const bool inRange = propertyIndex >= 0 && propertyIndex <= propertyCount_;
    currentThickness_ = currentOffset_ = inRange ? propertyIndex : -1;
    // In format 0 a property index names a thickness alone, so the offset index becomes -1 and
    // getOffset fails. In kinds 4 and 5 the side without a region takes index 0 and with it the
    // default.
    switch (kind_) {
        case 1:
        case 2:
        case 3:
            currentOffset_ = -1;
            break;
        case 4:
            currentOffset_ = 0;
            break;
        case 5:
            currentThickness_ = 0;
            break;
        default:
            break;
    }
}

bool ShellSectionQuery::getElementThickness(int64_t elementId, FloatValue& thickness) {
    evaluate();
    return valueAt(findElement(elementId).thickness, thicknessValues_, thicknessUnit_,
                   defaultThickness_, defaultThicknessSet_, true, thickness);
}

bool ShellSectionQuery::getElementOffset(int64_t elementId, FloatValue& offset) {
    evaluate();
    return valueAt(findElement(elementId).offset, offsetValues_, offsetUnit_, defaultOffset_,
                   defaultOffsetSet_, true, offset);
}

bool ShellSectionQuery::getThickness(FloatValue& thickness) {
    evaluate();
    // With format 2 and an element selected, an element without a region thickness yields false
    // instead of the default; getElementThickness still gives the default for it.
    return valueAt(currentThickness_, thicknessValues_, thicknessUnit_, defaultThickness_,
                   defaultThicknessSet_, selectionMode_ || format_ != 2, thickness);
}

bool ShellSectionQuery::getOffset(FloatValue& offset) {
    evaluate();
    return valueAt(currentOffset_, offsetValues_, offsetUnit_, defaultOffset_, defaultOffsetSet_,
                   true, offset);
}

// Indices 1 to n read the region's values; index 0, or one past the list but within the bound,
// turns to the default; others fail with an empty value. With the values 2.0 and 3.5, index 2
// gives values[1], so 3.5 in the region's unit.
bool ShellSectionQuery::valueAt(int64_t i, const ZOVSequence<double>& values,
                                const FloatValue& unit, const FloatValue& byDefault,
                                bool defaultSet, bool defaultServes, FloatValue& out) const {
    const auto n = static_cast<int64_t>(values.size());
    // The larger bound is needed because propertyCount_ can be smaller than the list: in kind 2 it
    // is 0 while offset indices run up to the number of offset values.
    if (i < 0 || i > std::max(propertyCount_, n)) {
        out = FloatValue{};
        return false;
    }
    if (i >= 1 && i <= n) {
        out = unit;
        out.value = values[static_cast<std::size_t>(i - 1)];
        return true;
    }
    if (defaultServes) {
        out = byDefault;
        return defaultSet;
    }
    out = FloatValue{};
    return false;
}

// ---- evaluation -----------------------------------------------------------------------------

void ShellSectionQuery::evaluate() {
    if (evaluated_) {
        if (failure_) failure_.rethrow();
        return;
    }
    // Set before build runs, so that a failure counts as evaluated too and later calls throw it
    // again instead of reading the regions anew.
    evaluated_ = true;
    try {
        build();
    } catch (...) {
        failure_.keepCurrent();
        discardEvaluation();
        throw;
    }
}

void ShellSectionQuery::discardEvaluation() {
    // The selection goes with the data: -1 makes getThickness and getOffset fail until an element
    // or property index is selected again.
    currentThickness_ = currentOffset_ = -1;
    propertyCount_ = 0;
    single_.clear();
    pairs_.clear();
    thicknessValues_.clear();
    offsetValues_.clear();
}

void ShellSectionQuery::build() {
    if (!section_) {
        ShellSectionQueryErrors::throwUserError(
            u"ShellSectionQuery: the query was created without a shell section and has nothing "
            u"to evaluate");
    }
    defaultThicknessSet_ = section_->checksetMembraneThickness();
    defaultThickness_ = defaultThicknessSet_ ? section_->getMembraneThickness() : FloatValue{};
    defaultOffsetSet_ = section_->checksetOffset();
    defaultOffset_ = defaultOffsetSet_ ? section_->getOffset() : FloatValue{};

    RegionLists thickness = openRegion(section_->getThicknessRegion(), u"thickness");
    thicknessRegionPresent_ = static_cast<bool>(thickness.region);
    thicknessUnit_ = thicknessRegionPresent_ ? thickness.region->getUnitTemplate() : FloatValue{};
    RegionLists offset = openRegion(section_->getOffsetRegion(), u"offset");
    offsetRegionPresent_ = static_cast<bool>(offset.region);
    offsetUnit_ = offsetRegionPresent_ ? offset.region->getUnitTemplate() : FloatValue{};

    readLists(thickness);
    readLists(offset);

    kind_ = kindOf(format_, thicknessRegionPresent_, offsetRegionPresent_);
    if (kind_ == 0) {
        propertyCount_ = 0;
        return;
    }
    // merge branches on kind_, which therefore has to be set first. For kind 6 it also fills the
    // value lists and the count through pairUp, so that kind is left out below.
    merge(thickness, offset);
    if (kind_ != 6) {
        thicknessValues_ = thickness.values;
        offsetValues_ = offset.values;
        // The count follows the region's values, whether an element uses them or not. Kind 2
        // counts thickness values and so gets 0, as kinds 7 to 9 do; their values are still found
        // by element ID.
        switch (kind_) {
            case 1:
            case 2:
            case 3:
            case 4:
                propertyCount_ = static_cast<int64_t>(thicknessValues_.size());
                break;
            case 5:
                propertyCount_ = static_cast<int64_t>(offsetValues_.size());
                break;
            default:
                propertyCount_ = 0;
                break;
        }
    }
}

ShellSectionQuery::RegionLists ShellSectionQuery::openRegion(
    const ZOVSmartPointer<IQOBDiscreteRegionInterface>& region, const char16_t* role) {
    RegionLists lists;
    lists.role = role;
    lists.region = region;
    if (region) lists.query = region->getRegionQuery();
    if (lists.query && scope_) lists.query->setQueryScope(scope_);
    return lists;
}

void ShellSectionQuery::readLists(RegionLists& lists) {
    if (!lists.query) return;
    ZOVSequence<int64_t> bodyPositions;  // not read
    const bool idFlag = lists.query->getIdFlag();
    lists.query->getElementLists(lists.values, bodyPositions, lists.ids, lists.valueIndices);

    const std::size_t n = lists.ids.size();
    const std::size_t indices = lists.valueIndices.size();
    // Equal lengths are needed because position k joins an ID with its value index. With 5 IDs and
    // 3 value indices, the element at position 3 is the first one without an index and is named.
    if (indices < n) {
        lists.refuse("element " + std::to_string(lists.ids[indices]) + " at position " +
                     std::to_string(indices) + " has no value index (" + std::to_string(n) +
                     " element IDs, " + std::to_string(indices) + " value indices)");
    }
    if (indices > n) {
        lists.refuse("the value index " + std::to_string(lists.valueIndices[n]) + " at position " +
                     std::to_string(n) + " has no element (" + std::to_string(n) +
                     " element IDs, " + std::to_string(indices) + " value indices)");
    }
    const auto values = static_cast<uint64_t>(lists.values.size());
    for (std::size_t k = 0; k < n; ++k) {
        const int64_t v = lists.valueIndices[k];
        // As an unsigned number a negative index becomes huge and fails the same comparison, so
        // the later lookups by index stay inside the values.
        if (static_cast<uint64_t>(v) >= values) {
            lists.refuse("element " + std::to_string(lists.ids[k]) + " at position " +
                         std::to_string(k) + " has the value index " + std::to_string(v) +
                         ", outside its " + std::to_string(values) + " values");
        }
    }

    // Translation needs the mesh part of the scope; without one the IDs stay as given. It comes
    // after the checks, so that their messages name the region's own IDs, and before the sorting,
    // since translated IDs may stand in another order.
    if (scope_ && idFlag != queryFlag_) translate(lists);

    if (!std::is_sorted(lists.ids.begin(), lists.ids.end())) {
        lists.order.resize(n);
        std::iota(lists.order.begin(), lists.order.end(), std::size_t{0});
        const ZOVSequence<int64_t>& ids = lists.ids;
        // Stable, so that the first of several entries for one ID stays first and is the one merge
        // keeps. The IDs 7, 3, 7 give the order 1, 0, 2, and element 7 takes its value from
        // position 0.
        std::stable_sort(lists.order.begin(), lists.order.end(),
                         [&ids](std::size_t a, std::size_t b) { return ids[a] < ids[b]; });
    }
}

void ShellSectionQuery::translate(RegionLists& lists) {
    const ZOVSmartPointer<PersistenceFW::CAEData::IMeshPartInterface> meshPart(
        scope_->getCoreObject(), Cast::Checked);
    if (!meshPart) {
        ShellSectionQueryErrors::throwUserError(
            fromUtf8("ShellSectionQuery: the mesh part " + quoted(scope_->getName()) +
                     " of the query's scope has no core object to translate element IDs"));
    }
    const std::size_t n = lists.ids.size();
    std::vector<int64_t> translated;
    if (queryFlag_) {
        // The model's 64-bit IDs into the mesh part's 32-bit ones, zero-extended.
        std::vector<uint64_t> ids(n);
        for (std::size_t k = 0; k < n; ++k) ids[k] = static_cast<uint64_t>(lists.ids[k]);
        ZOVSequence<uint32_t> narrow;
        const ZOVResult_22_9 result =
            meshPart->translateElementIds64To32(ZOVSequence<uint64_t>(std::move(ids)), narrow);
        if (!result.isOk()) ShellSectionQueryErrors::throwResultError(result);
        translated.assign(narrow.begin(), narrow.end());
    } else {
        // The low 32 bits of each ID into the model's 64-bit IDs.
        std::vector<uint32_t> ids(n);
        for (std::size_t k = 0; k < n; ++k) ids[k] = static_cast<uint32_t>(lists.ids[k]);
        ZOVSequence<uint64_t> wide;
        const ZOVResult_22_9 result =
            meshPart->translateElementIds32To64(ZOVSequence<uint32_t>(std::move(ids)), wide);
        if (!result.isOk()) ShellSectionQueryErrors::throwResultError(result);
        translated.reserve(wide.size());
        for (const uint64_t id : wide) translated.push_back(static_cast<int64_t>(id));
    }
    // One translated ID per ID, in their order: a shorter answer cannot say which IDs it
    // left out, so the first position it lacks is named.
    if (translated.size() < n) {
        lists.refuse("the translation gave " + std::to_string(translated.size()) + " IDs for its " +
                     std::to_string(n) + " element IDs, none from position " +
                     std::to_string(translated.size()) + " (element " +
                     std::to_string(lists.ids[translated.size()]) + ") on");
    }
    if (translated.size() > n) {
        lists.refuse("the translation gave " + std::to_string(translated.size()) + " IDs for its " +
                     std::to_string(n) + " element IDs");
    }
    lists.ids = ZOVSequence<int64_t>(std::move(translated));
}

// Walks both lists side by side and hands on each element ID once, in ascending order. Thickness
// IDs 1, 3 and offset IDs 3, 5 give element 1 with offset index 0, element 3 with both indices and
// element 5 with thickness index 0.
void ShellSectionQuery::merge(const RegionLists& thickness, const RegionLists& offset) {
    // One side of the walk: its ID list in ascending order, later entries of an ID passed over.
    struct Cursor {
        const RegionLists& lists;
        std::size_t i = 0;

        bool done() const { return i >= lists.size(); }
        int64_t id() const { return lists.ids[lists.position(i)]; }
        uint32_t index() const {
            return static_cast<uint32_t>(lists.valueIndices[lists.position(i)] + 1);
        }
        void next() {
            const int64_t current = id();
            do ++i;
            while (!done() && id() == current);
        }
    };
    Cursor t{thickness};
    Cursor o{offset};
    std::vector<Entry> entries;
    if (kind_ == 6) entries.reserve(thickness.size() + offset.size());
    const auto emit = [&](int64_t id, uint32_t ti, uint32_t oi) {
        if (kind_ == 6) {
            entries.push_back(Entry{id, ti, oi});
        } else {
            addElementEntry(id, ti, oi);
        }
    };
    while (!t.done() || !o.done()) {
        // done is tested before an ID is read, so neither list is read past its end: when one side
        // is finished, the loop condition guarantees that the other is not.
        if (!t.done() && (o.done() || t.id() < o.id())) {
            emit(t.id(), t.index(), 0);
            t.next();
        } else if (t.done() || o.id() < t.id()) {
            emit(o.id(), 0, o.index());
            o.next();
        } else {
            emit(t.id(), t.index(), o.index());
            t.next();
            o.next();
        }
    }
    if (kind_ == 6) pairUp(entries, thickness, offset);
}

// Gives each distinct pair of indices a property index from 1 in ascending pair order. If elements
// 1, 2 and 3 have the pairs (2,0), (1,1) and (2,0), element 2 gets 1, elements 1 and 3 get 2, and
// propertyCount_ is 2.
void ShellSectionQuery::pairUp(const std::vector<Entry>& entries, const RegionLists& thickness,
                               const RegionLists& offset) {
    // The entries in pair order (thickness index, then offset index), each with its place in
    // the walk, so that the map is filled in ascending element ID afterwards.
    struct Keyed {
        uint64_t pair;
        std::size_t walk;
    };
    std::vector<Keyed> sorted(entries.size());
    for (std::size_t w = 0; w < entries.size(); ++w) {
        // The thickness index fills the upper 32 bits and so outranks the offset index: (1,1)
        // becomes 4294967297, which sorts before 8589934592 for (2,0).
        sorted[w] = Keyed{(uint64_t{entries[w].thickness} << 32) | entries[w].offset, w};
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Keyed& a, const Keyed& b) { return a.pair < b.pair; });

    std::vector<uint32_t> pairOf(entries.size());
    std::vector<double> thicknessValues;
    std::vector<double> offsetValues;
    const auto sideValue = [](uint32_t index, const ZOVSequence<double>& values,
                              const FloatValue& byDefault, bool defaultSet) {
        if (index >= 1) return values[index - 1];
        return defaultSet ? byDefault.value : kNoValue;
    };
    for (std::size_t s = 0; s < sorted.size(); ++s) {
        if (s == 0 || sorted[s].pair != sorted[s - 1].pair) {
            const Entry& e = entries[sorted[s].walk];
            thicknessValues.push_back(
                sideValue(e.thickness, thickness.values, defaultThickness_, defaultThicknessSet_));
            offsetValues.push_back(
                sideValue(e.offset, offset.values, defaultOffset_, defaultOffsetSet_));
        }
        // The number of values so far is the index of the current pair counted from 1; equal pairs
        // are neighbours after the sort and share it.
        pairOf[sorted[s].walk] = static_cast<uint32_t>(thicknessValues.size());
    }
    const std::size_t pairs = thicknessValues.size();
    // Both lists get one extra 0.0 behind the last pair. propertyCount_ leaves it out, so neither
    // an element nor a property index selects it.
    thicknessValues.resize(pairs + 1);
    offsetValues.resize(pairs + 1);
    thicknessValues_ = ZOVSequence<double>(std::move(thicknessValues));
    offsetValues_ = ZOVSequence<double>(std::move(offsetValues));
    for (std::size_t w = 0; w < entries.size(); ++w) {
        single_.emplace_hint(single_.end(), entries[w].id, pairOf[w]);
    }
    propertyCount_ = static_cast<int64_t>(pairs);
}

// Stores a merged element in the shape findElement reads back, so the two switches must agree on
// the kinds. With one region present only its index is kept. merge delivers ascending IDs, which
// is why the hint is the end of the map.
void ShellSectionQuery::addElementEntry(int64_t elementId, uint32_t thickness, uint32_t offset) {
    switch (kind_) {
        case 1:
        case 4:
        case 7:
            single_.emplace_hint(single_.end(), elementId, thickness);
            break;
        case 2:
        case 5:
        case 8:
            single_.emplace_hint(single_.end(), elementId, offset);
            break;
        case 3:
        case 9:
            pairs_.emplace_hint(pairs_.end(), elementId, std::pair(thickness, offset));
            break;
        default:
            break;
    }
}

// Turns a stored entry back into a thickness and an offset index. An element in neither region
// gives 0 and 0, as each element does in kind 0, and valueAt then turns to the section's defaults.
ShellSectionQuery::Found ShellSectionQuery::findElement(int64_t elementId) const {
    switch (kind_) {
        case 1:
        case 4:
        case 7:
        case 2:
        case 5:
        case 8:
        case 6: {
            const auto it = single_.find(elementId);
            if (it == single_.end()) return Found{false, 0, 0};
            const uint32_t v = it->second;
            if (kind_ == 6) return Found{true, v, v};
            if (kind_ == 1 || kind_ == 4 || kind_ == 7) return Found{true, v, 0};
            return Found{true, 0, v};
        }
        case 3:
        case 9: {
            const auto it = pairs_.find(elementId);
            if (it == pairs_.end()) return Found{false, 0, 0};
            return Found{true, it->second.first, it->second.second};
        }
        default:
            return Found{true, 0, 0};
    }
}

}  // namespace ZOV::QOB
