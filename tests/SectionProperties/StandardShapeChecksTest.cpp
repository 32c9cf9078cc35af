// Dimension checks, ratio tests and argument checks of the standard-shape routine.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ShapeCatalogue.h"
#include "StandardShapeCalls.h"

namespace {

using shapecalls::Result;
using shapecalls::Call;

// The routine returns 0 on success, so a row expecting kPass asserts more than its named check:
// the ratio tests, the bridge and the computation behind them must all succeed too.
constexpr int32_t kPass = 0;  // the checks pass and the section is computed

// Rows are filled by position, so reordering the fields changes the meaning of every table below.
// dims holds the dimensions alone, because the call helpers append the NSM themselves.
struct BoundaryCase {
    Call call;
    const char* shape;
    // The length has to match the shape's own count. A short list would be refused with -3 before
    // the check under test is reached.
    std::vector<double> dims;
    // Later tables reuse this row with 4, 6 and -3, so a value here need not belong to the
    // dimension checks.
    int32_t expected;  // check code, or kPass
    // Used in the failure trace only; it has no influence on the call.
    const char* what;
};

// The NSM stays at its default of 0, so the outcome rests on the dimensions. For Call::Dbox the
// shape name is not passed on, since that entry takes no name, and it then serves the trace alone.
Result run(const BoundaryCase& c) {
    return shapecalls::call(c.call, c.shape, c.dims);
}

// Every check and ratio test of every shape at its boundary: with > and < an equal value
// passes, with >= and <= it fails. Each boundary row has a neighbour on the other side.
// All other checks of the row pass, so the code belongs to the check named.
// clang-format off
const BoundaryCase kBoundaries[] = {
    {Call::Bar, "ROD", {0}, 5101, "DIM1 <= 0 at 0"},
    {Call::Bar, "ROD", {0.001}, kPass, "DIM1 <= 0 just above"},
    {Call::Bar, "ROD", {-2}, 5101, "negative radius"},

    {Call::Bar, "TUBE", {1, 1}, 5102, "DIM2 >= DIM1 at equality"},
    {Call::Bar, "TUBE", {1, 0.999}, kPass, "DIM2 >= DIM1 just below"},
    {Call::Bar, "TUBE", {200, 1}, kPass, "DIM1/DIM2 > 200 at 200"},
    {Call::Bar, "TUBE", {200.5, 1}, 6103, "DIM1/DIM2 > 200 above"},
    {Call::Bar, "TUBE", {250, 1}, 6103, "DIM1/DIM2 = 250"},

    {Call::Bar, "TUBE2", {1, 1}, 5122, "DIM2 >= DIM1 at equality"},
    {Call::Bar, "TUBE2", {1, 0.99}, kPass, "DIM2 >= DIM1 below"},
    {Call::Bar, "TUBE2", {1.005, 1}, kPass, "DIM1/DIM2 < 1.005 at 1.005"},
    {Call::Bar, "TUBE2", {1.004, 1}, 6103, "DIM1/DIM2 < 1.005 below"},

    {Call::Bar, "BAR", {0, 1}, 5103, "DIM1 <= 0 at 0"},
    {Call::Bar, "BAR", {1, 0}, 5103, "DIM2 <= 0 at 0"},
    {Call::Bar, "BAR", {0.001, 1}, kPass, "DIM1 above 0, ratio at 0.001"},
    {Call::Bar, "BAR", {1000, 1}, kPass, "DIM1/DIM2 > 1000 at 1000"},
    {Call::Bar, "BAR", {1000.5, 1}, 6103, "DIM1/DIM2 > 1000 above"},
    {Call::Bar, "BAR", {1, 1000}, kPass, "DIM1/DIM2 < 0.001 at 0.001"},
    {Call::Bar, "BAR", {1, 1000.5}, 6103, "DIM1/DIM2 < 0.001 below"},

    // An equal value passes the check; the hole it leaves has no width, which the bridge
    // refuses as degenerate (6).
    {Call::Bar, "BOX", {4, 6, 1, 2}, 6, "2 DIM4 > DIM1 at equality"},
    {Call::Bar, "BOX", {4, 6, 1, 2.5}, 5104, "2 DIM4 > DIM1 above"},
    {Call::Bar, "BOX", {4, 6, 3, 1}, 6, "2 DIM3 > DIM2 at equality"},
    {Call::Bar, "BOX", {4, 6, 3.5, 1}, 5104, "2 DIM3 > DIM2 above"},
    {Call::Bar, "BOX", {1000, 6, 1, 1}, kPass, "DIM1/DIM4 at 1000"},
    {Call::Bar, "BOX", {1000.5, 6, 1, 1}, 6103, "DIM1/DIM4 above 1000"},
    {Call::Bar, "BOX", {4, 1000, 1, 1}, kPass, "DIM2/DIM3 at 1000"},
    {Call::Bar, "BOX", {4, 1000.5, 1, 1}, 6103, "DIM2/DIM3 above 1000"},

    {Call::Bar, "I", {10, 2, 5, 2, 1, 1}, 5105, "DIM4 >= DIM2 at equality"},
    {Call::Bar, "I", {10, 2, 5, 1.5, 1, 1}, kPass, "DIM4 below DIM2"},
    {Call::Bar, "I", {10, 6, 2, 2, 1, 1}, 5105, "DIM4 >= DIM3 at equality"},
    {Call::Bar, "I", {10, 6, 2, 1.5, 1, 1}, kPass, "DIM4 below DIM3"},
    {Call::Bar, "I", {2, 6, 5, 1, 1, 1}, 5205, "DIM5 + DIM6 >= DIM1 at equality"},
    {Call::Bar, "I", {2.5, 6, 5, 1, 1, 1}, kPass, "DIM5 + DIM6 below DIM1"},
    {Call::Bar, "I", {2, 2, 5, 2, 1, 1}, 5205, "both checks fail: the later code"},
    {Call::Bar, "I", {1000, 6, 5, 1, 1, 1}, kPass, "DIM1/DIM4 at 1000"},
    {Call::Bar, "I", {1000.5, 6, 5, 1, 1, 1}, 6103, "DIM1/DIM4 above 1000"},
    {Call::Bar, "I", {10, 1000, 5, 1, 1, 1}, kPass, "DIM2/DIM5 at 1000"},
    {Call::Bar, "I", {10, 1000.5, 5, 1, 1, 1}, 6103, "DIM2/DIM5 above 1000"},
    {Call::Bar, "I", {10, 6, 1000, 1, 1, 1}, kPass, "DIM3/DIM6 at 1000"},
    {Call::Bar, "I", {10, 6, 1000.5, 1, 1, 1}, 6103, "DIM3/DIM6 above 1000"},

    {Call::Bar, "T", {2, 8, 1, 2}, 5106, "DIM4 >= DIM1 at equality"},
    {Call::Bar, "T", {2, 8, 1, 1.5}, kPass, "DIM4 below DIM1"},
    {Call::Bar, "T", {6, 2, 2, 1}, 5206, "DIM3 >= DIM2 at equality"},
    {Call::Bar, "T", {6, 2, 1.5, 1}, kPass, "DIM3 below DIM2"},
    {Call::Bar, "T", {2, 2, 2, 2}, 5206, "both checks fail: the later code"},
    {Call::Bar, "T", {1000, 8, 1, 1}, kPass, "DIM1/DIM3 at 1000"},
    {Call::Bar, "T", {1000.5, 8, 1, 1}, 6103, "DIM1/DIM3 above 1000"},
    {Call::Bar, "T", {6, 1000, 1, 1}, kPass, "DIM2/DIM4 at 1000"},
    {Call::Bar, "T", {6, 1000.5, 1, 1}, 6103, "DIM2/DIM4 above 1000"},

    {Call::Beam, "L", {2, 8, 1, 2}, 5107, "DIM4 >= DIM1 at equality"},
    {Call::Beam, "L", {2, 8, 1, 1.5}, kPass, "DIM4 below DIM1"},
    {Call::Beam, "L", {6, 2, 2, 1}, 5207, "DIM3 >= DIM2 at equality"},
    {Call::Beam, "L", {6, 2, 1.5, 1}, kPass, "DIM3 below DIM2"},
    {Call::Beam, "L", {1000, 8, 1, 1}, kPass, "DIM1/DIM3 at 1000"},
    {Call::Beam, "L", {1000.5, 8, 1, 1}, 6103, "DIM1/DIM3 above 1000"},
    {Call::Beam, "L", {6, 1000, 1, 1}, kPass, "DIM2/DIM4 at 1000"},
    {Call::Beam, "L", {6, 1000.5, 1, 1}, 6103, "DIM2/DIM4 above 1000"},
    {Call::Bar, "L", {6, 8, 1, 1}, 5150, "as a bar"},
    {Call::Bar, "L", {2, 8, 1, 2}, 5150, "as a bar, replacing an earlier failure"},

    {Call::Bar, "CHAN", {2, 8, 2, 1}, 5108, "DIM3 >= DIM1 at equality"},
    {Call::Bar, "CHAN", {2, 8, 1.5, 1}, kPass, "DIM3 below DIM1"},
    {Call::Bar, "CHAN", {4, 2, 1, 1}, 5208, "2 DIM4 >= DIM2 at equality"},
    {Call::Bar, "CHAN", {4, 2, 1, 0.5}, kPass, "2 DIM4 below DIM2"},
    {Call::Bar, "CHAN", {1000, 8, 1, 1}, kPass, "DIM1/DIM4 at 1000"},
    {Call::Bar, "CHAN", {1000.5, 8, 1, 1}, 6103, "DIM1/DIM4 above 1000"},
    {Call::Bar, "CHAN", {4, 1000, 1, 1}, kPass, "DIM2/DIM3 at 1000"},
    {Call::Bar, "CHAN", {4, 1000.5, 1, 1}, 6103, "DIM2/DIM3 above 1000"},

    {Call::Bar, "CROSS", {4, 1, 2, 2}, 5109, "DIM4 >= DIM3 at equality"},
    {Call::Bar, "CROSS", {4, 1, 2, 1.5}, kPass, "DIM4 below DIM3"},
    {Call::Bar, "CROSS", {999, 1, 6, 1}, kPass, "(DIM1 + DIM2)/DIM4 at 1000"},
    {Call::Bar, "CROSS", {999.5, 1, 6, 1}, 6103, "(DIM1 + DIM2)/DIM4 above 1000"},
    {Call::Bar, "CROSS", {4, 1, 1000, 1}, kPass, "DIM3/DIM2 at 1000"},
    {Call::Bar, "CROSS", {4, 1, 1000.5, 1}, 6103, "DIM3/DIM2 above 1000"},

    {Call::Bar, "H", {4, 2, 2, 2}, 5110, "DIM4 >= DIM3 at equality"},
    {Call::Bar, "H", {4, 2, 2, 1.5}, kPass, "DIM4 below DIM3"},
    {Call::Bar, "H", {998, 2, 6, 1}, kPass, "(DIM1 + DIM2)/DIM4 at 1000"},
    {Call::Bar, "H", {998.5, 2, 6, 1}, 6103, "(DIM1 + DIM2)/DIM4 above 1000"},
    {Call::Bar, "H", {4, 1, 1000, 1}, kPass, "DIM3/DIM2 at 1000"},
    {Call::Bar, "H", {4, 1, 1000.5, 1}, 6103, "DIM3/DIM2 above 1000"},

    {Call::Bar, "T1", {2, 4, 1, 2}, 5111, "DIM4 >= DIM1 at equality"},
    {Call::Bar, "T1", {2, 4, 1, 1.5}, kPass, "DIM4 below DIM1"},
    {Call::Bar, "T1", {1000, 4, 1, 1}, kPass, "DIM1/DIM3 at 1000"},
    {Call::Bar, "T1", {1000.5, 4, 1, 1}, 6103, "DIM1/DIM3 above 1000"},
    {Call::Bar, "T1", {6, 1000, 1, 1}, kPass, "DIM2/DIM4 at 1000"},
    {Call::Bar, "T1", {6, 1000.5, 1, 1}, 6103, "DIM2/DIM4 above 1000"},

    {Call::Bar, "I1", {1, 1, 8, 8}, 5112, "DIM3 >= DIM4 at equality"},
    {Call::Bar, "I1", {1, 1, 7.5, 8}, kPass, "DIM3 below DIM4"},
    {Call::Bar, "I1", {1000, 1, 6, 8}, kPass, "2 DIM1/(DIM4 - DIM3) at 1000"},
    {Call::Bar, "I1", {1000.5, 1, 6, 8}, 6103, "2 DIM1/(DIM4 - DIM3) above 1000"},
    {Call::Bar, "I1", {1, 1, 1000, 1002}, kPass, "DIM3/DIM2 at 1000"},
    {Call::Bar, "I1", {1, 1, 1000.5, 1002.5}, 6103, "DIM3/DIM2 above 1000"},

    {Call::Bar, "CHAN1", {1, 1, 8, 8}, 5113, "DIM3 >= DIM4 at equality"},
    {Call::Bar, "CHAN1", {1, 1, 7.5, 8}, kPass, "DIM3 below DIM4"},
    {Call::Bar, "CHAN1", {1000, 1, 6, 8}, kPass, "2 DIM1/(DIM4 - DIM3) at 1000"},
    {Call::Bar, "CHAN1", {1000.5, 1, 6, 8}, 6103, "2 DIM1/(DIM4 - DIM3) above 1000"},
    {Call::Bar, "CHAN1", {1, 1, 1000, 1002}, kPass, "DIM3/DIM2 at 1000"},
    {Call::Bar, "CHAN1", {1, 1, 1000.5, 1002.5}, 6103, "DIM3/DIM2 above 1000"},

    {Call::Bar, "Z", {1, 1, 8, 8}, 5114, "DIM3 >= DIM4 at equality"},
    {Call::Bar, "Z", {1, 1, 7.5, 8}, kPass, "DIM3 below DIM4"},
    {Call::Bar, "Z", {1000, 1, 6, 8}, kPass, "2 DIM1/(DIM4 - DIM3) at 1000"},
    {Call::Bar, "Z", {1000.5, 1, 6, 8}, 6103, "2 DIM1/(DIM4 - DIM3) above 1000"},
    {Call::Bar, "Z", {1, 1, 1000, 1002}, kPass, "DIM3/DIM2 at 1000"},
    {Call::Bar, "Z", {1, 1, 1000.5, 1002.5}, 6103, "DIM3/DIM2 above 1000"},

    {Call::Bar, "CHAN2", {1, 6, 6, 8}, 5115, "DIM2 >= DIM3 at equality"},
    {Call::Bar, "CHAN2", {1, 5.5, 6, 8}, kPass, "DIM2 below DIM3"},
    {Call::Bar, "CHAN2", {4, 1, 6, 8}, 5215, "2 DIM1 >= DIM4 at equality"},
    {Call::Bar, "CHAN2", {3.5, 1, 6, 8}, kPass, "2 DIM1 below DIM4"},
    {Call::Bar, "CHAN2", {1, 1, 1001, 8}, kPass, "(DIM3 - DIM2)/DIM1 at 1000"},
    {Call::Bar, "CHAN2", {1, 1, 1001.5, 8}, 6103, "(DIM3 - DIM2)/DIM1 above 1000"},
    {Call::Bar, "CHAN2", {1, 1, 6, 1002}, kPass, "(DIM4 - 2 DIM1)/DIM2 at 1000"},
    {Call::Bar, "CHAN2", {1, 1, 6, 1002.5}, 6103, "(DIM4 - 2 DIM1)/DIM2 above 1000"},

    {Call::Bar, "T2", {6, 2, 2, 1}, 5116, "DIM3 >= DIM2 at equality"},
    {Call::Bar, "T2", {6, 2, 1.5, 1}, kPass, "DIM3 below DIM2"},
    {Call::Bar, "T2", {2, 8, 1, 2}, 5216, "DIM4 >= DIM1 at equality"},
    {Call::Bar, "T2", {2, 8, 1, 1.5}, kPass, "DIM4 below DIM1"},
    {Call::Bar, "T2", {1000, 8, 1, 1}, kPass, "DIM1/DIM3 at 1000"},
    {Call::Bar, "T2", {1000.5, 8, 1, 1}, 6103, "DIM1/DIM3 above 1000"},
    {Call::Bar, "T2", {6, 1001, 1, 1}, kPass, "(DIM2 - DIM3)/DIM4 at 1000"},
    {Call::Bar, "T2", {6, 1001.5, 1, 1}, 6103, "(DIM2 - DIM3)/DIM4 above 1000"},

    {Call::Bar, "BOX1", {6, 6, 1, 1, 3, 3}, 5117, "DIM5 + DIM6 >= DIM1 at equality"},
    {Call::Bar, "BOX1", {6, 6, 1, 1, 2.5, 3}, kPass, "DIM5 + DIM6 below DIM1"},
    {Call::Bar, "BOX1", {6, 6, 3, 3, 1, 1}, 5217, "DIM3 + DIM4 >= DIM2 at equality"},
    {Call::Bar, "BOX1", {6, 6, 2.5, 3, 1, 1}, kPass, "DIM3 + DIM4 below DIM2"},
    {Call::Bar, "BOX1", {1002, 6, 1, 2, 1, 1}, kPass, "(DIM1 - DIM5 - DIM6)/DIM3 at 1000"},
    {Call::Bar, "BOX1", {1002.5, 6, 1, 2, 1, 1}, 6103, "(DIM1 - DIM5 - DIM6)/DIM3 above"},
    {Call::Bar, "BOX1", {1002, 6, 2, 1, 1, 1}, kPass, "(DIM1 - DIM5 - DIM6)/DIM4 at 1000"},
    {Call::Bar, "BOX1", {1002.5, 6, 2, 1, 1, 1}, 6103, "(DIM1 - DIM5 - DIM6)/DIM4 above"},
    {Call::Bar, "BOX1", {6, 1002, 1, 1, 1, 2}, kPass, "(DIM2 - DIM3 - DIM4)/DIM5 at 1000"},
    {Call::Bar, "BOX1", {6, 1002.5, 1, 1, 1, 2}, 6103, "(DIM2 - DIM3 - DIM4)/DIM5 above"},
    {Call::Bar, "BOX1", {6, 1002, 1, 1, 2, 1}, kPass, "(DIM2 - DIM3 - DIM4)/DIM6 at 1000"},
    {Call::Bar, "BOX1", {6, 1002.5, 1, 1, 2, 1}, 6103, "(DIM2 - DIM3 - DIM4)/DIM6 above"},

    {Call::Bar, "HEXA", {2, 4, 3}, 5118, "2 DIM1 >= DIM2 at equality"},
    {Call::Bar, "HEXA", {1.5, 4, 3}, kPass, "2 DIM1 below DIM2"},
    {Call::Bar, "HEXA", {1, 1000, 1}, kPass, "DIM2/DIM3 > 1000 at 1000"},
    {Call::Bar, "HEXA", {1, 1000.5, 1}, 6103, "DIM2/DIM3 > 1000 above"},
    {Call::Bar, "HEXA", {0.0001, 1, 1000}, kPass, "DIM2/DIM3 < 0.001 at 0.001"},
    {Call::Bar, "HEXA", {0.0001, 1, 1000.5}, 6103, "DIM2/DIM3 < 0.001 below"},

    {Call::Bar, "HAT", {2, 1, 6, 2}, 5119, "2 DIM2 >= DIM1 at equality"},
    {Call::Bar, "HAT", {2.5, 1, 6, 2}, kPass, "2 DIM2 below DIM1"},
    {Call::Bar, "HAT", {4, 1, 2, 2}, 5219, "2 DIM2 >= DIM3 at equality"},
    {Call::Bar, "HAT", {4, 1, 2.5, 2}, kPass, "2 DIM2 below DIM3"},
    {Call::Bar, "HAT", {1002, 1, 6, 2}, kPass, "(DIM1 - 2 DIM2)/DIM2 at 1000"},
    {Call::Bar, "HAT", {1002.5, 1, 6, 2}, 6103, "(DIM1 - 2 DIM2)/DIM2 above 1000"},
    {Call::Bar, "HAT", {4, 1, 1002, 2}, kPass, "(DIM3 - 2 DIM2)/DIM2 at 1000"},
    {Call::Bar, "HAT", {4, 1, 1002.5, 2}, 6103, "(DIM3 - 2 DIM2)/DIM2 above 1000"},
    {Call::Bar, "HAT", {4, 1, 6, 1000}, kPass, "DIM4/DIM2 at 1000"},
    {Call::Bar, "HAT", {4, 1, 6, 1000.5}, 6103, "DIM4/DIM2 above 1000"},

    {Call::Bar, "HAT1", {4, 5, 4, 1, 1}, kPass, "DIM3 > DIM1 at equality"},
    {Call::Bar, "HAT1", {4, 5, 4.5, 1, 1}, 5120, "DIM3 > DIM1 above"},
    {Call::Bar, "HAT1", {8, 5, 2, 1, 1}, 6, "2 DIM4 > DIM3 at equality (hole of no width)"},
    {Call::Bar, "HAT1", {8, 5, 2, 1.25, 1}, 5220, "2 DIM4 > DIM3 above"},
    {Call::Bar, "HAT1", {8, 3, 4, 1, 1}, kPass, "2 DIM4 + DIM5 > DIM2 at equality"},
    {Call::Bar, "HAT1", {8, 2.5, 4, 1, 1}, 5320, "2 DIM4 + DIM5 > DIM2 above"},
    {Call::Bar, "HAT1", {1000, 5, 4, 1, 1}, kPass, "DIM1/DIM5 at 1000"},
    {Call::Bar, "HAT1", {1000.5, 5, 4, 1, 1}, 6103, "DIM1/DIM5 above 1000"},
    {Call::Bar, "HAT1", {1004, 5, 1002, 1, 2}, kPass, "(DIM3 - 2 DIM4)/DIM4 at 1000"},
    {Call::Bar, "HAT1", {1004, 5, 1002.5, 1, 2}, 6103, "(DIM3 - 2 DIM4)/DIM4 above 1000"},
    {Call::Bar, "HAT1", {2004, 6, 4, 1, 3}, kPass, "(DIM1 - DIM3)/(2 DIM4) at 1000"},
    {Call::Bar, "HAT1", {2005, 6, 4, 1, 3}, 6103, "(DIM1 - DIM3)/(2 DIM4) above 1000"},
    {Call::Bar, "HAT1", {8, 1003, 4, 1, 1}, kPass, "(DIM2 - DIM5 - 2 DIM4)/DIM4 at 1000"},
    {Call::Bar, "HAT1", {8, 1003.5, 4, 1, 1}, 6103, "(DIM2 - DIM5 - 2 DIM4)/DIM4 above"},

    // Every check of "DBOX" stops: the first row also fails the third check.
    {Call::Dbox, "DBOX", {3, 4, 5, 1, 1, 1, 1, 1, 1, 1}, 5121, "DIM4 + DIM5 + DIM6 >= DIM1"},
    {Call::Dbox, "DBOX", {3.5, 4, 1.75, 1, 1, 1, 1, 1, 1, 1}, kPass, "first check just passes"},
    {Call::Dbox, "DBOX", {10, 4, 1.5, 1, 1, 1, 1, 1, 1, 1}, 5221, "DIM4 + DIM5/2 >= DIM3"},
    {Call::Dbox, "DBOX", {10, 4, 2, 1, 1, 1, 1, 1, 1, 1}, kPass, "DIM4 + DIM5/2 below DIM3"},
    {Call::Dbox, "DBOX", {10, 4, 8.5, 1, 1, 1, 1, 1, 1, 1}, 5321,
     "DIM6 + DIM5/2 >= DIM1 - DIM3"},
    {Call::Dbox, "DBOX", {10, 4, 8, 1, 1, 1, 1, 1, 1, 1}, kPass, "third check passes"},
    {Call::Dbox, "DBOX", {10, 2, 5, 1, 1, 1, 1, 1, 0.5, 0.5}, 5421, "DIM7 + DIM8 >= DIM2"},
    {Call::Dbox, "DBOX", {10, 2.5, 5, 1, 1, 1, 1, 1, 0.5, 0.5}, kPass, "DIM7 + DIM8 below"},
    {Call::Dbox, "DBOX", {10, 2, 5, 1, 1, 1, 0.5, 0.5, 1, 1}, 5521, "DIM9 + DIM10 >= DIM2"},
    {Call::Dbox, "DBOX", {10, 2.5, 5, 1, 1, 1, 0.5, 0.5, 1, 1}, kPass, "DIM9 + DIM10 below"},
    // The same checks through the general routine, as a bar.
    {Call::Bar, "DBOX", {3, 4, 5, 1, 1, 1, 1, 1, 1, 1}, 5121, "general routine"},
    {Call::Bar, "DBOX", {10, 2, 5, 1, 1, 1, 0.5, 0.5, 1, 1}, 5521, "general routine"},
};
// clang-format on

TEST(StandardShapeChecks, EveryCheckAtItsBoundary) {
    // Expectations that fail here do not stop the loop, so one run reports every row that is off
    // and not just the first.
    for (const BoundaryCase& c : kBoundaries) {
        // Without the trace a failure would show two bare codes. With it the message also carries,
        // for example, "BAR: DIM1 <= 0 at 0".
        SCOPED_TRACE(std::string(c.shape) + ": " + c.what);
        // The exact code matters where several checks fail. For "I" with {2, 2, 5, 2, 1, 1}, DIM4
        // >= DIM2 gives 5105, then DIM5 + DIM6 = 2 >= DIM1 replaces it with 5205. "DBOX" with {3,
        // 4, 5, 1, ...} keeps 5121 from its first check, although 1 + 0.5 >= 3 - 5 fails the third
        // as well.
        EXPECT_EQ(run(c).error, c.expected);
    }
}

// Every shape takes part in the boundary table.
TEST(StandardShapeChecks, TableCoversEveryShape) {
    // Written out by hand and not read from the catalogue, so a shape added there must be added
    // here too before this test asks for its rows.
    const char* shapes[] = {"ROD",  "TUBE",  "TUBE2", "BAR", "BOX",  "I",     "T", "L",
                            "CHAN", "CROSS", "H",     "T1",  "I1",   "CHAN1", "Z", "CHAN2",
                            "T2",   "BOX1",  "HEXA",  "HAT", "HAT1", "DBOX"};
    for (const char* s : shapes) {
        int rows = 0;
        // Converting to std::string compares the characters and not the pointers, and compares
        // whole names, so a "BOX1" row does not count for "BOX". The comparison adds 1 or 0.
        for (const BoundaryCase& c : kBoundaries) rows += std::string(c.shape) == s;
        // Two is the floor because one boundary already takes a row on each side. A shape with
        // several checks needs a pair for each, which this count does not tell apart.
        EXPECT_GE(rows, 2) << s;
    }
}

// A failing check leaves no trace of a computation: the outputs keep what the caller had.
TEST(StandardShapeChecks, FailingCheckComputesNothing) {
    // DIM1 = 0 trips the check, while DIM2 and the NSM are non-zero on purpose: had either been
    // carried into the outputs before the check, the zeros expected below would not hold.
    const Result r = shapecalls::bar("BAR", {0, 1}, 3.0);
    EXPECT_EQ(r.error, 5103);
    // Result starts with zeros in dimo and cgetc, so a zero here stands for a value the routine
    // left alone.
    for (double v : r.dimo) EXPECT_EQ(v, 0.0);
    for (double v : r.cgetc) EXPECT_EQ(v, 0.0);
}

// Dimensions that pass every check of their shape but leave walls far more slender than
// the ratio tests allow elsewhere: the bridge refuses them (6) instead of meshing for
// minutes.
TEST(StandardShapeChecks, SlenderOutlinesAreRefused) {
    struct Case {
        Call call;
        const char* shape;
        std::vector<double> dims;
        // 6 for an outline the bridge refuses, or kPass for the row that shows a thin wall still
        // being accepted.
        int32_t expected;
        const char* what;
    };
    // The refusals come after the checks, as the numbers show. TUBE with {1, 1 - 1e-6} has DIM2 <
    // DIM1 and a ratio near 1, far below 200, yet its wall DIM1 - DIM2 is 1e-6. For Z the tested
    // ratios are 2 * 0.125 / (1 - 0) = 0.25 and 0 / 3180544 = 0, so neither limits the width of
    // the web. The last row, with a wall of 1e-3, keeps the refusal from reaching ordinary thin
    // tubes.
    const Case cases[] = {
        {Call::Bar, "Z", {0.125, 3180544, 0, 1}, 6, "web 3e6 wide, 1 deep"},
        {Call::Bar, "I1", {1, 2e6, 0.5, 1}, 6, "web 2e6 wide, 1 deep"},
        {Call::Dbox, "DBOX", {10, 4, 5, 1, 1e-5, 1, 1, 1, 1, 1}, 6, "middle web 1e-5"},
        {Call::Bar, "TUBE", {1, 1 - 1e-6}, 6, "wall 1e-6 of the radius"},
        {Call::Bar, "TUBE2", {1, 1e-6}, 6, "wall 1e-6 of the radius"},
        {Call::Bar, "TUBE", {1, 0.999}, kPass, "wall 1e-3 of the radius"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + ": " + c.what);
        // A refusal must also come quickly to be of use; the code is what this line pins, and a
        // mesh that ran for minutes would show as a stalled test.
        EXPECT_EQ(shapecalls::call(c.call, c.shape, c.dims).error, c.expected);
    }
}

// Sections that pass the checks and the bridge but that the module refuses (4): results
// that single precision cannot hold, and a mesh past the module's element cap (walls 1/50,000
// of their length, which meshed for seconds). The module's report names the cause.
TEST(StandardShapeChecks, SectionsTheModuleCannotComputeAreRefused) {
    // Wraps a BoundaryCase so that run() can be reused, and adds the text by which one cause of
    // code 4 is told from another.
    struct Case {
        BoundaryCase call;
        const char* report;  // in what the module reports; null for a success (no report)
    };
    // The magnitudes follow from powers of length. A radius of 1e-9 gives a moment pi r^4 / 4 of
    // about 7.9e-37, still above the smallest normal float of about 1.2e-38, while 1e-20 gives
    // about 7.9e-81. The warping constant grows with the sixth power, and (3e7)^6 is about 7e44,
    // so even a small shape factor leaves it above the float limit of about 3.4e38. The BOX passes
    // its ratio tests with 12.25 / 0.125 = 98 and 0.125 / 0.000244140625 = 512, although DIM1 /
    // DIM3 is 50176.
    const Case cases[] = {
        {{Call::Bar, "ROD", {1e-20}, 4, "area and moments below single precision"}, "Area= "},
        {{Call::Bar, "ROD", {1e-9}, kPass, "moments just inside single precision"}, nullptr},
        {{Call::Bar, "BAR", {3e7, 3e7}, 4, "warping constant beyond single precision"},
         "Warping constant= "},
        {{Call::Bar, "BOX", {12.25, 0.125, 0.000244140625, 0.125}, 4, "more than 100,000 elements"},
         "more than 100000 elements"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call.shape) + ": " + c.call.what);
        // Capturing has to start before the call and end before the next row begins, since gtest
        // allows one stdout capture at a time.
        testing::internal::CaptureStdout();  // the module's reports
        // The code is kept in a local so that the capture can be closed before any expectation
        // runs; a failure message printed to stdout in between would end up in the captured text.
        const int32_t error = run(c.call).error;
        const std::string reported = testing::internal::GetCapturedStdout();
        EXPECT_EQ(error, c.call.expected);
        // A null report marks the success row, where any output at all counts as a failure.
        // Passing null on to find() would be undefined.
        if (c.report == nullptr) {
            EXPECT_EQ(reported, "");
        } else {
            // Only a fragment is looked for, so the number printed after "Area= " may change
            // without breaking the test. The full text is streamed into the failure message.
            EXPECT_NE(reported.find(c.report), std::string::npos) << reported;
        }
    }
}

