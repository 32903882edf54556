// A small program around the single-instance guard, started twice by the guard's test.
//   instance_guard probe    prints "first" (exit 0) or "another" (exit 3; "another unanswered"
//                           when the other copy did not take the request) and ends
//   instance_guard hold     the same; as the first it keeps its claim, prints "raised" for every
//                           raise request, and ends when its standard input closes
//   instance_guard ending   as hold, but takes no raise request (a copy that runs no more frames)
// The settings folder comes from XDG_CONFIG_HOME as in the program.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "core/cards/gtool.h"

int main(int argc, char** argv) {
    const bool ending = argc > 1 && std::strcmp(argv[1], "ending") == 0;
    const bool hold = ending || (argc > 1 && std::strcmp(argv[1], "hold") == 0);
    bool answered = false;
    if (gtool::singleInstance(&answered)) {
        std::puts(answered ? "another" : "another unanswered");
        return 3;
    }
    std::puts("first");
    std::fflush(stdout);
    while (hold) {
        pollfd in = {STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, 10) > 0) {
            char buf[64];
            if (read(STDIN_FILENO, buf, sizeof buf) <= 0) break;
        }
        // What the frame routine does once per frame.
        if (!ending && gtool::takeRaiseRequest()) {
            std::puts("raised");
            std::fflush(stdout);
        }
    }
    return 0;
}
