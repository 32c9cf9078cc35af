// Standard-shape routine: section properties of a standard cross-section given by its
// shape name and dimensions, as a bar section or as a beam section of up to eleven
// stations.
//
// Engine style: every argument by pointer, arrays described below counted from 1 (Dimi(1)
// is dimi[0]), the status in `error` (0 success). Both functions return 0. They keep no
// state between calls and may run on several threads at once, each call with its own
// buffers.
//
// Inputs
//   entype   1 bar section, 2 beam section
//   type     eight characters, blank-padded, not NUL-terminated ("BAR     ")
//   id, nid  identifiers copied to iout(1 ... nid)
//   dimi     bar:  DIM1 ... DIMn, NSM                      (ndimi = n + 1)
//            beam: 11 blocks of nb = ndimi / 11 values: output flag, station position,
//                  DIM1 ... DIMn, NSM (nb = n + 3); a block whose DIM1 is 0.0 ends the
//                  stations
//   n_iout   room in iout: at least 2 (bar) or 4 (beam), and at least nid
//   ndimo    room in dimo: at least 17 (bar) or 193 (beam)
//   idebug   trace level; nothing is printed
// Outputs
//   iout     id(1 ... nid); beam: iout(3), iout(4) from the station count
//   dimo     bar, 17 values: A, I1, I2, J, NSM, 0, C, D, E, F as pairs (v, u) relative to
//            the centroid, K1, K2, I12
//            beam, 193 values: station slot j (0 end A, 1 to 9 intermediate, 10 last) at
//            b = 16 j: (b+2) flag, (b+3) position, (b+4) A, I1, I2, I12, J, NSM,
//            (b+10)-(b+17) C to F relative to the shear centre; (178) K1, (179) K2 means;
//            (184), (185) warping constant of end A and of the last station; (190), (191)
//            and (192), (193) their shear-centre terms
//   cgetc    centroid u, v, principal angle (degrees), shear centre minus centroid u, v
//            of the last station computed (zero when it failed)
//   error    0, or:
//             -1  n_iout too small (or nid negative or beyond n_iout)
//             -2  ndimo too small
//             -3  a station with fewer dimensions than its shape needs or more than ten, a
//                 value that is not finite, a negative dimension that the shape's checks
//                 let through (found after them), or a beam with no station
//             -4  a shape name outside the catalogue
//             51xx ... 55xx, 5150, 6103  the shape's dimension checks and ratio tests
//             1, 4, 5, 6, 40, 41  the section bridge's statuses (5: entype not 1 or 2)
//            Refusals -1 to -4 and 5 for the entype come before any output except iout's
//            identifiers; after a later failure the outputs hold what was written before.
#pragma once

#include <cstdint>

int32_t areageomprop_f2c(const int32_t* entype, const char* type, const int32_t* id,
                         const int32_t* nid, const double* dimi, const int32_t* ndimi,
                         const int32_t* n_iout, const int32_t* ndimo, const int32_t* idebug,
                         int32_t* iout, double* dimo, double* cgetc, int32_t* error);

// The two-cell box "DBOX" as a bar section: dimi = DIM1 ... DIM10, NSM (ndimi = 11); the
// NSM is not reported (Dimo(5) stays 0) and I12 is reported as computed. Writes 30 values
// to dimo when ndimo allows (the bridge's output vector), at least the 17 of the bar
// layout; ndimo below 17 gives -2.
int32_t areageomprop_dbox_f2c(const int32_t* id, const int32_t* nid, const double* dimi,
                              const int32_t* ndimi, const int32_t* n_iout, const int32_t* ndimo,
                              const int32_t* idebug, int32_t* iout, double* dimo, double* cgetc,
                              int32_t* error);
