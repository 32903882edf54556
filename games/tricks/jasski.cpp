// The Jass computer player: aiStep's branches, the trump choice, the rule play and the search for
// a card that wins the match in this trick.
#include "games/tricks/jasski.h"

#include <algorithm>

#include "controller/central.h"
#include "core/base/appseam.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/base/rng.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "core/moves/glu_moves.h"
#include "core/table/glu_hooks.h"
#include "games/tricks/jass.h"

namespace jasski {

namespace {

TJassState& st() {
    return cg.gs.jass;
}

int32_t current() {
    return cg.gs.akspieler;
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= 4;
}

int32_t held(int32_t seat) {
    if (!validSeat(seat)) return 0;
    return std::clamp(spieler[seat].count, 0, static_cast<int32_t>(kMaxCards));
}

int32_t seatLevel(int32_t seat) {
    if (seat < 1 || seat > 6) return 2;
    return std::clamp(cg.gs.seatSettings[seat][0], 1, 3);
}

std::string nameOf(TCardCode card) {
    return gtool::cardName(card);
}

TCardCode cardAt(int32_t seat, int32_t position) {
    TCardCode c = spieler[seat].k[position].code();
    c.id = 0;
    return c;
}

// The legal cards of a seat against the trick as it lies (each with its hand position as id).
THand legalCardsOf(int32_t seat, const THand& trick) {
    return jass::legalCards(jass::handOf(seat), trick);
}

bool inLegalList(int32_t position) {
    const THand& legal = st().legal;
    for (int32_t i = 1; i <= legal.anz; ++i)
        if (legal.k[i].id == position) return true;
    return false;
}

void play(int32_t position) {
    cg.submitMove(movesink::mkPlayCard, current(), position);
}

// The first pass over the non-trump legal cards, the second over all, only when the first found
// none; better(a, b) says whether a later card replaces the one found.
template <class Keep, class Better>
int32_t scanLegal(Keep keep, Better better, int32_t* passOut = nullptr) {
    const int32_t seat = current();
    const THand& legal = st().legal;
    for (int32_t pass = 0; pass <= 1; ++pass) {
        int32_t found = 0;
        for (int32_t i = 1; i <= legal.anz; ++i) {
            const int32_t p = legal.k[i].id;
            if (p < 1 || p > held(seat)) continue;
            const TCardCode c = cardAt(seat, p);
            if (pass == 0 && jass::isTrump(c)) continue;
            if (!keep(c)) continue;
            if (found == 0 || better(c, cardAt(seat, found))) found = p;
        }
        if (found != 0) {
            if (passOut) *passOut = pass;
            return found;
        }
    }
    return 0;
}

int32_t valueOf(TCardCode c) {
    return jass::cardValue(c, st().trumpMode);
}

}  // namespace

void log(const std::string& text) {
    appseam::logMessage("Spieler " + std::to_string(current()) + " " + text);
}

// --- Helpers ------------------------------------------------------------------------------------

bool isOwnTeam(int32_t seat) {
    return seat == current() || seat == jass::partnerOf(current());
}

int32_t partnerSeat(int32_t seat) {
    switch (seat) {
        case 1:
            return 3;
        case 3:
            return 1;
        case 2:
            return 4;
        case 4:
            return 2;
        default:
            log(" kann seinen Partnerspieler nicht bestimmen!");
            return 1;
    }
}

int32_t countSuit(int32_t seat, int32_t suit) {
    int32_t n = 0;
    for (int32_t i = 1; i <= held(seat); ++i)
        if (spieler[seat].k[i].suit == suit) ++n;
    return n;
}

bool trickHasThree() {
    return st().trick.anz >= 3;
}

bool partnerWinsTrick() {
    const THand& trick = st().trick;
    const int32_t best = jass::bestTrickCard(trick);
    if (best < 1) return false;
    const int32_t owner = trick.k[best].id;
    const int32_t me = current();
    return owner != me && jass::partnerOf(me) == owner;
}

int32_t trickPointsNow() {
    int32_t sum = 0;
    for (int32_t i = 1; i <= st().trick.anz; ++i)
        sum += valueOf(st().trick.k[i]);
    return sum;
}

bool canTakeTrick(int32_t seat) {
    const THand& trick = st().trick;
    if (seat != current() && trick.anz >= 3) return false;
    log(" guckt ob der nachfolgende Spieler " + std::to_string(seat) + " den Stich noch holen könnte.");
    const THand legal = legalCardsOf(seat, trick);
    for (int32_t i = 1; i <= legal.anz; ++i) {
        TCardCode c = legal.k[i];
        c.id = static_cast<int16_t>(seat);
        if (jass::wouldWinTrick(trick, c)) {
            log("merkt das der Stich durch: " + nameOf(legal.k[i]) + " an Spieler: " + std::to_string(seat) +
                " gehen könnte.");
            return true;
        }
    }
    return false;
}

int32_t pickWinningCard() {
    const THand& trick = st().trick;
    const int32_t seat = current();
    auto wins = [&](TCardCode c) {
        c.id = static_cast<int16_t>(seat);
        return jass::wouldWinTrick(trick, c);
    };
    return scanLegal(wins, [](TCardCode a, TCardCode b) { return valueOf(a) > valueOf(b); });
}

int32_t spieleWertlosePassendeKarte() {
    return scanLegal([](TCardCode) { return true; }, [](TCardCode a, TCardCode b) { return valueOf(a) < valueOf(b); });
}

int32_t randomLegalCard() {
    const int32_t seat = current();
    const int32_t n = held(seat);
    if (n < 1) return 0;
    const int32_t r = static_cast<int32_t>(rng::randomInt(100));
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t p = (r + k) % n + 1;
        if (glu::mayPlayCard(spieler[seat].k[p].code())) return p;
    }
    return 0;
}

