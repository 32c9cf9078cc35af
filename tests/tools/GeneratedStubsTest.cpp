// The generated stubs: every one compiles, and a test double built on one answers every
// operation with a default value, so that it only writes the operations it cares about.
#include <gtest/gtest.h>

#include <string>

#include "ZOV/QOB/testing/AllStubs.h"
#include "ZOV/ServiceImpl.h"

namespace {

using namespace ZOV;
using namespace ZOV::QOB;

// A double of a beam span that records one operation and leaves the rest to the stub.
class SpanDouble final : public ZOVServiceImpl<ZOV::QOB::testing::IQOBBeamSpanInterfaceStub> {
  public:
    void setColor(int32_t value) override { colour = value; }
    int32_t colour = -1;

  protected:
    std::string serviceName() const override { return "Test:SpanDouble"; }
};

TEST(GeneratedStubs, ADoubleOverridesWhatItNeedsAndTheStubAnswersTheRest) {
    const ZOVSmartPointer<SpanDouble> span(new SpanDouble());
    const auto face = interface_cast<IQOBBeamSpanInterface>(span);
    face->setColor(7);
    EXPECT_EQ(span->colour, 7);
    EXPECT_EQ(face->getColor(), 0);
    EXPECT_FALSE(face->hasTaperedShapes());
    EXPECT_FALSE(face->getShapeA());
    EXPECT_EQ(face->getShapeOffsetA()[1].value, 0.0);
    EXPECT_TRUE(face->getName().isEmpty());
    IQOBObjectSequence objects;
    EXPECT_TRUE(face->objectUpgrade("8.32", 0, {}, objects).isOk());
    // Every interface of the chain is answered by the double.
    EXPECT_TRUE(interface_query<IQOBSectionPropertyInterface>(span));
    EXPECT_TRUE(interface_query<IQOBObjectInterface>(span));
}

}  // namespace
