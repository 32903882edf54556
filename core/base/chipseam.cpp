#include "core/base/chipseam.h"

namespace chipseam {

namespace {
ChipAnimation* current = nullptr;
}  // namespace

ChipAnimation* setChipAnimation(ChipAnimation* animation) {
    ChipAnimation* previous = current;
    current = animation;
    return previous;
}

void animate() {
    if (current) current->animate();
}

bool isIdle() {
    return !current || current->isIdle();
}

void reset() {
    if (current) current->reset();
}

void clickStack() {
    if (current) current->clickStack();
}

void landAll() {
    if (current) current->landAll();
}

}  // namespace chipseam
