// The throw hook: our __cxa_throw runs the hook while the thrower's frames are still on the
// stack, then hands over to the runtime's own.
#include <dlfcn.h>

#include <atomic>
#include <typeinfo>

#include "platform/debuginfo.h"

namespace platform {

namespace {
std::atomic<ThrowHook> throwHook{nullptr};
}

void setThrowHook(ThrowHook hook) { throwHook = hook; }

}  // namespace platform

extern "C" [[noreturn]] void __cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
    using Real = void (*)(void*, std::type_info*, void (*)(void*));
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "__cxa_throw"));
    if (platform::ThrowHook hook = platform::throwHook.load()) hook();
    real(object, type, destroy);
    __builtin_unreachable();
}
