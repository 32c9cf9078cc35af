/*
 * Hands out type codes from one process-wide table, keyed by UUID or by text, creating each on
 * first request and reusing it afterwards. The caller's cell acts as a cache in front of the
 * table: once filled, it ends the call early. The testing functions change the same table to make
 * UUID lookups fail and to read their count.
 */
#include "ZOV/TypeCode.h"

#include <map>
#include <set>

#include "ZOV/ZOVException.h"

namespace ZOV {

struct ZOVTypeCode_22_9::Data {
    ZOVUUID id;
    std::string name;
};

// An empty code has no data and reports a default UUID and an empty name.
ZOVUUID ZOVTypeCode_22_9::id() const { return data_ ? data_->id : ZOVUUID{}; }
std::string ZOVTypeCode_22_9::name() const { return data_ ? data_->name : std::string(); }

namespace {

// The kernel's type table: one type code per identifier or text, made on first request.
struct TypeTable {
    std::map<ZOVUUID, ZOVTypeCode_22_9> byId;
    std::map<std::string, ZOVTypeCode_22_9> byText;
    std::set<ZOVUUID> unavailable;
    std::set<ZOVUUID> throwOnce;
    long lookups = 0;
};

TypeTable& table() {
    static TypeTable t;
    return t;
}

ZOVTypeCode_22_9 byText(const std::string& text) {
    auto& codes = table().byText;
    auto it = codes.find(text);
    if (it != codes.end()) return it->second;
    // Codes made from text carry a default UUID, so only the name tells them apart.
    ZOVTypeCode_22_9 code(std::make_shared<const ZOVTypeCode_22_9::Data>(
        ZOVTypeCode_22_9::Data{ZOVUUID{}, text}));
    codes.emplace(text, code);
    return code;
}

}  // namespace

void getCachedTypeCodeInit_22_9(uint64_t high, uint64_t low, ZOVTypeCode_22_9* cell) {
    if (cell == nullptr || !cell->isEmpty()) return;
    TypeTable& t = table();
    const ZOVUUID id{high, low};
    // Counted after the early return, so filled cells add nothing, while lookups that then fail do
    // count.
    ++t.lookups;
    // Erasing consumes the armed failure: the first lookup of this ID throws, the next goes on
    // normally.
    if (t.throwOnce.erase(id) > 0) {
        throw ZOVSystemException_22(2000000200, "type code lookup failed for " + id.toString());
    }
    // Checked before the table, so even a code made earlier is withheld; the cell stays empty and
    // a later call can still fill it.
    if (t.unavailable.count(id) > 0) return;
    auto it = t.byId.find(id);
    if (it == t.byId.end()) {
        ZOVTypeCode_22_9 code(std::make_shared<const ZOVTypeCode_22_9::Data>(
            ZOVTypeCode_22_9::Data{id, id.toString()}));
        it = t.byId.emplace(id, code).first;
    }
    *cell = it->second;
}

void getCachedTypeCode_22_9(const char* typeText, ZOVTypeCode_22_9* cell) {
    if (cell == nullptr || !cell->isEmpty() || typeText == nullptr) return;
    *cell = byText(typeText);
}

ZOVTypeCode_22_9 getTC_ZOV_ZOVIService_22_9() { return byText("ZOV.ZOVIService"); }
ZOVTypeCode_22_9 getTC_ZOV_ZOVInt64Sequence_22_9() { return byText("ZOV.ZOVInt64Sequence"); }
ZOVTypeCode_22_9 getTC_ZOV_ZOVReal64Sequence_22_9() { return byText("ZOV.ZOVReal64Sequence"); }
ZOVTypeCode_22_9 getTC_ZOV_ZOVUStringSequence_22_9() {
    return byText("ZOV.ZOVUStringSequence");
}

namespace TypeCodeTesting {

void setUnavailable(const ZOVUUID& id, bool unavailable) {
    if (unavailable) {
        table().unavailable.insert(id);
    } else {
        table().unavailable.erase(id);
    }
}

void throwOnNextLookup(const ZOVUUID& id) { table().throwOnce.insert(id); }

long lookupCount() { return table().lookups; }

// Codes already made stay in the table; only the test settings and the count are reset.
void reset() {
    table().unavailable.clear();
    table().throwOnce.clear();
    table().lookups = 0;
}

}  // namespace TypeCodeTesting

}  // namespace ZOV
