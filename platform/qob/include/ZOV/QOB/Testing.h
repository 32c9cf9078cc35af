// Test seams of the object-model stand-in: fault injection, call logs and the capture of
// standard output. Nothing here is used by the component; hosts and tests drive it.
//
// Fault injection: failNextCall(operation, code) makes the next call of that operation
// fail with `code` (one parameter: "injected failure of <operation>"); the fault is used
// up by that call. Operations are named as on their interfaces: "getAttributeDescriptor",
// "getName", "setName", "getOID", "isSameObject", "getPropertyID", "setPropertyID",
// "setAttribute", "getAttribute", "editArray", "getHighestPropertyID",
// "getRelatedObjects", "findObject", "getMembers", "addMember", "removeMember",
// "setSectionProperty", "convertValue", "addToProxyCache", "registerManager",
// "upgradeLocalVersion340", "upgradeLocalVersion390", "getGeometries", "getAssociations",
// "setGeometryAssociation", "createAssociation", and "constructObject" (the construction
// of an object over the object-model base, as an object constructor may fail).
// failNextCallOn(operation, detail, code) arms a fault for the next call of a logged operation whose call-log detail is
// `detail` (for "isSameObject" and "setSectionProperty" the name of the object asked), so
// that one chosen object fails; calls with other details pass, and a fault for the detail
// goes before one for any.
//
// Call log: the calls of these operations, except the frequent attribute accesses and
// names ("getName", "setName", "getOID", "setAttribute", "getAttribute", "editArray"),
// every use of the proxy cache ("proxyCacheHit", "proxyCacheMiss", "addToProxyCache"),
// the wrap and create requests the factory passes to managers ("wrapThroughManager",
// "createThroughManager") and the manager helpers ("createExtendedCore", "createDPO",
// "openDPO", "discardCreated") are recorded with a detail text, e.g.
// {"getAttributeDescriptor", "Property::BeamSpan.Color"}, {"convertValue", "180 62->61 3->1"}
// or {"upgradeLocalVersion340", "Property::ShellBehavior \"Shell\""}. The log keeps the latest records only (at most
// kCallLogLimit; the older half goes when it is full).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ZOV/Visibility.h"
#include "ZOV/ZOVResult.h"

namespace ZOV::QOB::Testing {

ZOV_SHARED void failNextCall(std::string_view operation, int32_t code);
ZOV_SHARED void failNextCallOn(std::string_view operation, std::string_view detail, int32_t code);
// Removes every pending fault.
ZOV_SHARED void clearFaults();
// Used by the stand-in: the pending fault of `operation`, consumed, as a failed result
// (one parameter: "injected failure of <operation>"); the second form takes first a fault
// armed for `detail`, then one armed for any call.
ZOV_SHARED std::optional<ZOVResult_22_9> takeFault(std::string_view operation);
ZOV_SHARED std::optional<ZOVResult_22_9> takeFault(std::string_view operation,
                                                   std::string_view detail);
// Used by the stand-in at the start of a logged operation: records {operation, detail} in
// the call log, then takes the operation's pending fault as the second takeFault does.
ZOV_SHARED std::optional<ZOVResult_22_9> enterCall(std::string_view operation, std::string detail);

inline constexpr std::size_t kCallLogLimit = 100000;

struct CallRecord {
    std::string operation;
    std::string detail;
};
ZOV_SHARED void recordCall(std::string_view operation, std::string detail);
ZOV_SHARED const std::vector<CallRecord>& callLog();
// The records of one operation, in call order.
ZOV_SHARED std::vector<CallRecord> callsOf(std::string_view operation);
ZOV_SHARED std::size_t countCalls(std::string_view operation);
ZOV_SHARED void clearCallLog();
// The call log is on from the start. A benchmark that measures the component rather than
// this stand-in turns it off, and nothing is recorded (or formatted) while it is off.
ZOV_SHARED void setCallLogEnabled(bool enabled);
ZOV_SHARED bool callLogEnabled();

// Discrete-region queries (IQOBDiscreteRegionQueryInterface.h), for the region whose
// internal ID (getInternalID) is `region`: with `noQuery` its getRegionQuery gives an empty
// pointer; otherwise its queries answer getIdFlag with `idFlag` when it is given, and
// getElementLists with `lists` when they are given (as they are, of any lengths) in place of
// those of the region's data. A second override of a region replaces the first.
struct RegionQueryLists {
    std::vector<double> values;
    std::vector<int64_t> bodyPositions;
    std::vector<int64_t> ids;
    std::vector<int64_t> valueIndices;
};
struct RegionQueryOverride {
    bool noQuery = false;
    std::optional<bool> idFlag;
    std::optional<RegionQueryLists> lists;
};
ZOV_SHARED void overrideRegionQuery(uint64_t region, RegionQueryOverride override);
// Used by the stand-in: the override of `region`, or null.
ZOV_SHARED const RegionQueryOverride* regionQueryOverride(uint64_t region);

// Faults, call log and region-query overrides back to empty.
ZOV_SHARED void reset();

// Captures what the process writes to standard output (C stdio and std::cout alike)
// from construction until finish(); the output is not shown meanwhile. Not nestable.
class ZOV_SHARED StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Ends the capture and returns the text written; "" on a second call.
    std::string finish();

private:
    int savedFd_ = -1;
    int captureFd_ = -1;
};

}  // namespace ZOV::QOB::Testing
