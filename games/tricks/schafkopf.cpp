// Schafkopf's flow: the start of a game, the deal, the bidding round, the game choice with its suit
// and Tout questions, Kontra and Re, the tricks and the hand-over to the evaluation; the decision
// bar's facts, the hover preview and the registration.
#include "games/tricks/schafkopf.h"
#include "games/tricks/schafkopfki.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/netgame.h"
#include "controller/results/resultsheet.h"
#include "controller/sound/sound.h"
#include "controller/sound/speech.h"
#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/netseam.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_amove.h"
#include "core/moves/glu_moves.h"
#include "core/moves/randommove.h"
#include "core/table/decisionfacts.h"
#include "core/table/gameentry.h"
#include "core/table/tableview_netrandom.h"
#include "games/drawdiscard/seats.h"
#include "games/gameoptions.h"
#include "games/skat_doko/skat_1.h"
#include "platform/clock.h"

namespace schafkopf {

void restartLastTrickPanel();  // schafkopf_parties.cpp

namespace {

constexpr int32_t kLastTrickPile = 17;
void (*seatPlayer)() = nullptr;

TSchafkopfState& st() {
    return cg.gs.schafkopf;
}

TSchafkopfSettings& opt() {
    return cg.gs.schafkopf.options;
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= 4;
}

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    if (!p) return 0;
    return std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards));
}

std::string frag(const std::string& key) {
    return textseam::getFragment(key);
}

void say(const std::string& text, int32_t seat) {
    sound::say(text, seat, speech::kOwnVoice, false);
}

// A game's name is spoken piece by piece: its suit, its type, Tout.
void sayGame(const TSchafkopfGame& game, int32_t seat) {
    sound::say(gameTypeText(game), seat, speech::kHyphenatedName, false);
}

void ask(int32_t kind) {
    if (netseam::isNetworkGame()) netseam::fadeChatLines(1);
    cg.showBlender(kind);
}

void nextSeat() {
    cg.gs.akspieler = seatAfter(cg.gs.akspieler, 1);
}

// The answer was one of the buttons the bar offered (a type or suit from a peer or a script that
// was not offered is asked again).
bool wasOffered(int32_t answer) {
    const TBlender& bl = cg.gs.bl;
    for (int32_t i = 1; i <= std::clamp(bl.choiceCount, 0, 8); ++i)
        if (bl.choiceValues[i] == answer) return true;
    return false;
}

// The caption of the offered button with that value, without the bar's literal marker.
std::string offeredCaption(int32_t answer) {
    const TBlender& bl = cg.gs.bl;
    for (int32_t i = 1; i <= std::clamp(bl.choiceCount, 0, 8); ++i)
        if (bl.choiceValues[i] == answer) {
            std::string c = bl.choiceTexts[i].str();
            if (!c.empty() && c[0] == '!') c.erase(0, 1);
            return c.substr(0, 20);
        }
    return std::string();
}

bool endsWithOut(const std::string& s) {
    return s.size() >= 3 && s.compare(s.size() - 3, 3, "out") == 0;
}

bool anySeatHasSie() {
    for (int32_t s = 1; s <= 4; ++s)
        if (hasSie(s)) return true;
    return false;
}

// --- Phase 1: the deal ----------------------------------------------------------------------------

void deal(TGameState& gs) {
    TSchafkopfState& s = st();
    s.pauseTick = platform::ticks();
    const bool backwards = gs.dealDirection == 2;
    if (gs.stepCounter < 8 && gs.dealMode == 1 && !netseam::isNetworkGame()) {
        int32_t from = held(pileStock);
        for (int32_t i = 1; i <= 4; ++i) {
            const int32_t seat = backwards ? 5 - i : i;
            glu::gethand(seat, 8, 0, 0.25f * static_cast<float>(i - 1), pileStock, from);
            from -= 8;
        }
        ctlview::awaitArrivalFrom(pileStock, std::max(from + 1, 1));
        gs.stepCounter = 16;
        return;
    }
    if (gs.stepCounter < 8) {
        gs.akspieler = backwards ? seatBefore(gs.akspieler, 1) : seatAfter(gs.akspieler, 1);
        gs.stepCounter += 1;
        glu::amove(pileStock, held(pileStock), gs.akspieler, 1, 4, glu::amtMove);
        return;
    }
    gs.roundCounter = 0;
    gs.stepCounter = 0;
    gs.phase = 3;
    // The bidding starts after the dealer whatever the deal's direction.
    gs.akspieler = std::clamp(gs.startPlayer, 1, 4);
}

