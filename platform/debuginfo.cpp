#include "platform/debuginfo.h"

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/instance.h"

namespace platform {

int captureStack(uintptr_t* out, int n, int skip) {
    if (n <= 0) return 0;
    void* frames[80];
    const int got = backtrace(frames, 80);
    int filled = 0;
    // Frame 0 is this routine.
    for (int i = 1 + (skip > 0 ? skip : 0); i < got && filled < n; ++i)
        out[filled++] = reinterpret_cast<uintptr_t>(frames[i]);
    return filled;
}

int captureStackFrom(uintptr_t* out, int n, uintptr_t returnAddress) {
    uintptr_t raw[80];
    const int got = captureStack(raw, 80, 0);
    int first = 0;
    while (first < got && raw[first] != returnAddress)
        ++first;
    int filled = 0;
    for (int i = first; i < got && filled < n; ++i)
        out[filled++] = raw[i];
    return filled;
}

namespace {

std::mutex lookupMutex;
Dwfl* session = nullptr;
Dwfl_Module* mainModule = nullptr;
Dwarf_Addr mainBase = 0, mainEnd = 0;
bool loaded = false;

char* debugPath = nullptr;

// The executable's mapping is named "<path> (deleted)" once its file was replaced, as when the
// program is updated while it runs. Its debug information is then read through /proc/self/exe,
// which still reaches the running file: the new file at the old path would give other lines, and
// the image in memory has none.
int findElf(Dwfl_Module* mod, void** userData, const char* name, Dwarf_Addr base, char** fileName, Elf** elf) {
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (name && n > 0) {
        const std::string running(self, static_cast<size_t>(n));
        if (running == name && withoutDeletedMark(running) != running) {
            const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                *fileName = strdup("/proc/self/exe");
                if (*fileName) return fd;
                ::close(fd);
            }
        }
    }
    return dwfl_linux_proc_find_elf(mod, userData, name, base, fileName, elf);
}

const Dwfl_Callbacks callbacks = {findElf, dwfl_standard_find_debuginfo, nullptr, &debugPath};

int findMain(Dwfl_Module* mod, void**, const char* name, Dwarf_Addr start, void*) {
    // The first module reported for the process is the executable itself.
    (void)name;
    if (!mainModule) {
        mainModule = mod;
        mainBase = start;
        dwfl_module_info(mod, nullptr, nullptr, &mainEnd, nullptr, nullptr, nullptr, nullptr);
    }
    return DWARF_CB_ABORT;
}

void load() {
    loaded = true;
    session = dwfl_begin(&callbacks);
    if (!session) return;
    if (dwfl_linux_proc_report(session, getpid()) != 0 || dwfl_report_end(session, nullptr, nullptr) != 0) {
        dwfl_end(session);
        session = nullptr;
        return;
    }
    dwfl_getmodules(session, findMain, nullptr, 0);
}

std::string stem(const char* path) {
    std::string s = path ? path : "";
    const size_t slash = s.find_last_of('/');
    if (slash != std::string::npos) s = s.substr(slash + 1);
    const size_t dot = s.find_last_of('.');
    if (dot != std::string::npos && dot > 0) s = s.substr(0, dot);
    return s;
}

}  // namespace

CodeLocation locate(uintptr_t address) {
    std::lock_guard<std::mutex> lock(lookupMutex);
    if (!loaded) load();
    CodeLocation where;
    if (!session || !mainModule || address <= mainBase || address >= mainEnd) return where;
    if (dwfl_addrmodule(session, address) != mainModule) return where;
    where.inProgram = true;
    where.offset = address - mainBase;
    if (const char* name = dwfl_module_addrname(mainModule, address)) {
        int status = 0;
        char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
        where.routine = status == 0 && plain ? plain : name;
        std::free(plain);
    }
    if (Dwfl_Line* line = dwfl_module_getsrc(mainModule, address)) {
        int lineNo = 0;
        const char* file = dwfl_lineinfo(line, nullptr, &lineNo, nullptr, nullptr, nullptr);
        if (file && lineNo > 0) {
            where.hasLine = true;
            where.unit = stem(file);
            where.line = lineNo;
        }
    }
    return where;
}

}  // namespace platform
