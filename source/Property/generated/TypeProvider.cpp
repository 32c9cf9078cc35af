// The type list of the type provider, the same on every tie.
#include <cstddef>
#include <utility>
#include <vector>

#include "OrvaneTies.h"
#include "ZOV/TypeCode.h"

namespace ZOV::QOB::generated {

namespace {

using KernelTypeCode = ZOVTypeCode_22_9 (*)();

// One entry of the list: a cache cell (by index) or, when cell is -1, a kernel function.
struct TypeCodeRow {
    int cell;
    KernelTypeCode kernel;
};

#include "ZOV/QOB/generated/TypeCodeTable.inc"

// One process-wide cell per identifier: empty until the kernel fills it, released when the
// library is unloaded.
ZOVTypeCode_22_9* cacheCells() {
    static ZOVTypeCode_22_9 cells[kTypeCodeCellCount];
    return cells;
}

ZOVTypeCode_22_9 typeCodeOf(const TypeCodeRow& row) {
    if (row.kernel != nullptr) return row.kernel();
    ZOVTypeCode_22_9& cell = cacheCells()[row.cell];
    // A cell the kernel leaves empty gives an empty entry and is tried again next time.
    if (cell.isEmpty()) {
        const ZOVUUID& id = kTypeCodeCellIds[row.cell];
        getCachedTypeCodeInit_22_9(id.high, id.low, &cell);
    }
    return cell;
}

}  // namespace

void provideTypeCodes(ZOVSequence<ZOVTypeCode_22_9>& codes) {
    std::vector<ZOVTypeCode_22_9> fresh(kTypeCodeCount);
    for (std::size_t i = 0; i < kTypeCodeCount; ++i) fresh[i] = typeCodeOf(kTypeCodeRows[i]);
    codes = ZOVSequence<ZOVTypeCode_22_9>(std::move(fresh));
}

}  // namespace ZOV::QOB::generated
