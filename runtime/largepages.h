#pragma once
// Large tables in large pages: a table of tens of megabytes filled in 4 KiB
// pages costs a page fault every 4 KiB, and on the machines this runs on a
// fault costs more than filling the page. Asking for 2 MiB pages on a block
// just allocated and not yet touched makes those faults 512 times fewer.
#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace rt {

// Gives the kernel the advice for the whole pages of [p, p + bytes), when
// the block is at least `least` bytes long.
inline void advisewhole(void* p, std::size_t bytes, std::size_t least, int advice) {
    if (!p || bytes < least) return;
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (std::uintptr_t(p) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (std::uintptr_t(p) + bytes) & ~(page - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, advice);
}

// Advises the kernel to back the whole pages of [p, p + bytes) with large
// pages; blocks under 4 MiB are left as they are. Only advice: where the
// kernel has none to give, nothing changes.
inline void largepages(void* p, std::size_t bytes) {
    advisewhole(p, bytes, std::size_t(4) << 20, MADV_HUGEPAGE);
}

// Has the kernel put in the whole pages of [p, p + bytes) at once, as they
// will be written: a large table filled page by page takes a fault for
// each of its small pages (the ones before its first large page), and one
// call that maps them all costs a fifth less. Blocks under 1 MiB are left
// as they are. Only advice: where the kernel does not know it, the fill
// faults them in as before.
inline void populate(void* p, std::size_t bytes) {
    advisewhole(p, bytes, std::size_t(1) << 20, MADV_POPULATE_WRITE);
}

// The same for a vector's storage, reserved for n elements and advised
// before anything is written into it.
template <class Vector> void reservelarge(Vector& v, std::size_t n) {
    v.reserve(n);
    largepages(v.data(), v.capacity() * sizeof(typename Vector::value_type));
}

} // namespace rt
