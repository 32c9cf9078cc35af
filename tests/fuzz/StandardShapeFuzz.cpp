// Fuzz target of the standard-shape routine: shape name, call form, dimension count,
// room in the outputs and the values themselves, down to the section module.
//
// Input, read byte by byte (missing bytes read as 0):
//   form     % 5: 0, 1 bar; 2 beam; 3 "DBOX" routine; 4 entype given by the next byte
//   shape    % 24: 0 to 21 a catalogue name; 22 eight raw bytes; 23 a damaged name
//   count    % 13: dimensions per station (the caller's count; may be wrong for the shape)
//   room     bit 0 iout one short, bit 1 dimo one short, bit 2 one identifier too many,
//            bit 3 a bar's dimo of 30 values instead of 17
//   stations beam only, % 12
//   values   each: kind byte, then one byte (kinds 0 to 6) or eight bytes (kind 7):
//            0-3 a plausible length (b + 1) / 8; 4 its negative; 5 a thin length
//            (b + 1) / 4096; 6 a special value (zero, extremes, NaN, infinities ...);
//            7 the raw bits of a double
// Buffers are allocated at exactly the declared sizes, so any access beyond them is a
// sanitizer report.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "StandardShapes.h"
#include "dulcet/error.h"

namespace {

// A dimension value: a kind byte, then one byte (kinds 0 to 6) or eight (kind 7).
double value(FuzzInput& in) {
    const uint8_t kind = in.byte() % 8;
    if (kind == 7) return in.bits();
    const uint8_t b = in.byte();
    switch (kind) {
        case 4:
            return -(b + 1) / 8.0;
        case 5:
            return (b + 1) / 4096.0;
        case 6:
            return FuzzInput::special(b, 1000.0);
        default:
            return (b + 1) / 8.0;
    }
}

constexpr std::string_view kNames[] = {
    "ROD", "TUBE", "TUBE2", "L", "I",     "CHAN", "T",    "BOX",  "BAR", "CROSS", "H",
    "T1",  "I1",   "CHAN1", "Z", "CHAN2", "T2",   "BOX1", "HEXA", "HAT", "HAT1",  "DBOX",
};

// The shape name as an eight-byte block of its own, so that reading a ninth is caught.
std::vector<char> shapeName(FuzzInput& in) {
    std::vector<char> name(8, ' ');
    const uint8_t pick = in.byte() % 24;
    if (pick < 22) {
        std::memcpy(name.data(), kNames[pick].data(), kNames[pick].size());
    } else if (pick == 22) {
        for (char& c : name) c = static_cast<char>(in.byte());
    } else {
        const std::string_view n = kNames[in.byte() % 22];
        std::memcpy(name.data(), n.data(), n.size());
        name[in.byte() % 8] = static_cast<char>(in.byte());
    }
    return name;
}

}  // namespace

// The engine's error reports (one per refused input) would only slow the run down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vsy_ErrorHook = [](const char*, int32_t, const char*) {};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const uint8_t form = in.byte() % 5;
    int32_t entype = form == 2 ? 2 : 1;
    if (form == 4) entype = static_cast<int8_t>(in.byte());
    const std::vector<char> type = shapeName(in);
    const int32_t ndims = in.byte() % 13;
    const uint8_t room = in.byte();

    const bool beam = entype != 1;
    const int32_t nb = ndims + 3;
    std::vector<double> dimi;
    if (form == 2) {
        // Eleven blocks; the stations given are filled, the rest stay zero.
        dimi.assign(static_cast<std::size_t>(11 * nb), 0.0);
        const int stations = in.byte() % 12;
        for (int j = 0; j < stations; ++j) {
            for (int32_t i = 0; i < nb; ++i) dimi[static_cast<std::size_t>(j * nb + i)] = value(in);
        }
    } else {
        dimi.resize(static_cast<std::size_t>(ndims + 1));
        for (double& d : dimi) d = value(in);
    }

    const int32_t n_iout = (beam ? 4 : 2) - (room & 1);
    const int32_t ndimo = (beam ? 193 : ((room & 8) ? 30 : 17)) - ((room >> 1) & 1);
    const int32_t nid = (room & 4) ? n_iout + 1 : 2;
    const std::vector<int32_t> id(static_cast<std::size_t>(nid), 1);
    std::vector<int32_t> iout(static_cast<std::size_t>(n_iout));
    std::vector<double> dimo(static_cast<std::size_t>(ndimo));
    std::vector<double> cgetc(5);
    const int32_t ndimi = static_cast<int32_t>(dimi.size());
    const int32_t idebug = 0;
    int32_t error = 0;

    if (form == 3) {
        areageomprop_dbox_f2c(id.data(), &nid, dimi.data(), &ndimi, &n_iout, &ndimo, &idebug,
                              iout.data(), dimo.data(), cgetc.data(), &error);
    } else {
        areageomprop_f2c(&entype, type.data(), id.data(), &nid, dimi.data(), &ndimi, &n_iout,
                         &ndimo, &idebug, iout.data(), dimo.data(), cgetc.data(), &error);
    }
    // A success must carry a usable section: finite values throughout, and an area, second
    // moments and a torsion constant that are positive normal floats (the module's results
    // are single precision).
    if (error == 0) {
        static constexpr std::size_t kBar[] = {0, 1, 2, 3};   // A, I1, I2, J
        static constexpr std::size_t kBeam[] = {3, 4, 5, 7};  // of end A
        for (std::size_t k : beam ? kBeam : kBar) {
            if (!(dimo[k] >= FLT_MIN)) __builtin_trap();
        }
        for (double v : dimo) {
            if (!std::isfinite(v)) __builtin_trap();
        }
        for (double v : cgetc) {
            if (!std::isfinite(v)) __builtin_trap();
        }
    }
    return 0;
}
