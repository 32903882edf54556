// A helper program started by a test, talking to it line by line on its standard input and output.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

struct ChildProcess {
    pid_t pid = -1;
    int in = -1;   // the child's standard input
    int out = -1;  // the child's standard output
};

// Starts exe with the given arguments (exe itself is the first) and the test's environment, in
// which each "NAME=value" of changedEnv takes the place of NAME's. pid stays -1 when it cannot start.
ChildProcess startChild(const std::string& exe, const std::vector<std::string>& args,
                        const std::vector<std::string>& changedEnv = {});

// The child's output up to its next line break, or what came before it went quiet for longer than
// a loaded machine could explain, or before its output ended.
std::string readLine(const ChildProcess& c);

// Closes the child's input, waits for its end and gives its exit code (minus the signal that ended it).
int finishChild(ChildProcess& c);

}  // namespace testsupport
