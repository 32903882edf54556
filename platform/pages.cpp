#include "platform/pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace platform {

namespace {

size_t pageSize() {
    static const size_t size = [] {
        const long s = sysconf(_SC_PAGESIZE);
        return s > 0 ? static_cast<size_t>(s) : size_t{4096};
    }();
    return size;
}

}  // namespace

void* reservePages(size_t bytes) {
    if (bytes == 0) return nullptr;
    // No swap is promised for pages never written: the block may be far larger than what is used.
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void releasePages(void* base, size_t bytes) {
    if (base && bytes > 0) munmap(base, bytes);
}

size_t residentBytes(const void* base, size_t bytes) {
    if (!base || bytes == 0) return 0;
    const size_t page = pageSize();
    const size_t pages = (bytes + page - 1) / page;
    std::vector<unsigned char> in(pages);
    if (mincore(const_cast<void*>(base), bytes, in.data()) != 0) return 0;
    size_t resident = 0;
    for (unsigned char c : in)
        resident += (c & 1) ? page : 0;
    return resident;
}

}  // namespace platform
