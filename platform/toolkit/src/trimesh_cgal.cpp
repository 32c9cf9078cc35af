// Meshing of the triangulator over CGAL: constrained Delaunay triangulation with exact
// predicates, region marking, Delaunay refinement with a size field of our own and arc
// edges kept whole, and the six-node mesh built on the result. This is the only
// translation unit that includes CGAL.
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "dulcet/shared_static.h"

namespace {

// Memory blocks of CGAL's containers (the triangulation's vertex and face blocks), kept
// for the next triangulation instead of going back to malloc: the blocks of one
// generate() come in the same sizes every time, and reused memory is already mapped (a
// new mapping costs a page fault per page). At most kMaxBytes and kMaxBlocks are kept;
// what a larger triangulation frees beyond them goes back to malloc. One cache serves
// all threads (SharedStatic: a lock per block, released with the library's static
// objects); blocks freed after that go back to malloc.
class BlockCache {
public:
    static void* take(std::size_t bytes) {
        void* p = nullptr;
        Shared::with([&](Cache& c) {
            for (std::size_t k = c.blocks.size(); k-- > 0;) {
                if (c.blocks[k].bytes != bytes) continue;
                p = c.blocks[k].p;
                c.blocks[k] = c.blocks.back();
                c.blocks.pop_back();
                c.total -= bytes;
                return;
            }
        });
        return p != nullptr ? p : ::operator new(bytes);
    }
    static void give(void* p, std::size_t bytes) noexcept {
        bool kept = false;
        Shared::with([&](Cache& c) {
            if (c.total + bytes <= kMaxBytes && c.blocks.size() < c.blocks.capacity()) {
                c.blocks.push_back({p, bytes});
                c.total += bytes;
                kept = true;
            }
        });
        if (!kept) ::operator delete(p);
    }

private:
    static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
    static constexpr std::size_t kMaxBlocks = 256;
    struct Block {
        void* p;
        std::size_t bytes;
    };
    struct Cache {
        Cache() {
            try {
                blocks.reserve(kMaxBlocks);
            } catch (const std::bad_alloc&) {
            }
        }
        ~Cache() {
            for (const Block& b : blocks) ::operator delete(b.p);
        }
        Cache(const Cache&) = delete;
        Cache& operator=(const Cache&) = delete;
        std::vector<Block> blocks;  // capacity fixed at kMaxBlocks (or 0), never grown
        std::size_t total = 0;
    };
    using Shared = dulcet::SharedStatic<Cache>;
};

template <class T>
struct CachedBlockAllocator {
    using value_type = T;
    CachedBlockAllocator() noexcept = default;
    template <class U>
    CachedBlockAllocator(const CachedBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockCache::take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockCache::give(p, n * sizeof(T)); }
    friend bool operator==(const CachedBlockAllocator&, const CachedBlockAllocator&) { return true; }
    friend bool operator!=(const CachedBlockAllocator&, const CachedBlockAllocator&) { return false; }
};

}  // namespace

// CGAL's default allocator in this translation unit (its compact containers take it).
#define CGAL_ALLOCATOR(T) CachedBlockAllocator<T>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/lloyd_optimize_mesh_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <new>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "dulcet/trimesh.h"
#include "trimesh_bounds.h"

namespace dulcet {

namespace {

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = K::Point_2;

// Per vertex: the input node it stands for (0-based; the lowest number among merged
// duplicates; -1 for a node the mesher added), its size (0 when none) and, once the
// output is numbered, its mesh node number.
struct VertexInfo {
    int32_t node = -1;
    int32_t id = 0;
    double size = 0.0;
};

using Vb = CGAL::Triangulation_vertex_base_with_info_2<VertexInfo, K,
                                                       CGAL::Delaunay_mesh_vertex_base_2<K>>;
using Fb = CGAL::Delaunay_mesh_face_base_2<
    K, CGAL::Triangulation_face_base_with_info_2<
           int32_t, K, CGAL::Constrained_Delaunay_triangulation_face_base_2<K>>>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
// Constraints may meet at vertices, overlap or pass through vertices; a crossing that
// needs a new point throws Intersection_of_constraints_exception.
using CDT = CGAL::Constrained_Delaunay_triangulation_2<
    K, Tds, CGAL::No_constraint_intersection_requiring_constructions_tag>;
// The boundary-only pass needs no Delaunay property: a plain constrained triangulation
// does without in-circle tests, which are all but degenerate (and so evaluated exactly)
// for the nearly co-circular points of a circle's boundary.
using CT = CGAL::Constrained_triangulation_2<
    K, Tds, CGAL::No_constraint_intersection_requiring_constructions_tag>;

// Thrown by the refinement when a point it constructed cannot go in, and the meshing
// fails instead:
// - the point lies outside the zone of faces it would replace: a rounded construction
//   fell on the wrong side of an edge, which happens where the boundary mixes
//   coordinates too far apart in magnitude for doubles to resolve its smallest
//   features; inserting it would corrupt the triangulation;
// - the zone is not star-shaped from the point (a rounded split point on another edge
//   along the same line): the faces made from it would be flat or inverted;
// - the point is not finite: the circumcentre of a face too flat for doubles (its
//   exact predicates, and with them CGAL's exact number type, take no infinity).
struct RefinementFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};
constexpr const char* kOutsideZone = "refinement point outside its conflict zone";

using Vh = CDT::Vertex_handle;
using Fh = CDT::Face_handle;

}  // namespace
}  // namespace dulcet

// The refinement's conflict zones (the faces a new point destroys and the edges around
// them) in vectors with room for a typical zone inside, instead of CGAL's std::list:
// one zone is built for every candidate point, and the list nodes' allocations were a
// third of the meshing time. Same members and insertion as CGAL's general template.
template <>
struct CGAL::Triangulation_mesher_level_traits_2<dulcet::CDT>
    : public CGAL::Triangulation_ref_impl<dulcet::CDT> {
    using Tr = dulcet::CDT;
    typedef Tr Triangulation;
    typedef Tr::Point Point;
    typedef Tr::Vertex_handle Vertex_handle;
    typedef Tr::Face_handle Face_handle;
    typedef Tr::Edge Edge;

    using Triangulation_ref_impl<Tr>::triangulation_ref_impl;

    explicit Triangulation_mesher_level_traits_2(Tr& triangulation)
        : Triangulation_ref_impl<Tr>(triangulation) {}

    struct Zone {
        typedef boost::container::small_vector<Face_handle, 16> Faces;
        typedef boost::container::small_vector<Edge, 16> Edges;
        typedef Faces::iterator Faces_iterator;
        typedef Edges::iterator Edges_iterator;

        Tr::Locate_type locate_type;
        Face_handle fh;
        int i;
        Face_handle parent_face;
        Faces faces;
        Edges boundary_edges;
    };

    Vertex_handle insert_impl(const Point& p, Zone& zone) {
        if (zone.locate_type == Tr::VERTEX) return zone.fh->vertex(zone.i);
        if (!encloses(zone)) throw dulcet::RefinementFault(dulcet::kOutsideZone);
        return triangulation_ref_impl().star_hole(p, zone.boundary_edges.begin(),
                                                  zone.boundary_edges.end(), zone.faces.begin(),
                                                  zone.faces.end());
    }

    // Whether the zone's point lies inside the zone, so that starring its hole from the
    // point gives valid faces: the face the point was located in (an infinite one for a
    // point just outside the convex hull, as a hull edge's rounded midpoint may be) is one
    // of the zone's faces, or, for a point on an edge, both faces of that edge are.
    static bool encloses(const Zone& zone) {
        const auto has = [&zone](const Face_handle& f) {
            return std::find(zone.faces.begin(), zone.faces.end(), f) != zone.faces.end();
        };
        switch (zone.locate_type) {
            case Tr::FACE:
            case Tr::OUTSIDE_CONVEX_HULL:
                return has(zone.fh);
            case Tr::EDGE:
                return has(zone.fh) && has(zone.fh->neighbor(zone.i));
            default:
                return false;
        }
    }
};

