#include "core/base/ctlview.h"

namespace ctlview {

namespace {
Binding bound;
}  // namespace

void bind(const Binding& binding) {
    bound = binding;
}

void unbind() {
    bound = Binding();
}

bool mayPlayCard() {
    return bound.mayPlayCard && *bound.mayPlayCard != 0;
}

int32_t gameNumber() {
    return bound.gamesPlayed ? *bound.gamesPlayed : 0;
}

}  // namespace ctlview
