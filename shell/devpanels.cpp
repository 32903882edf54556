#include "shell/devpanels.h"

#include <string>

#include "controller/central.h"
#include "controller/results/highscores.h"
#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "core/cards/cards.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/table/envparam.h"
#include "framework/ozkapp.h"
#include "games/casino/clusterer.h"
#include "games/casino/pokerchips.h"
#include "games/casino/pokerchips_layout.h"
#include "games/casino/pokerchips_table.h"
#include "games/casino/pokerki.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/romme.h"
#include "shell/catalog/panels.h"
#include "shell/hover.h"
#include "shell/mainstep.h"

namespace devpanels {

Hooks& hooks() {
    static Hooks h;
    return h;
}

CardCount countCards() {
    CardCount c;
    std::vector<int32_t> piles = {11};
    for (int32_t seat = 1; seat <= playerCount && seat <= 10; ++seat)
        piles.push_back(seat);
    for (int32_t pile : piles)
        skat::rebuildHandList(pile);
    for (int8_t rank = 1; rank <= 13; ++rank)
        for (int8_t suit = 1; suit <= 4; ++suit) {
            ++c.expected;
            TCardCode code;
            code.rank = rank;
            code.suit = suit;
            int32_t found = 0;
            for (int32_t pile : piles)
                found += skat_1::handCountCardB(spieler[pile].hand, code);
            c.total += found == 2 ? 100 : found;
        }
    return c;
}

namespace {

// Schafkopf's test deal: the Eichel and the Grün Ober come into seat 1's hand in exchange for its
// first cards, and the hand is sorted.
void schafkopfTestDeal() {
    const TCardCode wanted[2] = {skat_1::makeCard(kRankQueen, 1), skat_1::makeCard(kRankQueen, 2)};
    for (int32_t k = 0; k < 2; ++k) {
        skat::rebuildHandList(1);
        const THand& own = spieler[1].hand;
        if (skat_1::handContains(own, wanted[k])) continue;
        for (int32_t i = 1; i <= own.anz; ++i) {
            const TCardCode c = own.k[i];
            if (equalCard(c, wanted[0]) || equalCard(c, wanted[1])) continue;
            hover::ktausch(wanted[k], c);
            break;
        }
    }
    skat::rebuildHandList(1);
    gtool::sortHand(spieler[1].hand, 1, 0, 0);
    skat::writeHandList(1);
}

// Skat's test deal: the three seats' cards gathered, sorted from the highest down and dealt again
// in that order, seat 1 first, after the skat in the stock is shuffled. Each seat gets back as
// many as it held (ten once the deal is over), so no count changes.
void skatTestDeal() {
    for (int32_t pile = 1; pile <= kPileCount; ++pile)
        skat::rebuildHandList(pile);
    THand all;
    for (int32_t seat = 1; seat <= 3; ++seat)
        for (int32_t i = 1; i <= spieler[seat].hand.anz; ++i)
            skat_1::handaddk(all, spieler[seat].hand.k[i]);
    gtool::sortHand(all, 1, 0, 0);
    gtool::shufflePile(pileStock);
    skat::rebuildHandList(pileStock);
    int32_t next = 1;
    for (int32_t seat = 1; seat <= 3; ++seat) {
        THand dealt;
        for (int32_t k = 1; k <= spieler[seat].hand.anz && next <= all.anz; ++k)
            skat_1::handaddk(dealt, all.k[next++]);
        spieler[seat].hand = dealt;
        skat::writeHandList(seat);
    }
}

// Skat's test hands: the skat pile holds the four Jacks and the Kreuz Ace, and seat 1's first
// two cards become the Herz Ace and 10 (the cards stay where they were as well: a test table).
void skatTestHands() {
    skat::rebuildHandList(pileStock);
    skat::rebuildHandList(1);
    THand skatPile;
    for (int32_t suit = 1; suit <= 4; ++suit)
        skat_1::handaddk(skatPile, skat_1::makeCard(kRankJack, suit));
    skat_1::handaddk(skatPile, skat_1::makeCard(kRankAce, 1));
    spieler[pileStock].hand = skatPile;
    THand& own = spieler[1].hand;
    const TCardCode wanted[2] = {skat_1::makeCard(kRankAce, 3), skat_1::makeCard(kRank10, 3)};
    for (int32_t k = 0; k < 2; ++k) {
        if (own.anz < k + 1) own.anz = static_cast<int16_t>(k + 1);
        own.k[k + 1] = wanted[k];
    }
    skat::writeHandList(pileStock);
    skat::writeHandList(1);
}

}  // namespace

void onInfoPanel(TOZKApplication& app, int32_t y) {
    if (!mainstep::showDevPanels) return;
    switch (y) {
        case kResetHighscores:
            highscores::resetHighscores(cg, false);
            break;
        case kCardCount: {
            const CardCount c = countCards();
            msgbox::messageBox(
                "Summe soll:" + std::to_string(c.expected) + ", Summe ist: " + std::to_string(c.total), "",
                msgbox::kKindOk);
            break;
        }
        case kTestDeal:
            if (cg.gameType == gameid::kSchafkopf) schafkopfTestDeal();
            if (cg.gameType == gameid::kCanasta) canasta::devTestDeal();
            if (cg.gameType == gameid::kRomme) romme::devTestDeal();
            if (cg.gameType == gameid::kSkat) skatTestDeal();
            // Poker's: the pot holds fifteen 20s and nothing else (a pot to change and pay out).
            if (cg.gameType == gameid::kPoker) {
                pokerchips::resetSeatChips(pokerchips::kPotSeat, true);
                pokerchips::addChips(pokerchips::kPotSeat, pokerchips::kChip20, 15, -1, -1);
            }
            break;
        case kChipStacks:
            pokerchips::relayoutAllStacks();
            break;
        case kSkatTestHands:
            if (cg.gameType == gameid::kSkat) skatTestHands();
            break;
        case kTestSave:
            if (hooks().testSave) hooks().testSave();
            break;
        case kReflectionUp:
        case kReflectionDown:
            envParam.reflection += y == kReflectionUp ? 5 : -5;
            break;
        case kRefWegUp:
        case kRefWegDown:
            envParam.ref_weg += y == kRefWegUp ? 1 : -1;
            break;
        case kProfiler:
            app.showProfilerReport();
            break;
        case kCanastaTest:
            if (cg.gameType == gtCanasta) canasta::devSearchTest();
            break;
        case kPokerTestCase:
            if (cg.gameType == gtPoker) msgbox::messageBox(pokerki::testCaseText(), "", msgbox::kKindOk);
            break;
        case kPokerTiming:
            if (cg.gameType == gtPoker) msgbox::messageBox(pokerki::logWinOddsTiming(), "", msgbox::kKindOk);
            break;
        default:
            // Every other command has nothing to act on here.
            break;
    }
}

void onCasePanel(TOZKApplication& app, int32_t y) {
    if (!mainstep::showDevPanels || !app.isElement(catalog::di_clusterpanel, y)) return;
    pokerki::casePanelCommand(app.getCaptionText(catalog::di_clusterpanel, y));
    if (const clusterer::tClusterer* base = clusterer::caseBase()) {
        const std::string state = base->stateText();
        const size_t in = state.find(".in:");
        if (app.isElement(catalog::di_clusterpanel, 1)) app.setCaption(catalog::di_clusterpanel, 1, state.substr(0, in), 0);
        if (app.isElement(catalog::di_clusterpanel, 2)) app.setCaption(catalog::di_clusterpanel, 2, state.substr(in), 0);
        if (app.isElement(catalog::di_clusterpanel, 3)) app.setCaption(catalog::di_clusterpanel, 3, "", 0);
    }
}

}  // namespace devpanels