namespace dulcet {
namespace {

uint64_t pairKey(int32_t a, int32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// Map from pair keys (pairKey of two non-negative numbers) to int32 values: open
// addressing with linear probing in two flat arrays. One is built per generate() for a
// few hundred boundary edges; node-based hash tables cost an allocation per entry.
class PairMap {
public:
    explicit PairMap(size_t expected = 0) { rehash(expected); }

    // Inserts key with value unless present; returns the stored value and whether it
    // was inserted.
    std::pair<int32_t, bool> emplace(uint64_t key, int32_t value) {
        if (2 * (size_ + 1) > keys_.size()) rehash(size_ + 1);
        size_t at = slot(key);
        while (keys_[at] != kEmpty) {
            if (keys_[at] == key) return {values_[at], false};
            at = (at + 1) & mask_;
        }
        keys_[at] = key;
        values_[at] = value;
        ++size_;
        return {value, true};
    }
    // The value stored for key, or null.
    const int32_t* find(uint64_t key) const {
        size_t at = slot(key);
        while (keys_[at] != kEmpty) {
            if (keys_[at] == key) return &values_[at];
            at = (at + 1) & mask_;
        }
        return nullptr;
    }
    bool contains(uint64_t key) const { return find(key) != nullptr; }
    bool empty() const { return size_ == 0; }

private:
    static constexpr uint64_t kEmpty = ~uint64_t{0};  // not a pairKey of two int32 >= 0

    size_t slot(uint64_t key) const {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }
    // Room for at least `entries` at a load of one half or less.
    void rehash(size_t entries) {
        size_t capacity = 16;
        while (capacity < 2 * entries) capacity <<= 1;
        std::vector<uint64_t> keys(capacity, kEmpty);
        std::vector<int32_t> values(capacity, 0);
        keys.swap(keys_);
        values.swap(values_);
        mask_ = capacity - 1;
        size_ = 0;
        for (size_t k = 0; k < keys.size(); ++k) {
            if (keys[k] != kEmpty) emplace(keys[k], values[k]);
        }
    }

    std::vector<uint64_t> keys_;
    std::vector<int32_t> values_;
    size_t mask_ = 0;
    size_t size_ = 0;
};

// ---------------------------------------------------------------------------------------
// Size field and refinement criteria.

// size(p) = min(global, min_i (size_i + gradation |p - p_i|)); infinite when nothing is set.
// The sized nodes are kept sorted by x. A query starts at the nodes nearest to p in x and
// works outwards on both sides, and stops on a side once gradation |dx| plus the
// smallest node size cannot beat the value found: a tube's hole has a sized node at
// every one of its points, and a query visits a handful of them, not all.
class SizeField {
public:
    SizeField(double global, double gradation)
        : global_(global > 0.0 ? global : kNone), grad_(gradation) {}
    void addNode(double x, double y, double size) {
        nodes_.push_back({x, y, size});
        sorted_ = false;
    }
    bool active() const { return global_ < kNone || !nodes_.empty(); }
    size_t nodeCount() const { return nodes_.size(); }
    // Sorts the nodes; call after the last addNode.
    void finish() {
        std::sort(nodes_.begin(), nodes_.end(),
                  [](const SizedNode& a, const SizedNode& b) { return a.x < b.x; });
        minSize_ = kNone;
        for (const SizedNode& n : nodes_) minSize_ = std::min(minSize_, n.size);
        sorted_ = true;
        // Where a query starts: per x bucket, the first node at or after the bucket.
        first_.clear();
        if (nodes_.empty()) return;
        x0_ = nodes_.front().x;
        const double width = nodes_.back().x - x0_;
        const size_t buckets = nodes_.size();
        scale_ = width > 0.0 && std::isfinite(width) ? static_cast<double>(buckets) / width : 0.0;
        first_.resize(buckets + 1);
        size_t k = 0;
        for (size_t b = 0; b <= buckets; ++b) {
            // Bucket b holds the x with bucketOf(x) == b; its nodes come from first_[b] on.
            while (k < nodes_.size() && bucketOf(nodes_[k].x) < b) ++k;
            first_[b] = static_cast<int32_t>(k);
        }
    }
    double at(double x, double y) const { return atMost(x, y, kNone); }
    // min(cap, at(x, y)): the nodes that cannot beat cap are not looked at.
    double atMost(double x, double y, double cap) const {
        double s = std::min(global_, cap);
        if (nodes_.empty()) return s;
        if (!sorted_) {
            for (const SizedNode& n : nodes_) s = std::min(s, n.size + grad_ * distance(n, x, y));
            return s;
        }
        // Any starting point gives the same minimum (each side stops only where its
        // bound, growing along the sweep, cannot beat the value found); the bucket's
        // first node, moved past the nodes left of x, is the one nearest in x.
        auto right = nodes_.begin() + first_[bucketOf(x)];
        while (right != nodes_.end() && right->x < x) ++right;
        for (auto it = right; it != nodes_.end(); ++it) {
            if (minSize_ + grad_ * (it->x - x) >= s) break;
            s = std::min(s, it->size + grad_ * distance(*it, x, y));
        }
        for (auto it = right; it != nodes_.begin();) {
            --it;
            if (minSize_ + grad_ * (x - it->x) >= s) break;
            s = std::min(s, it->size + grad_ * distance(*it, x, y));
        }
        return s;
    }
    static constexpr double kNone = std::numeric_limits<double>::infinity();

private:
    struct SizedNode {
        double x, y, size;
    };
    static double distance(const SizedNode& n, double x, double y) {
        const double dx = x - n.x, dy = y - n.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    // The x bucket of x: floor((x - x0) scale), clamped to [0, nodes]; monotone in x.
    // (Truncation is the floor for b > 0, and the bound `nodes` is a whole number.)
    size_t bucketOf(double x) const {
        const double b = (x - x0_) * scale_;
        if (!(b > 0.0)) return 0;
        const double last = static_cast<double>(nodes_.size());
        return b >= last ? nodes_.size() : static_cast<size_t>(b);
    }

    double global_;
    double grad_;
    double minSize_ = kNone;
    bool sorted_ = true;
    std::vector<SizedNode> nodes_;
    double x0_ = 0.0, scale_ = 0.0;
    std::vector<int32_t> first_;  // nodes_.size() + 1 buckets
};

// Criteria for CGAL's refinement: the angle bound of Delaunay_mesh_criteria_2, a bound on
// the triangle's area, and its longest edge against the size at its centroid and at its
// sized corners (CGAL's own size criterion knows one global edge bound only). The size
// ratio is the larger of area / maxArea and (longest edge / local size)^2; above 1 the
// triangle is imperatively bad and q.size() is that ratio (otherwise q.size() is some
// value of 1 or less).
class SizingCriteria {
public:
    using Quality = CGAL::Delaunay_mesh_size_criteria_2<CDT>::Quality;

    SizingCriteria(double sineBound, const SizeField* field, double maxArea)
        : b_(sineBound), field_(field), maxArea_(maxArea) {}

    class Is_bad {
    public:
        Is_bad(double b, const SizeField* field, double maxArea)
            : b_(b), field_(field), twiceAreaBound_(2.0 * maxArea) {}

        CGAL::Mesh_2::Face_badness operator()(const Quality q) const {
            if (q.size() > 1) return CGAL::Mesh_2::IMPERATIVELY_BAD;
            if (q.sine() < b_) return CGAL::Mesh_2::BAD;
            return CGAL::Mesh_2::NOT_BAD;
        }

        CGAL::Mesh_2::Face_badness operator()(const Fh& fh, Quality& q) const {
            const Point& pa = fh->vertex(0)->point();
            const Point& pb = fh->vertex(1)->point();
            const Point& pc = fh->vertex(2)->point();
            const double a = CGAL::squared_distance(pb, pc);
            const double b = CGAL::squared_distance(pc, pa);
            const double c = CGAL::squared_distance(pa, pb);
            double maxSq, secondSq;
            if (a < b) {
                if (b < c) {
                    maxSq = c;
                    secondSq = b;
                } else {
                    maxSq = b;
                    secondSq = a < c ? c : a;
                }
            } else if (a < c) {
                maxSq = c;
                secondSq = a;
            } else {
                maxSq = a;
                secondSq = b < c ? c : b;
            }
            const double twiceArea = 2.0 * CGAL::area(pa, pb, pc);
            // A size ratio of 1 or less is never used (only whether it is): the divisions
            // are made only where the ratio may exceed 1 (a / b <= 1 whenever a <= b).
            q.second = twiceAreaBound_ > 0.0 && twiceArea > twiceAreaBound_
                           ? twiceArea / twiceAreaBound_
                           : 0.0;
            if (q.size() <= 1 && field_->active()) {
                // local = min(field at the centroid, corner sizes). Only a ratio above 1
                // is used (the face is then imperatively bad, keyed by the ratio), so
                // every local size from `fine` up, the smallest giving a ratio of 1 or
                // less, serves alike: the field query need not look past it. With a
                // handful of sized nodes the query is cheaper than that bound.
                double local = SizeField::kNone;
                if (field_->nodeCount() >= kFewNodes) {
                    double fine = std::sqrt(maxSq);
                    // (maxSq <= fine^2 already gives a ratio of 1 or less.)
                    while (fine > 0.0 && maxSq > fine * fine && maxSq / (fine * fine) > 1.0) {
                        fine = std::nextafter(fine, SizeField::kNone);
                    }
                    if (fine > 0.0) local = fine;
                }
                for (int i = 0; i < 3; ++i) {
                    const double s = fh->vertex(i)->info().size;
                    if (s > 0.0) local = std::min(local, s);
                }
                local = field_->atMost((pa.x() + pb.x() + pc.x()) / 3.0,
                                       (pa.y() + pb.y() + pc.y()) / 3.0, local);
                const double localSq = local * local;
                if (maxSq > localSq) q.second = std::max(q.second, maxSq / localSq);
            }
            if (q.size() > 1) {
                q.first = 1.0;
                return CGAL::Mesh_2::IMPERATIVELY_BAD;
            }
            q.first = (twiceArea * twiceArea) / (maxSq * secondSq);
            return q.sine() < b_ ? CGAL::Mesh_2::BAD : CGAL::Mesh_2::NOT_BAD;
        }

    private:
        static constexpr size_t kFewNodes = 16;
        double b_;
        const SizeField* field_;
        double twiceAreaBound_;
    };

    Is_bad is_bad_object() const { return Is_bad(b_, field_, maxArea_); }

private:
    double b_;
    const SizeField* field_;
    double maxArea_;
};

// ---------------------------------------------------------------------------------------
// Edge refinement that keeps arc edges whole.

// Constrained sub-edges of arc edges, by the input nodes of their end vertices.
using ArcEdgeSet = PairMap;

bool isArcEdge(const ArcEdgeSet* arcs, const Vh& va, const Vh& vb) {
    if (arcs == nullptr || arcs->empty()) return false;
    const int32_t a = va->info().node;
    const int32_t b = vb->info().node;
    return a >= 0 && b >= 0 && arcs->contains(pairKey(a, b));
}

// Whether p lies strictly outside the circle with diameter ab (the angle a p b is acute):
// the sign of (a - p) . (b - p), as CGAL's Angle_2 gives it. The dot product in doubles
// decides when it clears its rounding error (below 4 ulps of |ux vx| + |uy vy| for the
// three roundings of each product's path and the sum; 1e-15 leaves twice that margin);
// only the undecided cases (p on or next to the circle, which a rectilinear boundary
// makes common, or magnitudes near under- or overflow) reach CGAL's exact predicate,
// so the answer is always the exact one. The interval filter of Angle_2 alone switched
// the rounding mode on every call.
bool outsideDiametralCircle(const Point& a, const Point& b, const Point& p) {
    const double ux = a.x() - p.x(), uy = a.y() - p.y();
    const double vx = b.x() - p.x(), vy = b.y() - p.y();
    const double xx = ux * vx, yy = uy * vy;
    const double dot = xx + yy;
    const double magnitude = std::fabs(xx) + std::fabs(yy);
    if (magnitude > 1e-280 && magnitude < 1e280) {
        const double bound = 1e-15 * magnitude;
        if (dot > bound) return true;
        if (dot < -bound) return false;
    }
    return K().angle_2_object()(a, p, b) == CGAL::ACUTE;
}

// Gabriel conformity (CGAL's Is_locally_conforming_Gabriel with the filtered test above),
// except that an arc edge always counts as conforming, so the edge level never splits it.
struct ArcAwareConforming {
    const ArcEdgeSet* arcs = nullptr;

    bool operator()(const CDT& tr, const Fh& fh, const int i) const {
        const Vh va = fh->vertex(CDT::cw(i));
        const Vh vb = fh->vertex(CDT::ccw(i));
        if (isArcEdge(arcs, va, vb)) return true;
        const Vh vi = fh->vertex(i);
        const Vh mvi = tr.tds().mirror_vertex(fh, i);
        return (tr.is_infinite(vi) || outsideDiametralCircle(va->point(), vb->point(), vi->point())) &&
               (tr.is_infinite(mvi) ||
                outsideDiametralCircle(va->point(), vb->point(), mvi->point()));
    }
    bool operator()(const CDT& tr, const Vh& va, const Vh& vb) const {
        if (isArcEdge(arcs, va, vb)) return true;
        Fh fh;
        int i = 0;
        if (!tr.is_edge(va, vb, fh, i)) return true;
        return (*this)(tr, fh, i);
    }
    bool operator()(const CDT&, const Fh& fh, const int i, const Point& p) const {
        const Vh va = fh->vertex(CDT::cw(i));
        const Vh vb = fh->vertex(CDT::ccw(i));
        if (isArcEdge(arcs, va, vb)) return true;
        return outsideDiametralCircle(va->point(), vb->point(), p);
    }
    bool operator()(const CDT&, const Vh& va, const Vh& vb, const Point& p) const {
        if (isArcEdge(arcs, va, vb)) return true;
        return outsideDiametralCircle(va->point(), vb->point(), p);
    }
};

// CGAL's edge level with clusters, plus: a refinement point that would encroach on an
// arc edge, or that falls outside the region, is dropped (its triangle stays as it is)
// instead of splitting the arc edge.
class ArcKeepingEdges
    : public CGAL::Mesh_2::Refine_edges_base_with_clusters<CDT, ArcAwareConforming> {
    using Super = CGAL::Mesh_2::Refine_edges_base_with_clusters<CDT, ArcAwareConforming>;
    using Zone = CGAL::Triangulation_mesher_level_traits_2<CDT>::Zone;

public:
    ArcKeepingEdges(CDT& triangulation, CGAL::Mesh_2::Clusters<CDT>& clusterSet)
        : Super(triangulation, clusterSet) {}

    void setArcEdges(const ArcEdgeSet* arcs) { this->is_locally_conform.arcs = arcs; }

    Zone conflicts_zone_impl(const K::Point_2& p, const CDT::Edge& edge) {
        Zone zone = Super::conflicts_zone_impl(p, edge);
        zoneFaces_ += zone.faces.size();
        return zone;
    }

    // Faces of every conflict zone built so far.
    size_t zoneFaces() const { return zoneFaces_; }

    CGAL::Mesher_level_conflict_status test_point_conflict_from_superior_impl(const K::Point_2& p,
                                                                              Zone& z) {
        const ArcEdgeSet* arcs = this->is_locally_conform.arcs;
        if (arcs != nullptr && !arcs->empty()) {
            if (z.locate_type != CDT::FACE || !z.fh->is_in_domain()) {
                return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
            }
            for (const auto& e : z.boundary_edges) {
                const Vh v1 = e.first->vertex(CDT::cw(e.second));
                const Vh v2 = e.first->vertex(CDT::ccw(e.second));
                if (e.first->is_constrained(e.second) && isArcEdge(arcs, v1, v2) &&
                    !outsideDiametralCircle(v1->point(), v2->point(), p)) {
                    return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
                }
            }
        }
        return Super::test_point_conflict_from_superior_impl(p, z);
    }

    // CGAL builds an edge's zone on the assumption that the split point lies on the edge
    // and, in a release build, stars an empty or misplaced zone all the same. A rounded
    // split point may also land on the zone's boundary (on an edge along the same line,
    // where the boundary is a few units in the last place wide), and starring would then
    // make flat or inverted faces. Unless the point lies on the edge it splits (an exact
    // midpoint, as on every axis-parallel edge), it must see every finite edge of the
    // boundary strictly on its left (the hole's edges run counter-clockwise around it).
    CDT::Vertex_handle insert_impl(const K::Point_2& p, Zone& zone) {
        if (!CGAL::Triangulation_mesher_level_traits_2<CDT>::encloses(zone)) {
            throw RefinementFault(kOutsideZone);
        }
        if (!onSplitEdge(zone)) requireStarShaped(p, zone);
        return Super::insert_impl(p, zone);
    }

private:
    // Whether the split point was located on the open edge being split (va, vb).
    bool onSplitEdge(const Zone& zone) const {
        if (zone.locate_type != CDT::EDGE) return false;
        const Vh u = zone.fh->vertex(CDT::cw(zone.i)), w = zone.fh->vertex(CDT::ccw(zone.i));
        return (u == this->va && w == this->vb) || (u == this->vb && w == this->va);
    }

    void requireStarShaped(const K::Point_2& p, const Zone& zone) const {
        const CDT& mesh = this->triangulation_ref_impl();
        for (const auto& [face, i] : zone.boundary_edges) {
            const Vh u = face->vertex(CDT::cw(i)), w = face->vertex(CDT::ccw(i));
            if (mesh.is_infinite(u) || mesh.is_infinite(w)) continue;
            if (CGAL::orientation(u->point(), w->point(), p) != CGAL::LEFT_TURN) {
                throw RefinementFault("conflict zone not star-shaped from its refinement point");
            }
        }
    }

    size_t zoneFaces_ = 0;
};

using EdgesLevel = CGAL::Mesh_2::Refine_edges_with_clusters<CDT, ArcAwareConforming, ArcKeepingEdges>;

// The face level of the refinement: CGAL's Refine_faces protocol, with the queue of bad
// faces kept as a binary heap instead of CGAL's Double_map (a bimap ordered by the
// faces' vertex coordinates, which cost a third of the meshing time). A removed face is
// not searched for: every face carries a stamp (its info) renewed whenever the face is
// (re)created, each heap entry records the stamp it was pushed with, and entries whose
// stamp no longer matches are dropped when they reach the top. Faces live in CGAL's
// compact container, whose memory stays allocated while the triangulation lives, so
// reading the stamp of a destroyed face is safe.
class HeapFaces
    : public CGAL::Triangulation_mesher_level_traits_2<CDT>,
      public CGAL::No_test_point_conflict,
      public CGAL::No_after_no_insertion,
      public CGAL::Mesher_level<CDT, HeapFaces, Fh, EdgesLevel,
                                CGAL::Triangulation_mesher_level_traits_2<CDT>> {
    using Traits = CGAL::Triangulation_mesher_level_traits_2<CDT>;
    using Level = CGAL::Mesher_level<CDT, HeapFaces, Fh, EdgesLevel, Traits>;
    using Quality = SizingCriteria::Quality;
    using Point = K::Point_2;

public:
    using Triangulation = CDT;
    using Zone = Traits::Zone;
    using Traits::triangulation_ref_impl;

    HeapFaces(CDT& triangulation, SizingCriteria& criteria, EdgesLevel& edges)
        : Traits(triangulation), Level(edges), criteria_(criteria), edges_(edges) {}

    void scan_triangulation_impl() {
        heap_.clear();
        CDT& mesh = triangulation_ref_impl();
        for (auto f = mesh.finite_faces_begin(); f != mesh.finite_faces_end(); ++f) {
            f->info() = newStamp(f);
            if (f->is_in_domain()) consider(f);
        }
    }

    Zone conflicts_zone_impl(const Point& p, Fh fh) {
        Zone zone;
        CDT& mesh = triangulation_ref_impl();
        zone.fh = mesh.locate(p, zone.locate_type, zone.i, fh);
        zone.parent_face = fh;
        mesh.get_conflicts_and_boundary(p, std::back_inserter(zone.faces),
                                      std::back_inserter(zone.boundary_edges), fh);
        zoneFaces_ += zone.faces.size();
        return zone;
    }

    // Faces of every conflict zone built so far.
    size_t zoneFaces() const { return zoneFaces_; }

    bool no_longer_element_to_refine_impl() {
        dropStale();
        return heap_.empty();
    }

    Fh get_next_element_impl() {
        dropStale();
        // Only bad faces enter the heap, imperatively bad ones with negative keys.
        current_ = heap_.front().key < 0.0 ? CGAL::Mesh_2::IMPERATIVELY_BAD : CGAL::Mesh_2::BAD;
        return faceOf_[static_cast<size_t>(heap_.front().stamp)];
    }

    void pop_next_element_impl() {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        heap_.pop_back();
    }

    Point refinement_point_impl(const Fh& f) const {
        const Point c = triangulation_ref_impl().circumcenter(f);
        if (!std::isfinite(c.x()) || !std::isfinite(c.y())) {
            throw RefinementFault("refinement point not finite");
        }
        return c;
    }

    // Entries in the heap of bad faces, stale ones included.
    size_t pendingCount() const { return heap_.size(); }

    void before_conflicts_impl(const Fh&, const Point&) {
        edges_.set_imperative_refinement(current_ == CGAL::Mesh_2::IMPERATIVELY_BAD);
    }

    // The zone's faces are about to be destroyed: their entries go stale.
    void before_insertion_impl(const Fh&, const Point&, Zone& zone) {
        for (const Fh& f : zone.faces) {
            f->info() = 0;
            f->set_in_domain(false);
        }
    }

    // The star of the new vertex is in the domain: marked, stamped and its bad faces
    // queued in one turn.
    void after_insertion_impl(const Vh& v) { restampStar(v, true); }

    // The star of a new vertex: new stamps, and the bad faces into the heap. Also called
    // by the edge level's visitor.
    void compute_new_bad_faces(const Vh& v) { restampStar(v, false); }

private:
    // A pending bad face: its key and the stamp it had (faceOf_ gives the face).
    struct Entry {
        double key;
        int32_t stamp;
    };
    // Heap order: the front is the face CGAL's queue would refine first, the smallest
    // quality by its operator<: imperatively bad faces (size ratio above 1) first, the
    // largest ratio first, then the smallest sine. One key orders them alike: minus the
    // size ratio above 1 (below -1), else the sine (0 or more).
    static double keyOf(const Quality& q) { return q.size() > 1 ? -q.size() : q.sine(); }

    int32_t newStamp(Fh f) {
        faceOf_.push_back(f);
        return ++stamp_;
    }

    // The heap's order: the entry with the smallest key at the front.
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const { return b.key < a.key; }
    };

    // New stamps for the finite faces around v, and those in the domain (all of them,
    // marked so first, with intoDomain) considered for the heap.
    void restampStar(const Vh& v, bool intoDomain) {
        CDT& mesh = triangulation_ref_impl();
        CDT::Face_circulator fc = mesh.incident_faces(v), done(fc);
        do {
            if (intoDomain) fc->set_in_domain(true);
            if (!mesh.is_infinite(fc)) {
                fc->info() = newStamp(fc);
                if (fc->is_in_domain()) consider(fc);
            }
        } while (++fc != done);
    }

    void consider(Fh f) {
        Quality q;
        if (criteria_.is_bad_object()(f, q) == CGAL::Mesh_2::NOT_BAD) return;
        heap_.push_back({keyOf(q), f->info()});
        std::push_heap(heap_.begin(), heap_.end(), Later{});
    }

    void dropStale() {
        while (!heap_.empty() &&
               faceOf_[static_cast<size_t>(heap_.front().stamp)]->info() != heap_.front().stamp) {
            pop_next_element_impl();
        }
    }

    SizingCriteria& criteria_;
    EdgesLevel& edges_;
    std::vector<Entry> heap_;
    std::vector<Fh> faceOf_{Fh()};  // by stamp; stamps start at 1
    int32_t stamp_ = 0;
    size_t zoneFaces_ = 0;
    CGAL::Mesh_2::Face_badness current_ = CGAL::Mesh_2::NOT_BAD;
};
using FacesLevel = HeapFaces;

// Whether CGAL's cluster search can find a cluster: a vertex where two constrained
// edges meet at less than 60 degrees (Clusters::is_small_angle). A vertex with at most
// one constrained edge has none; one with two has none when their angle is surely 60
// degrees or more: a negative dot product (beyond its rounding), or cos^2 below 1/4 by
// a relative 1e-6. CGAL computes that cosine in doubles from three squared lengths,
// with a relative error of about 24 u (r + 1/r) for the edge length ratio r, so the
// margin holds for r up to 1e8; beyond it, as for three or more constrained edges, the
// decision stays with CGAL's search. The clusters are therefore always CGAL's, and a
// polygon's corners and an arc's points are decided without its interval predicates.
bool mayHaveClusters(CDT& tr) {
    struct Ends {
        Vh first, second;
        int count = 0;
    };
    std::vector<Ends> ends(tr.number_of_vertices());
    int32_t next = 0;
    for (auto v = tr.finite_vertices_begin(); v != tr.finite_vertices_end(); ++v) v->info().id = next++;
    const auto add = [&](const Vh& v, const Vh& w) {
        Ends& e = ends[static_cast<size_t>(v->info().id)];
        if (e.count == 0) e.first = w;
        else if (e.count == 1) e.second = w;
        ++e.count;
    };
    for (auto e = tr.finite_edges_begin(); e != tr.finite_edges_end(); ++e) {
        if (!e->first->is_constrained(e->second)) continue;
        const Vh a = e->first->vertex(CDT::cw(e->second));
        const Vh b = e->first->vertex(CDT::ccw(e->second));
        add(a, b);
        add(b, a);
    }
    bool may = false;
    for (auto v = tr.finite_vertices_begin(); v != tr.finite_vertices_end() && !may; ++v) {
        const Ends& e = ends[static_cast<size_t>(v->info().id)];
        if (e.count < 2) continue;
        if (e.count > 2) {
            may = true;
            continue;
        }
        const Point& m = v->point();
        const double ux = e.first->point().x() - m.x(), uy = e.first->point().y() - m.y();
        const double wx = e.second->point().x() - m.x(), wy = e.second->point().y() - m.y();
        const double dot = ux * wx + uy * wy;
        const double uu = ux * ux + uy * uy, ww = wx * wx + wy * wy;
        const double magnitude = std::fabs(ux * wx) + std::fabs(uy * wy);
        const bool normal = magnitude > 1e-280 && magnitude < 1e280 && uu > 1e-280 &&
                            ww > 1e-280 && uu < 1e280 && ww < 1e280 && uu <= 1e16 * ww &&
                            ww <= 1e16 * uu;
        const bool wide = normal && (dot < -1e-15 * magnitude || 4.0 * dot * dot < 0.999999 * uu * ww);
        may = !wide;
    }
    for (auto v = tr.finite_vertices_begin(); v != tr.finite_vertices_end(); ++v) v->info().id = 0;
    return may;
}

// The refinement driver: CGAL's Delaunay_mesher_2 with our edge level and criteria,
// stepped so that the element cap can stop it.
class Refiner {
public:
    Refiner(CDT& tr, SizingCriteria& criteria, const ArcEdgeSet* arcs)
        : tr_(tr), clusters_(tr), edges_(tr, clusters_, null_), faces_(tr, criteria, edges_),
          visitor_(faces_, edges_, nullVisitor_) {
        edges_.setArcEdges(arcs);
    }

    // Refines until done; false when the triangulation grows past `maxFaces` faces, or
    // when the refinement's own work outgrows what that many faces can need: pending bad
    // faces beyond kPendingPerFace per allowed face, more than kStepsPerFace steps per
    // allowed face (steps whose point is dropped add no face, so the face count alone
    // does not bound them), or conflict zones of more than kZoneFacesPerFace faces in
    // all per allowed face (a zone has a handful of faces; where points crowd along a
    // line too fine for doubles, each new one conflicts with most of the mesh, and the
    // refinement's time grows with the square of its faces). The meshes of sections take
    // at most 0.7 steps and 2 zone faces per face, needle-thin ones up to 14 zone faces;
    // where crowded boundaries ran into the limits, a step took 25 to 100 us (1 us on a
    // plain boundary) and a zone face about 1 us.
    bool refine(size_t maxFaces) {
        constexpr size_t kPendingPerFace = 8;
        constexpr size_t kStepsPerFace = 4;
        constexpr size_t kZoneFacesPerFace = 16;
        if (mayHaveClusters(tr_)) clusters_.create_clusters();
        edges_.scan_triangulation();
        faces_.scan_triangulation();
        const size_t maxPending = kPendingPerFace * maxFaces;
        const size_t maxSteps = kStepsPerFace * maxFaces;
        const size_t maxZoneFaces = kZoneFacesPerFace * maxFaces;
        for (size_t steps = 0; !faces_.is_algorithm_done(); ++steps) {
            faces_.one_step(visitor_);
            if (tr_.tds().number_of_faces() > maxFaces) return false;
            if (faces_.pendingCount() > maxPending || steps > maxSteps) return false;
            if (faces_.zoneFaces() + edges_.zoneFaces() > maxZoneFaces) return false;
        }
        return true;
    }

private:
    CDT& tr_;
    CGAL::Null_mesher_level null_;
    CGAL::Null_mesh_visitor nullVisitor_;
    CGAL::Mesh_2::Clusters<CDT> clusters_;
    EdgesLevel edges_;
    FacesLevel faces_;
    CGAL::Mesh_2::Refine_edges_visitor_from_faces<FacesLevel> visitor_;
};

// ---------------------------------------------------------------------------------------

struct Failure {
    int32_t code;
    char detail[96];
};

struct EdgeGeometry {
    double x1, y1, x2, y2;
};

// Even-odd test over every input edge (duplicates count each time): inside when an odd
// number of loops enclose the point. A point on no edge is assumed (face centroids).
bool insideLoops(const std::vector<EdgeGeometry>& edges, double x, double y) {
    bool inside = false;
    for (const EdgeGeometry& e : edges) {
        if ((e.y1 > y) != (e.y2 > y)) {
            const double xi = e.x1 + (y - e.y1) * (e.x2 - e.x1) / (e.y2 - e.y1);
            if (x < xi) inside = !inside;
        }
    }
    return inside;
}

// The vertices along the constrained edges from a to b (both included), following the
// segment; false when the constraint cannot be followed.
template <class Tr>
bool followConstraint(const Tr& cdt, Vh a, Vh b, std::vector<Vh>& chain) {
    chain.clear();
    chain.push_back(a);
    {
        // Mostly the constraint is one edge of the triangulation.
        Fh f;
        int i = 0;
        if (cdt.is_edge(a, b, f, i) && f->is_constrained(i)) {
            chain.push_back(b);
            return true;
        }
    }
    const double ax = a->point().x(), ay = a->point().y();
    const double dx = b->point().x() - ax, dy = b->point().y() - ay;
    const double len2 = dx * dx + dy * dy;
    if (!(len2 > 0.0)) return false;
    Vh cur = a;
    double tCur = 0.0;
    for (size_t guard = 0; guard <= cdt.number_of_vertices(); ++guard) {
        if (cur == b) return true;
        Vh best;
        double tBest = std::numeric_limits<double>::infinity();
        typename Tr::Edge_circulator ec = cdt.incident_edges(cur), done = ec;
        if (ec == nullptr) return false;
        do {
            if (cdt.is_infinite(ec) || !cdt.is_constrained(*ec)) continue;
            const Fh f = ec->first;
            const int i = ec->second;
            Vh w = f->vertex(CDT::cw(i));
            if (w == cur) w = f->vertex(CDT::ccw(i));
            if (w == b) {
                best = w;
                tBest = 1.0;
                break;
            }
            const double wx = w->point().x() - ax, wy = w->point().y() - ay;
            const double t = (wx * dx + wy * dy) / len2;
            const double off = std::fabs(wx * dy - wy * dx) / len2;
            if (off < 1e-9 && t > tCur + 1e-12 && t < 1.0 && t < tBest) {
                best = w;
                tBest = t;
            }
        } while (++ec != done);
        if (best == Vh()) return false;
        chain.push_back(best);
        cur = best;
        tCur = tBest;
    }
    return false;
}

}  // namespace

void TriMesh::generate(Connect& mesh) {
    const int32_t npe = params_.order == 1 ? 3 : 6;
    mesh.define(0, 0, npe);
    meshNode_.assign(static_cast<size_t>(numNodes_), 0);
    if (numEdges_ < 1) {
        fail(*this, "TriMesh::generate", SYS_ERROR_OPERATION, "no boundary edges");
        return;
    }
    for (int32_t e = 0; e < numEdges_; ++e) {
        if (edges_[e].c1 == 0) {
            char detail[48];
            std::snprintf(detail, sizeof detail, "edge= %d not set", e + 1);
            fail(*this, "TriMesh::generate", SYS_ERROR_OPERATION, detail);
            return;
        }
    }
    Failure failure{0, ""};
    const auto failWith = [&failure](int32_t code, const char* detail) {
        failure.code = code;
        std::snprintf(failure.detail, sizeof failure.detail, "%s", detail);
        return false;
    };
    const auto px = [this](int32_t n) { return xy_[2 * static_cast<size_t>(n)]; };
    const auto py = [this](int32_t n) { return xy_[2 * static_cast<size_t>(n) + 1]; };
    for (const double c : xy_) {
        if (!(std::fabs(c) <= kMaxMagnitude)) {
            fail(*this, "TriMesh::generate", SYS_ERROR_VALUE, "coordinates beyond 1e+100");
            return;
        }
    }

    // Centres of the closed arc loops: per arc number, the centroid of its corner nodes
    // when every one of them ends exactly two of the arc's edges, there are at least
    // eight, and the centroid keeps at least a quarter of their mean distance from every
    // corner node (so that it cannot land on the boundary).
    const auto arcCentres = [&]() {
        std::vector<Point> centres;
        std::vector<int32_t> arcs;  // the arc numbers in use
        for (const InputEdge& e : edges_) {
            if (e.arc == 0 || e.c1 == e.c2) continue;
            if (std::find(arcs.begin(), arcs.end(), e.arc) == arcs.end()) arcs.push_back(e.arc);
        }
        const auto distance = [&](int32_t n, double cx, double cy) {
            const double dx = px(n) - cx, dy = py(n) - cy;
            return std::sqrt(dx * dx + dy * dy);
        };
        std::vector<int32_t> ends(static_cast<size_t>(numNodes_), 0);  // of the arc's edges
        std::vector<int32_t> nodes;
        for (const int32_t arc : arcs) {
            nodes.clear();
            for (const InputEdge& e : edges_) {
                if (e.arc != arc || e.c1 == e.c2) continue;
                for (const int32_t n : {e.c1 - 1, e.c2 - 1}) {
                    if (ends[n]++ == 0) nodes.push_back(n);
                }
            }
            bool closed = nodes.size() >= 8;
            double cx = 0.0, cy = 0.0;
            for (const int32_t n : nodes) {
                closed = closed && ends[n] == 2;
                cx += px(n);
                cy += py(n);
                ends[n] = 0;
            }
            if (!closed) continue;
            cx /= static_cast<double>(nodes.size());
            cy /= static_cast<double>(nodes.size());
            double mean = 0.0;
            for (const int32_t n : nodes) mean += distance(n, cx, cy);
            mean /= static_cast<double>(nodes.size());
            bool clear = mean > 0.0;
            for (const InputEdge& e : edges_) {
                clear = clear && distance(e.c1 - 1, cx, cy) >= 0.25 * mean &&
                        distance(e.c2 - 1, cx, cy) >= 0.25 * mean;
            }
            if (clear) centres.emplace_back(cx, cy);
        }
        return centres;
    };

    const auto run = [&](auto& cdt) -> bool {
        // Corner nodes, inserted with a hint. For the Delaunay triangulation in spatial
        // (Hilbert) order: boundary points on a circle are nearly co-circular, and
        // inserting them in loop order costs many flips, each with an exact in-circle
        // test. Without in-circle tests (the boundary-only pass) the triangulation depends
        // on the order instead: the corners go in along the loops, those of holes first,
        // so that each lands next to its predecessor, a convex hole's edges are edges
        // of its points' triangulation and an outer loop's convex part lies on the hull
        // of all points (their constraints then cost no retriangulation). Nodes at one
        // position merge into one vertex, which stands for the lowest of their numbers.
        std::vector<Vh> vertexOf(static_cast<size_t>(numNodes_));
        // The points go in before any constraint: the plain triangulation's insertion
        // (then, for the Delaunay one, its flips around the new vertex) does what the
        // constrained triangulation's does, less its updates of constraint marks, all
        // of which are still unset.
        const auto insertPoint = [&cdt](const Point& p, Fh hint) {
            using Tr = std::decay_t<decltype(cdt)>;
            const Vh v = cdt.Tr::Triangulation::insert(p, hint);
            if constexpr (std::is_same_v<Tr, CDT>) cdt.flip_around(v);
            return v;
        };
        {
            std::vector<uint8_t> isCorner(static_cast<size_t>(numNodes_), 0);
            for (const InputEdge& e : edges_) {
                isCorner[e.c1 - 1] = 1;
                isCorner[e.c2 - 1] = 1;
            }
            constexpr bool delaunay = std::is_same_v<std::decay_t<decltype(cdt)>, CDT>;
            std::vector<Point> points;
            std::vector<int32_t> nodes;
            if (delaunay) {
                for (int32_t n = 0; n < numNodes_; ++n) {
                    if (!isCorner[n]) continue;
                    points.emplace_back(px(n), py(n));
                    nodes.push_back(n);
                }
            } else {
                for (const int32_t flag : {0, 1}) {
                    for (const InputEdge& e : edges_) {
                        if ((e.loopFlag != 0) != (flag != 0)) continue;
                        for (const int32_t c : {e.c1 - 1, e.c2 - 1}) {
                            if (isCorner[c] != 1) continue;
                            isCorner[c] = 2;
                            points.emplace_back(px(c), py(c));
                            nodes.push_back(c);
                        }
                    }
                }
            }
            std::vector<std::size_t> order(points.size());
            for (size_t k = 0; k < order.size(); ++k) order[k] = k;
            if (delaunay) {
                using Pmap = CGAL::Pointer_property_map<Point>::type;
                using SortTraits = CGAL::Spatial_sort_traits_adapter_2<K, Pmap>;
                CGAL::spatial_sort(order.begin(), order.end(),
                                   SortTraits(CGAL::make_property_map(points)));
            }
            Fh hint;
            // For the quality pass, the centre of each closed arc loop goes in first (an
            // added vertex of the mesh, or one in a hole): with it the boundary points'
            // in-circle tests are no longer degenerate.
            if constexpr (std::is_same_v<std::decay_t<decltype(cdt)>, CDT>) {
                for (const Point& c : arcCentres()) insertPoint(c, Fh());
            }
            for (const std::size_t k : order) {
                const int32_t n = nodes[k];
                const Vh v = insertPoint(points[k], hint);
                hint = v->face();
                VertexInfo& info = v->info();
                if (info.node < 0 || n < info.node) info.node = n;
                const double size = sizes_[n];
                if (size > 0.0 && (info.size == 0.0 || size < info.size)) info.size = size;
                vertexOf[n] = v;
            }
        }
        std::vector<Vh> ends(2 * static_cast<size_t>(numEdges_));
        for (int32_t e = 0; e < numEdges_; ++e) {
            ends[2 * e] = vertexOf[edges_[e].c1 - 1];
            ends[2 * e + 1] = vertexOf[edges_[e].c2 - 1];
        }
        // Constraints, once per vertex pair; zero-length edges cover nothing. An edge the
        // triangulation already has is marked constrained on both sides, as CGAL's own
        // insertion does for it (without its stack and lists).
        {
            PairMap inserted(static_cast<size_t>(numEdges_));
            for (int32_t e = 0; e < numEdges_; ++e) {
                const Vh a = ends[2 * e], b = ends[2 * e + 1];
                if (a == b) continue;
                if (!inserted.emplace(pairKey(a->info().node, b->info().node), e).second) continue;
                Fh f;
                int i = 0;
                if (cdt.dimension() == 2 && cdt.is_edge(a, b, f, i)) {
                    f->set_constraint(i, true);
                    f->neighbor(i)->set_constraint(cdt.mirror_index(f, i), true);
                } else {
                    cdt.insert_constraint(a, b);
                }
            }
        }
        if (cdt.dimension() < 2) return failWith(SYS_ERROR_COMPUTE, "boundary encloses no area");

        // Arc edges, as the constrained sub-edges they became (a node lying on an arc
        // edge splits it).
        ArcEdgeSet arcEdges(params_.boundaryOnly ? 0 : static_cast<size_t>(numEdges_));
        std::vector<Vh> chain;
        if (!params_.boundaryOnly) {
            for (int32_t e = 0; e < numEdges_; ++e) {
                if (edges_[e].arc == 0 || ends[2 * e] == ends[2 * e + 1]) continue;
                if (!followConstraint(cdt, ends[2 * e], ends[2 * e + 1], chain)) {
                    return failWith(SYS_ERROR_COMPUTE, "boundary edge lost");
                }
                for (size_t k = 0; k + 1 < chain.size(); ++k) {
                    arcEdges.emplace(pairKey(chain[k]->info().node, chain[k + 1]->info().node), e);
                }
            }
        }

        // Region: faces connected without crossing a constraint form a component; a
        // component is inside when its largest face's centroid is (even-odd over the
        // input edges). Stays right when loops touch or share edges.
        std::vector<EdgeGeometry> geometry;
        geometry.reserve(static_cast<size_t>(numEdges_));
        for (int32_t e = 0; e < numEdges_; ++e) {
            const int32_t a = edges_[e].c1 - 1, b = edges_[e].c2 - 1;
            geometry.push_back({px(a), py(a), px(b), py(b)});
        }
        std::vector<Point> holeSeeds;
        {
            for (auto f = cdt.all_faces_begin(); f != cdt.all_faces_end(); ++f) f->info() = -1;
            int32_t component = 0;
            std::vector<Fh> stack, members;
            stack.reserve(cdt.tds().number_of_faces());
            members.reserve(cdt.tds().number_of_faces());
            for (auto start = cdt.all_faces_begin(); start != cdt.all_faces_end(); ++start) {
                if (start->info() >= 0) continue;
                members.clear();
                bool infinite = false;
                start->info() = component;
                stack.push_back(start);
                while (!stack.empty()) {
                    const Fh f = stack.back();
                    stack.pop_back();
                    members.push_back(f);
                    if (cdt.is_infinite(f)) infinite = true;
                    for (int i = 0; i < 3; ++i) {
                        const Fh nb = f->neighbor(i);
                        if (f->is_constrained(i) || nb->info() >= 0) continue;
                        nb->info() = component;
                        stack.push_back(nb);
                    }
                }
                bool inside = false;
                if (!infinite) {
                    Fh best = members.front();
                    double bestArea = -1.0;
                    for (const Fh& f : members) {
                        const double a = CGAL::area(f->vertex(0)->point(), f->vertex(1)->point(),
                                                    f->vertex(2)->point());
                        if (a > bestArea) {
                            bestArea = a;
                            best = f;
                        }
                    }
                    const Point c = CGAL::centroid(best->vertex(0)->point(), best->vertex(1)->point(),
                                                   best->vertex(2)->point());
                    inside = insideLoops(geometry, c.x(), c.y());
                    if (!inside) holeSeeds.push_back(c);
                }
                for (const Fh& f : members) f->set_in_domain(inside);
                ++component;
            }
        }

        // Quality refinement.
        const size_t maxElems = static_cast<size_t>(params_.maxElems);
        char capDetail[64];
        std::snprintf(capDetail, sizeof capDetail, "more than %d elements", params_.maxElems);
        if constexpr (std::is_same_v<std::decay_t<decltype(cdt)>, CDT>) {
            SizeField field(params_.size, params_.gradation);
            for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) {
                if (v->info().size > 0.0) field.addNode(v->point().x(), v->point().y(), v->info().size);
            }
            field.finish();
            const double sine = std::sin(params_.minAngle * std::numbers::pi / 180.0);
            SizingCriteria criteria(sine * sine, &field, params_.maxArea);
            Refiner refiner(cdt, criteria, &arcEdges);
            if (!refiner.refine(maxElems + cdt.tds().number_of_faces())) {
                return failWith(SYS_ERROR_OVERFLOW, capDetail);
            }
            if (params_.smoothIterations > 0) {
                CGAL::lloyd_optimize_mesh_2(
                    cdt, CGAL::parameters::max_iteration_number = params_.smoothIterations,
                    CGAL::parameters::seeds_begin = holeSeeds.begin(),
                    CGAL::parameters::seeds_end = holeSeeds.end());
            }
        }

        // Elements: the finite faces in the region, counter-clockwise as CGAL keeps them.
        std::vector<Fh> elems;
        elems.reserve(cdt.number_of_faces());
        for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
            f->info() = -1;
            if (!f->is_in_domain()) continue;
            f->info() = static_cast<int32_t>(elems.size());
            elems.push_back(f);
        }
        for (auto f = cdt.all_faces_begin(); f != cdt.all_faces_end(); ++f) {
            if (cdt.is_infinite(f)) f->info() = -1;
        }
        if (elems.empty()) return failWith(SYS_ERROR_COMPUTE, "empty region");
        if (elems.size() > maxElems) return failWith(SYS_ERROR_OVERFLOW, capDetail);