// --- The trump choice ---------------------------------------------------------------------------

namespace {

// Steps 2 and 3 of the choice: the first longest suit, then every nine or Jack of a longest suit
// (the last one decides). Answers the suit and the longest count.
int32_t candidateSuit(int32_t seat, bool mayPush, int32_t& longest) {
    longest = 0;
    int32_t counts[5] = {};
    for (int32_t suit = 1; suit <= 4; ++suit) {
        counts[suit] = countSuit(seat, suit);
        longest = std::max(longest, counts[suit]);
    }
    int32_t candidate = 1, sharing = 0;
    for (int32_t suit = 4; suit >= 1; --suit)
        if (counts[suit] == longest) {
            candidate = suit;
            ++sharing;
        }
    if (sharing > 1 && mayPush) log("hat mehrere Farben mit gleicher Kartenzahl und sucht nach hohen Trümpfen.");
    for (int32_t i = 1; i <= held(seat); ++i) {
        const TCardCode c = spieler[seat].k[i].code();
        if (c.suit < 1 || c.suit > 4) continue;
        if ((c.rank == kRank9 || c.rank == kRankJack) && counts[c.suit] == longest) candidate = c.suit;
    }
    return candidate;
}

}  // namespace

int32_t chooseTrump(int32_t seat, bool mayPush) {
    log(mayPush ? "muss sich überlegen welchen Trumpf er spielt..." : "guckt nach ob sein Mitspieler mehr Trümpfe hat.");
    int32_t longest = 0;
    const int32_t candidate = candidateSuit(seat, mayPush, longest);
    if (!mayPush) return candidate;
    log(" entscheidet sich für die Trumpffarbe " + jass::modeName(candidate) + ".");
    // The partner's real hand: the suit it would choose and how many of it it holds.
    const int32_t partner = partnerSeat(seat);
    int32_t partnerLongest = 0;
    const int32_t p = candidateSuit(partner, false, partnerLongest);
    const int32_t n = countSuit(partner, p);
    log(" merkt der hätte Partner " + std::to_string(partner) + " hat " + std::to_string(n) + " Trümpfe.");
    if (longest < n) {
        log(" entscheidet sich zu schieben.");
        return -1;
    }
    return candidate;
}

// --- The search ---------------------------------------------------------------------------------

