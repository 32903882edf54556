// The card games beside Zib-Zib joined to the entry table as the program's start joins them, for
// the headless shell tests that play several games: the meld table, Skat's rule files and the
// Schnapsen player's search tree with them. The chip games (Poker, Blackjack) are left to each test.
#pragma once
#include <string>

#include "controller/meldtable.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/gofish.h"
#include "games/drawdiscard/oldmaid.h"
#include "games/drawdiscard/romme.h"
#include "games/drawdiscard/schwimmen.h"
#include "games/drawdiscard/war.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/skat.h"
#include "games/skat_doko/skat_1.h"
#include "games/tricks/hearts.h"
#include "games/tricks/jass.h"
#include "games/tricks/schafkopf.h"
#include "games/tricks/schnapsen.h"
#include "games/tricks/schnapsenki.h"
#include "support/programs.h"

namespace cardgames {

inline void registerAll() {
    meldtable::install();
    skat::registerRoles();
    skat_1::setRuleFileBase(testsupport::sourceDir());
    schwimmen::registerRoles();
    romme::registerRoles();
    canasta::registerRoles();
    doppelkopf::registerRoles();
    schafkopf::registerRoles();
    schnapsen::registerRoles();
    // The search tree is the program's largest block: made, as the program makes it, only when a
    // Schnapsen seat first searches, so that the tests of the other games do not clear it.
    schnapsenki::useOwnBuilder();
    jass::registerRoles();
    hearts::registerRoles();
    war::registerRoles();
    gofish::registerRoles();
    oldmaid::registerRoles();
}

// What registerAll installed beside the entry table (the shell fixture empties that).
inline void uninstall() {
    schnapsenki::releaseOwnBuilder();
    schnapsenki::setBuilder(nullptr);
    skat_1::setRuleFileBase("");
    meldtable::uninstall();
}

}  // namespace cardgames
