// The 22 standard cross-sections of the standard-shape routine, as data.
//
// Each shape is one row of ShapeCatalogue.cpp, written as text in the notation of the
// shape tables (DIM1 ... DIM10, "2 DIM4 > DIM1", "(DIM2/2, DIM5)") and compiled into the
// forms below while the library is compiled; a malformed row does not compile. Every
// expression of a row is linear in the dimensions, except ratio tests, which divide one
// linear form by another.
//
// Checks and geometry read the station's dimensions as an array of at least `dims`
// values (DIM1 is dims[0]). The functions never read past a shape's dimension count.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace stdshape {

inline constexpr int kMaxDims = 10;      // dimension buffer of a station
inline constexpr int kMaxVertices = 17;  // longest closed vertex list ("CROSS")
inline constexpr int kMaxLoops = 3;      // outer loop and up to two holes ("DBOX")
inline constexpr int kMaxChecks = 5;
inline constexpr int kMaxRatios = 4;
inline constexpr int kMaxTerms = 4;  // dimension terms of one linear form

// Code of every failing ratio test.
inline constexpr int32_t kRatioCode = 6103;

// constant + sum of coef[i] * DIM(dim[i] + 1), summed in the order the terms were written.
struct LinearForm {
    double constant = 0.0;
    int count = 0;
    std::array<int8_t, kMaxTerms> dim{};
    std::array<double, kMaxTerms> coef{};

    constexpr double operator()(const double* dims) const {
        double r = constant;
        for (int i = 0; i < count; ++i) r += coef[i] * dims[dim[i]];
        return r;
    }
};

// A failing condition "a op b".
enum class Compare : int8_t { Greater, GreaterEqual, Less, LessEqual };

constexpr bool holds(double a, Compare op, double b) {
    switch (op) {
        case Compare::Greater:
            return a > b;
        case Compare::GreaterEqual:
            return a >= b;
        case Compare::Less:
            return a < b;
        case Compare::LessEqual:
            return a <= b;
    }
    return false;
}

struct Condition {
    LinearForm lhs;
    Compare op = Compare::Greater;
    LinearForm rhs;
};

// A dimension check fails when any of its conditions holds, or, for a check made of the
// condition "bar", whenever the shape is computed as a bar section.
struct DimensionCheck {
    std::array<Condition, 2> any{};
    int count = 0;
    bool whenBar = false;
    int32_t code = 0;
    bool stop = false;  // a failure ends the station's checks at once
    std::string_view text;  // the failing condition as the row writes it ("DIM1 <= 0", "bar")
};

// Fails with kRatioCode when num / den op limit (a plain double division).
struct RatioTest {
    LinearForm num;
    LinearForm den;
    Compare op = Compare::Greater;
    double limit = 0.0;
    bool stop = false;
    std::string_view text;  // as the row writes it ("DIM1/DIM2 > 1000")
};

enum class ShapeKind : int8_t { Polygon, Circle, Tube };

struct StandardShape {
    std::string_view name;  // without padding: "BAR"
    int32_t number = 0;     // 1 to 22, the k of the error codes 5100 + k ...
    int32_t dims = 0;       // highest DIMk the row uses
    ShapeKind kind = ShapeKind::Polygon;
    int checkCount = 0;
    std::array<DimensionCheck, kMaxChecks> checks{};
    int ratioCount = 0;
    std::array<RatioTest, kMaxRatios> ratios{};
    // Polygon: the closed vertex list (u, v) of all loops, outer loop first.
    // Circle: vertices[0][0] is the radius. Tube: vertices[0] is (outer radius, wall).
    int vertexCount = 0;
    std::array<std::array<LinearForm, 2>, kMaxVertices> vertices{};
    int loopCount = 0;  // polygon loops; 0 for circles and tubes
    std::array<int32_t, kMaxLoops> loopSizes{};
    std::array<int32_t, 4> recovery{};  // vertex numbers of C, D, E, F (1-based); 0 for none
    // Example dimensions DIM1 ... DIMdims, positive, that pass the shape's checks (as a
    // bar, "L" as a beam) and make an ordinary section: what the host program, its table
    // and the benchmarks compute when no dimensions are given.
    std::array<double, kMaxDims> example{};
};

// The geometry of one station in the form the section bridge takes.
struct StationGeometry {
    int32_t vertexCount = 0;
    int32_t loops = 0;  // loop count, or -1 solid circle, -2 tube
    std::array<double, 2 * kMaxVertices> vertices{};
    std::array<int32_t, kMaxLoops> loopSizes{};
    std::array<int32_t, 4> recovery{};
};

// All 22 shapes, in the order of their numbers.
std::span<const StandardShape> standardShapes();

// True when the eight characters at `type` spell `name` padded with blanks to eight.
// `type` need not be NUL-terminated; `name` longer than eight never matches.
bool shapeNameEquals(const char* type, std::string_view name);

// The shape whose padded name is the eight characters at `type`, or null (also for a null
// `type`).
const StandardShape* findStandardShape(const char* type);

// The shape of that name (without padding, "BAR"), or null.
const StandardShape* standardShapeNamed(std::string_view name);

// Runs the shape's dimension checks and then its ratio tests. Returns 0 when all pass,
// else the code that stays stored by the rules of the checks (the last failing check's
// code, or the first failing check marked stop; 6103 for a ratio test). `asBar` is true
// for a bar section, which "L" refuses with 5150.
int32_t checkDimensions(const StandardShape& shape, const double* dims, bool asBar);

// Which check of the shape's row gives `code` for a station of these dimensions (at least
// the shape's dimension count of them): the condition, as the row writes it, of the first
// of the shape's dimension checks with that code that fails ("bar" for the check of a bar
// section), or for kRatioCode the first ratio test that fails; empty when none gives it.
std::string_view failedCheck(const StandardShape& shape, int32_t code, const double* dims);

// The shape's outline, circle or tube for the given dimensions.
StationGeometry buildGeometry(const StandardShape& shape, const double* dims);

}  // namespace stdshape
