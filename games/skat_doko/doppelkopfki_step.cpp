// Doppelkopf's computer player: one move per step for the open decision, and what every taken
// card tells the table and each seat (voids, void signals, evidence about the parties).
#include <algorithm>
#include <cmath>

#include "controller/central.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/cardchance.h"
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
    return cardchance::evidenceWeight(x);
}

void showParty(int32_t seat, int32_t party, int32_t weight) {
    if (!validSeat(seat)) return;
    const bool partyOk = party == dk::kRe || party == dk::kKontra;
    // A view that knows no party of its own, or an impossible party, changes nothing at all.
    for (int32_t i = 1; i <= 4; ++i) {
        if (i == seat) continue;
        const int32_t own = dk::parteievt(i, i);
        if (!partyOk || (own != dk::kRe && own != dk::kKontra)) {
            msgbox::messageBox("ACHTUNG! Logikfehler: partei_evt[" + std::to_string(i) + "," + std::to_string(i) +
                               "]=" + std::to_string(partyOk ? own : party));
            return;
        }
    }
    for (int32_t i = 1; i <= 4; ++i)
        if (i != seat) evidence(i, seat, i) += dk::parteievt(i, i) == party ? weight : -weight;
}

// --- What a played card tells -------------------------------------------------------------------------

namespace {

// The card being observed, its seat and the pressure on its seat in the view being updated.
struct Observed {
    int32_t seat = 0;
    TCardCode card;
    bool opponentPressure = false;
    bool partnerPressure = false;
} observed;

THand trickWith(const TCardCode& c, int32_t seat) {
    THand t = st().trick;
    TCardCode mine = c;
    mine.id = static_cast<int16_t>(seat);
    skat_1::handaddk(t, mine);
    return t;
}

bool partyKnownTo(int32_t seat, int32_t view) {
    return dk::partyOf(seat, view) != dk::kUnknown;
}

// The cards of the observed card's class its seat may still hold besides the card itself.
THand possibleOfClass() {
    THand x, y;
    possibleCardsOf(observed.seat, x);
    const int32_t cls = suitClass(observed.card);
    for (int32_t i = 1; i <= x.anz; ++i)
        if (suitClass(x.k[i]) == cls) skat_1::handaddk(y, x.k[i]);
    removeOne(y, plain(observed.card));
    return y;
}

// The trick with the observed card, where a signal may be read at all.
bool signalPossible(int32_t& w) {
    const TDoppelkopfState& d = st();
    const int32_t s = observed.seat;
    if (d.trick.anz != 2) return false;
    w = dk::trickWinner(trickWith(observed.card, s));
    return validSeat(w) && held(w) > 0 && w != s;
}

}  // namespace

bool canBeat(const TCardCode& best, const TCardCode& led, int32_t seat) {
    const int32_t ledCls = suitClass(led);
    double r;
    if (suitClass(best) == ledCls)
        r = 1 - (1 - chanceHigherCard(seat, best)) * (1 - chanceHoldsAndLacks(seat, ledCls, 6));
    else
        r = chanceLacksClass(seat, ledCls) * chanceHigherCard(seat, best);
    return r > 0.75;
}

bool voidSignal(bool opponentVariant, int32_t view) {
    if (!opponentVariant) return voidSignalPartner(view);
    int32_t w = 0;
    const int32_t s = observed.seat;
    const TCardCode c = observed.card;
    if (!signalPossible(w) || !observed.opponentPressure) return false;
    if (!areOpponents(w, s, view) || !partyKnownTo(w, view) || !partyKnownTo(s, view)) return false;
    if (dk::foxCatchScores() && isDiamondAce(c)) return true;
    if (dk::isTrump(c) || suitClass(c) != suitClass(st().trick.k[1])) return false;
    const THand y = possibleOfClass();
    if (y.anz == 0) return false;
    for (int32_t i = 1; i <= y.anz; ++i)
        if (priority(y.k[i]) >= priority(c)) return false;
    return true;
}

