// Mesh container: element edges and their nodes, coordinates, and bad arguments that
// must leave the mesh unchanged.
#include <gtest/gtest.h>

#include "dulcet/connect.h"
#include "dulcet/error.h"

namespace {

using dulcet::Connect;

// Edge k starts at corner k, passes midside node k + 3 and ends at the next corner, wrapping round
// at the last one: edge 3 is 3, 6, 1.
TEST(Connect, EdgesFollowTheElementLibrarysNodeOrder) {
    Connect m;
    m.define(6, 1, 6);
    const int32_t nodes[6] = {1, 2, 3, 4, 5, 6};
    m.setElemNodes(1, nodes);
    const struct {
        int edge;
        int32_t expected[3];
    } cases[] = {{1, {1, 4, 2}}, {2, {2, 5, 3}}, {3, {3, 6, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        int32_t got[3];
        ASSERT_EQ(m.edgeNodes(1, c.edge, got), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(got[i], c.expected[i]);
    }
    m.setEdgeAssoc(1, 2, dulcet::EdgeAssoc{7, 0, 3});
    dulcet::EdgeAssoc as;
    m.edgeAssoc(1, 2, &as);
    EXPECT_EQ(as.line, 7);
    EXPECT_EQ(as.loopFlag, 0);
    EXPECT_EQ(as.arc, 3);
    m.edgeAssoc(1, 1, &as);
    EXPECT_EQ(as.line, 0);  // interior until set
    EXPECT_EQ(vis_ObjectError(&m), 0);

    Connect lin;
    lin.define(3, 1, 3);
    // The node numbers differ from their local positions, so the lookup is really tested: edge 3
    // joins local corners 3 and 1, which hold nodes 2 and 3.
    const int32_t tri[3] = {3, 1, 2};
    lin.setElemNodes(1, tri);
    int32_t got[3];
    ASSERT_EQ(lin.edgeNodes(1, 3, got), 2);
    EXPECT_EQ(got[0], 2);
    EXPECT_EQ(got[1], 3);
}

// vis_ObjectError clears the code it returns, so each check after a bad call sees only that call's
// error. Stdout is captured because failures print a report.
TEST(Connect, CoordinatesRoundTripAndBadArgumentsChangeNothing) {
    testing::internal::CaptureStdout();
    Connect m;
    m.define(3, 1, 3);
    const double p[3] = {1.5, -2.0, 0.25};
    m.setCoords(2, p);
    double q[3];
    m.coords(2, q);
    EXPECT_EQ(q[0], 1.5);
    EXPECT_EQ(q[1], -2.0);
    EXPECT_EQ(q[2], 0.25);
    // Coordinates are packed three per node, so node 2 begins at index (2 - 1) * 3 = 3.
    EXPECT_EQ(m.coordData()[3], 1.5);

    const int32_t good[3] = {1, 2, 3};
    const int32_t bad[3] = {1, 2, 4};
    m.setElemNodes(1, good);
    // Only the last entry is out of range. The element must keep all its old nodes, so nothing may
    // be stored before the whole list has been checked.
    m.setElemNodes(1, bad);
    EXPECT_EQ(vis_ObjectError(&m), dulcet::SYS_ERROR_VALUE);
    int32_t got[3];
    m.elemNodes(1, got);
    EXPECT_EQ(got[2], 3);
    // Node numbers start at 1, which makes 0 the nearest invalid one.
    m.coords(0, q);
    EXPECT_EQ(vis_ObjectError(&m), dulcet::SYS_ERROR_VALUE);
    m.edgeNodes(1, 4, got);
    EXPECT_EQ(vis_ObjectError(&m), dulcet::SYS_ERROR_VALUE);
    m.define(-1, 0, 3);
    EXPECT_EQ(vis_ObjectError(&m), dulcet::SYS_ERROR_VALUE);
    m.define(3, 1, 4);
    EXPECT_EQ(vis_ObjectError(&m), dulcet::SYS_ERROR_VALUE);
    EXPECT_EQ(m.numNodes(), 3);  // the failed definitions kept the mesh
    EXPECT_EQ(m.numElems(), 1);
    testing::internal::GetCapturedStdout();
}

}  // namespace
