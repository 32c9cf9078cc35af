// The component's service access of an implementation object or manager: its tie, seen as
// ZOVIOrvaneServiceAccess, whose creators build every manager, object and query together
// with its tie.
#pragma once

#include "ZOV/Framework.h"
#include "ZOV/QOB/ZOVIOrvaneServiceAccess.h"

namespace ZOV::QOB::pattern {

// `access` as the component's service access. A service access that is not the
// component's (or none) throws the cast exception (2010000001, naming
// "ZOV.QOB.ZOVIOrvaneServiceAccess").
ZOVIOrvaneServiceAccess& orvaneAccessOf(Framework::ZOVIServiceAccess* access);

}  // namespace ZOV::QOB::pattern
