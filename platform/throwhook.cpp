// The throw hook: our __cxa_throw runs the hook while the thrower's frames are still on the
// stack, then hands over to the runtime's own.
#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <typeinfo>

#include "platform/debuginfo.h"

namespace platform {

namespace {
std::atomic<ThrowHook> throwHook{nullptr};
// Where the thrower called the throw routine (its return address), for the hook on this thread.
thread_local uintptr_t throwSite = 0;
}

void setThrowHook(ThrowHook hook) { throwHook = hook; }

}  // namespace platform

namespace platform {

int captureThrowStack(uintptr_t* out, int n) {
    // The frames before the thrower's are the hook's own.
    return captureStackFrom(out, n, throwSite);
}

}  // namespace platform

extern "C" [[noreturn]] void __cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
    using Real = void (*)(void*, std::type_info*, void (*)(void*));
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "__cxa_throw"));
    platform::throwSite = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    if (platform::ThrowHook hook = platform::throwHook.load()) hook(object);
    real(object, type, destroy);
    __builtin_unreachable();
}