bool voidSignalPartner(int32_t view) {
    int32_t w = 0;
    const int32_t s = observed.seat;
    const TCardCode c = observed.card;
    if (!signalPossible(w) || !observed.partnerPressure) return false;
    if (areOpponents(w, s, view) || !partyKnownTo(w, view) || !partyKnownTo(s, view)) return false;
    if (dk::isTrump(c) || suitClass(c) != suitClass(st().trick.k[1])) return false;
    const THand y = possibleOfClass();
    if (y.anz == 0) return false;
    bool higher = false;
    for (int32_t i = 1; i <= y.anz; ++i) {
        if (priority(y.k[i]) < priority(c)) return false;
        if (priority(y.k[i]) > priority(c)) higher = true;
    }
    return higher;
}

namespace {

std::string percentOf(double x) {
    return std::to_string(numeric::round32(x * 100));
}

// Step 7 of the inference: seat k's guesses from the evidence its view holds.
void guessFor(int32_t k) {
    const int32_t own = dk::parteievt(k, k);
    if (own != dk::kRe && own != dk::kKontra) return;
    const int32_t other = own == dk::kRe ? dk::kKontra : dk::kRe;
    Arr1<int32_t, 39>& row = st().parties[k];
    auto guessOf = [&](int32_t seat) { return dk::parteievt(seat, k); };
    auto setGuess = [&](int32_t seat, int32_t party) {
        if (dk::partyOf(seat, k) == dk::kUnknown) row[4 + seat] = party;
    };
    for (int32_t l = 1; l <= 4; ++l) {
        if (l == k || dk::partyOf(l, 0) != dk::kUnknown) continue;
        int32_t f = numeric::round32(3.5 * evidence(k, l, k));
        for (int32_t mSeat = 1; mSeat <= 4; ++mSeat) {
            if (mSeat == k || mSeat == l) continue;
            f += guessOf(mSeat) == own ? evidence(k, l, mSeat) : -evidence(k, l, mSeat);
        }
        counter(k, l) = f;
        const int32_t h = guessOf(l) == dk::kUnknown ? 40 : 0;
        if (f > h) {
            // One partner at most: the stronger counter keeps the guess.
            int32_t rival = 0;
            for (int32_t mSeat = 1; mSeat <= 4; ++mSeat)
                if (mSeat != k && mSeat != l && guessOf(mSeat) == own) rival = mSeat;
            if (rival == 0) {
                setGuess(l, own);
            } else if (dk::partyOf(rival, k) == dk::kUnknown && counter(k, l) > counter(k, rival)) {
                setGuess(rival, dk::kUnknown);
                setGuess(l, own);
            } else {
                setGuess(l, dk::kUnknown);
            }
        } else if (f < -h) {
            // Two opponents at most: a third takes the place of the first one less sure than it.
            std::vector<int32_t> others;
            for (int32_t mSeat = 1; mSeat <= 4; ++mSeat)
                if (mSeat != k && mSeat != l && guessOf(mSeat) == other) others.push_back(mSeat);
            if (others.size() < 2) {
                setGuess(l, other);
            } else {
                int32_t replaced = 0;
                for (int32_t o : others)
                    if (replaced == 0 && dk::partyOf(o, k) == dk::kUnknown && counter(k, o) > counter(k, l))
                        replaced = o;
                if (replaced != 0) {
                    setGuess(replaced, dk::kUnknown);
                    setGuess(l, other);
                } else {
                    setGuess(l, dk::kUnknown);
                }
            }
        }
    }
    // 8. Never more partners or opponents than the game has.
    auto side = [&](int32_t party) {
        std::vector<int32_t> seats;
        for (int32_t mSeat = 1; mSeat <= 4; ++mSeat)
            if (mSeat != k && guessOf(mSeat) == party) seats.push_back(mSeat);
        return seats;
    };
    std::vector<int32_t> mine = side(own);
    if (mine.size() > 1) {
        int32_t drop = 0;
        for (int32_t mSeat : mine)
            if (dk::partyOf(mSeat, 0) == dk::kUnknown && dk::partyOf(mSeat, k) == dk::kUnknown &&
                (drop == 0 || counter(k, mSeat) < counter(k, drop)))
                drop = mSeat;
        if (drop != 0) setGuess(drop, dk::kUnknown);
    }
    std::vector<int32_t> theirs = side(other);
    if (theirs.size() > 2) {
        int32_t drop = 0;
        for (int32_t mSeat : theirs)
            if (dk::partyOf(mSeat, 0) == dk::kUnknown && dk::partyOf(mSeat, k) == dk::kUnknown &&
                (drop == 0 || counter(k, mSeat) > counter(k, drop)))
                drop = mSeat;
        if (drop != 0) setGuess(drop, dk::kUnknown);
    }
    dk::partyEvent(8, k);
}

}  // namespace