        // Each input edge as the chain of constrained sub-edges it became. A split edge
        // whose split vertex sits at its middle node's position gives that vertex the
        // middle node's number.
        // Chains one after the other: edge e's is chainVertices[chainStart[e]] up to
        // chainStart[e + 1] (empty for a zero-length edge).
        std::vector<size_t> chainStart(static_cast<size_t>(numEdges_) + 1, 0);
        std::vector<Vh> chainVertices;
        chainVertices.reserve(2 * static_cast<size_t>(numEdges_));
        const auto chains = [&](int32_t e) {
            return std::span<const Vh>(chainVertices.data() + chainStart[e],
                                       chainStart[e + 1] - chainStart[e]);
        };
        for (int32_t e = 0; e < numEdges_; ++e) {
            if (ends[2 * e] != ends[2 * e + 1]) {
                if (!followConstraint(cdt, ends[2 * e], ends[2 * e + 1], chain)) {
                    return failWith(SYS_ERROR_COMPUTE, "boundary edge lost");
                }
                chainVertices.insert(chainVertices.end(), chain.begin(), chain.end());
            }
            chainStart[e + 1] = chainVertices.size();
        }
        for (int32_t e = 0; e < numEdges_; ++e) {
            const std::span<const Vh> c = chains(e);
            const int32_t m = edges_[e].middle - 1;
            if (m < 0 || c.size() <= 2) continue;
            const double tol = 1e-12 * (std::fabs(px(m)) + std::fabs(py(m)) + 1.0);
            for (size_t k = 1; k + 1 < c.size(); ++k) {
                VertexInfo& info = c[k]->info();
                if (info.node < 0 && std::fabs(c[k]->point().x() - px(m)) <= tol &&
                    std::fabs(c[k]->point().y() - py(m)) <= tol) {
                    info.node = m;
                }
            }
        }

