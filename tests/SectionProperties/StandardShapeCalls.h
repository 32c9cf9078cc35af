// Calls of the standard-shape routine the way its caller makes them: a bar section with
// a trailing NSM, a beam section of eleven station blocks, the "DBOX" routine.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "StandardShapes.h"

namespace shapecalls {

// Result of one call, with room as the caller gives it (4 identifiers, 200 values).
struct Result {
    int32_t error = 0;
    std::array<int32_t, 4> iout{-7, -7, -7, -7};  // the routine writes only what it sets
    std::array<double, 200> dimo{};
    std::array<double, 5> cgetc{};

    // 1-based, as the layouts are written.
    double dim(int k) const { return dimo[k - 1]; }
};

inline std::string padded(std::string_view name) {
    std::string s(name);
    s.resize(8, ' ');
    return s;
}

inline Result bar(std::string_view shape, const std::vector<double>& dims, double nsm = 0.0) {
    Result r;
    std::vector<double> dimi(dims);
    dimi.push_back(nsm);
    const std::string type = padded(shape);
    const int32_t entype = 1, nid = 2, n_iout = 4, ndimo = 200, idebug = 0;
    const int32_t id[2] = {1, 1};
    const int32_t ndimi = static_cast<int32_t>(dimi.size());
    areageomprop_f2c(&entype, type.data(), id, &nid, dimi.data(), &ndimi, &n_iout, &ndimo, &idebug,
                     r.iout.data(), r.dimo.data(), r.cgetc.data(), &r.error);
    return r;
}

// One station of a beam input: output flag, position, dimensions, NSM.
struct BeamStation {
    double flag = 1.0;
    double position = 0.0;
    std::vector<double> dims;
    double nsm = 0.0;
};

// Eleven blocks of dims + 3 values; blocks after the given stations stay zero.
inline std::vector<double> beamInput(const std::vector<BeamStation>& stations, std::size_t ndims) {
    const std::size_t nb = ndims + 3;
    std::vector<double> dimi(11 * nb, 0.0);
    for (std::size_t j = 0; j < stations.size() && j < 11; ++j) {
        double* block = &dimi[j * nb];
        block[0] = stations[j].flag;
        block[1] = stations[j].position;
        for (std::size_t i = 0; i < ndims && i < stations[j].dims.size(); ++i) {
            block[2 + i] = stations[j].dims[i];
        }
        block[nb - 1] = stations[j].nsm;
    }
    return dimi;
}

inline Result beamInput(std::string_view shape, const std::vector<double>& dimi) {
    Result r;
    const std::string type = padded(shape);
    const int32_t entype = 2, nid = 2, n_iout = 4, ndimo = 200, idebug = 0;
    const int32_t id[2] = {1, 1};
    const int32_t ndimi = static_cast<int32_t>(dimi.size());
    areageomprop_f2c(&entype, type.data(), id, &nid, dimi.data(), &ndimi, &n_iout, &ndimo, &idebug,
                     r.iout.data(), r.dimo.data(), r.cgetc.data(), &r.error);
    return r;
}

inline Result beam(std::string_view shape, const std::vector<BeamStation>& stations) {
    const std::size_t ndims = stations.empty() ? 0 : stations[0].dims.size();
    return beamInput(shape, beamInput(stations, ndims));
}

// The caller's beam form: end A and end B with the same dimensions.
inline Result uniformBeam(std::string_view shape, const std::vector<double>& dims) {
    return beam(shape, {{1.0, 0.0, dims, 0.0}, {1.0, 1.0, dims, 0.0}});
}

inline Result dbox(const std::vector<double>& dims, double nsm = 0.0) {
    Result r;
    std::vector<double> dimi(dims);
    dimi.push_back(nsm);
    const int32_t nid = 2, n_iout = 4, ndimo = 200, idebug = 0;
    const int32_t id[2] = {1, 1};
    const int32_t ndimi = static_cast<int32_t>(dimi.size());
    areageomprop_dbox_f2c(id, &nid, dimi.data(), &ndimi, &n_iout, &ndimo, &idebug, r.iout.data(),
                          r.dimo.data(), r.cgetc.data(), &r.error);
    return r;
}

// The three ways a section reaches the routine: as a bar, as a beam of two equal end
// stations, or through the "DBOX" entry.
enum class Call { Bar, Beam, Dbox };

inline Result call(Call how, std::string_view shape, const std::vector<double>& dims) {
    switch (how) {
        case Call::Bar:
            return bar(shape, dims);
        case Call::Beam:
            return uniformBeam(shape, dims);
        case Call::Dbox:
            return dbox(dims);
    }
    return {};
}

// Codes of the dimension checks and ratio tests.
inline bool isShapeCode(int32_t code) {
    return (code > 5100 && code < 5600) || code == 6103;
}

}  // namespace shapecalls
