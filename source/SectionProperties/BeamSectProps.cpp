// vis_BeamSectProps: section properties of the defined section by finite elements on the
// quality mesh of six-node triangles.
//
// Stages: mesh; area moments and centroid; principal angle; equation structure; element
// matrices and the torsion and two shear loads assembled into one system; one
// factorisation and three solves; integrals over the solutions; results and section
// stiffness. The element work is done by the kernels of BeamSectElement.h, the linear
// algebra by the toolkit's system matrix.
//
// The mesh itself is never moved: element coordinates relative to the centroid are formed
// as each element's nodes are gathered, so the mesh keeps its node coordinates exactly,
// whatever the outcome of the computation.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "BeamSect.h"
#include "BeamSectMesh.h"
#include "BeamSectObject.h"
#include "BeamSectSolve.h"
#include "dulcet/shared_static.h"
#include "dulcet/sysmat.h"

namespace {

constexpr const char* kName = "vis_BeamSectProps";
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;
// Largest relative difference between the mesh's area and the area the boundary encloses.
constexpr double kAreaTolerance = 1.0e-6;
// Largest residual of a solution relative to |A| |x| + |b| (maximum norms).
constexpr double kResidualTolerance = 1.0e-8;

using beamsect::kElementNodes;

// Gathers the coordinates of element e's nodes relative to (u0, v0) and its node numbers.
void gather(const dulcet::Connect& mesh, int32_t e, double u0, double v0, double* x, double* y,
            int32_t* nodes) {
    const int32_t* conn = mesh.connData() + kElementNodes * static_cast<size_t>(e - 1);
    const double* xyz = mesh.coordData();
    for (int i = 0; i < kElementNodes; ++i) {
        nodes[i] = conn[i];
        x[i] = xyz[3 * static_cast<size_t>(conn[i] - 1)] - u0;
        y[i] = xyz[3 * static_cast<size_t>(conn[i] - 1) + 1] - v0;
    }
}

using beamsect::Failure;

// Whether each of the three solutions x_k satisfies |b_k - A x_k| <= tol (|A| |x_k| + |b_k|)
// in maximum norms, given ax = A x_k (three node-indexed vectors) and rowAbs = the row sums
// of |A|, both summed from the element matrices; the dropped node has no equation.
bool residualsSmall(size_t n, const double* ax, const double* rowAbs, const double* rhs,
                    const double* sol, int32_t dropped) {
    // Maxima over the nodes before and after the dropped one, four nodes side by side (the
    // maximum does not depend on the order).
    const size_t skip = static_cast<size_t>(dropped - 1);
    const auto largest = [n, skip](auto&& value) {
        double m[4] = {0.0, 0.0, 0.0, 0.0};
        const auto range = [&m, &value](size_t begin, size_t end) {
            size_t i = begin;
            for (; i + 4 <= end; i += 4) {
                for (size_t l = 0; l < 4; ++l) m[l] = std::max(m[l], value(i + l));
            }
            for (; i < end; ++i) m[0] = std::max(m[0], value(i));
        };
        range(0, std::min(skip, n));
        range(std::min(skip + 1, n), n);
        return std::max(std::max(m[0], m[1]), std::max(m[2], m[3]));
    };
    const double normA = largest([&rowAbs](size_t i) { return rowAbs[i]; });
    for (size_t k = 0; k < 3; ++k) {
        const double* const a = ax + k * n;
        const double* const b = rhs + k * n;
        const double* const x = sol + k * n;
        const double res = largest([a, b](size_t i) { return std::fabs(a[i] - b[i]); });
        const double nx = largest([x](size_t i) { return std::fabs(x[i]); });
        const double nb = largest([b](size_t i) { return std::fabs(b[i]); });
        if (!(res <= kResidualTolerance * (normA * nx + nb))) return false;
    }
    return true;
}

// An array of at least n values of T, reallocated only when a larger one is asked for
// (its values are left as they were).
template <class T>
struct Scratch {
    T* reserve(size_t n) {
        if (capacity < n) {
            values.reset();
            capacity = 0;
            values = std::make_unique_for_overwrite<T[]>(n);
            capacity = n;
        }
        return values.get();
    }
    size_t bytes() const { return capacity * sizeof(T); }
    std::unique_ptr<T[]> values;
    size_t capacity = 0;
};

// The per-element and per-node arrays of one solution.
struct Workspace {
    Scratch<beamsect::ElementMatrices> ems;
    Scratch<beamsect::TabledTerms> terms;
    Scratch<unsigned char> tabled;
    Scratch<double> rhs;     // 3 n: the three loads
    Scratch<double> sol;     // 3 n: the three solutions
    Scratch<double> ax;      // 3 n: A times each solution
    Scratch<double> rowAbs;  // n: row sums of |A|
    size_t bytes() const {
        return ems.bytes() + terms.bytes() + tabled.bytes() + rhs.bytes() + sol.bytes() +
               ax.bytes() + rowAbs.bytes();
    }
};

// Workspaces of finished solutions, kept for the next one. The element matrices of a few
// hundred elements take a few hundred kilobytes; freed after each section, such blocks
// go back to the operating system, and the next section pays for mapping them afresh
// (about a sixth of a solid round section's time). One pool serves every thread
// (SharedStatic: under a lock, released with the library's static objects). Workspaces
// of very large meshes are not kept.
class KeptWorkspaces {
public:
    static std::unique_ptr<Workspace> take() {
        std::unique_ptr<Workspace> out;
        Pool::with([&out](Kept& k) {
            for (std::unique_ptr<Workspace>& w : k.slots) {
                if (w) {
                    out = std::move(w);
                    return;
                }
            }
        });
        return out ? std::move(out) : std::make_unique<Workspace>();
    }
    static void give(std::unique_ptr<Workspace> w) noexcept {
        if (!w || w->bytes() > kMaxBytes) return;
        Pool::with([&w](Kept& k) {
            for (std::unique_ptr<Workspace>& slot : k.slots) {
                if (!slot) {
                    slot = std::move(w);
                    return;
                }
            }
        });
    }

private:
    static constexpr size_t kKept = 4;
    static constexpr size_t kMaxBytes = size_t{8} << 20;
    struct Kept {
        std::unique_ptr<Workspace> slots[kKept];
    };
    using Pool = dulcet::SharedStatic<Kept>;
};

// A kept workspace for the duration of one solution.
struct WorkspaceLease {
    WorkspaceLease() : w(KeptWorkspaces::take()) {}
    ~WorkspaceLease() { KeptWorkspaces::give(std::move(w)); }
    WorkspaceLease(const WorkspaceLease&) = delete;
    WorkspaceLease& operator=(const WorkspaceLease&) = delete;
    std::unique_ptr<Workspace> w;
};

// Sets n values to 0.0 (all bits zero).
void zeros(double* v, size_t n) { std::memset(v, 0, n * sizeof(double)); }

Failure failure(int32_t code, const char* detail) {
    Failure f;
    f.failed = true;
    f.code = code;
    std::snprintf(f.detail, sizeof f.detail, "%s", detail);
    return f;
}

// The results are handed out in single precision (vis_BeamSectGetProps). A section whose
// area, second moments or torsion constant have no normal float (a tiny section's become
// zero or lose their digits), or with a result or a stiffness term beyond the floats (a
// huge section's warping constant), is refused rather than reported as zero or infinite.
Failure singlePrecisionFailure(const double* props, const double* stiff) {
    static constexpr int kPositive[] = {BEAMSECT_AREA, BEAMSECT_IVV, BEAMSECT_IUU, BEAMSECT_J};
    // clang-format off
    static constexpr const char* kNames[BEAMSECT_NPROPS] = {
        "Area",            "Moment of inertia", "Moment of inertia", "Product of inertia",
        "Principal angle", "Torsion constant",  "Shear factor",      "Shear factor",
        "Shear factor",    "Centroid",          "Centroid",          "Shear centre",
        "Shear centre",    "Warping constant",  "Property",          "Property"};
    // clang-format on
    Failure f;
    for (const int k : kPositive) {
        if (!(std::fabs(static_cast<float>(props[k])) >= FLT_MIN)) {
            f = failure(dulcet::SYS_ERROR_COMPUTE, "");
            std::snprintf(f.detail, sizeof f.detail, "%s= %e below single precision", kNames[k],
                          props[k]);
            return f;
        }
    }
    for (int k = 0; k < BEAMSECT_NPROPS; ++k) {
        if (!std::isfinite(static_cast<float>(props[k]))) {
            f = failure(dulcet::SYS_ERROR_COMPUTE, "");
            std::snprintf(f.detail, sizeof f.detail, "%s= %e beyond single precision", kNames[k],
                          props[k]);
            return f;
        }
    }
    for (int k = 0; k < BEAMSECT_NSTIFF; ++k) {
        if (!std::isfinite(static_cast<float>(stiff[k]))) {
            f = failure(dulcet::SYS_ERROR_COMPUTE, "");
            std::snprintf(f.detail, sizeof f.detail,
                          "Stiffness term %d= %e beyond single precision", k + 1, stiff[k]);
            return f;
        }
    }
    return f;
}

}  // namespace