void inferParties() {
    TDoppelkopfState& d = st();
    const int32_t s = observed.seat;
    const TCardCode c = observed.card;
    if (!validSeat(s)) return;
    const int32_t n = std::clamp<int32_t>(d.trick.anz, 0, 3);
    const bool publicBefore = anyPartyPublic(0);
    // How much the table reads into a card, and whether the views guess from it, depends on the
    // level of the seat that played it (the seat to move, with the human side's favour), taken
    // before this card changes any guess.
    const int32_t level = seatLevel();
    if (n > 0) {
        // 1. Who is expected to take the trick, and how surely.
        const THand with = trickWith(c, s);
        const int32_t w = dk::trickWinner(with);
        const TCardCode b = dk::winningCard(with);
        const TCardCode led = d.trick.k[1];
        const int32_t ledCls = suitClass(led);
        const TCardCode bestBefore = dk::winningCard(d.trick);
        const bool clubQueenBefore = isClubQueen(bestBefore);
        const int32_t clubQueenSeat = dk::trickWinner(d.trick);
        buildCardModel(s);
        mutableModel().bestSeat = w;
        mutableModel().bestCard = b;
        int32_t e = 0;
        double p = 0;
        if (n == 1) {
            const int32_t a = dk::seatAfter(s, 1), a2 = dk::seatAfter(s, 2);
            double pa = chanceHigherCard(a, b), pa2 = chanceHigherCard(a2, b), q;
            if (dk::isTrump(b)) {
                q = (1 - pa) * (1 - pa2);
            } else {
                const double ra = chanceHoldsAndLacks(a, ledCls, 6), ra2 = chanceHoldsAndLacks(a2, ledCls, 6);
                q = (1 - ra) * (1 - pa) * (1 - ra2) * (1 - pa2);
                pa = 1 - (1 - ra) * (1 - pa);
                pa2 = 1 - (1 - ra2) * (1 - pa2);
            }
            if (q > 0.5) {
                e = w;
                p = q;
            } else if (pa > 0.5) {
                e = a;
                p = pa;
            } else if (pa2 > 0.5) {
                e = a2;
                p = pa2;
            }
        } else if (n == 2) {
            const int32_t a = dk::seatAfter(s, 1);
            double x;
            if (suitClass(b) == ledCls)
                x = 1 - (1 - chanceHigherCard(a, b)) * (1 - chanceHoldsAndLacks(a, ledCls, 6));
            else
                x = chanceLacksClass(a, ledCls) * chanceHigherCard(a, b);
            if (x > 0.5) {
                e = a;
                p = x;
            } else {
                e = w;
                p = 1 - x;
            }
        } else {
            e = w;
            p = 1;
        }
        // 2. Points given to the expected taker tell who s wants to win it.
        if (validSeat(e) && e != s && (isFatCard(c) || isLowCard(c))) {
            const bool tableSees =
                level == 1 || dk::parteievt(s, 0) != dk::kUnknown || dk::parteievt(e, 0) != dk::kUnknown;
            for (int32_t j = 0; j <= 4; ++j) {
                buildCardModel(j == 0 ? s : j);
                double x;
                int32_t weight;
                if (isFatCard(c)) {
                    x = chanceFewerPoints(s, c, ledCls);
                    weight = evidenceWeight(x * p);
                } else {
                    x = chanceMorePoints(s, c, ledCls);
                    weight = 0;
                }
                const bool viewSees = partyKnownTo(s, j) || partyKnownTo(e, j);
                if (tableSees && viewSees) evidence(j, s, e) += weight;
                const std::string line = std::to_string(weight) + "." + std::to_string(s) + ">" + std::to_string(e) +
                                         " Absicht: " + percentOf(x) + "%, Wkt" + std::to_string(e) + ": " +
                                         percentOf(p);
                gtool::debugTrace(weight != 0 ? "!!!" + line + "% !!!" : line + "%", j, 0);
            }
        }
        const bool tableKnowsS = dk::partyOf(s, 0) != dk::kUnknown;
        // 3. Not following with a trump while no Re is in sight looks like Kontra.
        if (!tableKnowsS && noReYet() && suitClass(c) != ledCls && !isClubQueen(c) && !isDiamondAce(c)) {
            int32_t trumps = 0;
            for (int32_t i = 1; i <= with.anz; ++i)
                if (dk::isTrump(with.k[i])) ++trumps;
            if (publicBefore && trumps >= 2) showParty(s, dk::kKontra, 60);
        }
        // 4. A 10 of hearts over a club queen, or while no Re is in sight.
        if (w == s && isHeartTen(b) && (clubQueenBefore || (noReYet() && !tableKnowsS)) && level == 1)
            showParty(s, dk::kKontra, clubQueenBefore ? 100 : 60);
        // 5. Taking a club queen's trick with a 10 of hearts: every other view leans the other way.
        if (clubQueenBefore && !tableKnowsS && w == s && isHeartTen(c) && dk::isTrump(c) && validSeat(clubQueenSeat)) {
            for (int32_t j = 1; j <= 4; ++j) {
                if (j == s) continue;
                buildCardModel(j);
                int32_t f = dk::partyOf(clubQueenSeat, 0) != dk::kUnknown ? 60 : 0;
                if (chanceFewerPoints(s, c, suitClass(c)) < 0.6) f = 0;
                const int32_t party = dk::parteievt(clubQueenSeat, j), own = dk::parteievt(j, j);
                if (f == 0 || (party != dk::kRe && party != dk::kKontra) || (own != dk::kRe && own != dk::kKontra))
                    continue;
                evidence(j, s, j) += own == party ? -f : f;
            }
        }
    }
    // 6. What the table knows overrules every view's evidence.
    for (int32_t x = 1; x <= 4; ++x)
        for (int32_t y = 1; y <= 4; ++y) {
            if (x == y || dk::partyOf(x, 0) == dk::kUnknown || dk::partyOf(y, 0) == dk::kUnknown) continue;
            const bool partners = dk::partyOf(x, 0) == dk::partyOf(y, 0);
            for (int32_t j = 0; j <= 4; ++j) {
                int32_t& entry = evidence(j, x, y);
                entry = partners ? std::max(entry, 0) : std::min(entry, 0);
            }
        }
    // 7.-8. Every seat's guesses.
    for (int32_t k = 1; k <= 4; ++k) {
        if (level >= 2 && !anyPartyPublic(0)) continue;
        guessFor(k);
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
    observed = Observed();
    observed.seat = s;
    observed.card = c;
    // 3. The third card of a trick may show that its seat holds no more of its class.
    if (d.trick.anz == 2) {
        const int32_t l = dk::seatAfter(s, 1);
        const TCardCode best = dk::winningCard(trickWith(c, s)), led = d.trick.k[1];
        for (int32_t view = 0; view <= 4; ++view) {
            if (view == s) continue;
            buildCardModel(view == 0 ? s : view);
            const bool beat = canBeat(best, led, l);
            observed.opponentPressure = beat && areOpponents(l, s, view);
            observed.partnerPressure = beat && sameParty(l, s, view);
            if (voidSignal(true, view) || voidSignalPartner(view)) setVoidSignal(view, s, cls, true);
        }
    }
    // 4. Who plays with whom, while the table does not know it yet.
    if (normalGame() && !dk::marriagePending() && dk::anyPartyUnknown()) inferParties();
}

bool cardChance(int32_t seat, int32_t cls, bool holds, double& chance) {
    if (!validSeat(seat) || !(cls == 1 || cls == 2 || cls == 3 || cls == 4 || cls == 6)) return false;
    buildCardModel(0);
    chance = holds ? chanceHoldsClass(seat, cls) : chanceLacksClass(seat, cls);
    return true;
}

}  // namespace doppelkopfki