// --- Phase 3: the bidding -------------------------------------------------------------------------

void beginPlay(TGameState& gs) {
    TSchafkopfState& s = st();
    gs.stepCounter = 1;
    gs.phase = 4;
    gs.akspieler = seatBefore(gs.startPlayer, 1);
    s.trickPosition = 1;
    skat_1::handClear(skat_1::trickBySeat);
    skat_1::handClear(skat_1::currentTrick);
    fixGame(s.announced);
    initParties();
    gs.roundCounter = 1;
    if (opt().kontra && s.game.type != kNone && s.game.type != kRamsch) {
        gs.akspieler = seatAfter(s.announcer, 1);
        gs.stepCounter = 0;
        gs.phase = 8;
        gs.roundCounter = 0;
    }
}

void roundOver(TGameState& gs) {
    TSchafkopfState& s = st();
    if (s.bidCount == 0) {
        if (opt().ramsch) {
            say("7Ramsch", 1);
            s.announced = TSchafkopfGame();
            s.announced.type = kRamsch;
            s.announcer = 0;
            fixGame(s.announced);
            s.bidCount = 3;
            return;
        }
        say("Kein Spiel", 1);
        gs.phase = 4;
        gs.stepCounter = 77;
        return;
    }
    if (s.bidCount == 1) {
        s.bidCount = 2;
        gs.phase = 7;
        gs.roundCounter = 0;
        gs.akspieler = s.firstBidder;
        return;
    }
    beginPlay(gs);
}

void takeBid(TGameState& gs) {
    TSchafkopfState& s = st();
    const int32_t seat = gs.akspieler;
    const int32_t answer = gs.bl.res_ii;
    if (validSeat(seat)) s.seats[seat].answered = 1;
    if (answer == kAnswerOn) {
        say("Weiter", seat);
    } else if (answer == kAnswerBid || answer == kAnswerAnnounce) {
        if (s.bidCount == 0) {
            say("Ich spiele", seat);
            s.firstBidder = seat;
            s.bidCount = 1;
        } else {
            if (answer == kAnswerBid) say("Ich spiele auch", seat);
            s.secondBidder = seat;
            s.bidCount += 1;
            if (s.bidCount == 2) {
                gs.stepCounter -= 1;
                gs.akspieler = s.firstBidder;
                ask(kDecisionBidderChoice);
            }
            if (s.bidCount >= 2) {
                gs.phase = 7;
                gs.roundCounter = 0;
            }
        }
    }
    gs.stepCounter += 1;
}

// A game choice has ended: the chosen game stands when it is the first or ranks higher.
void afterChoice(TGameState& gs) {
    TSchafkopfState& s = st();
    gs.roundCounter = 0;
    if (s.bidCount == 1 || s.bidCount == 2) {
        if (validSeat(s.firstBidder)) s.announced = s.seats[s.firstBidder].chosen;
        s.announcer = s.firstBidder;
        sayGame(s.announced, s.announcer);
        gs.bl.res_ii = kAnswerAnnounce;
    } else if (validSeat(s.secondBidder) && gameRank(s.seats[s.secondBidder].chosen) > gameRank(s.announced)) {
        s.announced = s.seats[s.secondBidder].chosen;
        s.announcer = s.secondBidder;
        sayGame(s.announced, s.announcer);
    }
    s.announcements += 1;
    if (noHigherGamePossible()) {
        for (int32_t i = 1; i <= 4; ++i)
            s.seats[i].answered = 1;
        gs.stepCounter = std::max(gs.stepCounter, 8);
    }
}

void bidding(TGameState& gs) {
    if (gs.stepCounter == 0 && gs.roundCounter == 0) updatePartyViews(1, 0);
    if (gs.roundCounter >= 1) return afterChoice(gs);
    if (gs.stepCounter >= 8) return roundOver(gs);
    if (gs.stepCounter % 2 == 0) {
        nextSeat();
        gs.stepCounter += 1;
        ask(kDecisionBid);
        return;
    }
    takeBid(gs);
}

