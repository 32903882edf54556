// Doppelkopf's computer player: one move per step for the open decision, and what every taken
// card tells the table and each seat (voids, void signals, evidence about the parties).
#include <algorithm>
#include <cmath>

#include "controller/central.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/base/rng.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/doppelkopfki.h"
#include "games/skat_doko/doppelkopfki_internal.h"

namespace doppelkopfki {

namespace dk = doppelkopf;

namespace {

const TBlender& bar() {
    return cg.gs.bl;
}

bool panelActive() {
    return bar().choicesShown && bar().choiceCount >= 1;
}

int32_t answerAt(int32_t position) {
    if (position < 1 || position > std::min<int32_t>(bar().choiceCount, 8)) return 0;
    return bar().choiceValues[position];
}

void submitAnswer(int32_t value) {
    cg.submitMove(movesink::mkAnswer, 0, value);
}

void submitPosition(int32_t position) {
    submitAnswer(answerAt(position));
}

bool offered(int32_t value) {
    for (int32_t i = 1; i <= std::min<int32_t>(bar().choiceCount, 8); ++i)
        if (bar().choiceValues[i] == value) return true;
    return false;
}

bool schweinInPlay() {
    return panelActive() && cg.gs.phase == 4 && offered(dk::kAnswerSchwein);
}

// The first answer that is Armut, Schmeißen or Schwein (only Schwein when asked); 0 none.
int32_t findAnswer(bool schweinOnly) {
    for (int32_t i = 1; i <= std::min<int32_t>(bar().choiceCount, 8); ++i) {
        const int32_t v = bar().choiceValues[i];
        if (v == dk::kAnswerSchwein || (!schweinOnly && (v == dk::kAnswerPoverty || v == dk::kAnswerThrowIn)))
            return i;
    }
    return 0;
}

std::string soloTypeName(int32_t type) {
    switch (type) {
        case dk::kQueenSolo:
            return "Damensolo";
        case dk::kJackSolo:
            return "Bubensolo";
        case dk::kJackQueenSolo:
            return "Bubendamensolo";
        case dk::kFleischlos:
            return "Fleischlos";
        default:
            return type >= 1 && type <= 4 ? dk::soloWord(type, false) : std::string();
    }
}

int32_t handPosition(int32_t seat, const TCardCode& c) {
    for (int32_t i = 1; i <= held(seat); ++i)
        if (equalCard(spieler[seat].k[i].code(), c)) return i;
    return 0;
}

bool schweinByOther(int32_t seat) {
    return st().schweinAnnounced && st().schweinSeat != seat;
}

// The level the seat's hand reaches for the party's next announcement.
bool strongEnough(int32_t seat) {
    const TDoppelkopfState& d = st();
    const TDokoSeat& r = d.seats[seat];
    int32_t strength = r.aiStrength;
    if (dk::isSolo() && d.gameType >= 1 && d.gameType <= 8)
        strength = seat == d.soloist ? r.aiSoloist[d.gameType] : r.aiDefence[d.gameType];
    const int32_t next = dk::nextAnnouncement(seat);
    return next != 0 && strength >= next;
}

// The poverty exchange: a card to the stock.
void layPovertyCard(int32_t seat) {
    const TDoppelkopfState& d = st();
    THand hand;
    handOf(seat, hand);
    auto classCount = [&](int32_t cls) {
        int32_t n = 0;
        for (int32_t i = 1; i <= hand.anz; ++i)
            if (suitClass(hand.k[i]) == cls) ++n;
        return n;
    };
    auto movable = [&](int32_t i) { return dk::isPlayable(spieler[seat].k[i].code()); };
    for (int32_t want : {1, 2})
        for (int32_t i = 1; i <= held(seat); ++i)
            if (movable(i) && classCount(suitClass(spieler[seat].k[i].code())) == want) {
                cg.logAIDecision("legt die Karte " + gtool::cardName(spieler[seat].k[i].code()) + " hin",
                                 "um blank zu sein");
                cg.submitMove(movesink::mkPlayCard, seat, i);
                return;
            }
    if (seat == d.povertyTaker)
        for (int32_t i = 1; i <= held(seat); ++i)
            if (movable(i) && !dk::isTrump(spieler[seat].k[i].code())) {
                cg.logAIDecision("legt die Karte " + gtool::cardName(spieler[seat].k[i].code()) + " hin",
                                 "um keinen Trumpf wegzugeben");
                cg.submitMove(movesink::mkPlayCard, seat, i);
                return;
            }
    for (int32_t i = 1; i <= held(seat); ++i)
        if (movable(i)) {
            cg.logAIDecision("legt die Karte " + gtool::cardName(spieler[seat].k[i].code()) + " hin", "ZUFÄLLIG");
            cg.submitMove(movesink::mkPlayCard, seat, i);
            return;
        }
}

void playOrAnnounce(int32_t seat) {
    const TGameState& gs = cg.gs;
    const bool strong = strongEnough(seat);
    if (panelActive() && answerAt(1) != dk::kAnswerSchwein && strong && gs.phase != 8) {
        cg.logAIDecision("gibt Kontra/Re", "weil er seine Karten stark einschätzt");
        submitPosition(1);
        return;
    }
    if (gs.phase == 8) {
        if (strong) {
            cg.logAIDecision("gibt Kontra/Re", "weil er seine Karten stark einschätzt");
            submitPosition(1);
        } else {
            cg.logAIDecision("gibt kein Kontra/Re", "");
            submitPosition(2);
        }
        return;
    }
    buildCardModel(seat);
    if (bar().pendingDecision == dk::kDecisionPoverty) return layPovertyCard(seat);
    const TCardCode c = chooseCard();
    if (isNoCard(c)) return;
    const std::string reason = choiceTrace() + " " + debugLabel(0);
    if (schweinInPlay() && isDiamondAce(c)) {
        cg.logAIDecision("sagt Schwein", "weil es zulässig ist");
        submitAnswer(dk::kAnswerSchwein);
        return;
    }
    const int32_t pos = handPosition(seat, c);
    if (pos == 0) return;
    cg.logAIDecision("spielt die Karte " + gtool::cardName(c), reason);
    cg.submitMove(movesink::mkPlayCard, seat, pos);
}

void decide(int32_t seat) {
    TDoppelkopfState& d = st();
    TDokoSeat& r = d.seats[seat];
    const int32_t level = seatLevel();
    const int32_t value = r.aiHandValue;
    switch (bar().pendingDecision) {
        case dk::kDecisionPoverty:
            submitPosition(1);
            return;
        case dk::kDecisionTakePoverty: {
            const int32_t need = level == 3 ? 20 : level == 2 ? 17 : 13;
            if (value > need) {
                cg.logAIDecision("", "nimmt mit, weil halbwegs vernünftige karten");
                submitPosition(1);
            } else {
                cg.logAIDecision("", "nicht mitnehmen, karten zu schlecht");
                submitPosition(2);
            }
            return;
        }
        case dk::kDecisionSolo: {
            auto pick = [&](int32_t type) { return type >= 1 && type <= 8 && offered(type); };
            if (r.pflichtsolo && !r.soloPlayed) {
                if (pick(r.aiChosenSolo)) {
                    cg.logAIDecision("", "weil er das Pflichtsolo spielen will");
                    submitAnswer(r.aiChosenSolo);
                } else if (pick(r.aiForcedSolo)) {
                    cg.logAIDecision("Nimmt zwangsweise das Solo " + soloTypeName(r.aiForcedSolo),
                                     "welches er am besten bewertet");
                    submitAnswer(r.aiForcedSolo);
                } else {
                    cg.logAIDecision("", "ZUFÄLLIG");
                    submitPosition(1);
                }
                return;
            }
            if (pick(r.aiChosenSolo)) {
                cg.logAIDecision("", "weil er das Lustsolo spielen will");
                submitAnswer(r.aiChosenSolo);
            } else {
                submitPosition(1);
            }
            return;
        }
        case dk::kDecisionHealthy: {
            const bool weak = schweinByOther(seat) && r.aiChosenSolo != 0 && value < 42;
            if (offered(dk::kAnswerSchwein)) {
                cg.logAIDecision("sagt Schwein", "weil es zulässig ist");
                submitAnswer(dk::kAnswerSchwein);
                return;
            }
            const int32_t poor = level == 3 ? 21 : level == 2 ? 18 : 10;
            if ((dk::canDeclarePoverty() || dk::canThrowIn()) && answerAt(2) == dk::kDecisionReservation &&
                value < poor) {
                cg.logAIDecision("", "weil es zulässig ist und die karten schlecht sind");
                submitPosition(2);
                return;
            }
            if (r.aiChosenSolo == 0 || answerAt(2) != dk::kDecisionReservation || weak) {
                if (dk::holdsBothClubQueens(seat) && answerAt(2) == dk::kDecisionReservation) {
                    cg.logAIDecision("", "weil er eine Hochzeit melden möchte");
                    submitPosition(2);
                } else {
                    cg.logAIDecision("", "weil er keinen Vorbehalt hat");
                    submitPosition(1);
                }
                return;
            }
            cg.logAIDecision("", "weil er ein Solo (" + soloTypeName(r.aiChosenSolo) + ") melden möchte");
            submitPosition(2);
            return;
        }
        case dk::kDecisionReservation: {
            if (schweinByOther(seat) && r.aiChosenSolo != 0) {
                if (r.aiHandValue >= 42) {
                    r.aiHandValue -= 20;
                } else if (answerAt(std::min<int32_t>(bar().choiceCount, 8)) == dk::kAnswerPass) {
                    cg.logAIDecision("", "passt,weil Schwein gemeldet wurde");
                    submitAnswer(dk::kAnswerPass);
                    return;
                }
            }
            if (r.aiChosenSolo == 0) {
                if (offered(dk::kAnswerMarriage) && dk::holdsBothClubQueens(seat)) {
                    submitAnswer(dk::kAnswerMarriage);
                    return;
                }
                const int32_t found = findAnswer(false);
                if (found != 0) {
                    submitPosition(found);
                    return;
                }
            }
            submitPosition(1);
            return;
        }
        default:
            submitPosition(1);
            return;
    }
}

}  // namespace

void aiStep() {
    TGameState& gs = cg.gs;
    const int32_t seat = gs.akspieler;
    if (!validSeat(seat)) return;
    if (gs.phase == 3 || gs.phase == 7) evaluateReservations();
    if (gs.bl.mayPlayCard || gs.phase == 8) return playOrAnnounce(seat);
    if (panelActive() && answerAt(1) != dk::kAnswerSchwein) return decide(seat);
    if (gs.bl.mayDraw) {
        const int32_t pile = gs.bl.drawPile;
        const int32_t n = held(pile);
        if (n < 1) return;
        cg.logAIDecision("", "ZUFÄLLIG");
        cg.submitMove(movesink::mkDraw, pile, 1 + static_cast<int32_t>(rng::randomInt(static_cast<uint32_t>(n))));
    }
}

// --- Observation -----------------------------------------------------------------------------------

bool noReYet() {
    for (int32_t s = 1; s <= 4; ++s) {
        if (st().seats[s].clubQueensPlayed > 0) return false;
        if (dk::partyOf(s, 0) == dk::kRe) return false;
    }
    return true;
}

bool anyPartyPublic(int32_t) {
    for (int32_t s = 1; s <= 4; ++s)
        if (dk::parteievt(s, 0) != dk::kUnknown) return true;
    return false;
}

int32_t evidenceWeight(double x) {
    static const struct {
        double above;
        int32_t weight;
    } kTable[] = {{0.975, 120}, {0.95, 100}, {0.925, 90}, {0.9, 80}, {0.875, 72}, {0.85, 65}, {0.825, 58},
                  {0.8, 52},    {0.775, 45}, {0.75, 38},  {0.725, 32}, {0.7, 26},  {0.675, 20}, {0.65, 15},
                  {0.625, 10},  {0.6, 5},    {0.575, 3},  {0.55, 2},   {0.525, 1}};
    for (const auto& row : kTable)
        if (x > row.above) return row.weight;
    return 0;
}

void showParty(int32_t seat, int32_t party, int32_t weight) {
    if (!validSeat(seat)) return;
    for (int32_t i = 1; i <= 4; ++i) {
        if (i == seat) continue;
        const int32_t own = dk::parteievt(i, i);
        if ((own != dk::kRe && own != dk::kKontra) || (party != dk::kRe && party != dk::kKontra)) {
            msgbox::messageBox("ACHTUNG! Logikfehler: partei_evt[" + std::to_string(i) + "," + std::to_string(i) +
                               "]=" + std::to_string(own));
            continue;
        }
        evidence(i, seat, i) += own == party ? weight : -weight;
    }
}

void observeMove(int32_t kind, int32_t, int32_t index) {
    const TGameState& gs = cg.gs;
    TDoppelkopfState& d = st();
    if (kind != movesink::mkPlayCard || gs.phase != 4) return;
    const int32_t s = gs.akspieler;
    if (!validSeat(s) || index < 1 || index > held(s)) return;
    const TCardCode c = plain(spieler[s].k[index].code());
    const int32_t cls = suitClass(c);
    // 1. A seat that plays a class is not void in it.
    if (!gs.tutorialActive)
        for (int32_t view = 0; view <= 4; ++view)
            setVoidSignal(view, s, cls, false);
    // 2. Not following the led class shows a void; a known card leaves the hand.
    if (d.trick.anz >= 1) {
        const int32_t led = suitClass(d.trick.k[1]);
        if (cls != led) d.knowledge[s].voids[led] = 1;
    }
    removeOne(d.knowledge[s].known, c);
}

bool cardChance(int32_t seat, int32_t cls, bool holds, double& chance) {
    if (!validSeat(seat) || !(cls == 1 || cls == 2 || cls == 3 || cls == 4 || cls == 6)) return false;
    buildCardModel(0);
    chance = holds ? chanceHoldsClass(seat, cls) : chanceLacksClass(seat, cls);
    return true;
}

}  // namespace doppelkopfki
