// Skat's rule files ("buben.txt", "karten.txt", "kartenf.txt"): read into the rule cache and summed
// for a whole deck, as the hand evaluator does for every trump suit.
#include "core/cards/skat_1.h"
#include "fuzz/support.h"
#include "games/skat_doko/skat_1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzzsupport::quietServices(), true);
    (void)quiet;
    fuzzsupport::writeScratch("data/oldsk/kartenf.txt", data, size);
    skat_1::setRuleFileBase(fuzzsupport::scratch());
    skat_1::clearRuleCaches();
    THand deck;
    for (int rank = 1; rank <= 8; ++rank)
        for (int suit = 1; suit <= 4; ++suit) skat_1::handaddk(deck, skat_1::makeCard(rank, suit));
    for (int trump = 0; trump <= 4; ++trump) skat_1::readRuleFile("kartenf.txt", deck, trump, 3);
    return 0;
}