// Every dimension of every shape is a length. A negative one that the shape's checks catch
// keeps the check's code; every other gives -3, before any geometry (nothing written).
// The shapes' examples with one dimension negated at a time, and the outlines that a
// negative dimension made concave (HEXA's) or mirrored (CHAN1's, Z's, I1's).
TEST(StandardShapeChecks, NegativeDimensionsAreRefused) {
    // Not const, because the loop below appends one row for each dimension of each shape. The
    // fixed rows need more than one sign changed, or particular sizes: CHAN1 with {-2, -1, 6, 8}
    // passes DIM3 < DIM4 and has ratios of -2 and -6, which no upper limit catches.
    std::vector<BoundaryCase> cases = {
        {Call::Bar, "HEXA", {-1, 4, 3}, -3, "concave"},
        {Call::Bar, "CHAN1", {-2, -1, 6, 8}, -3, "mirrored"},
        {Call::Bar, "Z", {-2, -1, 6, 8}, -3, "mirrored"},
        {Call::Bar, "I1", {-2, -1, 6, 8}, -3, "mirrored"},
        {Call::Bar, "ROD", {-2.5}, 5101, "DIM1 <= 0"},
        {Call::Bar, "BAR", {-3, 7}, 5103, "DIM1 <= 0"},
        {Call::Bar, "BAR", {3, -7}, 5103, "DIM2 <= 0"},
        {Call::Bar, "TUBE", {-3, -2}, 5102, "DIM2 >= DIM1"},
        {Call::Bar, "BOX", {4, 6, -1, 0.5}, -3, "a hole beyond the outline"},
        {Call::Beam, "L", {6, 8, 1.125, -0.875}, -3, "a leg beyond the other"},
        {Call::Dbox,
         "DBOX",
         {10, 4, 4, 1, 0.75, 1.25, 0.75, 0.875, 0.625, -0.5},
         -3,
         "a cell beyond"},
    };
    for (const stdshape::StandardShape& shape : stdshape::standardShapes()) {
        // One dimension at a time, so that a refusal can be put down to that dimension alone; two
        // negatives could cancel in a product or a ratio.
        for (int32_t k = 0; k < shape.dims; ++k) {
            // Copies just the first shape.dims values, as the call helpers derive the value count
            // from the vector's length.
            std::vector<double> dims(shape.example.begin(), shape.example.begin() + shape.dims);
            // This relies on the example value being non-zero. Negating 0 gives -0.0, which does
            // not compare as less than zero, and the row would then expect a refusal for a valid
            // length.
            dims[static_cast<size_t>(k)] = -dims[static_cast<size_t>(k)];
            // "L" goes in as a beam because as a bar it gives 5150 whatever its dimensions are,
            // which would hide the sign. "DBOX" uses its own entry, and the rest go in as bars.
            const Call call = shape.name == "L"      ? Call::Beam
                              : shape.name == "DBOX" ? Call::Dbox
                                                     : Call::Bar;
            // The catalogue's checks, at their boundaries above, tell whether one catches it.
            const int32_t code = stdshape::checkDimensions(shape, dims.data(), call == Call::Bar);
            // A non-zero code from the catalogue wins, and otherwise -3 is expected: BAR with DIM2
            // negated gives 5103 through DIM2 <= 0. The row keeps only the name's pointer, so the
            // catalogue's names must be null-terminated and outlive the loop below.
            cases.push_back(
                {call, shape.name.data(), dims, code != 0 ? code : -3, "the example's"});
        }
    }
    for (const BoundaryCase& c : cases) {
        // The dimensions are spelled out because the generated rows of one shape share the same
        // description and would otherwise look alike in a failure.
        std::string trace = std::string(c.shape) + " (" + c.what + "):";
        for (double d : c.dims) trace += " " + std::to_string(d);
        SCOPED_TRACE(trace);
        const Result r = run(c);
        EXPECT_EQ(r.error, c.expected);
        // Guards the table itself. Generated expectations come from the catalogue, so this makes
        // sure they are a shape's check code or -3, and that neither 0 nor a code from a later
        // stage slips in.
        EXPECT_TRUE(c.expected == -3 || shapecalls::isShapeCode(c.expected));
        // Nothing but a beam's station flags and positions (set before its stations).
        for (int k = 1; k <= 200; ++k) {
            // These 1-based places hold the flag and position of end A (2 and 3) and of end B (162
            // and 163). They are exempt for beams only; a bar or "DBOX" call must leave them at
            // zero as well.
            const bool station = c.call == Call::Beam && (k == 2 || k == 3 || k == 162 || k == 163);
            if (!station) {
                EXPECT_EQ(r.dim(k), 0.0) << k;
            }
        }
        for (double v : r.cgetc) EXPECT_EQ(v, 0.0);
    }
}

