// BeamSpanQuery: the solver query of one beam span (reached through BeamSpanQueryTie as
// ZOV.QOB.IQOBBeamSpanPropertyQuery), made by BeamSpan::createQuery through the creator
// createBeamSpanQuery. A solver that writes the beam elements of the span asks it, element
// by element, for the data of the element's two stations: the parametric position, the shape
// orientation and offset pair, and the section's Y and Z vectors; a tapered span hands out
// one property index per element. The query is transient: it keeps its data in members and
// writes nothing to the model.
//
// Stations come from the meshes named by addMesh, in that order, each looked up by ID in the
// mesh part of the scope and read with its discretized-curve extension, once, by the first
// call that needs data (loadData). Stations are numbered from 0 across the meshes, a mesh's
// stations after those of the meshes before it; -1 stands for none. With "ReverseSpan" the
// k-th of a mesh's n station nodes is its station n - 1 - k (its position stays the curve's
// k-th) and an element's stations change places.
//
// setQueryScope (object): the mesh part of the object (QueryScope.h); an empty object throws
//   "Input object to IQOBBeamSpanQuery::setQueryScope cannot be null". A loaded query is
//   then emptied and loads again from the new scope; its mesh IDs and flag stay.
// setSolverDataFormat (format): after a load "Any \"setSolverDataFormat\" calls must be made
//   before any other solver related calls"; before, any format but 2 "Only the
//   SolverDataFormat of \"2\" is supported for BeamSpan properties".
// addMesh (ID): after a load "Any \"addMesh\" calls must be made before any other query
//   related calls"; before, the ID is appended (duplicates kept).
// getPropertyIndexCount, setCurrentElement, setCurrentPropertyIndex load but never throw a
//   load failure: with one stored they answer without loading (count: the property count
//   + 1; setCurrentElement: 0, the current stations kept). setCurrentElement makes the
//   element's stations current and returns its property index on a tapered span with
//   elements (-1 for an element not loaded), else 0; setCurrentPropertyIndex leaves no
//   current station.
// getQueryFlag: the flag given at creation; getQueryType: 1. Neither loads.
// The element getters (and those of the current stations) load first; a failed load throws
//   its failure again from each of them, so data of a partial load are never served. A
//   station's value is valid when the station is one of the loaded tables' (>= 0): its
//   position; its orientation and offsets when the span sets any (interpolated along the
//   span by position when its ends differ, else those of station A: a value equal to another
//   within a relative 1e-5 of the larger magnitude counts as the same); its Y and Z vectors.
//   Invalid values are zero values (unit word 0, value 0.0) and false.
// getElementIds: the loaded elements in order along the span, one per station A (of two
//   elements with the same station A, the larger ID); an element closing a curve from its
//   last station to its first is keyed by its station A, the last.
// getParametricPositions: the station positions (a handle to the query's own sequence;
//   copy-on-write).
//
// Load failures (each stores its text, thrown again as a user error by every later load):
//   "No query scope is set for the meshes of the BeamSpan query" (mesh IDs without scope);
//   "Mesh \"<ID>\" cannot be read" (no mesh part, mesh or FE mesh to read it through);
//   a failed lookup, dimension, node-ID or element-listing result (QOBException with the
//   result's code and text);
//   "Unable to cast to DiscretizedCurve extension from mesh object <ID>";
//   "Mesh associated with the BeamSpan property must have a dimension of 1";
//   a user error of the curve's StationNodeIDs (its text);
//   "Number of nodes in IMesh object does not match length of DiscretizedCurve
//   \"StationNodeIDs\" attribute";
//   "Element <element ID> of mesh \"<ID>\" refers to a node past its node IDs";
//   "One or more elements defined in mesh \"<ID>\" is oriented in the reverse direction
//   defined by the DiscretizedCurve \"<curve name>\"" (an element whose station A comes after
//   its station B, unless it closes the curve);
//   "DiscretizedCurve \"StationNodeIDs\" and \"StationPositions\" attributes have different
//   sizes";
//   the Y and Z lengths of a straight span (3) and a curved one (3 times the stations);
//   any other exception of the load (a failed cast, a platform call's): the exception itself,
//   its text stored.
#pragma once

#include <absl/container/btree_map.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "ZOV/Framework.h"
#include "ZOV/QOB/IQOBBeamSpanInterface.h"
#include "ZOV/QOB/IQOBMeshPartInterface.h"
#include "ZOV/QOB/IQOBSectionPropertyInterface.h"
#include "ZOV/QOB/ObjectModelTypes.h"
#include "ZOV/Units.h"
#include "ZOV/ZOVSequence.h"

namespace ZOV::QOB {

class BeamSpanQuery {
  public:
    using FloatValue = Util::Units::FloatValue;
    using FloatValuePair = Util::Units::FloatValuePair;
    using Vector = std::array<double, 3>;