// --- Phase 7: the game choice ---------------------------------------------------------------------

void backToBidding(TGameState& gs) {
    gs.akspieler = st().secondBidder;
    gs.phase = 3;
}

void choice(TGameState& gs) {
    TSchafkopfState& s = st();
    TBlender& bl = gs.bl;
    const int32_t seat = gs.akspieler;
    TSchafkopfGame dummy;
    TSchafkopfGame& chosen = validSeat(seat) ? s.seats[seat].chosen : dummy;
    switch (gs.roundCounter) {
        case 0:
            if (bl.pendingDecision == kDecisionBidderChoice) {
                if (bl.res_ii == kAnswerPass) {
                    say(frag("f_skat_passe"), seat);
                    s.firstBidder = s.secondBidder;
                    s.announcer = s.firstBidder;
                    s.secondBidder = 0;
                    s.bidCount -= 1;
                    gs.phase = 3;
                    gs.akspieler = s.firstBidder;
                    bl.res_ii = 0;
                    bl.pendingDecision = 0;
                    gs.stepCounter += 1;
                } else {
                    bl.pendingDecision = 0;
                }
                return;
            }
            ask(kDecisionGame);
            gs.roundCounter = 1;
            return;
        case 1: {
            const int32_t answer = bl.res_ii;
            if (!wasOffered(answer)) return ask(kDecisionGame);
            if (answer == kAnswerPass) {
                say(frag("f_skat_passe"), seat);
                chosen.type = kNone;
                backToBidding(gs);
                return;
            }
            chosen = TSchafkopfGame();
            chosen.type = static_cast<uint8_t>(answer);
            chosen.caption.set(offeredCaption(answer));
            if (answer == kFarbsolo || answer == kFarbwenz || answer == kFarbgeier || answer == kSauspiel) {
                gs.roundCounter = 2;
            } else {
                bl.res_ii = 0;
                gs.roundCounter = 3;
            }
            return;
        }
        case 2:
            ask(kDecisionSuit);
            gs.roundCounter = 3;
            return;
        case 3: {
            const bool suitAsked = chosen.type == kFarbsolo || chosen.type == kFarbwenz || chosen.type == kFarbgeier ||
                                   chosen.type == kSauspiel;
            if (suitAsked && !wasOffered(bl.res_ii)) return ask(kDecisionSuit);
            chosen.suit = static_cast<uint8_t>(suitAsked ? std::clamp<int32_t>(bl.res_ii, 1, 4) : 0);
            if (chosen.type < kFarbsolo || chosen.type > kFarbgeier) {
                bl.res_ii = kAnswerNormal;
                gs.roundCounter = 5;
            } else {
                gs.roundCounter = 4;
            }
            return;
        }
        case 4:
            if (endsWithOut(chosen.caption.str())) {
                bl.res_ii = kAnswerTout;
            } else if (opt().tout) {
                ask(kDecisionTout);
            } else {
                bl.res_ii = 0;
            }
            gs.roundCounter = 5;
            return;
        case 5:
            chosen.tout = bl.res_ii == kAnswerTout ? 1 : 0;
            gs.roundCounter = 6;
            return;
        default:
            backToBidding(gs);
            return;
    }
}

// --- Phase 8: Kontra and Re -----------------------------------------------------------------------

void doubling(TGameState& gs) {
    TSchafkopfState& s = st();
    const int32_t seat = gs.akspieler;
    if (gs.stepCounter % 2 == 1) {
        if (gs.bl.res_ii > 0) {
            gs.bl.res_ii = 0;
            if (s.doubling == 0) {
                s.doubling = 1;
                updatePartyViews(4, seat);
            } else {
                s.doubling = 2;
                updatePartyViews(5, seat);
            }
            if (isSingleGame()) {
                if (seat == s.singleSeat)
                    npcReaction(6, seat, 2);
                else
                    npcReaction(5, seat, 1);
            }
            say(kontraText(), seat);
        }
        nextSeat();
        gs.stepCounter += 1;
        return;
    }
    gs.stepCounter += 1;
    if (gs.stepCounter <= 16) {
        if (mayDouble(gs.akspieler)) {
            ask(s.doubling == 0 ? kDecisionKontra : kDecisionRe);
        } else {
            gs.stepCounter += 1;
            nextSeat();
        }
        return;
    }
    gs.akspieler = seatBefore(gs.startPlayer, 1);
    gs.phase = 4;
    gs.stepCounter = 1;
    gs.roundCounter = 1;
}

