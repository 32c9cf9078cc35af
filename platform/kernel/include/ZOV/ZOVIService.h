// The root interface of every service, the casting smart pointer and the service handle.
//
// An interface is an abstract class whose virtual operations form its operation table,
// in declaration order after those of its single base; every chain ends in
// ZOVIServiceInterface, whose five operations open every table. Interfaces have no
// virtual destructor (the object behind them decides how it goes) and declare their
// identity with ZOV_INTERFACE: the identifier, the name text and the base.
//
// Ownership: an interface pointer obtained through getInterface carries no reference;
// ZOVSmartPointer adds one when it takes a pointer and releases it when it lets go.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "ZOV/Visibility.h"
#include "ZOV/ZOVUUID.h"

// Declares an interface's identity: its identifier (8-4-4-4-12 text), its name text
// ("ZOV.QOB.IQOBBeamSpan" for ZOV::QOB::IQOBBeamSpanInterface) and its base interface.
#define ZOV_INTERFACE(IdText, NameText, BaseInterface)                                   \
public:                                                                                  \
    static constexpr ::ZOV::ZOVUUID kIID = ::ZOV::literals::operator""_uuid(            \
        IdText, sizeof(IdText) - 1);                                                     \
    static constexpr const char* kNameText = NameText;                                   \
    using ZOVBaseInterface = BaseInterface;

namespace ZOV {

// Status of getInterface: 0 found; other values are the kernel's result codes.
inline constexpr int32_t kInterfaceFound = 0;
inline constexpr int32_t kInterfaceNotImplemented = 1;

// The release argument of releaseReference.
inline constexpr int32_t kReleaseNormal = 0;

class ZOV_SHARED ZOVIServiceInterface {
    ZOV_INTERFACE("9c2d61f0-5e17-3b4a-8f02-7a41c3e9d5b6", "ZOV.ZOVIService", void)
public:
    virtual void addReference() = 0;                                        // 0
    virtual void releaseReference(int32_t mode) = 0;                        // 1
    virtual int32_t getInterface(const ZOVUUID& id, void** out) = 0;        // 2
    virtual std::string getServiceName() = 0;                               // 3
    virtual int64_t getInstanceID() = 0;                                    // 4

protected:
    ~ZOVIServiceInterface() = default;
};

// True when `id` is the identifier of interface I or of one of its bases.
template <class I>
constexpr bool interfaceChainContains(const ZOVUUID& id) {
    if (id == I::kIID) return true;
    if constexpr (std::is_void_v<typename I::ZOVBaseInterface>) {
        return false;
    } else {
        return interfaceChainContains<typename I::ZOVBaseInterface>(id);
    }
}

// Text of the cast exception for interface `nameText` and getInterface status r:
// "Cast from interface ZOV.ZOVIService to " + name + reason.
ZOV_SHARED std::string castFailureText(const char* nameText, int64_t r);
// Code of the cast exception: 2010000000 + r, computed in 64 bits and clamped to 32.
ZOV_SHARED int32_t castFailureCode(int64_t r);
// Throws ZOVSystemException_22 with the cast failure's code and text.
[[noreturn]] ZOV_SHARED void throwCastFailure(const char* nameText, int64_t r);

// Whether a cast throws on failure or leaves the pointer empty.
enum class Cast { Checked, Unchecked };

template <class I>
class ZOVSmartPointer {
public:
    using Interface = I;

    ZOVSmartPointer() noexcept = default;
    ZOVSmartPointer(std::nullptr_t) noexcept {}  // NOLINT: an empty pointer converts freely

    // Takes `raw` and adds one reference to it.
    explicit ZOVSmartPointer(I* raw) noexcept : p_(raw) {
        if (p_ != nullptr) p_->addReference();
    }
    // Takes `raw` together with a reference its caller already holds.
    static ZOVSmartPointer adopt(I* raw) noexcept {
        ZOVSmartPointer sp;
        sp.p_ = raw;
        return sp;
    }

