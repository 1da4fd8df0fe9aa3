/*
 * Keeps the one State object of extdata and manages the memory of its block of doubles. The object
 * is built on the first call of state() and registered with the program's other resettable
 * globals. ImportValues::make and the copy assignment each store in the deleter how their block
 * must be released, and resetimport clears the import part in place.
 */
#include "zelmcurvano/extdata/state.h"

#include "runtime/errors.h"
#include "runtime/largepages.h"
#include "zelmcurvano/model/reset.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace extdata {

State& state() {
    static State s;
    return s;
}

namespace {
// In model::reset and model::Guard with the rest of the program's globals.
const model::RegisteredState<State, &state> registered("extdata");
} // namespace

// mapped is the byte length of an mmap block, or 0 for one from calloc or malloc.
void ImportValues::Free::operator()(double* p) const {
    if (mapped)
        ::munmap(p, mapped);
    else
        std::free(p);
}

void ImportValues::make(int32_t perpage, int16_t pages, int16_t curves) {
    // Each bound is inclusive, hence the + 1: perpage 9, pages 1, curves 1 give 3 * 10 * 2 * 2 =
    // 120 doubles.
    const size_t n = size_t(3) * size_t(perpage + 1) * size_t(pages + 1) * size_t(curves + 1);
    const size_t count = std::max<size_t>(n, 1), bytes = count * sizeof(double);
    // The old block goes first, so the two never coexist, and a failed allocation leaves size_ at
    // 0.
    values_.reset();
    size_ = 0;
    if (bytes >= (size_t(1) << 20)) {
        // Placed on a large page's boundary and advised for large pages:
        // the values of a curve's pages lie together, and filled in small
        // pages they would cost a fault every 4 KiB.
        constexpr size_t large = size_t(2) << 20;
        // mmap aligns to small pages only, so 2 MiB extra guarantees a boundary inside: a base at
        // 3 MiB gives from at 4 MiB, and both ends are unmapped. Anonymous pages read as zero,
        // matching calloc.
        const size_t room = bytes + large;
        void* p = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        auto* base = static_cast<char*>(p);
        char* from = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(base) + large - 1) & ~(large - 1));
        const size_t page = size_t(::sysconf(_SC_PAGESIZE)), kept = (bytes + page - 1) & ~(page - 1);
        if (from > base) ::munmap(base, size_t(from - base));
        if (base + room > from + kept) ::munmap(from + kept, size_t(base + room - (from + kept)));
        rt::largepages(from, kept);
        values_ = std::unique_ptr<double[], Free>(reinterpret_cast<double*>(from), Free(kept));
    } else {
        values_ =
            std::unique_ptr<double[], Free>(static_cast<double*>(std::calloc(count, sizeof(double))), Free());
    }
    if (!values_) throw std::bad_alloc();
    size_ = n;
    perpage_ = perpage, pages_ = pages, curves_ = curves;
}

ImportValues& ImportValues::operator=(const ImportValues& o) {
    if (this == &o) return *this;
    values_.reset();
    size_ = 0;
    if (o.values_) {
        // A copy lives on the heap even when its source is mapped.
        values_ = std::unique_ptr<double[], Free>(
            static_cast<double*>(std::malloc(std::max<size_t>(o.size_, 1) * sizeof(double))), Free());
        if (!values_) throw std::bad_alloc();
        std::memcpy(values_.get(), o.values_.get(), o.size_ * sizeof(double));
        size_ = o.size_;
    }
    perpage_ = o.perpage_, pages_ = o.pages_, curves_ = o.curves_;
    return *this;
}

void ImportValues::outside() {
    rt::raise(rt::errSubscript);
}

void resetimport() {
    auto& s = state().import;
    s.fieldnums = {};
    s.beginrec = {}, s.endrec = {}, s.curvepoints = {};
    s.curvecrit = {}, s.curvewhere = {}, s.curvecritlabel = {};
    s.curveterms = {};
    // One empty name remains, not an empty list.
    s.selnames.assign(1, QString());
    s.selcount = 0, s.selcurve = 0, s.clickcount = 0;
    s.reccount = 0, s.reccount0 = 0, s.reccounter = 0;
    s.curfieldname.clear(), s.redoflag.clear(), s.sortflag.clear();
    s.tablename.clear(), s.fileroot.clear();
}

} // namespace extdata