// --- Phase 4: the tricks --------------------------------------------------------------------------

void askCard() {
    THand legal;
    buildLegalCards(legal);
    ask(kDecisionPlay);
}

void playTheCard(TGameState& gs) {
    TSchafkopfState& s = st();
    const int32_t seat = gs.akspieler;
    const int32_t position = gs.bl.res_ii;
    // Only a card of the hand that is legal now is played; anything else asks again.
    if (gs.bl.lastMoveKind != movesink::mkPlayCard || !validSeat(seat) || position < 1 || position > held(seat) ||
        !isLegal(spieler[seat].k[position].code()))
        return askCard();
    const TCardCode card = spieler[seat].k[position].code();
    if (s.game.type == kSauspiel && card.rank == kRankAce && card.suit == s.game.suit) s.calledAcePlayed = 1;
    s.landingIndex = held(pileTrick) + 1;
    const int32_t played = glu::playCard(seat, position, pileTrick, 0);
    if (played <= 0) return askCard();
    gs.bl.res_ii = static_cast<int16_t>(s.landingIndex);
    ctlview::awaitArrivalFrom(seat, played);
    gs.stepCounter = 3;
}

void cardLanded(TGameState& gs) {
    TSchafkopfState& s = st();
    const int32_t seat = gs.akspieler;
    const int32_t at = std::clamp(s.landingIndex, 1, static_cast<int32_t>(kMaxCards));
    TCardCode card = spieler[pileTrick].k[at].code();
    card.id = static_cast<int16_t>(seat);
    if (skat_1::trickBySeat.anz < 4) skat_1::trickBySeat.anz = 4;
    if (validSeat(seat)) skat_1::trickBySeat.k[seat] = card;
    skat_1::handaddk(skat_1::currentTrick, card);
    updatePartyViews(2, seat);
    if (s.trickPosition <= 4) nextSeat();
    s.trickPosition += 1;
    gs.stepCounter = s.trickPosition <= 4 ? 1 : 555;
}

void reactToTrick(int32_t winner, int32_t points) {
    if (rng::random() < 0.5) return npcReaction(1, winner, points);
    const int32_t wp = partyOf(winner, 0);
    for (int32_t i = 1; i <= 2; ++i) {
        for (int32_t other : {seatAfter(winner, i), seatBefore(winner, i)}) {
            const int32_t op = partyOf(other, 0);
            if (op != wp && op != kUnknown && wp != kUnknown) return npcReaction(2, other, points);
        }
    }
}

void collectTrick(TGameState& gs) {
    TSchafkopfState& s = st();
    // The last trick: its four cards, and the seats that played them in 5..8.
    TSpieler& last = spieler[kLastTrickPile];
    last.count = 0;
    const THand trick = skat_1::currentTrick;
    for (int32_t p = 1; p <= 4 && p <= trick.anz; ++p) {
        last.k[p].setCode(trick.k[p]);
        last.k[p].cardId = p;
    }
    for (int32_t p = 1; p <= 4 && p <= trick.anz; ++p) {
        last.k[p + 4].rank = 0;
        last.k[p + 4].suit = static_cast<int8_t>(trick.k[p].id);
    }
    last.count = 8;
    restartLastTrickPanel();
    const int32_t winner = trickWinner(trick);
    gs.akspieler = winner;
    if (s.game.type != kBettel && s.game.type != kRamsch) reactToTrick(winner, listPoints(trick));
    cg.submitMove(movesink::mkLocalAnswer, winner, winner);
    updatePartyViews(8, 0);
    skat_1::handClear(skat_1::trickBySeat);
    skat_1::handClear(skat_1::currentTrick);
    s.trickPosition = 1;
    const int32_t won = winner + 6;
    const int32_t base = held(won);
    const int32_t onTrick = std::min(held(pileTrick), 4);
    for (int32_t k = 0; k < onTrick; ++k)
        glu::movecard(pileTrick, onTrick - k, won, base + k + 1, 1, 2, 2, 0.1f * static_cast<float>(k), 0, 0);
    ctlview::awaitArrivalFrom(pileTrick, 1);
    gs.stepCounter = 5;
}