    // The span arrives as the section property the creator was given and is cast, with
    // checking, to IQOBBeamSpanInterface (the cast exception otherwise); the service access
    // is not used.
    BeamSpanQuery(Framework::ZOVIServiceAccess* serviceAccess,
                  const ZOVSmartPointer<IQOBSectionPropertyInterface>& span,
                  const ObjectFactoryPtr& objectFactory, bool flag);
    BeamSpanQuery(const BeamSpanQuery&) = delete;
    BeamSpanQuery& operator=(const BeamSpanQuery&) = delete;
    virtual ~BeamSpanQuery();

    void setQueryScope(const ObjectPtr& object);
    void setSolverDataFormat(int64_t format);
    int64_t getPropertyIndexCount();
    int64_t setCurrentElement(uint64_t elementId);
    void setCurrentPropertyIndex(int64_t propertyIndex);
    bool getQueryFlag();
    int32_t getQueryType();
    void addMesh(uint32_t meshId);

    void getElementShapeOrientations(uint64_t elementId, bool& validA, FloatValue& orientationA,
                                     bool& validB, FloatValue& orientationB);
    void getElementShapeOffsets(uint64_t elementId, bool& validA, FloatValuePair& offsetsA,
                                bool& validB, FloatValuePair& offsetsB);
    void getElementYVectors(uint64_t elementId, bool& validA, Vector& vectorA, bool& validB,
                            Vector& vectorB);
    void getElementZVectors(uint64_t elementId, bool& validA, Vector& vectorA, bool& validB,
                            Vector& vectorB);
    void getElementStationPositions(uint64_t elementId, bool& validA, double& positionA,
                                    bool& validB, double& positionB);
    void getShapeOrientations(bool& validA, FloatValue& orientationA, bool& validB,
                              FloatValue& orientationB);
    void getShapeOffsets(bool& validA, FloatValuePair& offsetsA, bool& validB,
                         FloatValuePair& offsetsB);
    void getYVectors(bool& validA, Vector& vectorA, bool& validB, Vector& vectorB);
    void getZVectors(bool& validA, Vector& vectorA, bool& validB, Vector& vectorB);
    void getStationPositions(bool& validA, double& positionA, bool& validB, double& positionB);
    ZOVSequence<uint64_t> getElementIds();
    ZOVSequence<double> getParametricPositions();
    void getElementStationIndices(uint64_t elementId, bool& validA, int64_t& stationA, bool& validB,
                                  int64_t& stationB);

    // Whether a and b are the same within `tolerance` relative to the larger magnitude.
    static bool isRelativelyEqual(double a, double b, double tolerance);

  private:
    struct ElementEntry {
        int64_t stationA = -1;
        int64_t stationB = -1;
        int64_t propertyIndex = -1;
    };
    // The two stations of one element (or of the current element).
    struct Stations {
        int64_t a = -1;
        int64_t b = -1;
    };

    // Loads once; a stored failure is thrown again as a user error.
    void loadData();
    void loadSpanEnds();
    void loadMesh(uint32_t meshId);
    // The entry of an element ID, or {-1, -1, -1} and false.
    bool findElement(uint64_t elementId, ElementEntry& entry) const;
    Stations elementStations(uint64_t elementId) const;
    // A per-station value: whether station s has one, and the value.
    template <class T>
    using StationValue = bool (BeamSpanQuery::*)(int64_t s, T& value) const;
    // Loads, then `value` of station A and station B of the element (the current stations
    // without an element).
    template <class T>
    void answer(std::optional<uint64_t> elementId, StationValue<T> value, bool& validA, T& a,
                bool& validB, T& b);
    bool stationPosition(int64_t s, double& position) const;
    bool stationOrientation(int64_t s, FloatValue& orientation) const;
    bool getStationShapeOffsets(int64_t s, FloatValuePair& offsets) const;
    bool stationYVector(int64_t s, Vector& vector) const;
    bool stationZVector(int64_t s, Vector& vector) const;
    bool stationVector(const ZOVSequence<double>& table, int64_t s, Vector& vector) const;

    bool loaded_ = false;
    std::string loadError_;
    ObjectFactoryPtr objectFactory_;
    ZOVSmartPointer<IQOBBeamSpanInterface> span_;
    bool queryFlag_;
    MeshPartPtr scope_;
    int64_t propertyCount_ = 0;
    Stations current_;
    ZOVSequence<uint32_t> meshIds_;
    FloatValue orientationTemplate_;
    FloatValue orientationA_;
    FloatValue orientationB_;
    bool orientationPresent_ = false;
    bool orientationVaries_ = false;
    ZOVSequence<double> stationOrientations_;
    FloatValue offsetTemplate_;
    FloatValuePair offsetA_{};
    FloatValuePair offsetB_{};
    bool offsetsPresent_ = false;
    bool offsetsVary_ = false;
    ZOVSequence<double> stationOffsets1_;
    ZOVSequence<double> stationOffsets2_;
    ZOVSequence<double> positions_;
    ZOVSequence<uint64_t> vectorIndex_;
    ZOVSequence<double> yVectors_;
    ZOVSequence<double> zVectors_;
    FloatValue zero_;
    absl::btree_map<uint64_t, ElementEntry> elements_;
};

}  // namespace ZOV::QOB
