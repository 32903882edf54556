#include "games/gameoptions.h"

#include "core/base/gameid.h"

namespace gameoptions {
namespace {

struct Source {
    Reader reader = nullptr;
    Handler handler = nullptr;
};

Source sources[gameid::kGameCount];

Source* of(int32_t game) {
    return game >= 0 && game < gameid::kGameCount ? &sources[game] : nullptr;
}

}  // namespace

void setReader(int32_t game, Reader reader) {
    if (Source* s = of(game)) s->reader = reader;
}

void setHandler(int32_t game, Handler handler) {
    if (Source* s = of(game)) s->handler = handler;
}

Handler handler(int32_t game) {
    const Source* s = of(game);
    return s ? s->handler : nullptr;
}

void read(int32_t game, void (*standard)()) {
    const Source* s = of(game);
    if (s && s->reader)
        s->reader();
    else if (standard)
        standard();
}

void change(int32_t game, int32_t element, int32_t direction) {
    if (Handler h = handler(game)) h(element, direction);
}

}  // namespace gameoptions