void play(TGameState& gs) {
    TSchafkopfState& s = st();
    switch (gs.stepCounter) {
        case 1:
            if (handCardsLeft() == 0) {
                gs.stepCounter = 77;
                return;
            }
            askCard();
            gs.stepCounter = 2;
            return;
        case 2:
            playTheCard(gs);
            return;
        case 3:
            cardLanded(gs);
            return;
        case 555:
            sound::say(std::string(), gs.akspieler, speech::kBubbleOnly, false);
            cg.holdTrick();
            gs.stepCounter = 4;
            return;
        case 4:
            collectTrick(gs);
            return;
        case 5: {
            gs.stepCounter = 1;
            gs.roundCounter += 1;
            // A Bettel ends with the declarer's first trick, a Tout with anybody else's.
            if (s.game.type == kBettel && validSeat(s.declarer) && held(s.declarer + 6) > 0) gs.stepCounter = 77;
            if (s.game.tout) {
                for (int32_t i = 1; i <= 4; ++i)
                    if (i != s.declarer && held(i + 6) > 0) gs.stepCounter = 77;
            }
            return;
        }
        case 77:
            cg.setGameMode(2);
            evaluateAndShow();
            return;
        default:
            return;
    }
}

}  // namespace

// --- Start --------------------------------------------------------------------------------------

void startGame(bool newMatch) {
    TGameState& gs = cg.gs;
    TSchafkopfState& s = st();
    // 1. A new match clears the statistics.
    if (newMatch) s.statistics = {};
    // 2. Nobody has bid.
    s.firstBidder = s.secondBidder = 0;
    s.announced = TSchafkopfGame();
    s.game = TSchafkopfGame();
    s.bidCount = 0;
    s.ownAceRevealed = s.calledAcePlayed = 0;
    s.announcements = 0;
    s.announcer = 0;
    s.declarer = 0;
    // 3. The options of a new match.
    if (newMatch && !netseam::isNetworkGame()) readOptions();
    ::playerCount = 4;
    cg.playerCount = 4;
    // 4.-5. An empty table, the order before any game, the deck.
    cg.resetForNewGame();
    if (netseam::isNetworkGame()) netseam::fadeChatLines(20);
    for (int32_t p = 1; p <= kPileCount; ++p) {
        spieler[p].count = 0;
        spielerView[p].count = 0;
    }
    s.game.type = kNone;
    buildTrumpOrder();
    netgame::endRoundSync(newMatch, 0);
    s.doubling = 0;
    // 6.-7. Every seat's part of the deal; fresh views.
    for (int32_t i = 0; i <= 4; ++i)
        s.seats[i] = TSchafkopfSeat();
    schafkopfki::clearKnowledge();
    s.game.type = kNone;
    s.singleSeat = 0;
    s.trickPosition = 1;
    skat_1::handClear(s.legalCards);
    skat_1::handClear(skat_1::currentTrick);
    skat_1::handClear(skat_1::trickBySeat);
    skat_1::handClear(skat_1::lastTrick);
    updatePartyViews(0, 0);
    // 8. The dealer: chosen or random in a new match, then the next seat each game.
    if (newMatch) {
        seats::assignRandomPortraits(4);
        const int32_t choice = opt().dealerChoice;
        // Every table draws the same number: it names a seat of the session, which sits at
        // another place on each table.
        if (choice >= 2 && choice <= 5)
            gs.startPlayer = netgame::toLocalSeat(choice - 1);
        else
            gs.startPlayer = netgame::toLocalSeat(tableview::netRandom(4) + 1);
    } else {
        gs.startPlayer = seatAfter(gs.startPlayer, 1);
    }
    gs.startPlayer = std::clamp(gs.startPlayer, 1, 4);
    gs.akspieler = gs.startPlayer;
    seats::copySeatNames(4);
    // 9. No last trick yet.
    spieler[kLastTrickPile].count = 0;
    gs.stepCounter = 0;
    gs.roundCounter = 0;
    gs.bl.pendingDecision = 0;
}

void restoreTable(bool) {
    cg.reloadTable();
    ::playerCount = 4;
    seats::copyPosesToDisplay();
    // The shared trick lists are the game's while it runs.
    skat_1::currentTrick = st().currentTrick;
    skat_1::trickBySeat = st().trickBySeat;
    buildTrumpOrder();
    layoutTable();
    seats::showStatusElements();
    refreshPlayerPanels();
}