// ---------------------------------------------------------------------------------------
// Argument checks

struct ArgCase {
    // One call with its declared room. entype is 1 for a bar and 2 for a beam, and other values
    // are refused with 5.
    const char* what;
    int32_t entype;
    // Declared room for identifiers. A bar needs at least 2 and a beam at least 4, and it must
    // also hold the nid identifiers that are passed.
    int32_t n_iout;
    // Declared room for values, at least 17 for a bar and 193 for a beam; one less gives -2.
    int32_t ndimo;
    // Number of identifiers passed in. A negative count is refused with -1, the same code as too
    // little room.
    int32_t nid;
    int32_t expected;
};

// Calls the routine directly, because the helpers fix the room at 4 identifiers and 200 values.
// The rows also pin the order of the checks: entype 3 with no room at all gives 5, so entype is
// judged before the room, and a bar short of both kinds of room gives -1 and not -2.
TEST(StandardShapeArguments, RoomChecksComeFirst) {
    const ArgCase cases[] = {
        {"bar, n_iout 1", 1, 1, 17, 1, -1},
        {"bar, n_iout 1 and ndimo 0: -1 first", 1, 1, 0, 1, -1},
        {"bar, ndimo 16", 1, 2, 16, 2, -2},
        {"bar, room exactly enough", 1, 2, 17, 2, 0},
        {"beam, n_iout 3", 2, 3, 193, 2, -1},
        {"beam, ndimo 192", 2, 4, 192, 2, -2},
        {"beam, room exactly enough", 2, 4, 193, 2, 0},
        {"more identifiers than room", 1, 2, 17, 3, -1},
        {"negative identifier count", 1, 2, 17, -1, -1},
        {"entype 0", 0, 4, 200, 2, 5},
        {"entype 3", 3, 0, 0, 2, 5},
    };
    for (const ArgCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Buffers sized exactly as declared, with sentinels to show nothing was written.
        std::vector<int32_t> iout(static_cast<std::size_t>(c.n_iout > 0 ? c.n_iout : 0), -7);
        // Zero room becomes an empty vector, whose data() may be null, so the routine must refuse
        // such a call before it touches the buffer. Sizing it exactly also lets a memory checker
        // notice a write one place too far.
        std::vector<double> dimo(static_cast<std::size_t>(c.ndimo > 0 ? c.ndimo : 0), -7.0);
        // Three entries, since one row passes nid = 3 and reading that many must stay within the
        // array.
        const int32_t id[3] = {11, 12, 13};
        const bool bar = c.entype == 1;
        // Valid input for BAR in either form, so that the arguments alone decide the outcome. The
        // beam form has 11 * (2 + 3) = 55 values; the rows with an unknown entype receive it too,
        // but are refused whatever it holds.
        const std::vector<double> dimi =
            bar ? std::vector<double>{3, 7, 0}
                : shapecalls::beamInput({{1, 0, {3, 7}, 0}, {1, 1, {3, 7}, 0}}, 2);
        const int32_t ndimi = static_cast<int32_t>(dimi.size());
        const int32_t idebug = 0;
        double cgetc[5] = {};
        // 99 is none of the expected codes, so a row expecting 0 also proves that the routine sets
        // the error on success.
        int32_t error = 99;
        const std::string type = shapecalls::padded("BAR");
        areageomprop_f2c(&c.entype, type.data(), id, &c.nid, dimi.data(), &ndimi, &c.n_iout,
                         &c.ndimo, &idebug, iout.data(), dimo.data(), cgetc, &error);
        EXPECT_EQ(error, c.expected);
        // The rows with just enough room fill the buffers, so the sentinels are compared only
        // where the call was refused.
        if (c.expected == 0) continue;
        for (int32_t v : iout) EXPECT_EQ(v, -7);
        for (double v : dimo) EXPECT_EQ(v, -7.0);
    }
}

