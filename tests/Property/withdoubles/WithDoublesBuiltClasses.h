// The classes of a second test build of the component (ZOV_QOB_Orvane_WithDoubles): the
// component's own service, all ten managers and every object class that is built, with
// recording doubles (TestDoubles.h) in place of the classes that are not built yet, so that
// the managers can be tried on every row and the shape container on shapes. Its shapes of
// type "Property::BeamShapeStandard" are a small test shape class over the BeamShape base.
// When a class goes live, its row here may name it as BuiltClasses.h does.
#pragma once

#include "BarBehavior.h"
#include "BarSection.h"
#include "BeamShape.h"
#include "BeamShapeContainer.h"
#include "BeamSpan.h"
#include "BuiltClassesSupport.h"
#include "Orvane.h"
#include "PropertyManager.h"
#include "ShellSection.h"
#include "TestDoubles.h"
#include "ZOV/QOB/testing/BeamShapeNumericalRecording.h"
#include "ZOV/QOB/testing/BeamShapeProfile1DRecording.h"
#include "ZOV/QOB/testing/BeamShapeStandardRecording.h"
#include "ZOV/QOB/testing/BeamSpanQueryRecording.h"
#include "ZOV/QOB/testing/CompositeZoneRecording.h"
#include "ZOV/QOB/testing/ShellBehaviorRecording.h"
#include "ZOV/QOB/testing/ShellSectionQueryRecording.h"

namespace OrvaneWithDoubles {

namespace D = OrvaneTestDoubles;
namespace R = ZOV::QOB::testing;

#define ORVANE_DOUBLE_TAG(Class)                     \
    struct Class##Tag {                              \
        static constexpr const char* kName = #Class; \
    };
ORVANE_DOUBLE_TAG(BeamShapeStandard)
ORVANE_DOUBLE_TAG(BeamShapeNumerical)
ORVANE_DOUBLE_TAG(BeamShapeProfile1D)
ORVANE_DOUBLE_TAG(CompositeZone)
ORVANE_DOUBLE_TAG(ShellBehavior)
ORVANE_DOUBLE_TAG(BeamSpanQuery)
ORVANE_DOUBLE_TAG(ShellSectionQuery)
#undef ORVANE_DOUBLE_TAG

// A shape over the component's BeamShape base, recording its construction and destruction.
template <class Tag>
class BeamShapeOverBase : public ZOV::QOB::BeamShape {
  public:
    BeamShapeOverBase(D::ZOVIServiceAccess* access, const D::ObjectManagerPtr& manager,
                      const D::DynamicPersistentObjectPtr& object, D::ConstructOption option)
        : BeamShape(access, manager, object, option) {
        D::constructed(Tag::kName);
    }
    ~BeamShapeOverBase() override { D::destroyed(Tag::kName, this); }
    void recordOperation(int number, const char* name, bool own) {
        D::recordOperation(Tag::kName, number, name, own);
    }
};

// The test shape: the Description and LoadInputAtShearCenter fours of the BeamShape base,
// the standard shape's other operations recorded.
class TestShape final
    : public R::BeamShapeStandardRecording<BeamShapeOverBase<BeamShapeStandardTag>> {
  public:
    using BeamShapeStandardRecording::BeamShapeStandardRecording;
    using ZOV::QOB::BeamShape::checksetDescription;
    using ZOV::QOB::BeamShape::checksetLoadInputAtShearCenter;
    using ZOV::QOB::BeamShape::clearsetDescription;
    using ZOV::QOB::BeamShape::clearsetLoadInputAtShearCenter;
    using ZOV::QOB::BeamShape::getDescription;
    using ZOV::QOB::BeamShape::getLoadInputAtShearCenter;
    using ZOV::QOB::BeamShape::setDescription;
    using ZOV::QOB::BeamShape::setLoadInputAtShearCenter;
};

// A query (the shell section's, the beam span's): its getQueryFlag answers the flag it was
// built with, so that a section's createQuery shows which flag reached the creator; the rest
// is recorded.
template <template <class> class Recording, class Tag>
class FlagAnsweringQuery final : public Recording<D::QueryDouble<Tag>> {
  public:
    using Recording<D::QueryDouble<Tag>>::Recording;
    bool getQueryFlag() {
        this->recordOperation(10, "getQueryFlag", true);
        return this->flag();
    }
};
using TestShellSectionQuery =
    FlagAnsweringQuery<R::ShellSectionQueryRecording, ShellSectionQueryTag>;
using TestBeamSpanQuery = FlagAnsweringQuery<R::BeamSpanQueryRecording, BeamSpanQueryTag>;

}  // namespace OrvaneWithDoubles

namespace ZOV::QOB::generated::built {

namespace D = OrvaneTestDoubles;
namespace W = OrvaneWithDoubles;
namespace R = ZOV::QOB::testing;

using Orvane = ZOV::QOB::Orvane;

using BarBehavior = ZOV::QOB::BarBehavior;
using BarSection = ZOV::QOB::BarSection;
using BeamShapeContainer = ZOV::QOB::BeamShapeContainer;
using BeamShapeStandard = W::TestShape;
using BeamShapeNumerical =
    R::BeamShapeNumericalRecording<D::BeamShapeDouble<W::BeamShapeNumericalTag>>;
using BeamShapeProfile1D =
    R::BeamShapeProfile1DRecording<D::BeamShapeDouble<W::BeamShapeProfile1DTag>>;
using BeamSpan = ZOV::QOB::BeamSpan;
using CompositeZone = R::CompositeZoneRecording<D::ExtendedObjectDouble<W::CompositeZoneTag>>;
using ShellBehavior = R::ShellBehaviorRecording<D::ExtendedObjectDouble<W::ShellBehaviorTag>>;
using ShellSection = ZOV::QOB::ShellSection;

using BarBehaviorManager = ZOV::QOB::BarBehaviorManager;
using BarSectionManager = ZOV::QOB::BarSectionManager;
using BeamShapeContainerManager = ZOV::QOB::BeamShapeContainerManager;
using BeamShapeNumericalManager = ZOV::QOB::BeamShapeNumericalManager;
using BeamShapeProfile1DManager = ZOV::QOB::BeamShapeProfile1DManager;
using BeamShapeStandardManager = ZOV::QOB::BeamShapeStandardManager;
using BeamSpanManager = ZOV::QOB::BeamSpanManager;
using CompositeZoneManager = ZOV::QOB::CompositeZoneManager;
using ShellBehaviorManager = ZOV::QOB::ShellBehaviorManager;
using ShellSectionManager = ZOV::QOB::ShellSectionManager;

using BeamSpanQuery = W::TestBeamSpanQuery;
using ShellSectionQuery = W::TestShellSectionQuery;

}  // namespace ZOV::QOB::generated::built
