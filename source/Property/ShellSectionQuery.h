// ShellSectionQuery: the solver query of one shell section (ShellSectionQueryTie, service
// name "ZOV.QOB.Orvane:ShellSectionQuery"), made by ShellSection::createQuery through the
// creator createShellSectionQuery. A solver asks it, element by element or by property
// index, for the thickness and the offset of the section's shell elements. The query is
// transient: it reads the section once, on the first call that needs data, and writes
// nothing to the model.
//
// Evaluation (the first getPropertyIndexCount, setCurrentElement, setCurrentPropertyIndex
// or getter): the defaults are the section's MembraneThickness and Offset with their set
// flags (the zero value and false when not set); each region the section references
// ("ThicknessRegion", "OffsetRegion") gives its unit template and, through its query object
// (a region without one has empty lists), its ID flag and its element lists: values,
// element IDs and a 0-based value index per ID. Before anything is merged each list is
// checked: one value index per ID, each within the region's values; a bad list fails the
// evaluation with a user error naming the region, the element and its position. With a
// scope, each region query is handed it, and a region whose ID flag differs from the query
// flag has its IDs translated through the core of the scope's mesh part: with the query flag
// set, its 64-bit IDs into 32-bit ones (zero-extended), with it clear, the low 32 bits of
// each into 64-bit IDs; a failed translation is thrown as QOBException, and one that does
// not give one ID per ID fails like a bad list. Each ID list is then walked ascending
// (stably sorted first when it is not); an ID twice in one region keeps its first entry.
// The two lists merge into one entry per element: its thickness and offset indices,
// 1-based, 0 where the element has no value of that region.
//
// Kinds, from the solver data format (0, 1, 2) and the regions present: format 0 gives
// kind 1 (thickness region only), 2 (offset region only), 3 (both); format 1 gives 4, 5, 6;
// format 2 gives 7, 8, 9; no region gives kind 0 in every format. Property indices run from
// 0 (the section's defaults) to the property count: the thickness values in kinds 1 to 4,
// the offset values in kind 5, the distinct (thickness, offset) pairs in kind 6, none in
// kinds 0 and 7 to 9. In kind 6 each pair is one property index for both thickness and
// offset; its values come from the regions or, for a side without one, from the section's
// default or 2.2250738585072014e-308 when that is not set, always handed out in the
// region's unit with true.
//
// setQueryScope finds the mesh part of the object given as both queries do (QueryScope.h;
// null: "Input object to IQOBShellSectionQuery::setQueryScope cannot be null"). On an
// evaluated query a success resets it: the next call that needs data evaluates again from
// the section as it is then; the query flag, the format and the selection mode stay.
//
// A failed evaluation is kept: the exception (its type, code and text) is thrown again by
// every later getPropertyIndexCount, setCurrentElement, setCurrentPropertyIndex and getter
// until a successful setQueryScope resets the query. setSolverDataFormat refuses once the
// query has evaluated, successfully or not ("Any \"setSolverDataFormat\" calls must be made
// before any other solver related calls"); a format above 2, compared unsigned (every
// negative one too), is stored as 0. getQueryFlag, getQueryType (0) and addMesh (nothing)
// never evaluate.
#pragma once

#include <absl/container/btree_map.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "ZOV/Framework.h"
#include "ZOV/QOB/IQOBMeshPartInterface.h"
#include "ZOV/QOB/IQOBSectionPropertyInterface.h"
#include "ZOV/QOB/IQOBShellSectionPropertyInterface.h"
#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/Units.h"
#include "ZOV/ZOVException.h"
#include "ZOV/ZOVSequence.h"

namespace ZOV::QOB {

class ShellSectionQuery {
  public:
    // `owner` is cast strictly to the shell section's interface (the cast exception when it
    // is not one); an empty owner gives a query whose evaluation fails with a user error.
    ShellSectionQuery(Framework::ZOVIServiceAccess* serviceAccess,
                      const ZOVSmartPointer<IQOBSectionPropertyInterface>& owner, bool flag);
    virtual ~ShellSectionQuery();
    ShellSectionQuery(const ShellSectionQuery&) = delete;
    ShellSectionQuery& operator=(const ShellSectionQuery&) = delete;

