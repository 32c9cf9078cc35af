#include "dulcet/sysmat.h"

#include <cmath>
#include <limits>

namespace dulcet {

struct SysMat::Impl {
    int32_t numNodes = 0;
    double tol = kDefaultSingularTolerance;
};

SysMat::SysMat() : impl_(std::make_unique<Impl>()) {}
SysMat::~SysMat() = default;

void SysMat::define(int32_t numNodes, SysMatStorage) {
    impl_->numNodes = numNodes;
    fail(*this, "SysMat::define", SYS_ERROR_OPERATION, "not available yet");
}
void SysMat::setElemNodes(int32_t, const int32_t*) {
    fail(*this, "SysMat::setElemNodes", SYS_ERROR_OPERATION, "not available yet");
}
void SysMat::process() { fail(*this, "SysMat::process", SYS_ERROR_OPERATION, "not available yet"); }
SysMatStorage SysMat::storage() const { return SysMatStorage::Automatic; }
int32_t SysMat::numNodes() const { return impl_->numNodes; }
int32_t SysMat::numEquations() const { return 0; }
int32_t SysMat::droppedNode() const { return 0; }
int32_t SysMat::equation(int32_t) const { return 0; }
int64_t SysMat::storedEntries() const { return 0; }
void SysMat::zero() { fail(*this, "SysMat::zero", SYS_ERROR_OPERATION, "not available yet"); }
void SysMat::assemble(int32_t, const int32_t*, const double*) {
    fail(*this, "SysMat::assemble", SYS_ERROR_OPERATION, "not available yet");
}
void SysMat::factor() { fail(*this, "SysMat::factor", SYS_ERROR_OPERATION, "not available yet"); }
bool SysMat::singular() const { return true; }
int32_t SysMat::negativePivots() const { return 0; }
int32_t SysMat::detSign() const { return 0; }
double SysMat::logAbsDet() const { return -std::numeric_limits<double>::infinity(); }
int32_t SysMat::factorCount() const { return 0; }
void SysMat::solve(int32_t, const double*, double*) {
    fail(*this, "SysMat::solve", SYS_ERROR_OPERATION, "not available yet");
}
void SysMat::multiply(const double*, double*) {
    fail(*this, "SysMat::multiply", SYS_ERROR_OPERATION, "not available yet");
}
void SysMat::setSingularTolerance(double tol) { impl_->tol = tol; }
double SysMat::singularTolerance() const { return impl_->tol; }

}  // namespace dulcet
