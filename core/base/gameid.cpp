#include "core/base/gameid.h"

namespace gameid {

namespace {
const uint8_t unbound = 0;
const uint8_t* source = &unbound;
}  // namespace

int running() { return *source; }

void bind(const uint8_t* gameTypeByte) { source = gameTypeByte ? gameTypeByte : &unbound; }

}  // namespace gameid
