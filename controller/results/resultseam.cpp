#include "controller/results/resultseam.h"

#include "controller/central.h"

namespace resultseam {

namespace {
Sheet* current = nullptr;
TGameResult last;
}  // namespace

Sheet* setSheet(Sheet* sheet) {
    Sheet* previous = current;
    current = sheet;
    return previous;
}

void showGameResult(const TGameResult& result, bool showAlways) {
    last = result;
    if (current) {
        current->showGameResult(result, showAlways);
        return;
    }
    cg.gs.phase = 5;
}

const TGameResult& lastResult() {
    return last;
}

}  // namespace resultseam
