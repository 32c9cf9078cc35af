// System matrix: structure from element node lists, profile (skyline) LDL^T written here,
// sparse path over SuiteSparse (AMD ordering, CHOLMOD's simplicial LDL^T, and an
// up-looking LDL^T of our own where CHOLMOD stops at a zero pivot, so that the singular
// flag and the negative pivots are still right).
#include "dulcet/sysmat.h"

#include <cholmod.h>
extern "C" {
#include <ldl.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "dulcet/shared_static.h"
#include "ordering.h"

namespace dulcet {

namespace {

enum class Stage { Empty, Defined, Processed };

// Sloan's ordering is tried beside reverse Cuthill-McKee when the sum of squared column
// heights of the RCM skyline exceeds this many times the adjacency size. RCM is one
// breadth-first pass (about 3 ns per adjacency entry here), Sloan's ordering several
// times that (10 to 15 ns per entry); the factorisation costs about 0.1 ns per squared
// height and 6 ns per stored entry. On polygonal sections and grids (ratios 10 to 80)
// the two skylines lie within 8 % of each other (either may be the smaller) and Sloan's
// would not repay itself; on a solid round section's mesh (ratio near 500) Sloan's
// skyline is a third smaller and saves far more factorisation than it costs.
constexpr int64_t kSloanWorkRatio = 100;

// Sloan's ordering is taken without computing RCM's where the estimate of the RCM
// skyline's squared heights from the level structure of the start nodes (peripheralPairs;
// 1.8 to 3.1 times the actual sum on the meshes measured) exceeds both kSloanDirectRatio
// times the adjacency size and kSloanDirectPercent per cent of the adjacency size times
// the node count. On a planar mesh the estimate over the adjacency size grows like the
// square of the level width, the node count like width times depth: the second bound
// asks for a level structure about as wide as it is deep, as on solid round sections
// (0.42 to 0.6 on unstructured discs of 340 to 2000 nodes, 1.35 on the beam-section
// benchmark's circle). On the twelve such meshes measured Sloan's skyline was up to a
// third smaller, on one 2 % larger, and RCM's ordering and skyline cost 2 to 4 % of the
// whole section solution. Square grids of six-node triangles stay near 0.2 at every
// size (RCM's skyline is the smaller there, and its factorisation far cheaper), tubes
// and polygonal sections below 0.3 where the first bound holds; those still compare
// both orderings.
constexpr int64_t kSloanDirectRatio = 300;
constexpr int64_t kSloanDirectPercent = 35;

// The same decisions on the graph of element corners (setElemNodes with corners), against
// the corner graph's adjacency size and corner count. There Sloan's ordering and the
// expansion of an ordering to every node with its skyline each cost about 8 ns per
// corner adjacency entry; the factorisation 0.2 to 0.25 ns per squared height. On the
// polygonal sections measured (six-node triangles, 200 to 1500 nodes, RCM ratios 70 to
// 780) Sloan's skyline was 8 % smaller on average (from 35 % smaller to twice as large),
// too little to repay trying it below a ratio of about 800. The level-structure
// estimate over the corner adjacency size (and over that times the corner count) is
// near 200 (0.82) on the beam-section benchmark's circle and 62 (0.43) on a solid rod,
// below 30 (0.21) on polygonal sections, tubes and grids; Sloan's skyline was 55 to 60 %
// smaller on the two round sections.
constexpr int64_t kCornerSloanWorkRatio = 600;
// The expanded skyline's squared heights over the corner graph's, about (11 to 22, most
// near 19, on the meshes of six-node triangles measured).
constexpr int64_t kCornerSquaresScale = 19;
constexpr int64_t kCornerSloanDirectRatio = 40;
constexpr int64_t kCornerSloanDirectPercent = 30;

// Sets every value to 0.0 (all bits zero) with memset, several times faster here than
// the element loop of std::fill.
void fillZero(std::vector<double>& v) {
    if (!v.empty()) std::memset(v.data(), 0, v.size() * sizeof(double));
}

// Value arrays of finished systems, kept for the next system. A system of a few hundred
// nodes has skylines of a few hundred kilobytes, which the allocator maps fresh from the
// operating system each time: the first-touch page faults then cost as much as the
// factorisation. Recycling the largest arrays avoids them when systems are built one
// after another (one per section computation). One pool serves every thread
// (SharedStatic: under a lock, released with the library's static objects).
class SpareArrays {
public:
    // An array of n values: zeros, or (zeroed false) whatever a recycled array held.
    static std::vector<double> take(size_t n, bool zeroed) {
        std::vector<double> out;
        Pool::with([&](Spare& p) {
            for (auto it = p.arrays.begin(); it != p.arrays.end(); ++it) {
                if (it->capacity() >= n) {
                    out.swap(*it);
                    p.arrays.erase(it);
                    break;
                }
            }
        });
        out.resize(n);
        if (zeroed) fillZero(out);
        return out;
    }
    static void give(std::vector<double>& v) {
        if (v.capacity() < kWorthKeeping) return;
        Pool::with([&](Spare& p) {
            std::vector<std::vector<double>>& spare = p.arrays;
            if (spare.size() >= kKept) {
                // Keep the larger ones.
                auto smallest = std::min_element(spare.begin(), spare.end(), [](const auto& x, const auto& y) {
                    return x.capacity() < y.capacity();
                });
                if (smallest->capacity() < v.capacity()) smallest->swap(v);
                return;
            }
            if (spare.size() == spare.capacity()) return;  // never grown here (see Spare)
            spare.emplace_back();
            spare.back().swap(v);
        });
    }

private:
    static constexpr size_t kKept = 4;
    static constexpr size_t kWorthKeeping = 4096;  // doubles; smaller ones come from the heap
    struct Spare {
        Spare() {
            try {
                arrays.reserve(kKept);
            } catch (const std::bad_alloc&) {
            }
        }
        std::vector<std::vector<double>> arrays;
    };
    using Pool = SharedStatic<Spare>;
};

// std::frexp for a positive value: the mantissa in [0.5, 1) and the exponent, from the bits
// where the value is normal (std::frexp is a library call, once per pivot).
inline double splitExponent(double v, int* exponent) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const auto biased = static_cast<int>(bits >> 52);  // v > 0: no sign bit
    if (biased == 0 || biased == 0x7ff) return std::frexp(v, exponent);
    *exponent = biased - 1022;
    bits = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1022} << 52);
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace

struct SysMat::Impl {
    ~Impl() {
        releaseCholmod();
        SpareArrays::give(a);
        SpareArrays::give(lu);
    }

    void releaseCholmod() {
        if (started) {
            if (factorL != nullptr) cholmod_free_factor(&factorL, &common);
            cholmod_finish(&common);
            started = false;
        }
    }

    void resetFactor() {
        factored = false;
        singular = false;
        negative = 0;
        sign = 0;
        logDet = -std::numeric_limits<double>::infinity();
    }

    // Records pivot d of equation k; returns its inverse (0 for a singular pivot, which
    // decouples the equation from the rest of the factorisation).
    double pivot(double d, double threshold) {
        if (!(std::fabs(d) > threshold)) {
            singular = true;
            return 0.0;
        }
        if (d < 0.0) {
            ++negative;
            sign = -sign;
        }
        // |det| as mantissa * 2^exponent; one log at the end instead of one per pivot.
        int exponent = 0;
        detMantissa *= splitExponent(std::fabs(d), &exponent);
        detExponent += exponent;
        if (detMantissa < 0x1p-500) {
            detMantissa = std::frexp(detMantissa, &exponent);
            detExponent += exponent;
        }
        return 1.0 / d;
    }

    void beginPivots() {
        singular = false;
        negative = 0;
        sign = 1;
        detMantissa = 1.0;
        detExponent = 0;
    }

    void endPivots() {
        logDet = std::log(detMantissa) + static_cast<double>(detExponent) * std::log(2.0);
        if (singular) {
            sign = 0;
            logDet = -std::numeric_limits<double>::infinity();
        }
        factored = true;
        ++factorCount;
    }

    double diagonalScale() const {
        double scale = 0.0;
        if (used == SysMatStorage::Profile) {
            for (int32_t j = 0; j < neq; ++j)
                scale = std::max(scale, std::fabs(assembledValues()[colPtr[j + 1] - 1]));
        } else {
            for (int32_t j = 0; j < neq; ++j) scale = std::max(scale, std::fabs(ax[ap[j + 1] - 1]));
        }
        return scale;
    }

    // Equations in `order` (order[k] the node of equation k), the last-ordered node dropped.
    void numberEquations(const std::vector<int32_t>& order) {
        neq = numNodes - 1;
        dropped = order[static_cast<size_t>(neq)];
        eqOf.assign(static_cast<size_t>(numNodes), -1);
        nodeOf.assign(order.begin(), order.end() - 1);
        for (int32_t k = 0; k < neq; ++k) eqOf[order[k]] = k;
    }
    // Column starts of the skyline with first rows `first`; returns the sum of squared
    // column heights.
    int64_t skylineColumns() {
        colPtr.resize(static_cast<size_t>(neq) + 1);
        colPtr[0] = 0;
        int64_t squares = 0;
        for (int32_t j = 0; j < neq; ++j) {
            const int64_t height = j - first[j] + 1;
            colPtr[j + 1] = colPtr[j] + height;
            squares += height * height;
        }
        return squares;
    }
    void orderByCorners();
    // The assembled profile values: colPtr[neq] of them, with kValuePad spare zeros on
    // either side (the factorisation reads whole blocks of four around each column).
    static constexpr size_t kValuePad = 4;
    double* assembledValues() { return a.data() + kValuePad; }
    const double* assembledValues() const { return a.data() + kValuePad; }
    void allocateProfileValues() {
        a = SpareArrays::take(static_cast<size_t>(colPtr[static_cast<size_t>(neq)]) + 2 * kValuePad,
                              true);
        valuesZero = true;
    }
    // Adds a six-node element matrix to the profile values; false, adding nothing, when a
    // node number is out of range, a pair lies outside the skyline or a node repeats (the
    // general path of assemble then reports the error, or adds the repeated node's
    // entries).
    bool assembleSix(const int32_t* nodes, const double* ke);
    void buildFactorLayout();
    void factorProfile(double threshold);
    // Three right-hand sides at once, each padded with zeros to 4 * groupFirst.size().
    void solveProfile(double* y0, double* y1, double* y2) const;
    bool factorSparse(double threshold);  // false: out of memory
    bool factorFallback(double threshold);
    void solveFallback(double* y) const;

    Stage stage = Stage::Empty;
    int32_t numNodes = 0;
    SysMatStorage requested = SysMatStorage::Automatic;
    SysMatStorage used = SysMatStorage::Automatic;
    double tol = kDefaultSingularTolerance;

    std::vector<int32_t> elemPtr{0};
    std::vector<int32_t> elemNodes;
    // Corner counts of the elements, while every element has come with one (one entry
    // per element); emptied for good by the first element without.
    std::vector<int32_t> elemCorners;
    bool everyElemHasCorners() const { return elemCorners.size() + 1 == elemPtr.size(); }

    std::vector<int32_t> eqOf;  // node (0-based) -> equation (0-based), -1 for the dropped
    std::vector<int32_t> nodeOf;  // equation -> node
    int32_t neq = 0;
    int32_t dropped = -1;

    // Profile: column j holds rows first[j] .. j at colPtr[j] ..; the diagonal is last.
    std::vector<int32_t> first;
    std::vector<int64_t> colPtr;
    std::vector<double> a;
    bool valuesZero = false;  // a and ax hold zeros only (nothing assembled since)
    std::vector<double> invD;
    // The profile factor in blocks of four rows (see factorColumns), built at the first
    // factorisation: column i at lu.data() + luOffset + rowBase[i], from row block ext[i];
    // groupFirst[g] the first row block of equations 4 g .. 4 g + 3; the pivots in diag.
    bool layoutBuilt = false;
    std::vector<double> lu;
    size_t luOffset = 0;
    std::vector<int32_t> ext;
    std::vector<int64_t> rowBase;
    std::vector<int32_t> groupFirst;
    std::vector<double> diag;

    // Sparse: upper triangle in compressed columns over equations, rows sorted (the
    // diagonal last in each column).
    std::vector<int32_t> ap;
    std::vector<int32_t> ai;
    std::vector<double> ax;
    cholmod_common common{};
    bool started = false;
    cholmod_factor* factorL = nullptr;
    bool fallback = false;
    std::vector<int32_t> lp, parent, lnz, li;
    std::vector<double> lx;
    int64_t lnzCount = 0;

    bool factored = false;
    bool singular = false;
    int32_t negative = 0;
    int32_t sign = 0;
    double logDet = -std::numeric_limits<double>::infinity();
    double detMantissa = 1.0;
    int64_t detExponent = 0;
    int32_t factorCount = 0;
};

namespace {

// The profile kernels below are compiled twice, for x86-64-v3 (AVX2 with fused
// multiply-add) and for the baseline (x86-64: SSE2), and the loader picks the one the
// processor runs (GCC and Clang target clones).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define DULCET_PROFILE_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define DULCET_PROFILE_CLONES
#endif

// Four lanes of doubles (GCC and Clang vector types: one AVX register, or two SSE2 ones
// on the baseline), and lane masks (all bits set or clear) of the same width.
using Lanes = double __attribute__((vector_size(32)));
using LaneMask = int64_t __attribute__((vector_size(32)));

#define DULCET_LOAD_LANES(v, p) std::memcpy(&(v), (p), sizeof(v))
#define DULCET_STORE_LANES(p, v) std::memcpy((p), &(v), sizeof(v))
#define DULCET_LANE_INLINE __attribute__((always_inline)) inline

// Vectors go by reference, never by value: by value they would take the AVX calling
// convention in one clone and not in the other.
//
// x kept where m is set, else 0 (exactly: a masked-off lane that held NaN or infinity
// gives 0).
DULCET_LANE_INLINE void keepLanes(Lanes& x, const LaneMask& m) {
    x = __builtin_bit_cast(Lanes, __builtin_bit_cast(LaneMask, x) & m);
}

// x set to a where m is set.
DULCET_LANE_INLINE void setLanes(Lanes& x, const LaneMask& m, const Lanes& a) {
    x = __builtin_bit_cast(
        Lanes, (__builtin_bit_cast(LaneMask, a) & m) | (__builtin_bit_cast(LaneMask, x) & ~m));
}

DULCET_LANE_INLINE double laneSum(const Lanes& s) {
    return (s[0] + s[1]) + (s[2] + s[3]);
}

// b minus the four lane sums of a0 .. a3 (lane r less the sum of a_r).
DULCET_LANE_INLINE void subtractLaneSums(Lanes& b, const Lanes& a0, const Lanes& a1,
                                         const Lanes& a2, const Lanes& a3) {
    const Lanes s01 =
        __builtin_shufflevector(a0, a1, 0, 4, 2, 6) + __builtin_shufflevector(a0, a1, 1, 5, 3, 7);
    const Lanes s23 =
        __builtin_shufflevector(a2, a3, 0, 4, 2, 6) + __builtin_shufflevector(a2, a3, 1, 5, 3, 7);
    b -= __builtin_shufflevector(s01, s23, 0, 1, 4, 5) +
         __builtin_shufflevector(s01, s23, 2, 3, 6, 7);
}

struct Quad {
    double x0, x1, x2, x3;
};

// Forward substitution in one block of four equations with the unit lower triangle whose
// row r holds its entries in lanes 0 .. r - 1 of t_r (lanes from r on are not read).
DULCET_LANE_INLINE Quad lowerBlock(const Lanes& b, const Lanes& t1, const Lanes& t2,
                                   const Lanes& t3) {
    Quad x;
    x.x0 = b[0];
    x.x1 = b[1] - t1[0] * x.x0;
    x.x2 = (b[2] - t2[0] * x.x0) - t2[1] * x.x1;
    x.x3 = ((b[3] - t3[0] * x.x0) - t3[1] * x.x1) - t3[2] * x.x2;
    return x;
}

// Back substitution in one block with the transpose of that triangle.
DULCET_LANE_INLINE Quad upperBlock(const Lanes& b, const Lanes& t1, const Lanes& t2,
                                   const Lanes& t3) {
    Quad x;
    x.x3 = b[3];
    x.x2 = b[2] - t3[2] * x.x3;
    x.x1 = (b[1] - t3[1] * x.x3) - t2[1] * x.x2;
    x.x0 = ((b[0] - t3[0] * x.x3) - t2[0] * x.x2) - t1[0] * x.x1;
    return x;
}

DULCET_LANE_INLINE void storeQuad(double* p, const Quad& x) {
    const Lanes v = {x.x0, x.x1, x.x2, x.x3};
    std::memcpy(p, &v, sizeof v);
}

// The factor's blocked layout (see SysMat::Impl::buildFactorLayout): rows are grouped in
// aligned blocks of four, and column j of the factor holds its rows k in blocks from
// ext[j] up to the block of its diagonal at values + rowBase[j] + k, with zeros outside
// its skyline rows first[j] .. j - 1 (the diagonal's own place holds 0; the pivots go
// to their own array). All loads and stores of the kernels below are whole blocks.
//
// Column-by-column (Crout) LDL^T. Column j's entries first become
// g_ij = a_ij - sum_k l_ki g_kj (row i of L is column i of the factor), then
// l_ij = g_ij / d_i and d_j = a_jj - sum_i l_ij g_ij. Rows are taken a block at a time:
// the four dot products over the blocks above run side by side, the block before is
// applied from the registers that solved it, and the block's own triangle (six entries)
// is solved in scalars. Blocks of a column whose rows lie above its skyline solve to 0.
// A row whose block lies past the column's last row (or past the last equation) only
// fills lanes that the column's final step masks off. A row's storage reaches up to the
// first block of every later column that reads it (ext), so the dot products read no
// column outside its storage. Each pivot's inverse goes to inv (0 for a pivot with |d|
// not above the threshold, which decouples its equation), written a whole block at a
// time so that the next column's block load of it is served from the store.
// `assembled` is read a block at a time around each column (up to three values before
// its first and after its last: the caller pads the array).
DULCET_PROFILE_CLONES
void factorColumns(double* values, const double* assembled, const int32_t* firstRow,
                   const int64_t* start, const int64_t* rowBase, const int32_t* ext, int32_t neq,
                   double threshold, double* inv, double* diag) {
    const LaneMask lane = {0, 1, 2, 3};
    const Lanes zero = {0.0, 0.0, 0.0, 0.0};
    Lanes invBlock = zero;
    for (int32_t j = 0; j < neq; ++j) {
        const int32_t fj = firstRow[j];
        const int32_t pj = fj & ~3;
        const double* const aj = assembled + start[j] - fj;  // indexed by row
        double* const cj = values + rowBase[j];
        const double ajj = aj[j];
        for (int32_t k = ext[j]; k < pj; k += 4) DULCET_STORE_LANES(cj + k, zero);
        Quad x{0.0, 0.0, 0.0, 0.0};  // the previous block's solution
        for (int32_t q = pj; q < j; q += 4) {
            const double* const r0 = values + rowBase[q];
            const double* const r1 = values + rowBase[q + 1];
            const double* const r2 = values + rowBase[q + 2];
            const double* const r3 = values + rowBase[q + 3];
            Lanes b;
            DULCET_LOAD_LANES(b, aj + q);
            keepLanes(b, (lane + q) >= fj);
            if (q > pj) {
                Lanes s0 = zero, s1 = zero, s2 = zero, s3 = zero;
                for (int32_t p = pj; p < q - 4; p += 4) {
                    Lanes w, y;
                    DULCET_LOAD_LANES(w, cj + p);
                    DULCET_LOAD_LANES(y, r0 + p);
                    s0 += y * w;
                    DULCET_LOAD_LANES(y, r1 + p);
                    s1 += y * w;
                    DULCET_LOAD_LANES(y, r2 + p);
                    s2 += y * w;
                    DULCET_LOAD_LANES(y, r3 + p);
                    s3 += y * w;
                }
                subtractLaneSums(b, s0, s1, s2, s3);
                // The block before, from registers: b -= M x with M's rows the four rows'
                // entries there, taken by columns.
                Lanes m0, m1, m2, m3;
                DULCET_LOAD_LANES(m0, r0 + q - 4);
                DULCET_LOAD_LANES(m1, r1 + q - 4);
                DULCET_LOAD_LANES(m2, r2 + q - 4);
                DULCET_LOAD_LANES(m3, r3 + q - 4);
                const Lanes u0 = __builtin_shufflevector(m0, m1, 0, 4, 2, 6);
                const Lanes u1 = __builtin_shufflevector(m0, m1, 1, 5, 3, 7);
                const Lanes u2 = __builtin_shufflevector(m2, m3, 0, 4, 2, 6);
                const Lanes u3 = __builtin_shufflevector(m2, m3, 1, 5, 3, 7);
                b -= __builtin_shufflevector(u0, u2, 0, 1, 4, 5) * x.x0;
                b -= __builtin_shufflevector(u1, u3, 0, 1, 4, 5) * x.x1;
                b -= __builtin_shufflevector(u0, u2, 2, 3, 6, 7) * x.x2;
                b -= __builtin_shufflevector(u1, u3, 2, 3, 6, 7) * x.x3;
            }
            Lanes t1, t2, t3;
            DULCET_LOAD_LANES(t1, r1 + q);
            DULCET_LOAD_LANES(t2, r2 + q);
            DULCET_LOAD_LANES(t3, r3 + q);
            x = lowerBlock(b, t1, t2, t3);
            storeQuad(cj + q, x);
        }
        Lanes dl = zero;
        for (int32_t p = pj; p < j; p += 4) {
            Lanes g, h;
            DULCET_LOAD_LANES(g, cj + p);
            DULCET_LOAD_LANES(h, inv + p);
            const LaneMask m = (lane + p) < j;
            keepLanes(g, m);
            Lanes l = g * h;
            keepLanes(l, m);
            dl += g * l;
            DULCET_STORE_LANES(cj + p, l);
        }
        if ((j & 3) == 0) DULCET_STORE_LANES(cj + j, zero);
        const double d = ajj - laneSum(dl);
        diag[j] = d;
        const double dInv = std::fabs(d) > threshold ? 1.0 / d : 0.0;
        setLanes(invBlock, lane == (j & 3), zero + dInv);
        DULCET_STORE_LANES(inv + (j & ~3), invBlock);
        if ((j & 3) == 3) invBlock = zero;
    }
}

// Forward substitution, scaling by the pivots and back substitution with the factor in
// its blocked layout, for three right-hand sides in one pass over the factor (each block
// of a column is read once for all three). Equations go four at a time (`groups` of
// them, the last group padded with columns of zeros): forward, the four columns' dot
// products over the blocks above and then the group's triangle; back, the group's
// triangle and then the four columns' updates of the blocks above, all from registers.
// groupFirst[g] is the first row block of group g's columns. The vectors hold zeros from
// the last equation to the end of the last group (and inv zeros there).
DULCET_PROFILE_CLONES
void solveColumns(const double* values, const int64_t* rowBase, const int32_t* groupFirst,
                  const double* inv, int32_t groups, double* y0, double* y1, double* y2) {
    const Lanes zero = {0.0, 0.0, 0.0, 0.0};
    for (int32_t g = 0; g < groups; ++g) {
        const int32_t q = 4 * g;
        const int32_t p0 = groupFirst[g];
        const double* const c0 = values + rowBase[q];
        const double* const c1 = values + rowBase[q + 1];
        const double* const c2 = values + rowBase[q + 2];
        const double* const c3 = values + rowBase[q + 3];
        Lanes s[4][3];
        const double* const cs[4] = {c0, c1, c2, c3};
        for (int32_t r = 0; r < 4; r += 2) {
            Lanes a0 = zero, a1 = zero, a2 = zero, e0 = zero, e1 = zero, e2 = zero;
            const double* const ca = cs[r];
            const double* const cb = cs[r + 1];
            for (int32_t p = p0; p < q; p += 4) {
                Lanes u, v, w, la, lb;
                DULCET_LOAD_LANES(u, y0 + p);
                DULCET_LOAD_LANES(v, y1 + p);
                DULCET_LOAD_LANES(w, y2 + p);
                DULCET_LOAD_LANES(la, ca + p);
                DULCET_LOAD_LANES(lb, cb + p);
                a0 += la * u;
                a1 += la * v;
                a2 += la * w;
                e0 += lb * u;
                e1 += lb * v;
                e2 += lb * w;
            }
            s[r][0] = a0;
            s[r][1] = a1;
            s[r][2] = a2;
            s[r + 1][0] = e0;
            s[r + 1][1] = e1;
            s[r + 1][2] = e2;
        }
        Lanes t1, t2, t3;
        DULCET_LOAD_LANES(t1, c1 + q);
        DULCET_LOAD_LANES(t2, c2 + q);
        DULCET_LOAD_LANES(t3, c3 + q);
        double* const ys[3] = {y0, y1, y2};
        for (int32_t v = 0; v < 3; ++v) {
            Lanes b;
            DULCET_LOAD_LANES(b, ys[v] + q);
            subtractLaneSums(b, s[0][v], s[1][v], s[2][v], s[3][v]);
            storeQuad(ys[v] + q, lowerBlock(b, t1, t2, t3));
        }
    }
    for (int32_t p = 0; p < 4 * groups; p += 4) {
        Lanes h, u;
        DULCET_LOAD_LANES(h, inv + p);
        for (double* const y : {y0, y1, y2}) {
            DULCET_LOAD_LANES(u, y + p);
            u *= h;
            DULCET_STORE_LANES(y + p, u);
        }
    }
    for (int32_t g = groups - 1; g >= 0; --g) {
        const int32_t q = 4 * g;
        const int32_t p0 = groupFirst[g];
        const double* const c0 = values + rowBase[q];
        const double* const c1 = values + rowBase[q + 1];
        const double* const c2 = values + rowBase[q + 2];
        const double* const c3 = values + rowBase[q + 3];
        Lanes t1, t2, t3;
        DULCET_LOAD_LANES(t1, c1 + q);
        DULCET_LOAD_LANES(t2, c2 + q);
        DULCET_LOAD_LANES(t3, c3 + q);
        Quad x[3];
        double* const ys[3] = {y0, y1, y2};
        for (int32_t v = 0; v < 3; ++v) {
            Lanes b;
            DULCET_LOAD_LANES(b, ys[v] + q);
            x[v] = upperBlock(b, t1, t2, t3);
            storeQuad(ys[v] + q, x[v]);
        }
        for (int32_t p = p0; p < q; p += 4) {
            Lanes l0, l1, l2, l3;
            DULCET_LOAD_LANES(l0, c0 + p);
            DULCET_LOAD_LANES(l1, c1 + p);
            DULCET_LOAD_LANES(l2, c2 + p);
            DULCET_LOAD_LANES(l3, c3 + p);
            for (int32_t v = 0; v < 3; ++v) {
                Lanes u;
                DULCET_LOAD_LANES(u, ys[v] + p);
                u -= l0 * x[v].x0;
                u -= l1 * x[v].x1;
                u -= l2 * x[v].x2;
                u -= l3 * x[v].x3;
                DULCET_STORE_LANES(ys[v] + p, u);
            }
        }
    }
}

#undef DULCET_LANE_INLINE
#undef DULCET_STORE_LANES
#undef DULCET_LOAD_LANES

}  // namespace

bool SysMat::Impl::assembleSix(const int32_t* nodes, const double* ke) {
    // Pair by pair, without branches: the entry of nodes r < c is (min, max) of their
    // equations, taken from ke at (r, c) or (c, r) whichever has the row equation not
    // above the column equation; pairs with the dropped node (equation -1) go to a
    // scratch entry.
    bool bad = false;
    for (int32_t k = 0; k < 6; ++k) {
        bad |= static_cast<uint32_t>(nodes[k] - 1) >= static_cast<uint32_t>(numNodes);
    }
    if (bad) return false;
    int32_t e[6];
    int32_t lowest = std::numeric_limits<int32_t>::max();
    for (int32_t k = 0; k < 6; ++k) {
        e[k] = eqOf[static_cast<size_t>(nodes[k] - 1)];
        lowest = std::min(lowest, e[k] < 0 ? lowest : e[k]);
    }
    double* const values = assembledValues();
    int64_t column[6];  // column k's entry (i, e[k]) at values[column[k] + i]
    for (int32_t k = 0; k < 6; ++k) {
        // Every pair lies inside the skyline when the smallest equation reaches into each
        // column (the dropped node's stand-in, column 0, starts at row 0).
        const size_t j = static_cast<size_t>(std::max(e[k], 0));
        bad |= lowest < first[j];
        column[k] = colPtr[j] - first[j];
    }
    for (int32_t r = 0; r < 6; ++r) {
        for (int32_t c = r + 1; c < 6; ++c) bad |= e[r] == e[c];
    }
    if (bad) return false;
    double scratch = 0.0;
    for (int32_t r = 0; r < 6; ++r) {
        double* const at = e[r] < 0 ? &scratch : values + (column[r] + e[r]);
        *at += ke[7 * r];
    }
    for (int32_t r = 0; r < 6; ++r) {
        for (int32_t c = r + 1; c < 6; ++c) {
            const bool up = e[r] < e[c];
            const int32_t i = up ? e[r] : e[c];
            const int64_t col = up ? column[c] : column[r];
            double* const at = i < 0 ? &scratch : values + (col + i);
            *at += ke[up ? 6 * r + c : 6 * c + r];
        }
    }
    return true;
}

void SysMat::Impl::buildFactorLayout() {
    // Column i's storage starts at the block of the smallest first row among i and the
    // columns after it (those read row i from there on) and the columns before it in its
    // group of four (the solution's group loops start at the group's first block).
    const int32_t groups = (neq + 3) / 4;
    const int32_t padded = 4 * groups;
    const auto firstOf = [this](int32_t i) { return i < neq ? first[static_cast<size_t>(i)] : i; };
    ext.assign(static_cast<size_t>(padded), 0);
    int32_t later = std::numeric_limits<int32_t>::max();
    for (int32_t i = padded - 1; i >= 0; --i) {
        ext[static_cast<size_t>(i)] = std::min(later, firstOf(i));
        later = std::min(later, firstOf(i));
    }
    groupFirst.assign(static_cast<size_t>(groups), 0);
    for (int32_t g = 0; g < groups; ++g) {
        int32_t before = std::numeric_limits<int32_t>::max();
        for (int32_t i = 4 * g; i < 4 * g + 4; ++i) {
            before = std::min(before, firstOf(i));
            ext[static_cast<size_t>(i)] = std::min(ext[static_cast<size_t>(i)], before) & ~3;
        }
        groupFirst[static_cast<size_t>(g)] = before & ~3;
    }
    rowBase.assign(static_cast<size_t>(padded), 0);
    int64_t at = 0;
    for (int32_t i = 0; i < padded; ++i) {
        rowBase[static_cast<size_t>(i)] = at - ext[static_cast<size_t>(i)];
        at += ((i + 4) & ~3) - ext[static_cast<size_t>(i)];
    }
    // Four spare values, so that the data can start on a 32-byte boundary.
    lu = SpareArrays::take(static_cast<size_t>(at) + 4, false);
    const auto address = reinterpret_cast<uintptr_t>(lu.data());
    luOffset = ((32 - address % 32) % 32) / sizeof(double);
    // The padding columns are never factorised: zeros once.
    double* const values = lu.data() + luOffset;
    for (int32_t i = neq; i < padded; ++i) {
        const int64_t begin = rowBase[static_cast<size_t>(i)] + ext[static_cast<size_t>(i)];
        std::fill(values + begin, values + rowBase[static_cast<size_t>(i)] + ((i + 4) & ~3), 0.0);
    }
    invD.assign(static_cast<size_t>(padded) + 4, 0.0);
    diag.assign(static_cast<size_t>(neq), 0.0);
    layoutBuilt = true;
}

void SysMat::Impl::factorProfile(double threshold) {
    if (!layoutBuilt) buildFactorLayout();
    factorColumns(lu.data() + luOffset, assembledValues(), first.data(), colPtr.data(),
                  rowBase.data(), ext.data(), neq, threshold, invD.data(), diag.data());
    beginPivots();
    for (int32_t j = 0; j < neq; ++j) pivot(diag[static_cast<size_t>(j)], threshold);
    endPivots();
}

void SysMat::Impl::solveProfile(double* y0, double* y1, double* y2) const {
    solveColumns(lu.data() + luOffset, rowBase.data(), groupFirst.data(), invD.data(),
                 static_cast<int32_t>(groupFirst.size()), y0, y1, y2);
}

bool SysMat::Impl::factorSparse(double threshold) {
    fallback = false;
    cholmod_sparse A{};
    A.nrow = static_cast<size_t>(neq);
    A.ncol = static_cast<size_t>(neq);
    A.nzmax = ai.size();
    A.p = ap.data();
    A.i = ai.data();
    A.x = ax.data();
    A.stype = 1;
    A.itype = CHOLMOD_INT;
    A.xtype = CHOLMOD_REAL;
    A.dtype = CHOLMOD_DOUBLE;
    A.sorted = 1;
    A.packed = 1;
    cholmod_factorize(&A, factorL, &common);
    if (common.status == CHOLMOD_OUT_OF_MEMORY || common.status == CHOLMOD_TOO_LARGE) return false;
    if (common.status != CHOLMOD_OK || factorL->is_super || factorL->is_ll) {
        return factorFallback(threshold);
    }
    // L D L^T (simplicial, D first in each column of L).
    beginPivots();
    const int32_t* p = static_cast<const int32_t*>(factorL->p);
    const double* x = static_cast<const double*>(factorL->x);
    for (int32_t j = 0; j < neq; ++j) pivot(x[p[j]], threshold);
    endPivots();
    return true;
}

bool SysMat::Impl::factorFallback(double threshold) {
    fallback = true;
    try {
        lp.assign(static_cast<size_t>(neq) + 1, 0);
        parent.assign(static_cast<size_t>(neq), 0);
        lnz.assign(static_cast<size_t>(neq), 0);
        std::vector<int32_t> flag(static_cast<size_t>(neq), 0);
        ldl_symbolic(neq, ap.data(), ai.data(), lp.data(), parent.data(), lnz.data(), flag.data(),
                     nullptr, nullptr);
        li.assign(static_cast<size_t>(lp[neq]), 0);
        lx.assign(static_cast<size_t>(lp[neq]), 0.0);
        invD.assign(static_cast<size_t>(neq), 0.0);
        std::vector<double> y(static_cast<size_t>(neq), 0.0);
        std::vector<int32_t> pattern(static_cast<size_t>(neq), 0);
        beginPivots();
        // Up-looking LDL^T: row k of L from the elimination tree's reach of column k.
        for (int32_t k = 0; k < neq; ++k) {
            int32_t top = neq;
            flag[k] = k;
            lnz[k] = 0;
            for (int32_t p = ap[k]; p < ap[k + 1]; ++p) {
                int32_t i = ai[p];
                y[i] += ax[p];
                int32_t len = 0;
                for (; flag[i] != k; i = parent[i]) {
                    pattern[len++] = i;
                    flag[i] = k;
                }
                while (len > 0) pattern[--top] = pattern[--len];
            }
            double d = y[k];
            y[k] = 0.0;
            for (; top < neq; ++top) {
                const int32_t i = pattern[top];
                const double yi = y[i];
                y[i] = 0.0;
                const int32_t end = lp[i] + lnz[i];
                for (int32_t p = lp[i]; p < end; ++p) y[li[p]] -= lx[p] * yi;
                const double lki = yi * invD[i];
                d -= lki * yi;
                li[end] = k;
                lx[end] = lki;
                ++lnz[i];
            }
            invD[k] = pivot(d, threshold);
        }
        endPivots();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void SysMat::Impl::solveFallback(double* y) const {
    for (int32_t j = 0; j < neq; ++j) {
        const double yj = y[j];
        for (int32_t p = lp[j]; p < lp[j] + lnz[j]; ++p) y[li[p]] -= lx[p] * yj;
    }
    for (int32_t j = 0; j < neq; ++j) y[j] *= invD[j];
    for (int32_t j = neq - 1; j >= 0; --j) {
        double yj = y[j];
        for (int32_t p = lp[j]; p < lp[j] + lnz[j]; ++p) yj -= lx[p] * y[li[p]];
        y[j] = yj;
    }
}

// Profile ordering on the graph of element corners (every element named its corners):
// the decisions of process() on that graph, the other nodes numbered by
// expandCornerOrder, the skyline from the element lists.
void SysMat::Impl::orderByCorners() {
    const detail::CornerGraph corners =
        detail::buildCornerGraph(numNodes, elemPtr, elemNodes, elemCorners);
    const detail::NodeGraph& g = corners.graph;
    int64_t estimate = 0;
    const std::vector<detail::Component> components = detail::peripheralPairs(g, &estimate);
    std::vector<int32_t> order, earliest;
    // Equations and skyline of the corner ordering `cornerOrder`, expanded to every node;
    // returns the sum of squared column heights.
    const auto skyline = [&](const std::vector<int32_t>& cornerOrder) {
        detail::expandCornerOrder(numNodes, elemPtr, elemNodes, corners, cornerOrder, order,
                                  earliest);
        numberEquations(order);
        detail::firstRowsFromElements(neq, elemPtr, elemNodes, eqOf, earliest, first);
        return skylineColumns();
    };
    const auto adjacency = static_cast<int64_t>(g.adj.size());
    const int64_t direct =
        std::max(kCornerSloanDirectRatio * 100, kCornerSloanDirectPercent * g.n) / 100;
    if (estimate > direct * adjacency) {
        skyline(detail::sloanOrder(g, components));
        return;
    }
    // Reverse Cuthill-McKee from either end of each pseudo-peripheral pair: the squared
    // column heights of the corner graph's own skyline (found as the ordering is built)
    // tell within a few per cent how the expanded skylines compare.
    const auto cornerSquares = [](const std::vector<int32_t>& firstRows) {
        int64_t sum = 0;
        for (size_t j = 0; j < firstRows.size(); ++j) {
            const int64_t height = static_cast<int64_t>(j) - firstRows[j] + 1;
            sum += height * height;
        }
        return sum;
    };
    std::vector<int32_t> cornerFirst;
    std::vector<int32_t> rcm = detail::reverseCuthillMcKeeOrder(g, components, &cornerFirst);
    int64_t rcmCornerSquares = cornerSquares(cornerFirst);
    {
        std::vector<detail::Component> reversed = components;
        for (detail::Component& c : reversed) std::swap(c.start, c.end);
        std::vector<int32_t> other = detail::reverseCuthillMcKeeOrder(g, reversed, &cornerFirst);
        const int64_t otherSquares = cornerSquares(cornerFirst);
        if (otherSquares < rcmCornerSquares) {
            rcm.swap(other);
            rcmCornerSquares = otherSquares;
        }
    }
    // Sloan's ordering where its skyline, should it be smaller, could repay computing it
    // (see kCornerSloanWorkRatio); compared on the corner graph's skylines.
    if (rcmCornerSquares * kCornerSquaresScale > kCornerSloanWorkRatio * adjacency) {
        std::vector<int32_t> sloan = detail::sloanOrder(g, components);
        int64_t sloanSquares = 0, rcmSquares = 0;
        detail::profileOf(g, sloan, &sloanSquares);
        detail::profileOf(g, rcm, &rcmSquares);
        if (sloanSquares < rcmSquares) rcm.swap(sloan);
    }
    skyline(rcm);
}

SysMat::SysMat() : impl_(std::make_unique<Impl>()) {}
SysMat::~SysMat() = default;

void SysMat::define(int32_t numNodes, SysMatStorage storage) {
    char detail[64];
    if (numNodes < 1) {
        std::snprintf(detail, sizeof detail, "numnp= %d", numNodes);
        fail(*this, "SysMat::define", SYS_ERROR_VALUE, detail);
        return;
    }
    if (storage != SysMatStorage::Automatic && storage != SysMatStorage::Profile &&
        storage != SysMatStorage::Sparse) {
        std::snprintf(detail, sizeof detail, "storage= %d", static_cast<int32_t>(storage));
        fail(*this, "SysMat::define", SYS_ERROR_ENUM, detail);
        return;
    }
    try {
        auto fresh = std::make_unique<Impl>();
        fresh->tol = impl_->tol;
        fresh->numNodes = numNodes;
        fresh->requested = storage;
        fresh->stage = Stage::Defined;
        impl_ = std::move(fresh);
    } catch (const std::bad_alloc&) {
        fail(*this, "SysMat::define", SYS_ERROR_MEMORY);
    }
}

void SysMat::setElemNodes(int32_t n, const int32_t* nodes) { addElemNodes(n, nodes, 0); }

void SysMat::setElemNodes(int32_t n, const int32_t* nodes, int32_t corners) {
    if (corners < 1 || corners > n) {
        char detail[64];
        std::snprintf(detail, sizeof detail, "corners= %d of %d", corners, n);
        fail(*this, "SysMat::setElemNodes", SYS_ERROR_VALUE, detail);
        return;
    }
    addElemNodes(n, nodes, corners);
}

void SysMat::addElemNodes(int32_t n, const int32_t* nodes, int32_t corners) {
    Impl& m = *impl_;
    if (m.stage != Stage::Defined) {
        fail(*this, "SysMat::setElemNodes", SYS_ERROR_OPERATION,
             m.stage == Stage::Empty ? "not defined" : "structure already processed");
        return;
    }
    char detail[64];
    if (n < 1 || nodes == nullptr) {
        std::snprintf(detail, sizeof detail, "nodes= %d", n);
        fail(*this, "SysMat::setElemNodes", SYS_ERROR_VALUE, detail);
        return;
    }
    for (int32_t k = 0; k < n; ++k) {
        if (nodes[k] < 1 || nodes[k] > m.numNodes) {
            std::snprintf(detail, sizeof detail, "node= %d", nodes[k]);
            fail(*this, "SysMat::setElemNodes", SYS_ERROR_VALUE, detail);
            return;
        }
    }
    try {
        if (corners == 0) {
            m.elemCorners.clear();
        } else if (m.everyElemHasCorners()) {
            m.elemCorners.push_back(corners);
        }
        const size_t at = m.elemNodes.size();
        m.elemNodes.resize(at + static_cast<size_t>(n));
        int32_t* const out = m.elemNodes.data() + at;
        for (int32_t k = 0; k < n; ++k) out[k] = nodes[k] - 1;
        m.elemPtr.push_back(static_cast<int32_t>(m.elemNodes.size()));
    } catch (const std::bad_alloc&) {
        m.elemNodes.resize(static_cast<size_t>(m.elemPtr.back()));
        m.elemCorners.resize(std::min(m.elemCorners.size(), m.elemPtr.size() - 1));
        fail(*this, "SysMat::setElemNodes", SYS_ERROR_MEMORY);
    }
}

void SysMat::process() {
    Impl& m = *impl_;
    if (m.stage != Stage::Defined) {
        fail(*this, "SysMat::process", SYS_ERROR_OPERATION,
             m.stage == Stage::Empty ? "not defined" : "structure already processed");
        return;
    }
    try {
        m.used = m.requested;
        if (m.used == SysMatStorage::Automatic) {
            m.used = m.numNodes <= kProfileNodeLimit ? SysMatStorage::Profile : SysMatStorage::Sparse;
        }
        if (m.used == SysMatStorage::Profile && !m.elemCorners.empty() && m.everyElemHasCorners()) {
            m.orderByCorners();
            m.allocateProfileValues();
            m.resetFactor();
            m.stage = Stage::Processed;
            return;
        }
        const detail::NodeGraph g = detail::buildNodeGraph(m.numNodes, m.elemPtr, m.elemNodes);
        std::vector<int32_t> order;
        // The skyline of the numbered equations; returns the sum of squared column heights.
        const auto skyline = [&m, &g]() {
            m.first.resize(static_cast<size_t>(m.neq));
            const int32_t* const ptr = g.ptr.data();
            const int32_t* const adj = g.adj.data();
            const int32_t* const eqOf = m.eqOf.data();
            for (int32_t j = 0; j < m.neq; ++j) {
                const int32_t v = m.nodeOf[j];
                int32_t low = j;
                const int32_t end = ptr[v + 1];
                for (int32_t p = ptr[v]; p < end; ++p) {
                    const int32_t e = eqOf[adj[p]];
                    if (e >= 0) low = std::min(low, e);
                }
                m.first[j] = low;
            }
            return m.skylineColumns();
        };
        if (m.used == SysMatStorage::Profile) {
            int64_t estimate = 0;
            const std::vector<detail::Component> components = detail::peripheralPairs(g, &estimate);
            const auto adjacency = static_cast<int64_t>(g.adj.size());
            const int64_t direct =
                std::max(kSloanDirectRatio * 100, kSloanDirectPercent * m.numNodes) / 100;
            if (estimate > direct * adjacency) {
                // Sloan's ordering alone (see kSloanDirectRatio).
                order = detail::sloanOrder(g, components);
                m.numberEquations(order);
                skyline();
            } else {
                std::vector<int32_t> rcmFirst;
                order = detail::reverseCuthillMcKeeOrder(g, components, &rcmFirst);
                m.numberEquations(order);
                m.first.swap(rcmFirst);
                const int64_t squares = m.skylineColumns();
                // Sloan's ordering where its skyline, should it be smaller, could repay
                // computing it (see kSloanWorkRatio).
                if (squares > kSloanWorkRatio * adjacency) {
                    const int64_t rcmEntries = m.colPtr[static_cast<size_t>(m.neq)];
                    rcmFirst = m.first;  // kept, should RCM's skyline stay the smaller
                    std::vector<int32_t> sloan = detail::sloanOrder(g, components);
                    m.numberEquations(sloan);
                    skyline();
                    if (m.colPtr[static_cast<size_t>(m.neq)] < rcmEntries) {
                        order.swap(sloan);
                    } else {
                        m.numberEquations(order);
                        m.first.swap(rcmFirst);
                        m.skylineColumns();
                    }
                }
            }
        } else if (!detail::minimumDegreeOrder(g, order)) {
            fail(*this, "SysMat::process", SYS_ERROR_COMPUTE, "minimum degree ordering");
            return;
        } else {
            m.numberEquations(order);
        }

        if (m.used == SysMatStorage::Profile) {
            m.allocateProfileValues();
        } else {
            m.ap.assign(static_cast<size_t>(m.neq) + 1, 0);
            m.ai.clear();
            m.ai.reserve(g.adj.size() / 2 + static_cast<size_t>(m.neq));
            for (int32_t j = 0; j < m.neq; ++j) {
                const int32_t v = m.nodeOf[j];
                const size_t begin = m.ai.size();
                for (int32_t p = g.ptr[v]; p < g.ptr[v + 1]; ++p) {
                    const int32_t e = m.eqOf[g.adj[p]];
                    if (e >= 0 && e < j) m.ai.push_back(e);
                }
                std::sort(m.ai.begin() + static_cast<std::ptrdiff_t>(begin), m.ai.end());
                m.ai.push_back(j);
                m.ap[j + 1] = static_cast<int32_t>(m.ai.size());
            }
            m.ax.assign(m.ai.size(), 0.0);
            m.valuesZero = true;
            if (m.neq > 0) {
                cholmod_start(&m.common);
                m.started = true;
                m.common.print = 0;
                m.common.error_handler = nullptr;
                m.common.nmethods = 1;
                m.common.method[0].ordering = CHOLMOD_NATURAL;
                m.common.postorder = 1;
                // The simplicial factorisation, not the supernodal one: that one goes
                // through the BLAS and LAPACK the process has (Debian's serial OpenBLAS
                // shares its work buffers between threads unlocked, so concurrent
                // factorisations corrupted each other's factors) and through OpenMP
                // regions of a fixed four threads (which left libgomp's workers running
                // in the caller's process). The simplicial one uses neither: it is safe
                // on any number of threads at once and starts none. On the band-like
                // systems of sections' meshes it is as fast or faster; on square grids
                // of 200,000 nodes about twice as slow.
                m.common.supernodal = CHOLMOD_SIMPLICIAL;
                m.common.final_ll = 0;
                cholmod_sparse A{};
                A.nrow = static_cast<size_t>(m.neq);
                A.ncol = static_cast<size_t>(m.neq);
                A.nzmax = m.ai.size();
                A.p = m.ap.data();
                A.i = m.ai.data();
                A.x = m.ax.data();
                A.stype = 1;
                A.itype = CHOLMOD_INT;
                A.xtype = CHOLMOD_REAL;
                A.dtype = CHOLMOD_DOUBLE;
                A.sorted = 1;
                A.packed = 1;
                m.factorL = cholmod_analyze(&A, &m.common);
                if (m.factorL == nullptr) {
                    const bool memory = m.common.status == CHOLMOD_OUT_OF_MEMORY;
                    m.releaseCholmod();
                    fail(*this, "SysMat::process", memory ? SYS_ERROR_MEMORY : SYS_ERROR_COMPUTE,
                         "symbolic analysis");
                    return;
                }
                m.lnzCount = static_cast<int64_t>(m.common.lnz);
            }
        }
    } catch (const std::bad_alloc&) {
        fail(*this, "SysMat::process", SYS_ERROR_MEMORY);
        return;
    }
    m.resetFactor();
    m.stage = Stage::Processed;
}

SysMatStorage SysMat::storage() const { return impl_->used; }
int32_t SysMat::numNodes() const { return impl_->numNodes; }
int32_t SysMat::numEquations() const { return impl_->stage == Stage::Processed ? impl_->neq : 0; }
int32_t SysMat::droppedNode() const {
    return impl_->stage == Stage::Processed ? impl_->dropped + 1 : 0;
}
int32_t SysMat::equation(int32_t node) const {
    const Impl& m = *impl_;
    if (m.stage != Stage::Processed || node < 1 || node > m.numNodes) return 0;
    return m.eqOf[node - 1] + 1;
}
int64_t SysMat::storedEntries() const {
    const Impl& m = *impl_;
    if (m.stage != Stage::Processed) return 0;
    if (m.used == SysMatStorage::Profile) return m.colPtr.empty() ? 0 : m.colPtr.back();
    if (m.fallback) return m.neq + static_cast<int64_t>(m.li.size());
    return m.lnzCount;
}

void SysMat::zero() {
    Impl& m = *impl_;
    if (m.stage != Stage::Processed) {
        fail(*this, "SysMat::zero", SYS_ERROR_OPERATION, "structure not processed");
        return;
    }
    if (!m.valuesZero) {
        fillZero(m.a);
        fillZero(m.ax);
        m.valuesZero = true;
    }
    m.resetFactor();
}

void SysMat::assemble(int32_t n, const int32_t* nodes, const double* ke) {
    Impl& m = *impl_;
    if (m.stage != Stage::Processed) {
        fail(*this, "SysMat::assemble", SYS_ERROR_OPERATION, "structure not processed");
        return;
    }
    if (n == 6 && nodes != nullptr && ke != nullptr && m.used == SysMatStorage::Profile &&
        m.assembleSix(nodes, ke)) {
        m.factored = false;
        m.valuesZero = false;
        return;
    }
    char detail[64];
    if (n < 1 || n > 64 || nodes == nullptr || ke == nullptr) {
        std::snprintf(detail, sizeof detail, "nodes= %d", n);
        fail(*this, "SysMat::assemble", SYS_ERROR_VALUE, detail);
        return;
    }
    int32_t eq[64];
    for (int32_t k = 0; k < n; ++k) {
        if (nodes[k] < 1 || nodes[k] > m.numNodes) {
            std::snprintf(detail, sizeof detail, "node= %d", nodes[k]);
            fail(*this, "SysMat::assemble", SYS_ERROR_VALUE, detail);
            return;
        }
        eq[k] = m.eqOf[nodes[k] - 1];
    }
    if (m.used == SysMatStorage::Profile) {
        // Check first, so that a pair outside the skyline changes nothing: every pair lies
        // inside when the element's smallest equation reaches into each of its columns.
        // Then add column by column (entry (i, j) of column j sits at
        // colPtr[j] - first[j] + i).
        int32_t lowest = std::numeric_limits<int32_t>::max(), lowestAt = 0;
        for (int32_t k = 0; k < n; ++k) {
            if (eq[k] >= 0 && eq[k] < lowest) {
                lowest = eq[k];
                lowestAt = k;
            }
        }
        for (int32_t c = 0; c < n; ++c) {
            const int32_t j = eq[c];
            if (j >= 0 && lowest < m.first[j]) {
                std::snprintf(detail, sizeof detail, "nodes= %d %d not coupled", nodes[lowestAt],
                              nodes[c]);
                fail(*this, "SysMat::assemble", SYS_ERROR_OPERATION, detail);
                return;
            }
        }
        double* const values = m.assembledValues();
        // Every pair is added somewhere: the entries below the diagonal (and the dropped
        // node's) go to a scratch row instead, so the loop has no branch on the element's
        // equation order, which would be mispredicted about every other entry.
        double scratch[64];
        const auto add = [&]<int32_t K>(std::integral_constant<int32_t, K>) {
            const int32_t size = K > 0 ? K : n;
            std::memset(scratch, 0, static_cast<size_t>(size) * sizeof(double));
            for (int32_t c = 0; c < size; ++c) {
                const int32_t j = eq[c];
                if (j < 0) continue;
                const int64_t column = m.colPtr[j] - m.first[j];
                const double* const kc = ke + c;
                for (int32_t r = 0; r < size; ++r) {
                    const int32_t i = eq[r];
                    // i in 0 .. j (j >= 0 here), as one unsigned comparison.
                    const bool stored = static_cast<uint32_t>(i) <= static_cast<uint32_t>(j);
                    double* const to = stored ? values + (column + i) : scratch + r;
                    *to += kc[r * size];
                }
            }
        };
        add(std::integral_constant<int32_t, 0>{});
        m.factored = false;
        m.valuesZero = false;
        return;
    }
    // Sparse: positions first, so that a pair outside the pattern changes nothing.
    int64_t pos[64 * 64];
    int32_t count = 0;
    for (int32_t r = 0; r < n; ++r) {
        for (int32_t c = 0; c < n; ++c) {
            const int32_t i = eq[r];
            const int32_t j = eq[c];
            int64_t at = -1;
            if (i >= 0 && j >= 0 && i <= j) {
                const int32_t* begin = m.ai.data() + m.ap[j];
                const int32_t* end = m.ai.data() + m.ap[j + 1];
                const int32_t* it = std::lower_bound(begin, end, i);
                if (it != end && *it == i) at = it - m.ai.data();
                if (at < 0) {
                    std::snprintf(detail, sizeof detail, "nodes= %d %d not coupled", nodes[r],
                                  nodes[c]);
                    fail(*this, "SysMat::assemble", SYS_ERROR_OPERATION, detail);
                    return;
                }
            }
            pos[count++] = at;
        }
    }
    double* values = m.ax.data();
    for (int32_t k = 0; k < count; ++k) {
        if (pos[k] >= 0) values[pos[k]] += ke[k];
    }
    m.factored = false;
    m.valuesZero = false;
}

void SysMat::factor() {
    Impl& m = *impl_;
    if (m.stage != Stage::Processed) {
        fail(*this, "SysMat::factor", SYS_ERROR_OPERATION, "structure not processed");
        return;
    }
    m.resetFactor();
    const double threshold = m.tol * m.diagonalScale();
    if (m.neq == 0) {
        m.beginPivots();
        m.endPivots();
        return;
    }
    try {
        if (m.used == SysMatStorage::Profile) {
            m.factorProfile(threshold);
        } else if (!m.factorSparse(threshold)) {
            m.resetFactor();
            fail(*this, "SysMat::factor", SYS_ERROR_MEMORY);
        }
    } catch (const std::bad_alloc&) {
        m.resetFactor();
        fail(*this, "SysMat::factor", SYS_ERROR_MEMORY);
    }
}

bool SysMat::singular() const { return impl_->factored && impl_->singular; }
int32_t SysMat::negativePivots() const { return impl_->factored ? impl_->negative : 0; }
int32_t SysMat::detSign() const { return impl_->factored ? impl_->sign : 0; }
double SysMat::logAbsDet() const {
    return impl_->factored ? impl_->logDet : -std::numeric_limits<double>::infinity();
}
int32_t SysMat::factorCount() const { return impl_->factorCount; }

void SysMat::solve(int32_t nrhs, const double* rhs, double* x) {
    Impl& m = *impl_;
    if (!m.factored) {
        fail(*this, "SysMat::solve", SYS_ERROR_OPERATION, "matrix not factorised");
        return;
    }
    if (m.singular) {
        fail(*this, "SysMat::solve", SYS_ERROR_OPERATION, "factorization singular");
        return;
    }
    if (nrhs < 0 || (nrhs > 0 && (rhs == nullptr || x == nullptr))) {
        char detail[32];
        std::snprintf(detail, sizeof detail, "nrhs= %d", nrhs);
        fail(*this, "SysMat::solve", SYS_ERROR_VALUE, detail);
        return;
    }
    const size_t nn = static_cast<size_t>(m.numNodes);
    const size_t ne = static_cast<size_t>(m.neq);
    const size_t r = static_cast<size_t>(nrhs);
    try {
        if (m.used == SysMatStorage::Profile) {
            // Three right-hand sides at a time (zeros in the spare ones), each padded with
            // zeros to whole groups of four equations.
            const size_t stride = 4 * m.groupFirst.size();
            std::vector<double> y(3 * stride);
            for (size_t k = 0; k < r; k += 3) {
                const size_t count = std::min<size_t>(3, r - k);
                if (k > 0) fillZero(y);
                for (size_t v = 0; v < count; ++v) {
                    const double* const b = rhs + (k + v) * nn;
                    double* const yv = y.data() + v * stride;
                    for (size_t e = 0; e < ne; ++e) yv[e] = b[m.nodeOf[e]];
                }
                m.solveProfile(y.data(), y.data() + stride, y.data() + 2 * stride);
                for (size_t v = 0; v < count; ++v) {
                    double* const xv = x + (k + v) * nn;
                    const double* const yv = y.data() + v * stride;
                    for (size_t e = 0; e < ne; ++e) xv[m.nodeOf[e]] = yv[e];
                    xv[m.dropped] = 0.0;
                }
            }
            return;
        }
        std::vector<double> y(ne * r);
        for (size_t k = 0; k < r; ++k) {
            for (size_t e = 0; e < ne; ++e) y[k * ne + e] = rhs[k * nn + m.nodeOf[e]];
        }
        if (m.fallback) {
            for (size_t k = 0; k < r; ++k) m.solveFallback(y.data() + k * ne);
        } else if (ne > 0 && r > 0) {
            cholmod_dense B{};
            B.nrow = ne;
            B.ncol = r;
            B.nzmax = ne * r;
            B.d = ne;
            B.x = y.data();
            B.xtype = CHOLMOD_REAL;
            B.dtype = CHOLMOD_DOUBLE;
            cholmod_dense* X = cholmod_solve(CHOLMOD_A, m.factorL, &B, &m.common);
            if (X == nullptr) {
                fail(*this, "SysMat::solve", SYS_ERROR_MEMORY);
                return;
            }
            const double* xs = static_cast<const double*>(X->x);
            for (size_t k = 0; k < r; ++k) {
                for (size_t e = 0; e < ne; ++e) y[k * ne + e] = xs[k * X->d + e];
            }
            cholmod_free_dense(&X, &m.common);
        }
        for (size_t k = 0; k < r; ++k) {
            for (size_t e = 0; e < ne; ++e) x[k * nn + m.nodeOf[e]] = y[k * ne + e];
            x[k * nn + m.dropped] = 0.0;
        }
    } catch (const std::bad_alloc&) {
        fail(*this, "SysMat::solve", SYS_ERROR_MEMORY);
    }
}

void SysMat::multiply(const double* x, double* y) {
    Impl& m = *impl_;
    if (m.stage != Stage::Processed) {
        fail(*this, "SysMat::multiply", SYS_ERROR_OPERATION, "structure not processed");
        return;
    }
    if (x == nullptr || y == nullptr) {
        fail(*this, "SysMat::multiply", SYS_ERROR_NULLOBJECT);
        return;
    }
    const size_t nn = static_cast<size_t>(m.numNodes);
    std::vector<double> xe(static_cast<size_t>(m.neq));
    std::vector<double> ye(static_cast<size_t>(m.neq), 0.0);
    for (int32_t e = 0; e < m.neq; ++e) xe[e] = x[m.nodeOf[e]];
    for (int32_t j = 0; j < m.neq; ++j) {
        if (m.used == SysMatStorage::Profile) {
            const int32_t fj = m.first[j];
            const double* cj = m.assembledValues() + m.colPtr[j];
            for (int32_t i = fj; i < j; ++i) {
                ye[i] += cj[i - fj] * xe[j];
                ye[j] += cj[i - fj] * xe[i];
            }
            ye[j] += cj[j - fj] * xe[j];
        } else {
            for (int32_t p = m.ap[j]; p < m.ap[j + 1]; ++p) {
                const int32_t i = m.ai[p];
                ye[i] += m.ax[p] * xe[j];
                if (i != j) ye[j] += m.ax[p] * xe[i];
            }
        }
    }
    for (size_t v = 0; v < nn; ++v) y[v] = 0.0;
    for (int32_t e = 0; e < m.neq; ++e) y[m.nodeOf[e]] = ye[e];
}

void SysMat::setSingularTolerance(double tol) {
    if (!(tol > 0.0) || !std::isfinite(tol)) {
        char detail[48];
        std::snprintf(detail, sizeof detail, "tolerance= %e", tol);
        fail(*this, "SysMat::setSingularTolerance", SYS_ERROR_VALUE, detail);
        return;
    }
    impl_->tol = tol;
}

double SysMat::singularTolerance() const { return impl_->tol; }

}  // namespace dulcet