TEST(StandardShapeArguments, UnknownShapeName) {
    // The name with null characters needs the explicit length of 8. Built from the literal alone,
    // the string would end after "BAR" and the routine would read past it.
    const std::string names[] = {
        "XYZ     ", "bar     ", " BAR    ", "BARX    ", std::string("BAR\0\0\0\0\0", 8),
        "TUBE3   ", "        ", "CHAN1  X",
    };
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        // A fresh Result for each name keeps one call's outcome out of the next; its error starts
        // at 0, so -4 has to come from the routine.
        shapecalls::Result r;
        // Two good BAR dimensions and an NSM of 0, which leaves the name as the only reason for a
        // refusal.
        const std::vector<double> dimi{3, 7, 0};
        const int32_t entype = 1, nid = 2, n_iout = 4, ndimo = 200, idebug = 0;
        const int32_t id[2] = {1, 1};
        const int32_t ndimi = 3;
        areageomprop_f2c(&entype, n.data(), id, &nid, dimi.data(), &ndimi, &n_iout, &ndimo, &idebug,
                         r.iout.data(), r.dimo.data(), r.cgetc.data(), &r.error);
        EXPECT_EQ(r.error, -4);
    }
    // The name is read over exactly eight characters; what follows does not matter.
    const char longer[] = "BAR     TRAILING";
    shapecalls::Result r;
    const std::vector<double> dimi{3, 7, 0};
    const int32_t entype = 1, nid = 2, n_iout = 4, ndimo = 200, idebug = 0, ndimi = 3;
    const int32_t id[2] = {1, 1};
    // Of the sixteen characters the first eight are "BAR" and five blanks, which match the
    // catalogue. Compare "CHAN1  X" above, where the stray character is the eighth and still
    // counts.
    areageomprop_f2c(&entype, longer, id, &nid, dimi.data(), &ndimi, &n_iout, &ndimo, &idebug,
                     r.iout.data(), r.dimo.data(), r.cgetc.data(), &r.error);
    EXPECT_EQ(r.error, 0);
}