        // Vertices the elements use; input nodes they stand for.
        std::vector<uint8_t> usedNode(static_cast<size_t>(numNodes_), 0);
        std::vector<Vh> usedVertices;
        usedVertices.reserve(cdt.number_of_vertices());
        for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) v->info().id = 0;
        for (const Fh& f : elems) {
            for (int i = 0; i < 3; ++i) {
                const Vh v = f->vertex(i);
                if (v->info().id != 0) continue;
                v->info().id = -1;
                usedVertices.push_back(v);
                if (v->info().node >= 0) usedNode[v->info().node] = 1;
            }
        }
        // Whole boundary edges (one sub-edge) with a given middle node: the first edge of
        // a vertex pair is the pair's edge of record; its middle node serves the elements.
        PairMap wholeEdge(npe == 6 ? static_cast<size_t>(numEdges_) : 0);
        std::vector<int32_t> recordOfMiddle(static_cast<size_t>(numNodes_), -1);
        if (npe == 6) {
            for (int32_t e = 0; e < numEdges_; ++e) {
                const int32_t m = edges_[e].middle - 1;
                const std::span<const Vh> c = chains(e);
                if (m < 0 || c.size() != 2) continue;
                const int32_t a = c[0]->info().node, b = c[1]->info().node;
                const int32_t record = wholeEdge.emplace(pairKey(a, b), e).first;
                if (recordOfMiddle[m] < 0) recordOfMiddle[m] = record;
            }
        }
        const auto wholeEdgeOf = [&](const Fh& f, int i) -> int32_t {
            if (wholeEdge.empty() || !f->is_constrained(i)) return -1;
            const int32_t a = f->vertex(CDT::cw(i))->info().node;
            const int32_t b = f->vertex(CDT::ccw(i))->info().node;
            if (a < 0 || b < 0) return -1;
            const int32_t* const record = wholeEdge.find(pairKey(a, b));
            return record == nullptr ? -1 : *record;
        };
        std::vector<uint8_t> recordUsed(static_cast<size_t>(numEdges_), 0);
        if (npe == 6) {
            for (const Fh& f : elems) {
                for (int i = 0; i < 3; ++i) {
                    const int32_t whole = wholeEdgeOf(f, i);
                    if (whole >= 0) recordUsed[whole] = 1;
                }
            }
        }
        const auto middleServes = [&](int32_t n) {
            const int32_t r = recordOfMiddle[n];
            return r >= 0 && recordUsed[r] && edges_[r].middle - 1 == n;
        };