    ZOVSmartPointer(const ZOVSmartPointer& other) noexcept : ZOVSmartPointer(other.p_) {}
    ZOVSmartPointer(ZOVSmartPointer&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}

    // Upcast: a pointer to a derived interface is a pointer to its base interfaces.
    template <class J, class = std::enable_if_t<std::is_base_of_v<I, J> && !std::is_same_v<I, J>>>
    ZOVSmartPointer(const ZOVSmartPointer<J>& other) noexcept  // NOLINT
        : ZOVSmartPointer(static_cast<I*>(other.get())) {}

    // Cast through getInterface: asks `other` for interface I. An empty `other` gives an
    // empty pointer and never throws. On failure r the pointer stays empty; with
    // Cast::Checked it throws the cast exception (code 2010000000 + r) instead.
    template <class J>
    ZOVSmartPointer(const ZOVSmartPointer<J>& other, Cast mode) {
        assign(other, mode);
    }

    ~ZOVSmartPointer() { reset(); }

    ZOVSmartPointer& operator=(const ZOVSmartPointer& other) noexcept {
        ZOVSmartPointer(other).swap(*this);
        return *this;
    }
    ZOVSmartPointer& operator=(ZOVSmartPointer&& other) noexcept {
        ZOVSmartPointer(std::move(other)).swap(*this);
        return *this;
    }
    ZOVSmartPointer& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    // Assigns the answer of `other` for interface I (see the casting constructor).
    template <class J>
    ZOVSmartPointer& assign(const ZOVSmartPointer<J>& other, Cast mode) {
        ZOVSmartPointer result;
        if (J* source = other.get()) {
            void* out = nullptr;
            const int32_t r = source->getInterface(I::kIID, &out);
            if (r == kInterfaceFound && out != nullptr) {
                result = ZOVSmartPointer(static_cast<I*>(out));
            } else if (mode == Cast::Checked) {
                throwCastFailure(I::kNameText, r == kInterfaceFound ? kInterfaceNotImplemented : r);
            }
        }
        swap(result);
        return *this;
    }

    void reset() noexcept {
        if (I* p = std::exchange(p_, nullptr)) p->releaseReference(kReleaseNormal);
    }
    // Gives up the pointer together with its reference.
    I* detach() noexcept { return std::exchange(p_, nullptr); }
    void swap(ZOVSmartPointer& other) noexcept { std::swap(p_, other.p_); }

    I* get() const noexcept { return p_; }
    I* operator->() const noexcept { return p_; }
    I& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    bool isNull() const noexcept { return p_ == nullptr; }

private:
    I* p_ = nullptr;
};

// Same pointer (same face of the same object).
template <class I, class J>
bool operator==(const ZOVSmartPointer<I>& a, const ZOVSmartPointer<J>& b) {
    return static_cast<const void*>(a.get()) == static_cast<const void*>(b.get());
}
template <class I>
bool operator==(const ZOVSmartPointer<I>& a, std::nullptr_t) {
    return a.isNull();
}

// A service handle: a counted pointer to the root interface of any service.
using ZOVIService = ZOVSmartPointer<ZOVIServiceInterface>;

// Checked cast: throws the cast exception when `from` (non-empty) lacks interface I.
template <class I, class J>
ZOVSmartPointer<I> interface_cast(const ZOVSmartPointer<J>& from) {
    return ZOVSmartPointer<I>(from, Cast::Checked);
}
// Unchecked cast: an empty pointer when `from` lacks interface I.
template <class I, class J>
ZOVSmartPointer<I> interface_query(const ZOVSmartPointer<J>& from) {
    return ZOVSmartPointer<I>(from, Cast::Unchecked);
}

// The root face of a raw interface pointer, as a service handle (adds a reference).
template <class I>
ZOVIService asService(I* face) {
    return ZOVIService(static_cast<ZOVIServiceInterface*>(face));
}

}  // namespace ZOV