// Gathers the reasons for -3 that concern the input's length and values: too few or too many
// dimensions, numbers that are not finite, and a beam without any station.
TEST(StandardShapeArguments, DimensionCountAndValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        shapecalls::Result result;
    };
    // The calls run while this array is being filled, before the loop sets a trace, so a crash in
    // one of them would not name its row. Lengths follow from the helpers: one-dimension blocks
    // give 11 * 4 = 44 values where BAR needs 55. L with {0, 8, 1, 1} would fail DIM4 >= DIM1 with
    // 5107, so -3 shows that a missing station is found before the shape's checks.
    const Case cases[] = {
        {"BAR with one dimension", shapecalls::bar("BAR", {3})},
        {"I with five dimensions", shapecalls::bar("I", {10, 6, 5, 1, 1})},
        {"eleven dimensions", shapecalls::bar("ROD", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})},
        {"no values at all", shapecalls::beamInput("BAR", {})},
        {"NaN dimension", shapecalls::bar("BAR", {3, nan})},
        {"infinite dimension", shapecalls::bar("ROD", {inf})},
        {"infinite NSM", shapecalls::bar("BAR", {3, 7}, inf)},
        {"NaN in a spare dimension", shapecalls::bar("ROD", {1, nan})},
        {"beam, blocks too short for the shape",
         shapecalls::beamInput("BAR", shapecalls::beamInput({{1, 0, {3}, 0}}, 1))},
        {"beam, blocks too long",
         shapecalls::beam("BAR", {{1, 0, std::vector<double>(11, 2.0), 0}})},
        {"beam, no station", shapecalls::uniformBeam("BAR", {0, 7})},
        {"L with no station", shapecalls::uniformBeam("L", {0, 8, 1, 1})},
        {"beam, NaN in a later station",
         shapecalls::beam("BAR", {{1, 0, {3, 7}, 0}, {1, 0.5, {3, 7}, nan}, {1, 1, {3, 7}, 0}})},
        {"beam, NaN first dimension", shapecalls::beam("BAR", {{1, 0, {nan, 7}, 0}})},
        {"beam, infinite position", shapecalls::beam("BAR", {{1, inf, {3, 7}, 0}})},
        {"DBOX with nine dimensions", shapecalls::dbox({10, 4, 5, 1, 1, 1, 1, 1, 1})},
        {"DBOX with eleven dimensions", shapecalls::dbox({10, 4, 5, 1, 1, 1, 1, 1, 1, 1, 1})},
        {"DBOX with a NaN", shapecalls::dbox({10, 4, 5, 1, nan, 1, 1, 1, 1, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result.error, -3);
        // This holds for the beams too. They are refused earlier than a beam with a negative
        // dimension, which already has its station flags and positions written.
        for (double v : c.result.dimo) EXPECT_EQ(v, 0.0);
    }
}

