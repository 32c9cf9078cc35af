#pragma once
// One process-wide object of type T behind a lock, for the caches of reusable memory that
// the toolkit and its callers keep between computations. It is a function-local static,
// not a thread's object (thread-local objects keep a dynamic library loaded after its
// users unload it), and it is destroyed with the library's static objects; from then on
// `with` runs nothing, so that memory freed during static destruction goes straight
// back to the allocator.
//
// T must be default-constructible; each cache uses a type of its own.
#include <atomic>
#include <mutex>

namespace dulcet {

template <class T>
class SharedStatic {
public:
    // Runs f(T&) under the lock; false, without running f, once T has been destroyed.
    template <class F>
    static bool with(F&& f) {
        if (gone_.load(std::memory_order_relaxed)) return false;
        Holder& h = holder();
        const std::lock_guard<std::mutex> lock(h.mutex);
        f(h.value);
        return true;
    }

private:
    struct Holder {
        ~Holder() { gone_.store(true, std::memory_order_relaxed); }  // before value goes
        std::mutex mutex;
        T value;
    };
    static Holder& holder() {
        static Holder h;
        return h;
    }
    static inline std::atomic<bool> gone_{false};
};

}  // namespace dulcet
