// Program entry. The window and the frame loop come with the application object.
#include <cstdio>

int main() {
    std::puts("Zib Zib: the card table is built; the window comes with the application object.");
    return 0;
}