int32_t searchTrick(THand& trick, int32_t prevSeat, int32_t searcher, int32_t& recursions) {
    ++recursions;
    const bool stoeck = st().stoeckOn != 0;
    auto ownTeam = [&](int32_t seat) { return seat == searcher || seat == jass::partnerOf(searcher); };
    if (trick.anz >= 4) {
        const int32_t best = jass::bestTrickCard(trick);
        if (best < 1 || !ownTeam(trick.k[best].id)) return 0;
        int32_t sum = 0;
        for (int32_t i = 1; i <= trick.anz; ++i)
            sum += valueOf(trick.k[i]);
        return sum;
    }
    const int32_t p = jass::toNextSeat(prevSeat);
    const bool own = ownTeam(p);
    int32_t result = own ? -9999 : 9999;
    const THand legal = legalCardsOf(p, trick);
    for (int32_t i = 1; i <= legal.anz; ++i) {
        TCardCode c = legal.k[i];
        c.id = static_cast<int16_t>(p);
        skat_1::handaddk(trick, c);
        int32_t v = searchTrick(trick, p, searcher, recursions);
        trick.anz -= 1;
        if (stoeck && own && jass::isTrump(c) && (c.rank == kRankQueen || c.rank == kRankKing) &&
            st().seats[p].stoeck[c.suit] == 1)
            v += 20;
        result = own ? std::max(result, v) : std::min(result, v);
    }
    if (legal.anz == 0) return 0;
    return result;
}

int32_t findWinningCard(bool showDebug) {
    TJassState& j = st();
    const int32_t seat = current();
    if (!validSeat(seat)) return 0;
    const THand saved = j.trick;
    std::string text;
    int32_t recursions = 0;
    int32_t best = 0, bestValue = -1;
    // 1. Every legal card tried in the trick.
    for (int32_t p = 1; p <= held(seat); ++p) {
        if (!inLegalList(p)) continue;
        TCardCode c = cardAt(seat, p);
        c.id = static_cast<int16_t>(seat);
        THand trick = saved;
        skat_1::handaddk(trick, c);
        const int32_t v = searchTrick(trick, seat, seat, recursions);
        text += nameOf(c) + " bringt " + std::to_string(v) + "\r";
        if (v >= 0 && v >= bestValue) {
            best = p;
            bestValue = v;
        }
    }
    j.trick = saved;
    // 2. Stöck the own team has announced but not yet credited, played into this trick.
    int32_t stoeck = 0;
    for (int32_t i = 1; i <= saved.anz; ++i) {
        const TCardCode c = saved.k[i];
        const int32_t s = c.id;
        if (!validSeat(s) || !isOwnTeam(s) || c.suit < 1 || c.suit > 4) continue;
        if (j.seats[s].stoeck[c.suit] == 2 && j.seats[s].pendingStoeck == 20) stoeck += 20;
    }
    // 3. Weis, in the first trick, when the own team's is at least the others'.
    int32_t weis = 0;
    if (j.trickNumber == 0) {
        int32_t ownTop = 0, otherTop = 0, ownSum = 0;
        for (int32_t s = 1; s <= 4; ++s) {
            const int32_t w = j.seats[s].announcedWeis;
            if (isOwnTeam(s)) {
                ownTop = std::max(ownTop, w);
                ownSum += w;
            } else {
                otherTop = std::max(otherTop, w);
            }
        }
        if (ownTop >= otherTop) weis = ownSum;
    }
    // 5. The debug text.
    text = std::to_string(recursions) + " Rekursionen." + "\r\r" + text;
    if (showDebug) msgbox::messageBox(text);
    // 4. The target test.
    if (best == 0 || j.targetPoints <= 0) return 0;
    const int32_t total = jass::teamTotal(jass::teamOf(seat));
    if (bestValue + total + weis + stoeck < j.targetPoints) return 0;
    log("HAT EINE KARTE GEFUNDEN MIT DER ER DIE PARTIE GEWINNEN KANN (EVT. MIT HILFE SEINES PARTNERS) UND SPIELT "
        "DIESE KARTE.");
    log("- Karte: " + nameOf(cardAt(seat, best)) + " als " + std::to_string(saved.anz + 1) +
        "te Karte des Stichs Nr." + std::to_string(j.trickNumber));
    log("- Gesamtpunkte aktuell: " + std::to_string(total));
    log("- Geplante Punkte des Stichs: " + std::to_string(bestValue));
    log("- Potent. Weispunkte: " + std::to_string(weis));
    log("- Potent. Stöckpunkte: " + std::to_string(stoeck));
    return best;
}

// --- The rule play ------------------------------------------------------------------------------