        // Numbering: used input nodes in input order, then the vertices the mesher added,
        // then the new mid-edge nodes.
        int32_t nextId = 0;
        for (int32_t n = 0; n < numNodes_; ++n) {
            if (usedNode[n] || middleServes(n)) meshNode_[n] = ++nextId;
        }
        for (const Vh& v : usedVertices) {
            v->info().id = v->info().node >= 0 ? meshNode_[v->info().node] : ++nextId;
        }
        // Merged duplicates and other middle nodes of a shared edge map to the node that
        // stands for them.
        for (int32_t n = 0; n < numNodes_; ++n) {
            if (meshNode_[n] != 0) continue;
            if (vertexOf[n] != Vh() && vertexOf[n]->info().id > 0) {
                meshNode_[n] = vertexOf[n]->info().id;
            } else if (recordOfMiddle[n] >= 0 && recordUsed[recordOfMiddle[n]]) {
                meshNode_[n] = meshNode_[edges_[recordOfMiddle[n]].middle - 1];
            }
        }
        const int32_t fixedNodes = nextId;

        // Mid-edge nodes: shared with the neighbouring element; the given middle node for
        // a whole boundary edge; otherwise a new node at the edge's midpoint.
        std::vector<std::array<int32_t, 3>> mids(npe == 6 ? elems.size() : 0);
        // New mid-edge nodes, two coordinates each: at most one per element edge.
        std::vector<double> midXY;
        midXY.reserve(npe == 6 ? 6 * elems.size() : 0);
        for (size_t k = 0; k < mids.size(); ++k) {
            const Fh f = elems[k];
            for (int i = 0; i < 3; ++i) {
                const Fh nb = f->neighbor(i);
                const int32_t other = nb->info();
                if (other >= 0 && static_cast<size_t>(other) < k) {
                    mids[k][i] = mids[static_cast<size_t>(other)][nb->index(f)];
                    continue;
                }
                const int32_t whole = wholeEdgeOf(f, i);
                if (whole >= 0) {
                    mids[k][i] = meshNode_[edges_[whole].middle - 1];
                    continue;
                }
                const Point& a = f->vertex(CDT::cw(i))->point();
                const Point& b = f->vertex(CDT::ccw(i))->point();
                midXY.push_back(0.5 * (a.x() + b.x()));
                midXY.push_back(0.5 * (a.y() + b.y()));
                mids[k][i] = ++nextId;
            }
        }

