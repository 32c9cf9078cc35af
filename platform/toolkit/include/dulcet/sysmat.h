// System matrix of the FE toolkit: a symmetric matrix assembled from element matrices
// over mesh nodes, with an equation renumbering, profile (skyline) or sparse storage,
// LDL^T factorisation and the solution of several right-hand sides on one factorisation.
//
// Equations: the matrix has one equation per node except one. process() orders the
// nodes; the node it places last (droppedNode) has no equation, its rows and columns are
// left out of the assembly and its solution value is 0. Nodes are numbered from 1.
//
// Storage and ordering (process):
//   - profile: reverse Cuthill-McKee from a pseudo-peripheral node (or Sloan's
//     profile-reducing ordering where it gives the smaller profile; it is tried only
//     where the factorisation's work is large against the ordering's, and taken without
//     reverse Cuthill-McKee where a level-structure estimate says that work is very
//     large), skyline storage, factorised column by column into a copy of the assembled
//     values. Chosen automatically for numNodes <= kProfileNodeLimit (2000). Where every
//     element names its corners (setElemNodes with `corners`), the orderings run on the
//     graph of the corners alone and the other nodes are numbered after them (see there).
//   - sparse: approximate minimum-degree ordering (SuiteSparse AMD) and CHOLMOD's
//     simplicial L D L^T, which calls no BLAS and starts no threads; where CHOLMOD stops
//     at a zero pivot, an up-looking L D L^T of the toolkit's own on the same ordering
//     gives the pivots, so singular and indefinite matrices are reported like on the
//     profile path. Chosen automatically above 2000 nodes.
//   Both paths may run on any number of threads at once, one system per thread.
//   Either can be forced by define()'s `storage` argument; the results agree.
//
// Factorisation: A = L D L^T without pivoting. A pivot d_k with |d_k| <= tol * s, where
// s is the largest |A_ii| and tol the singular tolerance (default 1e-10), makes the
// factorisation singular: factor() succeeds (status 0) but singular() is true, detSign()
// is 0, logAbsDet() is -infinity, and solve() refuses. A NaN pivot counts as singular.
// negativePivots() counts pivots below -tol * s (the number of negative eigenvalues of a
// regular matrix). The determinant is kept as its sign and log|det| (the plain product
// over- or underflows on large systems).
//
// Call order: define, setElemNodes for every element, process; then any number of
// rounds of zero, assemble for every element, factor, solve. Calls out of order set
// SYS_ERROR_OPERATION (8); bad arguments SYS_ERROR_VALUE (1); an entry outside the
// registered structure SYS_ERROR_OPERATION; a failed ordering or symbolic analysis
// SYS_ERROR_COMPUTE (7); allocation failure SYS_ERROR_MEMORY (4). Failures report under
// the function's name ("SysMat::process" and so on); read and clear with vis_ObjectError.
#pragma once

#include <cstdint>
#include <memory>

#include "dulcet/error.h"

namespace dulcet {

enum class SysMatStorage : int32_t {
    Automatic = 0,  // profile for numNodes <= kProfileNodeLimit, sparse above
    Profile = 1,
    Sparse = 2,
};

class SysMat : public ToolkitObject {
public:
    static constexpr int32_t kProfileNodeLimit = 2000;
    static constexpr double kDefaultSingularTolerance = 1e-10;

    SysMat();
    ~SysMat();
    SysMat(const SysMat&) = delete;
    SysMat& operator=(const SysMat&) = delete;

    // Starts a new system over `numNodes` nodes (>= 1). Forgets any earlier structure,
    // values and factorisation.
    void define(int32_t numNodes, SysMatStorage storage = SysMatStorage::Automatic);

    // Registers the coupling of the `n` nodes of one element (numbers 1 to numNodes;
    // repeats allowed). Call once per element before process().
    void setElemNodes(int32_t n, const int32_t* nodes);

    // The same, with the element's first `corners` nodes (1 to n) named as its corners
    // (vertices) and the others as nodes on its edges or inside it: a six-node triangle
    // with its three corners first is setElemNodes(6, nodes, 3). Where every element is
    // given this way and the profile path is taken, process() orders the graph of the
    // corners alone (a mesh of six-node triangles has about a quarter as many corners as
    // nodes, and a far smaller graph), numbers every other node right after the earliest
    // corner of its element, and takes the skyline straight from the element lists: the
    // same decisions as for the whole graph (see the file comment), at a fraction of the
    // cost. On the beam sections measured the factorisation's work (the sum of squared
    // column heights) came out within 10 % of the whole graph's ordering on most, up to
    // 27 % larger on thin-walled boxes and up to 40 % smaller on round and compact
    // sections. A node may be a corner of one element and a non-corner node of another.
    // Elements given without corners, on any of them, keep the ordering of the whole
    // graph; so does the sparse path.
    void setElemNodes(int32_t n, const int32_t* nodes, int32_t corners);

    // Orders the nodes, drops the last-ordered node and builds the storage structure.
    void process();

    // After process(): the storage actually used, the counts, the dropped node, the
    // equation (1 to numEquations) of a node (0 for the dropped node or a bad number) and
    // the number of stored matrix entries (the skyline's size, or the nonzeros of L with
    // its diagonal for the sparse path, after factor()).
    SysMatStorage storage() const;
    int32_t numNodes() const;
    int32_t numEquations() const;
    int32_t droppedNode() const;
    int32_t equation(int32_t node) const;
    int64_t storedEntries() const;

    // Sets every matrix value to 0 (and discards the factorisation).
    void zero();

    // Adds the element matrix `ke` (n by n, row-major, symmetric; the entries (r, c) whose
    // row equation is not above the column equation are read) for the element nodes
    // `nodes` (n <= 64). Rows and columns of the dropped node are skipped. A node pair
    // outside the stored structure (no element couples it) gives SYS_ERROR_OPERATION and
    // adds nothing; the profile path accepts any pair inside its skyline.
    void assemble(int32_t n, const int32_t* nodes, const double* ke);

    // Factorises the assembled matrix (see the file comment).
    void factor();
    bool singular() const;
    int32_t negativePivots() const;
    int32_t detSign() const;
    double logAbsDet() const;
    // Number of factorisations since define() (one serves every solve).
    int32_t factorCount() const;

    // Solves A x = b for `nrhs` right-hand sides with the one factorisation. Vectors are
    // indexed by node: rhs[k * numNodes + (node - 1)] is the value of right-hand side k at
    // `node`; the dropped node's value is ignored and its solution is 0. rhs and x may
    // be the same array.
    void solve(int32_t nrhs, const double* rhs, double* x);

    // y = A x over node-indexed vectors with the assembled (not the factorised) values;
    // y at the dropped node is 0. For residual checks.
    void multiply(const double* x, double* y);

    void setSingularTolerance(double tol);  // > 0, else SYS_ERROR_VALUE
    double singularTolerance() const;

private:
    void addElemNodes(int32_t n, const int32_t* nodes, int32_t corners);  // corners 0: none given

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace dulcet