int32_t chooseCard() {
    const int32_t seat = current();
    log("muss mitspielen und eine Karte wählen...");
    // 2. Leading: a random legal card.
    if (st().trick.anz == 0) {
        const int32_t p = randomLegalCard();
        if (p) log("spielt zufällig eine passende Karte die " + nameOf(cardAt(seat, p)));
        return p;
    }
    const int32_t next = jass::toNextSeat(seat);
    const int32_t partner = jass::toNextSeat(next);
    // 3. Feeding the partner's trick.
    const bool nextCanTake = canTakeTrick(next);
    const bool partnerCanTake = !nextCanTake && canTakeTrick(partner);
    const bool partnerWins = partnerWinsTrick();
    if ((partnerWins && (trickHasThree() || !nextCanTake)) || (!nextCanTake && partnerCanTake)) {
        log(!nextCanTake && partnerCanTake
                ? "erwartet dass der Mitspieler sticht, der Gegner aber keine Chance mehr hat und sucht eine dicke Karte."
                : "merkt, dass der Stich nicht mehr verloren geht und sucht eine dicke Karte um reinzubuttern.");
        int32_t pass = 0;
        const int32_t p = scanLegal([](TCardCode) { return true; },
                                    [](TCardCode a, TCardCode b) { return valueOf(a) > valueOf(b); }, &pass);
        if (p) {
            log("sucht als größte passende Karte die " + nameOf(cardAt(seat, p)) + ". Suchläufe: " +
                std::to_string(pass) + " Punkte: " + std::to_string(valueOf(cardAt(seat, p))));
            return p;
        }
        log("findet keine Karte zum reinbuttern!");
        return randomLegalCard();
    }
    // 4. Taking the trick as the last seat, else the least valuable card.
    log("überlegt den Stich zu holen. Im Topf sind " + std::to_string(trickPointsNow()));
    if (trickPointsNow() > 0 && trickHasThree()) {
        log("sucht Karte zum stechen...");
        const int32_t p = pickWinningCard();
        if (p) {
            log("sucht die billigste Karte um den Stich zu holen, die " + nameOf(cardAt(seat, p)) + ".");
            return p;
        }
        log("findet nix zum stechen!");
    }
    const int32_t p = spieleWertlosePassendeKarte();
    if (p) {
        log("sucht die wertloseste Karte weil er den Stich nicht mehr haben will oder der Stich verloren geht, die " +
            nameOf(cardAt(seat, p)) + ". Punkte: " + std::to_string(valueOf(cardAt(seat, p))));
        return p;
    }
    log("should not be reached! probably a bug in spieleWertlosePassendeKarte!");
    return randomLegalCard();
}

// --- The step -----------------------------------------------------------------------------------

void aiStep() {
    TGameState& gs = cg.gs;
    const TBlender& bl = gs.bl;
    const int32_t seat = gs.akspieler;
    if (!validSeat(seat)) return;
    const int32_t pending = bl.pendingDecision;
    const int32_t listed = std::clamp(bl.choiceCount, 0, 8);
    // 1. A Weis to announce or show: the first, the highest offered.
    if (bl.choicesShown && listed >= 1 && (pending == jass::kDecisionWeis || pending == jass::kDecisionWeisMore)) {
        cg.submitMove(movesink::mkAnswer, 0, bl.choiceValues[1]);
        return;
    }
    // 2. A card (or a draw); during the trump choice neither is allowed and nothing happens.
    if (!bl.choicesShown || listed < 1 || rng::random() <= 0.95) {
        if (bl.mayPlayCard) {
            if (seatLevel(seat) == 1 && seat != 3 && rng::random() < 0.3) {
                const int32_t p = randomLegalCard();
                if (p) {
                    log("ist Anfänger und spielt zufällig eine passende Karte die " + nameOf(cardAt(seat, p)));
                    play(p);
                }
                return;
            }
            int32_t p = 0;
            if (seatLevel(seat) == 3 || seat == 3) p = findWinningCard(false);
            if (p == 0) p = chooseCard();
            if (p) play(p);
            return;
        }
        if (bl.mayDraw) {
            const int32_t n = std::clamp(pileRecord(bl.drawPile) ? pileRecord(bl.drawPile)->count : 0, 0,
                                         static_cast<int32_t>(kMaxCards));
            if (n >= 1) cg.submitMove(movesink::mkDraw, bl.drawPile, 1 + static_cast<int32_t>(rng::randomInt(n)));
        }
        return;
    }
    // 3. About one call in twenty: the trump choice.
    const bool mayPush = bl.choiceValues[listed] == jass::kPush;
    const int32_t t = chooseTrump(seat, mayPush);
    const int32_t answer = t == -1 ? (mayPush ? jass::kPush : 1) : t;
    cg.submitMove(movesink::mkAnswer, 0, answer);
}

}  // namespace jasski
