#include "games/drawdiscard/oldmaidki.h"

#include "core/base/gameid.h"

TOldMaidAI::TOldMaidAI() : TAbstractCardAIImpl("Old Maid KI", gameid::kOldMaid) {}

void TOldMaidAI::cleanUp() {
    log("done");
}

void TOldMaidAI::karte_bewegt(int32_t, int32_t, TCardCode) {}

namespace oldmaidki {

ICardAI* createAI() {
    return new TOldMaidAI();
}

}  // namespace oldmaidki