namespace beamsect {

Failure solveOnMesh(BeamSect& p, const Material& mat) {
    const dulcet::Connect& mesh = p.mesh->connect;
    const int32_t nelems = mesh.numElems();
    const int32_t nnodes = mesh.numNodes();
    double x[kElementNodes];
    double y[kElementNodes];
    int32_t nodes[kElementNodes];

    // Area moments, taken about the centroid of the minimum tessellation (close to the
    // section's centroid, which keeps the shift to the centroid free of cancellation).
    const double u0 = p.minTess.uc;
    const double v0 = p.minTess.vc;
    beamsect::Moments m;
    for (int32_t e = 1; e <= nelems; ++e) {
        gather(mesh, e, u0, v0, x, y, nodes);
        if (!vis_BeamSect_ElementMoments(&p.rule, x, y, &m)) {
            Failure f = failure(dulcet::SYS_ERROR_COMPUTE, "");
            std::snprintf(f.detail, sizeof f.detail, "Negative Jacobian, element= %d", e);
            return f;
        }
    }
    const double area = m.a;
    const double bound = p.minTess.boundaryArea;
    if (!(std::fabs(area - bound) <= kAreaTolerance * std::fabs(bound))) {
        Failure f = failure(dulcet::SYS_ERROR_COMPUTE, "");
        std::snprintf(f.detail, sizeof f.detail,
                      "Mesh area= %e differs from boundary area= %e", area, bound);
        return f;
    }
    const double du = m.su / area;
    const double dv = m.sv / area;
    const double uc = u0 + du;
    const double vc = v0 + dv;
    const double ivv = m.svv - area * dv * dv;
    const double iuu = m.suu - area * du * du;
    const double iuv = m.suv - area * du * dv;
    const double dmom = ivv * iuu - iuv * iuv;
    if (!(dmom > 0.0)) return failure(dulcet::SYS_ERROR_COMPUTE, "Singular second moments");
    const double theta = vis_BeamSect_PrincipalAngle(ivv, iuu, iuv);

    // Equation structure.
    dulcet::SysMat sys;
    sys.define(nnodes);
    const int32_t* conn = mesh.connData();
    for (int32_t e = 1; e <= nelems; ++e) {
        sys.setElemNodes(kElementNodes, conn + kElementNodes * static_cast<size_t>(e - 1), 3);
    }
    if (vis_ObjectError(&sys) == 0) sys.process();
    if (vis_ObjectError(&sys) != 0) return failure(dulcet::SYS_ERROR_COMPUTE, "Process banded matrix");

    // Element matrices and loads, assembled.
    beamsect::ShearConstants sc;
    sc.nu = mat.nu;
    sc.a = ivv / (mat.e * dmom);
    sc.b = iuu / (mat.e * dmom);
    sc.c = iuv / (mat.e * dmom);
    const size_t n = static_cast<size_t>(nnodes);
    const size_t ne = static_cast<size_t>(nelems);
    const WorkspaceLease lease;
    Workspace& work = *lease.w;
    double* const rhs = work.rhs.reserve(3 * n);
    zeros(rhs, 3 * n);
    // Element matrices kept for the residuals; with nu = 0 every element keeps the terms
    // of its solution integrals as well, so that the pass after the solution needs
    // neither the rule's Jacobians again nor the gradients of the solutions.
    beamsect::ElementMatrices* const ems = work.ems.reserve(ne);
    beamsect::TabledTerms* const terms = work.terms.reserve(ne);
    unsigned char* const tabled = work.tabled.reserve(ne);
    sys.zero();
    for (int32_t e = 1; e <= nelems; ++e) {
        const size_t ei = static_cast<size_t>(e - 1);
        beamsect::ElementMatrices& em = ems[ei];
        gather(mesh, e, uc, vc, x, y, nodes);
        bool viaTables = false;
        if (!vis_BeamSect_ElementMatrixTerms(&p.rule, x, y, &sc, &em, &terms[ei], &viaTables)) {
            Failure f = failure(dulcet::SYS_ERROR_COMPUTE, "");
            std::snprintf(f.detail, sizeof f.detail, "Negative Jacobian, element= %d", e);
            return f;
        }
        tabled[ei] = viaTables ? 1 : 0;
        sys.assemble(kElementNodes, nodes, &em.k[0][0]);
        for (int i = 0; i < kElementNodes; ++i) {
            const size_t row = static_cast<size_t>(nodes[i] - 1);
            rhs[row] += em.f0[i];
            rhs[n + row] += em.f1[i];
            rhs[2 * n + row] += em.f2[i];
        }
    }
    if (vis_ObjectError(&sys) != 0) return failure(dulcet::SYS_ERROR_COMPUTE, "Process banded matrix");

    // One factorisation, three solutions.
    sys.factor();
    if (vis_ObjectError(&sys) != 0) return failure(dulcet::SYS_ERROR_COMPUTE, "Factorization failed");
    if (sys.singular()) return failure(dulcet::SYS_ERROR_COMPUTE, "Factorization singular");
    // solve writes every node's value (0 at the dropped node).
    double* const sol = work.sol.reserve(3 * n);
    sys.solve(3, rhs, sol);
    if (vis_ObjectError(&sys) != 0) return failure(dulcet::SYS_ERROR_COMPUTE, "Factorization singular");

    // One pass over the elements: the products A x of the three solutions, element by
    // element from the element matrices (so that the residuals b - A x check the assembly
    // as well as the solver), and the integrals over the solutions.
    double* const ax = work.ax.reserve(3 * n);
    double* const rowAbs = work.rowAbs.reserve(n);
    zeros(ax, 3 * n);
    zeros(rowAbs, n);
    beamsect::SolutionIntegrals s;
    double om[kElementNodes], ps1[kElementNodes], ps2[kElementNodes];
    double kom[kElementNodes], kp1[kElementNodes], kp2[kElementNodes], kabs[kElementNodes];
    for (int32_t e = 1; e <= nelems; ++e) {
        const size_t ei = static_cast<size_t>(e - 1);
        const int32_t* en = conn + kElementNodes * ei;
        for (int i = 0; i < kElementNodes; ++i) {
            const size_t row = static_cast<size_t>(en[i] - 1);
            om[i] = sol[row];
            ps1[i] = sol[n + row];
            ps2[i] = sol[2 * n + row];
        }
        // The dropped node's solution values are 0: its column adds nothing.
        vis_BeamSect_ElementProducts(&ems[ei], om, ps1, ps2, kom, kp1, kp2, kabs);
        for (int i = 0; i < kElementNodes; ++i) {
            const size_t row = static_cast<size_t>(en[i] - 1);
            ax[row] += kom[i];
            ax[n + row] += kp1[i];
            ax[2 * n + row] += kp2[i];
            rowAbs[row] += kabs[i];
        }
        if (tabled[ei] != 0) {
            vis_BeamSect_TabledIntegrals(&p.rule, &terms[ei], om, ps1, ps2, kp1, kp2, &s);
        } else {
            gather(mesh, e, uc, vc, x, y, nodes);
            vis_BeamSect_ElementIntegrals(&p.rule, x, y, &sc, om, ps1, ps2, &s);
        }
    }
    if (!residualsSmall(n, ax, rowAbs, rhs, sol, sys.droppedNode())) {
        return failure(dulcet::SYS_ERROR_COMPUTE, "Solution residual");
    }

    const double g = mat.g;
    const double j = s.t;  // T / G with T = G times the integral
    const double us = g * s.us;
    const double vs = g * s.vs;
    const double a11 = g * g * area * s.e11;
    const double a22 = g * g * area * s.e22;
    const double a12 = g * g * area * s.e12;
    const double det = a11 * a22 - a12 * a12;
    if (!(det > 0.0)) return failure(dulcet::SYS_ERROR_COMPUTE, "Singular shear energy");

    const double gamma0 = s.ww - s.w * s.w / area;
    const double cs = std::cos(theta * kDegreesToRadians);
    const double sn = std::sin(theta * kDegreesToRadians);
    const double etaS = cs * us + sn * vs;
    const double zetaS = cs * vs - sn * us;
    const double iZeta = cs * cs * ivv - 2.0 * cs * sn * iuv + sn * sn * iuu;
    const double iEta = sn * sn * ivv + 2.0 * cs * sn * iuv + cs * cs * iuu;

    double out[BEAMSECT_NPROPS];
    out[BEAMSECT_AREA] = area;
    out[BEAMSECT_IVV] = ivv;
    out[BEAMSECT_IUU] = iuu;
    out[BEAMSECT_IUV] = iuv;
    out[BEAMSECT_ANGLE] = theta;
    out[BEAMSECT_J] = j;
    out[BEAMSECT_KU] = a22 / det;
    out[BEAMSECT_KV] = a11 / det;
    out[BEAMSECT_KUV] = -a12 / det;
    out[BEAMSECT_UC] = uc;
    out[BEAMSECT_VC] = vc;
    out[BEAMSECT_US] = us;
    out[BEAMSECT_VS] = vs;
    out[BEAMSECT_GAMMA] = gamma0 - (iZeta * etaS * etaS + iEta * zetaS * zetaS);
    out[14] = 0.0;
    out[15] = 0.0;
    double stiff[BEAMSECT_NSTIFF];
    vis_BeamSect_StiffnessTerms(mat.e, g, out, stiff);
    if (Failure f = singlePrecisionFailure(out, stiff); f.failed) return f;
    std::copy(out, out + BEAMSECT_NPROPS, p.props);
    std::copy(stiff, stiff + BEAMSECT_NSTIFF, p.stiff);
    return {};
}

}  // namespace beamsect