        // The input edge each boundary sub-edge lies on (the first when loops share one).
        PairMap lineOf(chainVertices.size());
        for (int32_t e = 0; e < numEdges_; ++e) {
            const std::span<const Vh> c = chains(e);
            for (size_t k = 0; k + 1 < c.size(); ++k) {
                if (c[k]->info().id > 0 && c[k + 1]->info().id > 0) {
                    lineOf.emplace(pairKey(c[k]->info().id, c[k + 1]->info().id), e);
                }
            }
        }

        // Write the mesh.
        mesh.define(nextId, static_cast<int32_t>(elems.size()), npe);
        if (mesh.status != 0) {
            const int32_t code = vis_ObjectError(&mesh);
            return failWith(code, "mesh container");
        }
        std::vector<double>& xyz = mesh.coordStore();
        std::vector<int32_t>& conn = mesh.connStore();
        std::vector<EdgeAssoc>& assoc = mesh.assocStore();
        for (const Vh& v : usedVertices) {
            const size_t at = 3 * static_cast<size_t>(v->info().id - 1);
            xyz[at] = v->point().x();
            xyz[at + 1] = v->point().y();
        }
        for (int32_t n = 0; n < numNodes_; ++n) {
            if (!middleServes(n)) continue;
            const size_t at = 3 * static_cast<size_t>(meshNode_[n] - 1);
            xyz[at] = px(n);
            xyz[at + 1] = py(n);
        }
        for (size_t k = 0; k < midXY.size() / 2; ++k) {
            const size_t at = 3 * (static_cast<size_t>(fixedNodes) + k);
            xyz[at] = midXY[2 * k];
            xyz[at + 1] = midXY[2 * k + 1];
        }
        // Element edge k (0-2 here) joins local corners k and (k+1)%3: CGAL's edge
        // opposite vertex (k+2)%3.
        for (size_t k = 0; k < elems.size(); ++k) {
            const Fh f = elems[k];
            int32_t* en = conn.data() + static_cast<size_t>(npe) * k;
            for (int i = 0; i < 3; ++i) en[i] = f->vertex(i)->info().id;
            for (int edge = 0; edge < 3; ++edge) {
                const int i = (edge + 2) % 3;
                if (npe == 6) en[3 + edge] = mids[k][i];
                if (!f->is_constrained(i)) continue;
                const int32_t* const line = lineOf.find(
                    pairKey(f->vertex(CDT::cw(i))->info().id, f->vertex(CDT::ccw(i))->info().id));
                if (line == nullptr) continue;
                const InputEdge& in = edges_[*line];
                assoc[3 * k + edge] = EdgeAssoc{*line + 1, in.loopFlag, in.arc};
            }
        }
        return true;
    };

    try {
        if (params_.boundaryOnly) {
            CT triangulation;
            run(triangulation);
        } else {
            CDT triangulation;
            run(triangulation);
        }
    } catch (const CT::Intersection_of_constraints_exception&) {
        failWith(SYS_ERROR_COMPUTE, "boundary edges cross");
    } catch (const RefinementFault& e) {
        failWith(SYS_ERROR_COMPUTE, e.what());
    } catch (const std::bad_alloc&) {
        failWith(SYS_ERROR_MEMORY, "");
    } catch (const std::exception&) {
        failWith(SYS_ERROR_COMPUTE, "triangulation failed");
    }
    if (failure.code != 0) {
        mesh.define(0, 0, npe);
        meshNode_.assign(static_cast<size_t>(numNodes_), 0);
        fail(*this, "TriMesh::generate", failure.code, failure.detail);
    }
}

}  // namespace dulcet