// Stations after the first block whose DIM1 is 0.0 are ignored, whatever they hold.
TEST(StandardShapeArguments, StationsAfterTheEndAreIgnored) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // DIM1 = 0 in the very first block ends the list at once, leaving nothing to compute.
    const shapecalls::Result r =
        shapecalls::beam("BAR", {{1, 0, {0, 7}, 0}, {1, 1, {nan, nan}, nan}});
    EXPECT_EQ(r.error, -3);  // no station at all
    // The second block ends the list, so the NaN values in the third are never judged and the
    // single station of 0.5 by 7 is computed. Checking all eleven blocks for finite values would
    // turn this into -3.
    const shapecalls::Result r2 = shapecalls::beam(
        "BAR", {{1, 0, {0.5, 7}, 0}, {1, 0.5, {0, 0}, 0}, {nan, nan, {nan, nan}, nan}});
    EXPECT_EQ(r2.error, 0);
}

// The "DBOX" entry takes no entype and needs the room of a bar, 2 identifiers and 17 values. Each
// block below falls short in one respect only, so the code can be traced to it.
TEST(StandardShapeArguments, DboxRoom) {
    // Ten dimensions that pass the shape's checks (1 + 1 + 1 < 10, 1.5 < 5 and 2 < 4), followed by
    // the NSM, which makes the eleven values of ndimi.
    const std::vector<double> dimi{10, 4, 5, 1, 1, 1, 1, 1, 1, 1, 0};
    const int32_t ndimi = 11, idebug = 0;
    const int32_t id[3] = {1, 2, 3};
    double cgetc[5] = {};
    {
        // Three identifiers for two places, with more than enough room for values, so only -1 can
        // result.
        const int32_t nid = 3, n_iout = 2, ndimo = 30;
        std::vector<int32_t> iout(2, -7);
        std::vector<double> dimo(30, -7.0);
        int32_t error = 0;
        areageomprop_dbox_f2c(id, &nid, dimi.data(), &ndimi, &n_iout, &ndimo, &idebug, iout.data(),
                              dimo.data(), cgetc, &error);
        EXPECT_EQ(error, -1);
        EXPECT_EQ(iout[0], -7);
    }
    {
        // The identifiers fit exactly and the values are one short of 17, which singles out -2.
        const int32_t nid = 2, n_iout = 2, ndimo = 16;
        std::vector<int32_t> iout(2, -7);
        std::vector<double> dimo(16, -7.0);
        int32_t error = 0;
        areageomprop_dbox_f2c(id, &nid, dimi.data(), &ndimi, &n_iout, &ndimo, &idebug, iout.data(),
                              dimo.data(), cgetc, &error);
        EXPECT_EQ(error, -2);
        // No value may be written, not even those that would fit in the sixteen places.
        for (double v : dimo) EXPECT_EQ(v, -7.0);
    }
}

}  // namespace

// Dimensions that pass every check of the shape but describe an outline the mesher can
// only refine without end (a Z whose web has neither height nor width: the flanges meet
// at a point) are refused by the computation instead of exhausting time and memory.
TEST(StandardShapeArguments, PinchedOutlineFailsInsteadOfRunningAway) {
    // The computation may print reports before it gives up; capturing keeps them out of the test
    // log, and their text is not part of what is tested.
    testing::internal::CaptureStdout();
    // The dimensions get past the checks: none is negative, DIM3 = 0 is below DIM4 = 1, 2 * 0.125
    // / (1 - 0) is 0.25, and 0 divided by the tiny DIM2 is 0. DIM2 itself is not zero, so a test
    // for zero width would not stop it.
    const Result r = shapecalls::bar("Z", {0.125, 2.6182387531208736e-43, 0.0, 1.0});
    (void)testing::internal::GetCapturedStdout();
    // Reaching this line is half of the test, since refinement without end would never return. Any
    // non-zero code will do, as the stage that refuses the outline is not fixed here.
    EXPECT_NE(r.error, 0);
}
