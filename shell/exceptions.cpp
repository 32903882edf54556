#include "shell/exceptions.h"

#include <cxxabi.h>

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <typeinfo>

#include "platform/clock.h"
#include "platform/debuginfo.h"
#include "platform/filelog.h"
#include "platform/files.h"
#include "platform/instance.h"
#include "platform/paths.h"

namespace MemCheck {

void fillCallStack(uintptr_t (&frames)[kFrames], int skip) {
    for (uintptr_t& f : frames) f = 0;
    uintptr_t raw[kFrames];
    const int n = platform::captureStack(raw, kFrames, skip + 1);
    for (int i = 0; i < n; ++i) frames[i] = raw[i] > 0 ? raw[i] - 1 : 0;
}

std::string hex8(uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s(8, '0');
    for (int i = 7; i >= 0; --i, value >>= 4) s[i] = digits[value & 15];
    return s;
}

std::string addressText(uintptr_t address) {
    const platform::CodeLocation where = platform::locate(address);
    if (!where.inProgram || !where.hasLine) return std::string();
    const std::string routine = where.routine.empty() ? "(no debug info)" : " Routine " + where.routine;
    return "Module " + where.unit + routine + " Line " + std::to_string(where.line) +
           " Find error: " + hex8(static_cast<uint32_t>(where.offset));
}

std::string callStackListing(const uintptr_t (&frames)[kFrames], const std::string& linePrefix) {
    std::string text;
    for (int i = 0; i < kFrames && frames[i] != 0; ++i) {
        const std::string where = addressText(frames[i]);
        if (!where.empty()) text += linePrefix + "call stack - " + std::to_string(i) + " : " + where + "\r\n";
    }
    return text;
}

}  // namespace MemCheck

namespace exceptions {

namespace {

// A kept call stack: from the throw hook, frames[0] is where the fault was raised and `thrown` the
// object it threw; from a capture, frames[0] is the capturer's caller and no fault's place is known.
struct KeptStack {
    bool kept = false;
    const void* thrown = nullptr;
    uintptr_t frames[MemCheck::kFrames] = {0};
};

std::mutex keptMutex;
KeptStack thrownStack;    // the newest throw's
KeptStack capturedStack;  // the handler's, for a fault the hook did not see
std::string reportPath;
bool enabled = false;

void keep(KeptStack& k, const void* thrown, const uintptr_t* raw, int n) {
    k.thrown = thrown;
    for (int i = 0; i < MemCheck::kFrames; ++i)
        k.frames[i] = i < n && raw[i] > 0 ? raw[i] - 1 : 0;
    k.kept = k.frames[0] != 0;
}

void onThrow(const void* thrown) {
    uintptr_t raw[MemCheck::kFrames];
    const int n = platform::captureThrowStack(raw, MemCheck::kFrames);
    std::lock_guard<std::mutex> lock(keptMutex);
    keep(thrownStack, thrown, raw, n);
    capturedStack = KeptStack();
}

std::string typeName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

// The listing of frames[from..], as a report ends with it: two line breaks, the lines, a line break.
std::string listingFrom(const KeptStack& k, int from) {
    uintptr_t rest[MemCheck::kFrames] = {0};
    for (int i = from; i < MemCheck::kFrames; ++i)
        rest[i - from] = k.frames[i];
    return "\r\n\r\n" + MemCheck::callStackListing(rest, "") + "\r\n";
}

// The stack of the fault being reported, both kept stacks consumed: the throw's when the hook saw
// this very object thrown (then `location` is where it was raised), else the handler's capture
// (location 0: not known). A throw of another object, swallowed on the way, is not this fault's.
bool takeStackOf(const std::exception& error, std::string& listing, uintptr_t& location) {
    const void* object = dynamic_cast<const void*>(&error);
    std::lock_guard<std::mutex> lock(keptMutex);
    const KeptStack thrown = thrownStack;
    const KeptStack captured = capturedStack;
    thrownStack = KeptStack();
    capturedStack = KeptStack();
    location = 0;
    if (thrown.kept && thrown.thrown == object) {
        location = thrown.frames[0];
        listing = listingFrom(thrown, 1);
        return true;
    }
    if (captured.kept) {
        listing = listingFrom(captured, 0);
        return true;
    }
    return false;
}

}  // namespace

void install() {
    platform::setThrowHook(onThrow);
}

void setReportFile(const std::string& path) {
    reportPath = path;
    enabled = files::exists(path) || files::writeTextAtomic(path, "");
}

bool reportEnabled() {
    return enabled;
}

[[gnu::noinline]] void captureCallStack() {
    const uintptr_t caller = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    uintptr_t raw[MemCheck::kFrames];
    const int n = platform::captureStackFrom(raw, MemCheck::kFrames, caller);
    std::lock_guard<std::mutex> lock(keptMutex);
    if (capturedStack.kept) return;
    keep(capturedStack, nullptr, raw, n);
}

std::string callStackText() {
    std::lock_guard<std::mutex> lock(keptMutex);
    const KeptStack& k = thrownStack.kept ? thrownStack : capturedStack;
    if (!k.kept) return std::string();
    return MemCheck::addressText(k.frames[0]) + listingFrom(k, 1);
}

std::string writeErrorReport(const std::exception& error, const std::string& additional) {
    const std::string type = typeName(error);
    const std::string message = error.what();
    // 2. The block's head, taken once.
    char when[64] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(when, sizeof when, "%d.%m.%Y %H:%M:%S", &local);
    std::string report = "\r\n\r\nERROR IN " + paths::fileNameOf(platform::programPath()) + " " + when + " " +
                         std::to_string(platform::ticks()) + " " + std::string(62, '-') +
                         "\r\n\r\nType: " + type + "\r\nMessage: " + message + "\r\n";
    std::string display = "Type: " + type + "\r\nMessage: " + message + "\r\n";
    if (!additional.empty()) report += "Additional: \r\n" + additional + "\r\n\r\n";
    // 3. Where the fault was raised, only when the throw hook saw this fault thrown.
    std::string listing;
    uintptr_t location = 0;
    const bool hasStack = takeStackOf(error, listing, location);
    if (location != 0) {
        const std::string address = "Error address: " + MemCheck::addressText(location);
        report += address;
        display += address;
    }
    // 4. The hint that more was written.
    if (hasStack || !additional.empty()) display += "\r\n\r\nDebug information written to errors.txt";
    // 5. The call stack.
    if (hasStack) report += listing;
    // 6. Appending; a failure loses this one report and nothing else.
    if (enabled) files::appendBounded(reportPath, report + "\r\n", files::kLogBytes);
    return display;
}

}  // namespace exceptions