void step(TGameState& gs, int32_t) {
    TSchafkopfState& s = st();
    gs.progressCounter += 1;
    gs.playSteps += 1;
    switch (gs.phase) {
        case 0:
            gs.phase = 1;
            gs.stepCounter = 0;
            gs.roundCounter = 0;
            s.game.type = kNone;
            s.singleSeat = 0;
            s.pauseTick = platform::ticks();
            break;
        case 1:
            deal(gs);
            break;
        case 3:
            bidding(gs);
            break;
        case 7:
            choice(gs);
            break;
        case 8:
            doubling(gs);
            break;
        case 4:
            play(gs);
            break;
        default:
            break;
    }
    // The trick lists travel with a save.
    s.currentTrick = skat_1::currentTrick;
    s.trickBySeat = skat_1::trickBySeat;
    refreshPlayerPanels();
}

void fixGame(const TSchafkopfGame& announced) {
    TSchafkopfState& s = st();
    s.game = announced;
    s.declarer = s.announcer;
    s.singleSeat = s.announcer;
    // The partner of a Sauspiel holds the called Ace.
    int32_t partner = 0;
    if (s.game.type == kSauspiel)
        for (int32_t i = 1; i <= 4; ++i)
            for (int32_t k = 1; k <= std::min(held(i), 8); ++k)
                if (spieler[i].k[k].rank == kRankAce && spieler[i].k[k].suit == s.game.suit) partner = i;
    buildTrumpOrder();
    // Laufende: the unbroken run from the top of the order that each seat's party holds.
    for (int32_t i = 1; i <= 4; ++i) {
        bool ours[5] = {};
        ours[i] = true;
        if (i == s.declarer && partner != 0) ours[partner] = true;
        int32_t best = 0;  // the highest card of the others
        for (int32_t j = 1; j <= 4; ++j)
            if (!ours[j])
                for (int32_t k = 1; k <= std::min(held(j), 8); ++k)
                    best = std::max(best, cardPriority[spieler[j].k[k].suit][spieler[j].k[k].rank]);
        int32_t run = 0;
        for (int32_t j = 1; j <= 4; ++j)
            if (ours[j])
                for (int32_t k = 1; k <= std::min(held(j), 8); ++k)
                    if (cardPriority[spieler[j].k[k].suit][spieler[j].k[k].rank] > best) ++run;
        s.seats[i].laufende = run;
    }
    // The human's hand in the new order.
    skat::rebuildHandList(1);
    gtool::sortHand(spieler[1].hand, 1, 0, 0);
    skat::writeHandList(1);
}

bool noHigherGamePossible() {
    const TSchafkopfState& s = st();
    const TSchafkopfSettings& o = opt();
    const int32_t standing = gameRank(s.announced);
    for (int32_t type = 1; type <= 8; ++type) {
        if (type == kSie && !(o.sie && anySeatHasSie())) continue;
        if (type == kBettel && !o.bettel) continue;
        if (type == kFarbwenz && !o.farbwenz) continue;
        if (type == kFarbgeier && !o.farbgeier) continue;
        if (typeRank(type, false) > standing) return false;
        if (o.tout && typeRank(type, true) > standing) return false;
    }
    return true;
}

bool mayDouble(int32_t seat) {
    const TSchafkopfState& s = st();
    if (!validSeat(seat)) return false;
    if (cg.gs.stepCounter <= 8) return parteievt(seat, seat) == kKontra && opt().kontra && s.doubling == 0;
    return parteievt(seat, seat) == kRe && opt().re && s.doubling == 1;
}

std::string kontraText() {
    return st().doubling >= 2 ? "Re" : "Kontra";
}

void setSeatPlayer(void (*player)()) {
    seatPlayer = player;
}

void aiStep() {
    if (seatPlayer)
        seatPlayer();
    else
        schafkopfki::aiStep();
}

// --- Decision bar -----------------------------------------------------------------------------

