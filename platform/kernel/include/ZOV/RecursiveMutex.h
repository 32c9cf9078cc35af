// The kernel's recursive mutex.
#pragma once

#include <mutex>

#include "ZOV/Visibility.h"

namespace ZOV {

class ZOV_SHARED RecursiveMutex_22_9 {
public:
    RecursiveMutex_22_9();
    ~RecursiveMutex_22_9();
    RecursiveMutex_22_9(const RecursiveMutex_22_9&) = delete;
    RecursiveMutex_22_9& operator=(const RecursiveMutex_22_9&) = delete;

    // The owning thread may lock again; after two locks, other threads stay blocked until its
    // second unlock.
    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }
    // Returns at once; each true result needs its own unlock.
    bool tryLock() { return mutex_.try_lock(); }

private:
    std::recursive_mutex mutex_;
};

}  // namespace ZOV
