#include "shell/exceptions.h"

#include <cxxabi.h>

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <typeinfo>

#include "platform/clock.h"
#include "platform/debuginfo.h"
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

std::mutex keptMutex;
bool kept = false;
uintptr_t keptFrames[MemCheck::kFrames];  // [0] is the failure location
std::string reportPath;
bool enabled = false;

void onThrow() {
    std::lock_guard<std::mutex> lock(keptMutex);
    uintptr_t raw[MemCheck::kFrames];
    const int n = platform::captureThrowStack(raw, MemCheck::kFrames);
    for (int i = 0; i < MemCheck::kFrames; ++i) keptFrames[i] = i < n && raw[i] > 0 ? raw[i] - 1 : 0;
    kept = keptFrames[0] != 0;
}

std::string typeName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

// The kept stack as text (failure location, two line breaks, the listing, a line break), and the
// failure location; both consumed.
bool takeKept(std::string& text, uintptr_t& location) {
    std::lock_guard<std::mutex> lock(keptMutex);
    if (!kept) return false;
    kept = false;
    location = keptFrames[0];
    uintptr_t rest[MemCheck::kFrames] = {0};
    for (int i = 1; i < MemCheck::kFrames; ++i) rest[i - 1] = keptFrames[i];
    text = MemCheck::addressText(location) + "\r\n\r\n" + MemCheck::callStackListing(rest, "") + "\r\n";
    return true;
}

}  // namespace

void install() { platform::setThrowHook(onThrow); }

void setReportFile(const std::string& path) {
    reportPath = path;
    enabled = files::exists(path) || files::writeTextAtomic(path, "");
}

bool reportEnabled() { return enabled; }

void captureCallStack() {
    std::lock_guard<std::mutex> lock(keptMutex);
    if (kept) return;
    MemCheck::fillCallStack(keptFrames, 1);
    kept = keptFrames[0] != 0;
}

std::string callStackText() {
    std::lock_guard<std::mutex> lock(keptMutex);
    if (!kept) return std::string();
    return MemCheck::addressText(keptFrames[0]);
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
                         std::to_string(platform::ticks()) + " " + std::string(62, '-') + "\r\n\r\nType: " + type +
                         "\r\nMessage: " + message + "\r\n";
    std::string display = "Type: " + type + "\r\nMessage: " + message + "\r\n";
    if (!additional.empty()) report += "Additional: \r\n" + additional + "\r\n\r\n";
    // 3. The failure's address (where it was thrown, when the hook saw it).
    std::string stack;
    uintptr_t location = 0;
    const bool hasStack = takeKept(stack, location);
    if (hasStack) {
        const std::string address = "Error address: " + MemCheck::addressText(location);
        report += address;
        display += address;
    }
    // 4. The hint that more was written.
    if (hasStack || !additional.empty()) display += "\r\n\r\nDebug information written to errors.txt";
    // 5. The call stack.
    if (hasStack) report += stack.substr(stack.find("\r\n"));
    // 6. Appending; a failure loses this one report and nothing else.
    if (enabled) {
        std::string old;
        if (!files::exists(reportPath)) files::writeTextAtomic(reportPath, "");
        files::readText(reportPath, old);
        files::writeTextAtomic(reportPath, old + report + "\r\n");
    }
    return display;
}

}  // namespace exceptions
