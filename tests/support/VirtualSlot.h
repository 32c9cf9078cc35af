// The operation-table slot of a virtual member function, read from its pointer to member.
//
// Under the Itanium C++ ABI a pointer to a virtual member function holds 1 + the byte
// offset of its entry in the virtual table (and an adjustment of `this`). The interfaces of
// this system have no virtual destructor, so the slot of an operation is its operation
// number. Returns -1 for a pointer to a non-virtual function.
#pragma once

#include <cstdint>
#include <cstring>

namespace OrvaneTesting {

template <class F>
long virtualSlot(F pointer) {
    static_assert(sizeof(F) == 2 * sizeof(std::uintptr_t), "Itanium pointer to member function");
    std::uintptr_t words[2];
    std::memcpy(words, &pointer, sizeof words);
    if ((words[0] & 1u) == 0) return -1;
    return static_cast<long>((words[0] - 1) / sizeof(void*));
}

}  // namespace OrvaneTesting