void vis_BeamSectProps(BeamSect* p) {
    if (p == nullptr) return;
    if (p->type < 1 || p->type > 25) {
        char detail[64];
        std::snprintf(detail, sizeof detail, "Section not defined, type= %d", p->type);
        dulcet::fail(*p, kName, dulcet::SYS_ERROR_OPERATION, detail);
        return;
    }
    const auto mat = p->materials.find(1);
    if (mat == p->materials.end() || !(mat->second.e > 0.0)) {
        char detail[64];
        std::snprintf(detail, sizeof detail, "Young's modulus= %e",
                      mat == p->materials.end() ? 0.0 : mat->second.e);
        dulcet::fail(*p, kName, dulcet::SYS_ERROR_VALUE, detail);
        return;
    }
    Failure f;
    try {
        std::string refusal;
        if (!beamsect::makeQualityMesh(*p, &refusal)) {
            f = failure(dulcet::SYS_ERROR_COMPUTE,
                        refusal.empty() ? "Quality tesselation" : refusal.c_str());
        } else {
            f = beamsect::solveOnMesh(*p, mat->second);
        }
    } catch (const std::bad_alloc&) {
        f = failure(dulcet::SYS_ERROR_MEMORY, "");
    }
    if (f.failed) dulcet::fail(*p, kName, f.code, f.detail);
}
