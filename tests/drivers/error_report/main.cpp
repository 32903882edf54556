// A small program around the error report, for the report's test with the program's file replaced
// while it runs, as an update does.
//   error_report <file>   prints "ready" and waits for a line on its standard input; then raises
//                         a fault two routines deep, appends its report to <file> as the program
//                         does, prints the shown text and ends
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#include "platform/debuginfo.h"
#include "shell/exceptions.h"

namespace {

[[gnu::noinline]] void raiseDeep(int n) {
    if (n == 0) throw std::logic_error("fault after an update");
    raiseDeep(n - 1);
    asm volatile("");  // keeps the recursion from becoming a loop
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    exceptions::install();
    exceptions::setReportFile(argv[1]);
    std::cout << "ready" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    try {
        raiseDeep(2);
    } catch (const std::exception& e) {
        std::cout << exceptions::writeErrorReport(e) << std::endl;
    }
    platform::setThrowHook(nullptr);
    return 0;
}
