// The section-property engine as a test build of the component sees it: every call of the
// standard-shape routines is recorded in the object model's call log (operation
// "areageomprop_f2c" or "areageomprop_dbox_f2c", ZOV/QOB/Testing.h) with its inputs, then
// handed to the real routine. The test build compiles the component's sources with
// areageomprop_f2c and areageomprop_dbox_f2c renamed to the counted_ functions below; the
// component's own sources are unchanged.
#undef areageomprop_f2c
#undef areageomprop_dbox_f2c

#include <cstdio>
#include <string>

#include "StandardShapes.h"
#include "ZOV/QOB/Testing.h"

namespace {

// "entype=<e> type='<eight characters>' ndimi=<n> dimi=<v1> <v2> ..." (%g values).
std::string inputsOf(const int32_t* entype, const char* type, const double* dimi,
                     const int32_t* ndimi) {
    std::string detail = "entype=" + (entype != nullptr ? std::to_string(*entype) : "-");
    detail += " type='" + (type != nullptr ? std::string(type, 8) : std::string("DBOX    ")) + "'";
    detail += " ndimi=" + std::to_string(*ndimi) + " dimi=";
    for (int32_t i = 0; i < *ndimi; ++i) {
        char value[32];
        std::snprintf(value, sizeof value, i == 0 ? "%g" : " %g", dimi[i]);
        detail += value;
    }
    return detail;
}

}  // namespace

int32_t counted_areageomprop_f2c(const int32_t* entype, const char* type, const int32_t* id,
                                 const int32_t* nid, const double* dimi, const int32_t* ndimi,
                                 const int32_t* n_iout, const int32_t* ndimo, const int32_t* idebug,
                                 int32_t* iout, double* dimo, double* cgetc, int32_t* error) {
    ZOV::QOB::Testing::recordCall("areageomprop_f2c", inputsOf(entype, type, dimi, ndimi));
    return areageomprop_f2c(entype, type, id, nid, dimi, ndimi, n_iout, ndimo, idebug, iout, dimo,
                            cgetc, error);
}

int32_t counted_areageomprop_dbox_f2c(const int32_t* id, const int32_t* nid, const double* dimi,
                                      const int32_t* ndimi, const int32_t* n_iout,
                                      const int32_t* ndimo, const int32_t* idebug, int32_t* iout,
                                      double* dimo, double* cgetc, int32_t* error) {
    ZOV::QOB::Testing::recordCall("areageomprop_dbox_f2c", inputsOf(nullptr, nullptr, dimi, ndimi));
    return areageomprop_dbox_f2c(id, nid, dimi, ndimi, n_iout, ndimo, idebug, iout, dimo, cgetc,
                                 error);
}