    void setQueryScope(const ObjectPtr& object);
    void setSolverDataFormat(int64_t format);
    int64_t getPropertyIndexCount();
    // The element ID arrives unsigned through the interface and is read as signed.
    int64_t setCurrentElement(int64_t elementId);
    void setCurrentPropertyIndex(int64_t propertyIndex);
    bool getQueryFlag() const { return queryFlag_; }
    int32_t getQueryType() const { return 0; }
    void addMesh(uint32_t /*meshId*/) {}
    bool getElementThickness(int64_t elementId, Util::Units::FloatValue& thickness);
    bool getElementOffset(int64_t elementId, Util::Units::FloatValue& offset);
    bool getThickness(Util::Units::FloatValue& thickness);
    bool getOffset(Util::Units::FloatValue& offset);

  private:
    // The thickness and offset index of an element and whether it was found.
    struct Found {
        bool found;
        uint32_t thickness;
        uint32_t offset;
    };
    struct RegionLists;
    struct Entry;

    // The exception of a failed evaluation, thrown again as it was caught.
    class KeptFailure {
      public:
        void keepCurrent();  // inside a catch block
        explicit operator bool() const { return framework_ != nullptr || other_ != nullptr; }
        [[noreturn]] void rethrow() const;
        void clear();

      private:
        std::unique_ptr<ZOVException_22> framework_;
        std::exception_ptr other_;
    };

    void evaluate();
    void build();
    RegionLists openRegion(const ZOVSmartPointer<IQOBDiscreteRegionInterface>& region,
                           const char16_t* role);
    void readLists(RegionLists& lists);
    // The region's IDs translated into the query's numbering through the scope's mesh part.
    void translate(RegionLists& lists);
    void merge(const RegionLists& thickness, const RegionLists& offset);
    void pairUp(const std::vector<Entry>& entries, const RegionLists& thickness,
                const RegionLists& offset);
    void addElementEntry(int64_t elementId, uint32_t thickness, uint32_t offset);
    Found findElement(int64_t elementId) const;
    // Everything an evaluation built, emptied; current indices -1.
    void discardEvaluation();
    // The value of thickness or offset index `i` over `values`: value i - 1 in `unit` with
    // true; index 0, and an index past the values up to the property count, give the default
    // when `defaultServes`, else the zero value with false, as does an index outside both.
    bool valueAt(int64_t i, const ZOVSequence<double>& values, const Util::Units::FloatValue& unit,
                 const Util::Units::FloatValue& byDefault, bool defaultSet, bool defaultServes,
                 Util::Units::FloatValue& out) const;

    bool evaluated_ = false;
    ZOVSmartPointer<IQOBShellSectionPropertyInterface> section_;
    bool queryFlag_;
    Util::Units::FloatValue thicknessUnit_;
    bool thicknessRegionPresent_ = false;
    Util::Units::FloatValue offsetUnit_;
    bool offsetRegionPresent_ = false;
    Util::Units::FloatValue defaultThickness_;
    bool defaultThicknessSet_ = false;
    Util::Units::FloatValue defaultOffset_;
    bool defaultOffsetSet_ = false;
    MeshPartPtr scope_;
    int64_t propertyCount_ = 0;
    int64_t currentThickness_ = -1;
    int64_t currentOffset_ = -1;
    int64_t format_ = 0;
    int64_t kind_ = 0;
    bool selectionMode_ = false;
    absl::btree_map<int64_t, uint32_t> single_;
    absl::btree_map<int64_t, std::pair<uint32_t, uint32_t>> pairs_;
    ZOVSequence<double> thicknessValues_;
    ZOVSequence<double> offsetValues_;
    KeptFailure failure_;
};

}  // namespace ZOV::QOB
