// Call stacks and the executable's own debug information, for the error report.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Fills out[0..n) with the return addresses of the calling thread, innermost first, leaving out
// the `skip` innermost frames (this routine's own frame is never included). Returns how many.
int captureStack(uintptr_t* out, int n, int skip);
// The same from the frame whose return address is `returnAddress` outwards (a routine passes its
// own __builtin_return_address(0), so the stack starts at its caller, however the compiler
// inlined or counted the frames in between). None when that frame is not on the stack.
int captureStackFrom(uintptr_t* out, int n, uintptr_t returnAddress);

// Where an address lies in the program's own code.
struct CodeLocation {
    bool inProgram = false;  // inside the executable (not a library) and above its load address
    uint64_t offset = 0;     // from the executable's load address
    bool hasLine = false;    // the debug information has a line for it
    std::string unit;        // the source file's name without folder and extension
    std::string routine;     // the function, demangled; empty when unknown
    int32_t line = 0;
};

// Looks an address up. The debug information is read once, on first use; without it only
// inProgram and offset are filled.
CodeLocation locate(uintptr_t address);

// Inside a throw hook: the return addresses from the thrower outwards (the throw routine and the
// hook left out). Returns how many; none when the thrower's frame is not found.
int captureThrowStack(uintptr_t* out, int n);

// Called at every C++ throw, before the stack unwinds, on the throwing thread, with the object
// thrown (nullptr: none). A bare rethrow is no throw: the hook does not see it.
using ThrowHook = void (*)(const void* thrown);
void setThrowHook(ThrowHook hook);

}  // namespace platform
