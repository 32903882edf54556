#include "core/base/arr1.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/base/errlog.h"

namespace arr1 {

void indexFault(long index, long lo, long hi) {
    std::string text = "index " + std::to_string(index) + " outside " + std::to_string(lo) + ".." +
                       std::to_string(hi);
#ifdef ZZ_STRICT_INDEX
    std::fprintf(stderr, "index fault: %s\n", text.c_str());
    std::abort();
#else
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true)) errlog::line("index fault: " + text);
#endif
}

}  // namespace arr1