int32_t decisionFact(int32_t fact, int32_t arg) {
    using namespace decisionfacts;
    const TSchafkopfState& s = st();
    const TSchafkopfSettings& o = opt();
    switch (fact) {
        case kSchafkopfBidCounter:
            return s.announcements;
        case kSchafkopfBids:
            return s.bidCount;
        case kSchafkopfBidder:
            return s.bidCount == 1 ? s.firstBidder : s.announcer;
        case kSchafkopfToutAllowed:
            return o.tout;
        case kSchafkopfGameAllowed:
            return arg == kFarbwenz ? o.farbwenz : arg == kFarbgeier ? o.farbgeier : arg == kBettel ? o.bettel : 0;
        case kSchafkopfSieAllowed:
            return o.sie;
        case kSchafkopfHasSie:
            return hasSie(arg) ? 1 : 0;
        case kSauspielWithAces:
        case kCallOwnAceAllowed:
            return o.ownAce;
        case kSchafkopfGameRank:
            return typeRank(arg, false);
        case kSchafkopfToutRank:
            return typeRank(arg, true);
        case kSchafkopfHighestRank:
            return gameRank(s.announced);
        case kSchafkopfSeatState:
            return validSeat(arg) ? s.seats[arg].chosen.type : 0;
        case kPauseTick:
            return static_cast<int32_t>(s.pauseTick);
        default:
            return 0;
    }
}

std::string decisionText(int32_t text, int32_t) {
    if (text == decisionfacts::kSchafkopfGameText) return gameTypeText(st().announced);
    return std::string();
}

void decisionAction(int32_t action, int32_t) {
    if (action == decisionfacts::kSchafkopfPlayerPanels) refreshPlayerPanels();
}

void previewAnswer(int32_t, int32_t value) {
    TSchafkopfState& s = st();
    const int32_t pending = cg.gs.bl.pendingDecision;
    const int32_t v = value & 0xFF;
    if (pending == kDecisionGame) {
        s.game.type = static_cast<uint8_t>(v == kAnswerPass ? kSauspiel : v);
        s.game.suit = s.game.type == kSauspiel ? 3 : 0;
    } else if (pending == kDecisionSuit && s.game.type != kSauspiel) {
        s.game.suit = static_cast<uint8_t>(v);
    } else {
        return;
    }
    buildTrumpOrder();
    skat::rebuildHandList(1);
    gtool::sortHand(spieler[1].hand, 1, 0, 0);
    skat::writeHandList(1);
}

// --- Registration -------------------------------------------------------------------------------

namespace {

bool trickGoesToSeatOne() {
    return cg.gameType == gameid::kSchafkopf && skat_1::currentTrick.anz >= 4 &&
           trickWinner(skat_1::currentTrick) == 1;
}

int32_t trickStep() {
    return st().trickPosition;
}

// The plates stand beside the seats for as long as they have a picture.
bool keepsPlate(int32_t seat) {
    return cg.gameType == gameid::kSchafkopf && gameMode != 0 && platePicture(seat) != 0;
}

}  // namespace

void registerRoles() {
    gameentry::Roles r;
    r.startGame = startGame;
    r.restoreTable = restoreTable;
    r.step = step;
    r.highscoreText = highscoreText;
    r.resultText = resultText;
    r.isMatchOver = isMatchOver;
    r.matchProgressText = matchProgressText;
    r.optionsDialog = gameoptions::changed<gameid::kSchafkopf>;
    r.makeDeck = makeDeck;
    r.aiStep = aiStep;
    r.observeMove = schafkopfki::observeMove;
    r.cardChance = schafkopfki::cardChance;
    r.decisionFact = decisionFact;
    r.decisionText = decisionText;
    r.decisionAction = decisionAction;
    r.previewAnswer = previewAnswer;
    r.isCardPlayable = isCardPlayable;
    r.canMoveCard = canMoveCard;
    r.isPlayPhase = isPlayPhase;
    r.lastTrickPanelFade = lastTrickPanelFade;
    r.trickLayoutStep = trickStep;
    r.isTrump = isTrump;
    gameentry::registerGame(gameid::kSchafkopf, r);
    speech::Host h = speech::currentHost();
    h.trickGoesToSeatOne = trickGoesToSeatOne;
    h.keepsSeatMarker = keepsPlate;
    speech::setHost(h);
    resultsheet::Facts f = resultsheet::facts();
    f.schafkopfCentRate = centRate;
    resultsheet::setFacts(f);
    registerSaveArea();
}

}  // namespace schafkopf
