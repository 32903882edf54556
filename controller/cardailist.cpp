#include "controller/cardailist.h"

#include <vector>

namespace cardailist {

namespace {
std::vector<std::unique_ptr<ICardAI>> objects;
}  // namespace

void add(std::unique_ptr<ICardAI> object) {
    if (object) objects.push_back(std::move(object));
}

void releaseAll() {
    for (auto& o : objects)
        o->cleanUp();
    objects.clear();
}

ICardAI* byType(int32_t gameId) {
    for (auto& o : objects)
        if (o->isType(gameId)) return o.get();
    return nullptr;
}

int32_t count() {
    return static_cast<int32_t>(objects.size());
}

}  // namespace cardailist
