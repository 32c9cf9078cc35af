// The shape catalogue: padded name lookup and the shape of each row (dimension count,
// kind, loops and recovery vertices as the shape tables give them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShapeCatalogue.h"

namespace {

using stdshape::ShapeKind;

TEST(ShapeCatalogue, PaddedNameCompare) {
    struct Case {
        // Passed on as a bare pointer, so each entry must hold all eight characters. The entry
        // with an embedded NUL needs the explicit length 8, since the literal would otherwise end
        // after BAR; a NUL does not count as padding.
        std::string type;  // eight characters
        const char* name;
        bool equal;
    };
    const Case cases[] = {
        {"BAR     ", "BAR", true},
        {"BAR     ", "BAR     ", true},
        {"BAR     ", "BA", false},
        {"BARX    ", "BAR", false},
        {" BAR    ", "BAR", false},
        {"bar     ", "BAR", false},
        {std::string("BAR\0    ", 8), "BAR", false},
        {"CHAN1   ", "CHAN", false},
        {"CHAN    ", "CHAN1", false},
        {"ABCDEFGH", "ABCDEFGH", true},
        {"ABCDEFGH", "ABCDEFGHI", false},
        {"        ", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " vs " + c.name);
        EXPECT_EQ(stdshape::shapeNameEquals(c.type.data(), c.name), c.equal);
    }
    // A null type is an ordinary mismatch: the comparison gives false and the lookup finds no row.
    EXPECT_FALSE(stdshape::shapeNameEquals(nullptr, "BAR"));
    EXPECT_EQ(stdshape::findStandardShape(nullptr), nullptr);
}

// The 22 shapes with their numbers, dimension counts, kinds, loop sizes and recovery
// vertex numbers, as the shape tables list them.
TEST(ShapeCatalogue, RowsMatchTheShapeTables) {
    struct Expected {
        const char* name;
        int dims;
        ShapeKind kind;
        // Sizes include the repeated closing vertex, so the four corners of BAR count as 5. Round
        // shapes have no loops.
        std::vector<int32_t> loops;
        // Vertex numbers count from 1; round shapes, having no vertices, carry zeros.
        std::array<int32_t, 4> recovery;
    };
    const ShapeKind P = ShapeKind::Polygon;
    const Expected expected[] = {
        {"ROD", 1, ShapeKind::Circle, {}, {0, 0, 0, 0}},
        {"TUBE", 2, ShapeKind::Tube, {}, {0, 0, 0, 0}},
        {"BAR", 2, P, {5}, {2, 1, 4, 3}},
        {"BOX", 4, P, {5, 5}, {2, 1, 4, 3}},
        {"I", 6, P, {13}, {6, 1, 12, 7}},
        {"T", 4, P, {11}, {5, 4, 10, 6}},
        {"L", 4, P, {7}, {5, 2, 1, 6}},
        {"CHAN", 4, P, {9}, {7, 2, 1, 8}},
        {"CROSS", 4, P, {17}, {8, 4, 16, 12}},
        {"H", 4, P, {13}, {4, 3, 10, 9}},
        {"T1", 4, P, {11}, {3, 2, 8, 4}},
        {"I1", 4, P, {13}, {6, 1, 12, 7}},
        {"CHAN1", 4, P, {9}, {7, 2, 1, 8}},
        {"Z", 4, P, {9}, {5, 2, 1, 6}},
        {"CHAN2", 4, P, {9}, {2, 1, 8, 7}},
        {"T2", 4, P, {9}, {4, 1, 8, 5}},
        {"BOX1", 6, P, {5, 5}, {2, 1, 4, 3}},
        {"HEXA", 3, P, {9}, {4, 8, 2, 6}},
        {"HAT", 4, P, {13}, {6, 3, 10, 7}},
        {"HAT1", 5, P, {9, 5}, {8, 1, 5, 4}},
        {"DBOX", 10, P, {5, 5, 5}, {1, 2, 3, 4}},
        {"TUBE2", 2, ShapeKind::Tube, {}, {0, 0, 0, 0}},
    };
    // Equal sizes ensure that the catalogue has no extra row which the loop below would never look
    // up.
    ASSERT_EQ(stdshape::standardShapes().size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        const Expected& e = expected[k];
        SCOPED_TRACE(e.name);
        std::string type(e.name);
        // The lookup takes a field of eight characters, so the short name is filled up with blanks
        // first.
        type.resize(8, ' ');
        const stdshape::StandardShape* s = stdshape::findStandardShape(type.data());
        ASSERT_NE(s, nullptr);
        // The number is the row's place in this list counted from 1, ROD being 1 and TUBE2 22.
        // Inserting a row in the middle would renumber those after it.
        EXPECT_EQ(s->number, static_cast<int32_t>(k) + 1);
        EXPECT_EQ(s->dims, e.dims);
        EXPECT_EQ(s->kind, e.kind);
        // Has to stop the test on a mismatch, because the loop below indexes e.loops up to the
        // catalogue's own count.
        ASSERT_EQ(s->loopCount, static_cast<int>(e.loops.size()));
        int total = 0;
        for (int i = 0; i < s->loopCount; ++i) {
            EXPECT_EQ(s->loopSizes[i], e.loops[i]);
            total += e.loops[i];
        }
        // The count runs over all loops together, for example 9 + 5 = 14 for HAT1, and is 0 for
        // round shapes.
        EXPECT_EQ(s->vertexCount, total);
        EXPECT_EQ(s->recovery, e.recovery);
    }
}

// The geometry handed to the bridge: a circle's radius, a tube's radius and wall, and a
// polygon's closed vertex list evaluated at the dimensions.
TEST(ShapeCatalogue, GeometryForTheBridge) {
    const double rod[] = {2.5};
    const stdshape::StationGeometry g1 =
        stdshape::buildGeometry(*stdshape::findStandardShape("ROD     "), rod);
    // A negative loop count marks a round section, -1 for a circle and -2 for a tube, and the
    // vertex array then holds its sizes instead of coordinates.
    EXPECT_EQ(g1.loops, -1);
    EXPECT_EQ(g1.vertices[0], 2.5);

    // The same two numbers go to TUBE and TUBE2 to expose their different meaning: TUBE turns 3
    // and 2 into a wall of 1, while TUBE2 takes the 2 as the wall itself.
    const double tube[] = {3.0, 2.0};
    const stdshape::StationGeometry g2 =
        stdshape::buildGeometry(*stdshape::findStandardShape("TUBE    "), tube);
    EXPECT_EQ(g2.loops, -2);
    EXPECT_EQ(g2.vertices[0], 3.0);
    EXPECT_EQ(g2.vertices[1], 1.0);  // wall = DIM1 - DIM2
    const stdshape::StationGeometry g3 =
        stdshape::buildGeometry(*stdshape::findStandardShape("TUBE2   "), tube);
    EXPECT_EQ(g3.vertices[1], 2.0);  // wall = DIM2

    const double bar[] = {3.0, 7.0};
    const stdshape::StationGeometry g4 =
        stdshape::buildGeometry(*stdshape::findStandardShape("BAR     "), bar);
    EXPECT_EQ(g4.loops, 1);
    ASSERT_EQ(g4.vertexCount, 5);
    // Pairs of coordinates: the width 3 is centred, giving 1.5 and -1.5, the height runs from 0 to
    // 7, and the fifth pair repeats the first to close the loop. These values are exact in binary,
    // so they can be compared without a tolerance.
    const double expected[] = {1.5, 0, 1.5, 7, -1.5, 7, -1.5, 0, 1.5, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(g4.vertices[i], expected[i]) << i;
}

// Which check of a row failed, in the row's own words: for codes shared by two checks
// ("BAR" and "BOX") the one whose condition holds, "bar" for "L" as a bar section, the
// first failing ratio test for 6103, nothing for a code the dimensions do not give.
TEST(ShapeCatalogue, FailedCheckNamesTheConditionOfTheRow) {
    struct Case {
        const char* shape;
        int32_t code;
        std::vector<double> dims;
        const char* check;
    };
    const Case cases[] = {
        {"BAR", 5103, {0, 7}, "DIM1 <= 0"},
        {"BAR", 5103, {3, -7}, "DIM2 <= 0"},
        {"BOX", 5104, {4, 6, 3.5, 1}, "2 DIM3 > DIM2"},
        {"I", 5105, {10, 6, 2, 2, 1, 1}, "DIM4 >= DIM2 or DIM4 >= DIM3"},
        {"L", 5150, {6, 8, 1, 1}, "bar"},
        {"BAR", 6103, {1000.5, 1}, "DIM1/DIM2 > 1000"},
        {"HEXA", 6103, {1, 4, 4000.5}, "DIM2/DIM3 < 0.001"},
        {"DBOX", 5421, {10, 2, 5, 1, 1, 1, 1, 1, 0.5, 0.5}, "DIM7 + DIM8 >= DIM2"},
        {"BAR", 5103, {3, 7}, ""},  // no check fails
        {"BAR", 5105, {0, 7}, ""},  // another shape's code
        {"BAR", 6103, {3, 7}, ""},  // no ratio test fails
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + " " + std::to_string(c.code));
        const stdshape::StandardShape* shape = stdshape::standardShapeNamed(c.shape);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(stdshape::failedCheck(*shape, c.code, c.dims.data()), c.check);
    }
    EXPECT_EQ(stdshape::standardShapeNamed("BAR "), nullptr);
}

}  // namespace
