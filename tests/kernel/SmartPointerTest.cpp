/*
 * Checks what happens when a service is cast to an interface: which exception a refusal becomes,
 * when a cast stays silent, and how handles share one reference count. A cast asks the object's
 * getInterface, and a refusing status is added to 2010000000 to form the exception code, while the
 * text names both interfaces and a reason chosen by the status. Apple implements a chain of two
 * test interfaces, IStone is the one it lacks, and Refusing returns whatever status a test wants.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ZOV/ServiceImpl.h"
#include "ZOV/ZOVException.h"
#include "ZOV/ZOVIService.h"

namespace {

class IFruit : public ZOV::ZOVIServiceInterface {
    ZOV_INTERFACE("11111111-2222-3333-8444-555555555555", "Test.IFruit", ZOV::ZOVIServiceInterface)
public:
    virtual int seeds() = 0;

protected:
    // Protected and not virtual, so nobody can delete through an interface pointer. Lifetime is
    // left to the reference count.
    ~IFruit() = default;
};

// Derives from IFruit, so a handle to it converts to an IFruit handle at compile time, while a
// cast from the plain service has to ask the object.
class IApple : public IFruit {
    ZOV_INTERFACE("11111111-2222-3333-8444-666666666666", "Test.IApple", IFruit)
public:
    virtual int crunch() = 0;

protected:
    ~IApple() = default;
};

// Stands outside the fruit chain, which makes it the target for casts that must fail.
class IStone : public ZOV::ZOVIServiceInterface {
    ZOV_INTERFACE("11111111-2222-3333-8444-777777777777", "Test.IStone", ZOV::ZOVIServiceInterface)
public:
    virtual int weight() = 0;

protected:
    ~IStone() = default;
};

// Number of Apple objects alive: the constructor adds one and the destructor takes it away.
int g_apples = 0;

class Apple final : public ZOV::ZOVServiceImpl<IApple> {
public:
    Apple() { ++g_apples; }
    int seeds() override { return 5; }
    int crunch() override { return 1; }

protected:
    // Protected, so an Apple cannot live on the stack or be deleted directly by a test.
    ~Apple() override { --g_apples; }
};

// A service whose getInterface answers with a chosen status.
class Refusing final : public ZOV::ZOVServiceImpl<ZOV::ZOVIServiceInterface> {
public:
    explicit Refusing(int32_t status) : status_(status) {}
    int32_t getInterface(const ZOV::ZOVUUID& id, void** out) override {
        // Only the base interface gets a real answer. For any other identifier the status goes
        // back and out is left as it was.
        if (id == ZOV::ZOVIServiceInterface::kIID) return ZOVServiceImpl::getInterface(id, out);
        return status_;
    }

private:
    int32_t status_;
};

TEST(CastFailure, CodeAndTextForEveryReason) {
    struct Row {
        // 64 bits wide, so the expected code is summed without overflow. Row 7 expects 2010000007,
        // and row -15000 expects 2009985000.
        int64_t r;
        const char* reason;
    };
    // The rows cover single reasons, bridge ranges and the fallback that just prints the number.
    // 59999 still belongs to a bridge range, while 60000 and negative values fall back.
    const Row rows[] = {
        {1, " failed. Object does not implement the desired interface."},
        {2, " failed. The typecode for the interface could not be loaded"},
        {3, " failed. Cannot allocate a version 1 proxy."},
        {4, " failed. Cannot allocate a version 2 proxy."},
        {7, " failed (error=7)"},
        {10005, " failed. Internal CORBA bridge error=10005"},
        {25000, " failed. Internal C++ bridge error=25000"},
        {30001, " failed. Internal Java bridge error=30001"},
        {40001, " failed. Internal .NET bridge error=40001"},
        {59999, " failed. Internal Python bridge error=59999"},
        {60000, " failed (error=60000)"},
        {-15000, " failed (error=-15000)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.r);
        ZOV::ZOVIService service(new Refusing(static_cast<int32_t>(row.r)));
        try {
            ZOV::interface_cast<IStone>(service);
            // FAIL returns from the whole test, so the rows after this one would not be tried.
            FAIL() << "no exception";
        } catch (const ZOV::ZOVSystemException_22& e) {
            EXPECT_EQ(e.getCode(), 2010000000 + row.r);
            EXPECT_EQ(e.getText(),
                      std::string("Cast from interface ZOV.ZOVIService to Test.IStone") + row.reason);
            EXPECT_EQ(e.getRaiseTypeText(), "ZOVException");
        }
    }
}

// The base is added in 64 bits and the sum is then limited to the int32_t range.
TEST(CastFailure, CodeIsClampedInsteadOfOverflowing) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(ZOV::castFailureCode(kMax), kMax);
    // The largest reason that needs no clamping: 137483647 + 2010000000 is exactly 2147483647.
    EXPECT_EQ(ZOV::castFailureCode(kMax - 2010000000), kMax);
    EXPECT_EQ(ZOV::castFailureCode(std::numeric_limits<int64_t>::min()),
              std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ZOV::castFailureCode(-1), 2009999999);
}

TEST(SmartPointer, CheckedCastOfEmptyServiceIsEmptyAndDoesNotThrow) {
    ZOV::ZOVIService empty;
    ZOV::ZOVSmartPointer<IApple> apple;
    // An empty service has no object that could refuse, so even the checked form gives an empty
    // pointer.
    EXPECT_NO_THROW(apple.assign(empty, ZOV::Cast::Checked));
    EXPECT_TRUE(apple.isNull());
}

TEST(SmartPointer, CheckedCastWithoutInterfaceThrowsUncheckedStaysEmpty) {
    ZOV::ZOVIService service(new Apple());
    try {
        ZOV::interface_cast<IStone>(service);
        FAIL() << "no exception";
    } catch (const ZOV::ZOVSystemException_22& e) {
        // The base plus 1: an object that lacks the interface gives the same reason as status 1 in
        // the table above.
        EXPECT_EQ(e.getCode(), 2010000001);
        EXPECT_EQ(e.getText(),
                  "Cast from interface ZOV.ZOVIService to Test.IStone failed. Object does not "
                  "implement the desired interface.");
    }
    EXPECT_TRUE(ZOV::interface_query<IStone>(service).isNull());
}

TEST(SmartPointer, CastsAlongTheChainAndCountsReferences) {
    {
        ZOV::ZOVIService service(new Apple());
        // The IApple handle is a temporary whose reference ends with this statement, so the count
        // is back to 1 on the next line. impl owns nothing and is valid only while service is.
        auto* impl = static_cast<Apple*>(static_cast<IApple*>(
            ZOV::interface_cast<IApple>(service).get()));
        EXPECT_EQ(impl->referenceCount(), 1);
        {
            auto apple = ZOV::interface_cast<IApple>(service);
            ZOV::ZOVSmartPointer<IFruit> fruit = apple;  // static upcast
            auto fruit2 = ZOV::interface_cast<IFruit>(service);
            EXPECT_EQ(fruit->seeds(), 5);
            EXPECT_EQ(fruit, fruit2);
            // The four references are service, apple, fruit and fruit2. The inner scope then
            // releases three of them.
            EXPECT_EQ(impl->referenceCount(), 4);
        }
        EXPECT_EQ(impl->referenceCount(), 1);
        EXPECT_EQ(g_apples, 1);
    }
    EXPECT_EQ(g_apples, 0);  // the last release deleted it, once
}

}  // namespace
