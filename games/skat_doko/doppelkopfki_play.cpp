// Doppelkopf's computer player: the card choice. Leading follows a rule tree on the chance that a
// led card stands; following scores one candidate record per legal card.
#include <algorithm>
#include <cmath>

#include "controller/central.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/doppelkopfki.h"
#include "games/skat_doko/doppelkopfki_internal.h"

namespace doppelkopfki {

namespace dk = doppelkopf;

namespace {

std::vector<Candidate> theCandidates;
std::string labels[5];
std::string trace;
std::string candidateText;

std::string percent(double p) {
    return std::to_string(numeric::round32(p * 100)) + "%";
}

const THand& legal() {
    return model().legal;
}

int32_t viewer() {
    return model().viewer;
}

bool hasPartner() {
    const Model& m = model();
    if (m.solo) return viewer() != st().soloist;
    return !dk::marriagePending() && m.guessedPartner != 0;
}

bool isSureAlly(int32_t x) {
    const Model& m = model();
    if (m.solo) return validSeat(x) && sameParty(x, viewer(), viewer());
    return x == viewer() || (hasPartner() && x == m.knownPartner && x != 0);
}

bool isLikelyAlly(int32_t x) {
    const Model& m = model();
    if (m.solo) return isSureAlly(x);
    return x == viewer() || (hasPartner() && x != 0 && (x == m.knownPartner || x == m.guessedPartner));
}

int32_t unseenTrumps() {
    int32_t n = 0;
    for (int32_t i = 1; i <= model().unseen.anz; ++i)
        if (dk::isTrump(model().unseen.k[i])) ++n;
    return n;
}

int32_t legalTrumps() {
    int32_t n = 0;
    for (int32_t i = 1; i <= legal().anz; ++i)
        if (dk::isTrump(legal().k[i])) ++n;
    return n;
}

int32_t ownTrumps() {
    int32_t n = 0;
    for (int32_t i = 1; i <= model().own.anz; ++i)
        if (dk::isTrump(model().own.k[i])) ++n;
    return n;
}

bool unseenHeartTen() {
    return contains(model().unseen, skat_1::makeCard(kRank10, kHerz));
}

bool secondDulleRule() {
    return st().options.secondDulleHigher != 0;
}

double levelNoise() {
    const int32_t level = seatLevel();
    if (level == 3) return 0;
    const double span = level == 1 ? 0.11 : 0.06;
    return -span + 2 * span * rng::random();
}

bool schweinPair() {
    const TCardCode ace = skat_1::makeCard(kRankAce, kKaro);
    return dk::schweinInNormalGame() && countOf(legal(), ace) >= 2;
}

}  // namespace

std::vector<Candidate>& candidates() {
    return theCandidates;
}

const std::string& debugLabel(int32_t n) {
    return labels[std::clamp(n, 0, 4)];
}

const std::string& choiceTrace() {
    return trace;
}

double chanceNotBeaten(int32_t x, const TCardCode& led, const TCardCode& win) {
    const bool lt = dk::isTrump(led), wt = dk::isTrump(win);
    if (lt && wt) return 1 - chanceHigherCard(x, win);
    if (!lt && wt) return 1 - chanceLacksClass(x, suitClass(led)) * chanceHigherCard(x, win);
    if (lt && !wt) return 0;
    return (1 - chanceHoldsAndLacks(x, suitClass(led), 6)) * (1 - chanceHigherCard(x, led));
}

// --- The candidate records ------------------------------------------------------------------------

namespace {

double winChance(Candidate& cand, int32_t w, const TCardCode& led, const TCardCode& win) {
    const Model& m = model();
    const TDoppelkopfState& d = st();
    const int32_t v = viewer(), n = m.cardsInTrick;
    const int32_t a = dk::seatAfter(v, 1), b = dk::seatAfter(v, 2), leader = dk::seatBefore(v, 1);
    double p = 0;
    const bool trumpLed = dk::isTrump(led);
    if (n == 3) {
        p = isSureAlly(w) ? 1.0 : isLikelyAlly(w) ? 0.8 : 0;
        cand.reason = p > 0 ? "den nehm ich / meine Partei zu " + percent(p)
                            : "den nehm nicht ich (" + percent(p) + "), evt. Gegenpartei";
    } else if (n == 2) {
        const double last = chanceNotBeaten(a, led, win);
        if (isLikelyAlly(w)) {
            if (isLikelyAlly(a)) {
                if (isSureAlly(w) && isSureAlly(a)) {
                    p = 1.0;
                    cand.reason = "winner und letzter sind partei";
                } else {
                    p = 0.9;
                    cand.reason = "letzter ist partei und gewinnt";
                }
            } else {
                p = last;
                cand.reason = "letzter ist nicht partei, kanner er überbieten?";
            }
        } else if (isLikelyAlly(a)) {
            p = 1 - last;
            if (!isSureAlly(a)) p *= 0.9;
            if (m.solo && trumpLed && p < 0.999) p *= d.forced ? 0.9 : 0.7;
            cand.reason = "Wkt, dass der Stich noch von Partei gewonnen wird " + percent(p);
        } else {
            p = 0;
            cand.reason = "Gegenpartei bekommt sicher den Stich";
        }
    } else if (n == 1) {
        double na = chanceNotBeaten(a, led, win), nb = chanceNotBeaten(b, led, win);
        if (isLikelyAlly(leader)) {
            if (m.solo) {
                int32_t o = 0, pp = 0;
                for (int32_t x : {a, b}) {
                    if (sameParty(x, v, v))
                        pp = x;
                    else
                        o = x;
                }
                const double no = validSeat(o) ? chanceNotBeaten(o, led, win) : 1;
                const double np = validSeat(pp) ? chanceNotBeaten(pp, led, win) : 1;
                p = b == pp ? 1 - (1 - no) * np : no;
                cand.reason = "wkt, dass von letzten beiden nicht der Solospieler kriegt " + percent(p);
            } else {
                p = na * nb;
                cand.reason = "wkt, dass letzte beiden gegner nicht überbieten und der Stich gewonnen wird " +
                              percent(p);
            }
        } else if ((w == v && !hasPartner()) || (v == d.soloist && m.solo && w == v)) {
            p = na * nb;
            cand.reason = "wkt, dass letzte beiden gegner nicht überbieten (ohne Teampartner) " + percent(p);
        } else if (hasPartner() && m.solo) {
            if (isLikelyAlly(w)) {
                p = 1.0;
                cand.reason = "Nur noch Teampartner: Partei gewinnt sicher";
            } else {
                if (seatLevel() >= 2) {
                    const double up = m.trickNumber == 1 ? 0.09 : m.trickNumber == 2 ? 0.06 : m.trickNumber == 3 ? 0.03 : 0;
                    na = std::min(1.0, na + up);
                    nb = std::min(1.0, nb + up);
                }
                p = 1 - na * nb;
                if (trumpLed && p < 0.999) p *= d.forced ? 0.92 : 0.75;
                cand.reason = "Wkt, dass Teampartner den Solosp. überbietet " + percent(p);
            }
        } else if (hasPartner()) {
            int32_t pp = 0, o = 0;
            for (int32_t x : {a, b}) {
                if (isLikelyAlly(x))
                    pp = x;
                else
                    o = x;
            }
            const double bp = pp ? 1 - chanceNotBeaten(pp, led, win) : 0;
            const double bo = o ? 1 - chanceNotBeaten(o, led, win) : 0;
            const bool partnerLast = m.knownPartnerLast || m.guessedPartnerLast;
            if ((1 - bp) * (1 - bo) <= 0.6) {
                if (bp > 0.8 && bo < 0.5) {
                    p = partnerLast ? 0.85 : 0.6;
                    cand.reason = "wkt, dass von beiden teampartner sicher durchbringt ";
                } else if (bo > 0.8 && bp < 0.5) {
                    p = partnerLast ? 0.3 : 0.15;
                    cand.reason = "ich glaub, dass von beiden gegnern einer sicher durchbringt. ";
                } else {
                    p = 0;
                    if (pp && o && w == v && dk::isTrump(cand.card) && !m.solo) {
                        p = o == a ? ((bp + 1 - 1.1 * bo) * 0.5 * 0.5) - 0.1 : ((1 - 1.3 * bo) + 0.3 * bp) * 0.5 - 0.1;
                        p = std::clamp(p, 0.0, 1.0);
                    }
                    cand.reason = "ich glaub, dass von beiden gegnern einer sicher durchbringt. ";
                }
            } else {
                p = isLikelyAlly(w) ? (1 - bp) * (1 - bo) : 0;
                if (isLikelyAlly(w) && !partnerLast) p *= 0.7;
            }
        } else {
            cand.reason = "Kein Teampartner!";
            p = 0;
        }
    }
    if (dk::marriagePending() && d.marriageSeat == v) p = 1.0;
    p += levelNoise();
    return std::clamp(p, 0.0, 1.0);
}

const TCardCode kDiamondAce = skat_1::makeCard(kRankAce, kKaro);
const TCardCode kClubQueen = skat_1::makeCard(kRankQueen, kKreuz);
const TCardCode kClubJack = skat_1::makeCard(kRankJack, kKreuz);

// The seats still to play after the viewer in this trick.
std::vector<int32_t> seatsAfterViewer() {
    std::vector<int32_t> out;
    for (int32_t k = 1; k <= 3 - model().cardsInTrick; ++k)
        out.push_back(dk::seatAfter(viewer(), k));
    return out;
}

bool tableKnowsViewer() {
    return dk::partyOf(viewer(), 0) != dk::kUnknown;
}

bool isTenOrAce(const TCardCode& c) {
    return c.rank == kRank10 || c.rank == kRankAce;
}

// The known partner surely takes the trick the candidate feeds.
bool partnerTakes(int32_t w, const TCardCode& led, const TCardCode& win) {
    const Model& m = model();
    const int32_t partner = m.knownPartner, n = m.cardsInTrick;
    if (!validSeat(partner)) return false;
    if (n == 3) return w == partner;
    const int32_t ledCls = suitClass(led);
    const bool ruff = !dk::isTrump(led) && dk::isTrump(win);
    if (m.knownPartnerLast) {
        double x = ruff ? chanceLacksClass(partner, ledCls) * chanceHigherCard(partner, win)
                        : chanceHigherCard(partner, win);
        if (n == 1) {
            const int32_t a = dk::seatAfter(viewer(), 1);
            const double danger = ruff ? std::max(chanceLacksClass(a, ledCls), chanceHigherCard(a, led))
                                       : chanceHigherCard(a, win);
            if (danger > 0.2) x = 0;
        }
        return x > 0.8;
    }
    if (w != partner) return false;
    if (ruff) {
        double follow = 1;
        for (int32_t s : seatsAfterViewer())
            follow *= chanceHoldsClass(s, ledCls);
        if (follow > 0.8) return true;
    }
    if (!dk::isTrump(win)) return false;
    const THand& unknown = unknownCards();
    for (int32_t i = 1; i <= unknown.anz; ++i)
        if (dk::isTrump(unknown.k[i]) && priority(unknown.k[i]) > priority(win)) return false;
    return true;
}

// Step 3: a club queen or a fat card to the known partner shows the Re party.
void showMark(Candidate& cand, int32_t w, const TCardCode& led, const TCardCode& win) {
    const Model& m = model();
    if (!dk::holdsNoMarriage() || shownFlag(viewer()) || !m.viewerRe || m.ownPartyPublic) return;
    const TCardCode c = cand.card;
    if (isClubQueen(c)) {
        cand.showMark = noReYet() ? 2 : 1;
        return;
    }
    if (!isTenOrAce(c)) return;
    bool cheaperAtHand = legal().anz > 2;
    for (int32_t i = 1; i <= legal().anz; ++i)
        if (!equalCard(legal().k[i], c) && !isTenOrAce(legal().k[i])) cheaperAtHand = true;
    if (!cheaperAtHand || !partnerTakes(w, led, win)) return;
    cand.showMark = c.rank;
    cand.reason += " Hier, du mich auch!";
}

// Step 5: the fox (the diamond ace) caught or lost in this trick.
void foxScore(Candidate& cand, const THand& after, int32_t w) {
    const Model& m = model();
    const int32_t v = viewer(), n = m.cardsInTrick;
    const int32_t a = dk::seatAfter(v, 1), b = dk::seatAfter(v, 2), leader = dk::seatBefore(v, 1);
    const int32_t cls = suitClass(cand.card);
    double f = 0;
    int32_t score = 0;
    if (contains(after, kDiamondAce)) {
        f = 1;
        score = numeric::round32((cand.win - 0.5) * 200);
    } else if (n == 2) {
        THand withAce = after;
        TCardCode ace = kDiamondAce;
        ace.id = static_cast<int16_t>(a);
        skat_1::handaddk(withAce, ace);
        const bool plainForm = (isSureAlly(w) && a == m.guessedPartner) ||
                               (!isSureAlly(w) && a != m.guessedPartner) || dk::trickWinner(withAce) == a;
        f = chanceExactTrump(a, kDiamondAce, cls, !plainForm);
        if (!tableKnowsViewer()) f /= 2;
    } else if (n == 1) {
        double fa = 0, fb = 0;
        if (isSureAlly(leader)) {
            fa = chanceExactTrump(a, kDiamondAce, cls, true);
            fb = chanceExactTrump(b, kDiamondAce, cls, true);
        } else {
            const int32_t p = isSureAlly(b) ? b : a;
            const bool pStrict = !isSureAlly(w);
            const double fp = chanceExactTrump(p, kDiamondAce, cls, pStrict);
            const double fo = chanceExactTrump(p == a ? b : a, kDiamondAce, cls, !pStrict);
            fa = p == a ? fp : fo;
            fb = p == a ? fo : fp;
        }
        f = 1 - (1 - fa) * (1 - fb);
        if (!tableKnowsViewer()) f = 0;
    }
    cand.foxScore = std::clamp(numeric::round32((cand.win - 0.5) * f * 200 + score), -100, 100);
}

// Step 6: a trick of 40 points or more.
void doppelkopfScore(Candidate& cand, const THand& after) {
    const Model& m = model();
    const TDoppelkopfState& d = st();
    const int32_t v = viewer(), n = m.cardsInTrick;
    const int32_t a = dk::seatAfter(v, 1), b = dk::seatAfter(v, 2), leader = dk::seatBefore(v, 1);
    const TCardCode c = cand.card;
    const bool trump = dk::isTrump(c);
    const TCardCode k = trump ? kClubQueen : skat_1::makeCard(kRankKing, c.suit);
    const TCardCode z = trump ? skat_1::makeCard(kRank10, kHerz) : skat_1::makeCard(kRank10, c.suit);
    auto H = [&](int32_t x) { return chanceHigherCard(x, k); };
    auto Lo = [&](int32_t x) { return chanceLowerCard(x, z); };
    const int32_t pts = dk::handPoints(after);
    const double p = cand.win;
    const int32_t partner = m.guessedPartner;
    const bool partnerLast = m.knownPartnerLast || m.guessedPartnerLast;
    int32_t score = 0;
    if (p < 0.4) {
        if (pts >= 40) {
            score = -numeric::round32((1 - p) * 100);
        } else {
            double mm = 0;
            if (n == 2 && pts >= 30)
                mm = partnerLast ? H(a) * (1 - Lo(a)) : H(a);
            else if (n == 1 && pts >= 20)
                mm = partner == leader ? H(a) * H(b)
                     : partner == a    ? H(a) * H(b) * (1 - Lo(a))
                     : partner == b    ? H(a) * H(b) * (1 - Lo(b))
                                       : 0;
            score = -numeric::round32(100 * mm * (1 - p));
        }
    } else if (p > 0.6) {
        if (pts >= 40) {
            score = numeric::round32(p * 100);
        } else {
            double mm = 0;
            if (n == 2 && pts >= 30)
                mm = partnerLast ? H(a) : H(a) * (1 - Lo(a));
            else if (n == 1 && pts >= 20)
                mm = partner == leader ? (1 - Lo(a)) * H(a) * H(b) * (1 - Lo(b))
                     : partner == a    ? -(H(a) * H(b) * (1 - Lo(b)))
                     : partner == b    ? -(H(a) * H(b) * (1 - Lo(a)))
                                       : 0;
            score = numeric::round32(100 * mm * p);
        }
    }
    // While a marriage waits for its partner, every won trick may make the winner that partner.
    if (dk::marriagePending() && v != d.marriageSeat) score = numeric::round32(p * 100);
    cand.doppelkopfScore = score;
}

// Step 7: Karlchen, the Dulle and the fox of the last trick.
void specialScore(Candidate& cand, const THand& after) {
    const Model& m = model();
    const int32_t v = viewer(), n = m.cardsInTrick;
    const TCardCode c = cand.card;
    const int32_t inHand = m.own.anz;
    if (m.solo) return;
    if (dk::karlchenCatchScores() && seatLevel() >= 2) {
        const int32_t above = higherUnseen(c);
        if (isClubJack(c) && inHand >= 2 && inHand <= 4 && above > 0) {
            const bool foxFree = !dk::foxCatchScores() || countOf(m.unseen, kDiamondAce) < 2;
            if (inHand == 2 && foxFree)
                cand.specialScore += 70;
            else if (inHand == 3 && above > 2 && foxFree)
                cand.specialScore += 15;
            else if (inHand == 4 && above > 4)
                cand.specialScore += 5;
        }
        // Keep a trump that may catch the club jack in the last trick.
        if (contains(m.unseen, kClubJack) && dk::isTrump(c) && priority(c) > priority(kClubJack) && inHand >= 2 &&
            inHand <= 4) {
            static const int32_t kKeep[5][3] = {
                {-80, -80, -80}, {-30, -20, -15}, {-20, -20, -15}, {-15, -15, -15}, {0, 0, -10}};
            if (above <= 4) cand.specialScore += kKeep[above][inHand - 2];
        }
    }
    if (dk::dulleCatchScores() && isHeartTen(c)) {
        const bool unseenDulle = unseenHeartTen();
        if (!secondDulleRule()) {
            if (countOf(st().trick, skat_1::makeCard(kRank10, kHerz)) == 0 && unseenDulle) {
                cand.specialScore += 5;
                cand.dulleRisk = true;
            }
        } else {
            for (int32_t i = 1; i <= n; ++i) {
                const TCardCode t = st().trick.k[i];
                if (isHeartTen(t) && areOpponents(t.id, v, v)) cand.specialScore += 100;
            }
            bool opponentAfter = false;
            for (int32_t s : seatsAfterViewer())
                if (areOpponents(s, v, v)) opponentAfter = true;
            bool plainLeft = false;
            for (int32_t i = 1; i <= m.own.anz; ++i)
                if (!dk::isTrump(m.own.k[i])) plainLeft = true;
            if (unseenDulle && opponentAfter) {
                cand.specialScore -= 20;
            } else if (unseenDulle && ownTrumps() <= unseenTrumps() / 2.0 - 1 && plainLeft) {
                cand.specialScore += 10;
                cand.dulleRisk = true;
            }
        }
    }
    (void)after;
    if (dk::lastTrickFoxScores() && !schweinPair() && isDiamondAce(c) && 2 * ownTrumps() >= unseenTrumps())
        cand.specialScore -= 10;
}

// Step 8: the cost of giving the card away.
double keepingValue(Candidate& cand, const TCardCode& led) {
    const Model& m = model();
    const TDoppelkopfState& d = st();
    const TCardCode c = cand.card;
    const int32_t n = m.cardsInTrick, v = viewer();
    double value = 0;
    if (dk::isTrump(c)) {
        int32_t h = higherUnseen(c);
        if (schweinPair() && isDiamondAce(c)) h = 0;
        value = h == 0 ? 120 : h == 1 ? 80 : h == 2 ? 60 : h == 3 ? 40 : h <= 5 ? 20 : h <= 8 ? 10 : h <= 11 ? 5 : 0;
        if (seatLevel() == 3) {
            const int32_t ut = unseenTrumps();
            if (ut == 0) value = 0;
            const bool trumpTrick = n > 0 ? dk::isTrump(led) : higherUnseen(c) == 0;
            if (trumpTrick) {
                const int32_t toCome = 3 - n;
                if (ut < toCome)
                    value = 0;
                else if (ut == toCome)
                    value /= 2;
            }
        }
        value += priority(c) / 100.0;
    }
    if (cand.dulleRisk) value = std::max(0.0, 0.8 * value - 3);
    if (isHeartTen(c)) value += 40;
    if ((!m.solo || dk::marriagePending()) && !shownFlag(v)) {
        if (isHeartTen(c)) value += 20;
        if (isClubQueen(c)) value -= 20;
    }
    // A Dulle that a later Dulle (or a Schwein) may take is worth less the later it is kept.
    const bool threatened = unseenHeartTen() || (d.schweinAnnounced && contains(m.unseen, kDiamondAce));
    if (secondDulleRule() && threatened && isHeartTen(c)) {
        const int32_t a = dk::seatAfter(v, 1), leader = dk::seatBefore(v, 1);
        const bool discounted = n == 3 || (n == 2 && (sameParty(a, v, v) || m.own.anz == 2)) ||
                                (n == 1 && areOpponents(leader, v, v) && m.own.anz == 2);
        if (discounted) {
            const int32_t t = m.trickNumber;
            if (m.own.anz == 2) {
                value = 0.55 * value - 32;
                cand.specialScore += 8;
            } else if (t >= 9) {
                value = 0.86 * value - 14;
            } else if (t == 8) {
                value = 0.88 * value - 12;
            } else if (t >= 6) {
                value = 0.91 * value - 8;
            } else if (t >= 4) {
                value = 0.94 * value - 4;
            } else if (t == 3) {
                value = 0.97 * value - 2;
            }
            value = std::max(0.0, value);
        }
    }
    if (n > 0 && !dk::isTrump(led) && cand.win > 0.5 && value >= 10) value = (value - 3) * 1.3;
    const int32_t w = dk::trickWinner(d.trick);
    if (validSeat(w) && dk::parteievt(w, v) == dk::parteievt(v, v) && cand.win > 0.85) value *= 3;
    return value;
}

}  // namespace

const std::string& candidateTrace() {
    return candidateText;
}

void analyseCandidates(std::string& text) {
    const Model& m = model();
    const TDoppelkopfState& d = st();
    const int32_t v = viewer();
    theCandidates.clear();
    text.clear();
    const TCardCode led = d.trick.anz >= 1 ? d.trick.k[1] : TCardCode();
    const bool pair = schweinPair();
    for (int32_t i = 1; i <= legal().anz; ++i) {
        Candidate cand;
        cand.card = legal().k[i];
        THand after = d.trick;
        TCardCode mine = cand.card;
        mine.id = static_cast<int16_t>(v);
        skat_1::handaddk(after, mine);
        // 1. With both Schwein aces at hand an ace of them wins.
        int32_t w = dk::trickWinner(after);
        TCardCode win = dk::winningCard(after);
        if (pair && isDiamondAce(cand.card)) {
            w = v;
            win = cand.card;
        }
        const TCardCode ledNow = d.trick.anz >= 1 ? led : cand.card;
        // 2. The win chance.
        cand.win = winChance(cand, w, ledNow, win);
        // 3. Signs of the Re party.
        showMark(cand, w, ledNow, win);
        // 4. The points the trick will hold.
        cand.points = dk::handPoints(after) + (3 - m.cardsInTrick) * averageUnseenPoints() * 0.85;
        // 5.-7. The extra points.
        if (dk::foxCatchScores() && !pair) foxScore(cand, after, w);
        if (dk::doppelkopfScores()) doppelkopfScore(cand, after);
        specialScore(cand, after);
        // 8. What the card is worth kept.
        cand.keep = keepingValue(cand, led);
        // 9. The points of the cards below it.
        int32_t below = 0;
        for (int32_t j = 1; j <= m.unseen.anz; ++j)
            if (priority(m.unseen.k[j]) < priority(cand.card)) below += dk::cardPoints(m.unseen.k[j]);
        cand.lower = m.unseen.anz ? static_cast<double>(below) / m.unseen.anz : 0;
        text += "\r" + gtool::cardName(cand.card) + ": " + cand.reason;
        theCandidates.push_back(cand);
    }
}

namespace {

double foxFactorBonus(const Candidate& cand, double p) {
    const Model& m = model();
    const TDoppelkopfState& d = st();
    const int32_t v = viewer(), n = m.cardsInTrick;
    if (seatLevel() < 2 || !dk::foxCatchScores() || (n != 1 && n != 2)) return 0;
    const TCardCode led = d.trick.k[1];
    if (dk::isTrump(led)) return 0;
    int32_t opponents = 0;
    for (int32_t s : seatsAfterViewer())
        if (areOpponents(s, v, v)) ++opponents;
    double f = opponents == 1 ? 0.64 : opponents >= 2 ? 0.96 : 0;
    if (othersCardsOfSuit(led.suit, v) > wonCardsOfSuit(led.suit, v)) f = 0;
    const TCardCode c = cand.card;
    if (f == 0 || !dk::isTrump(c) || priority(c) <= priority(kDiamondAce)) return 0;
    if (n == 2) {
        const TCardCode second = d.trick.k[2];
        const int32_t before = dk::seatBefore(v, 1);
        if (dk::isTrump(second) && (sameParty(before, v, v) ? priority(second) > priority(kDiamondAce)
                                                              : priority(second) > priority(c)))
            return 0;
    }
    const int32_t aces = othersCardCount(kDiamondAce, v);
    if (aces >= 2) return f * 220 * p + 40 * f;
    if (aces == 1) return f * 120 * p + 25 * f;
    return 0;
}

}  // namespace

int32_t scoreCandidates() {
    const Model& m = model();
    const int32_t level = seatLevel();
    const int32_t v = viewer();
    double best = -10000;
    int32_t bestPos = 0;
    labels[0].clear();
    for (size_t i = 0; i < theCandidates.size(); ++i) {
        const Candidate& c = theCandidates[i];
        const double p = c.win, t = c.points;
        std::string label = "Sp" + std::to_string(v);
        double score = 10 * t * p - 10 * t * (1 - p);
        label += "/" + std::to_string(numeric::round32(10 * t * p)) + "_win+/" + std::to_string(numeric::round32(10 * t * (1 - p))) + "_win-";
        // Showing the party.
        const TCardCode best0 = dk::winningCard(st().trick);
        const int32_t bestSeat = dk::trickWinner(st().trick);
        const bool partnerBest = m.cardsInTrick == 3 ||
                                 ((isHeartTen(best0) || isClubQueen(best0)) && validSeat(bestSeat) &&
                                  sameParty(bestSeat, v, v) && bestSeat != v);
        double show = 0;
        if (c.showMark > 1)
            show = level >= 2 ? (partnerBest ? 70 * p + 45 : 210 * p + 90) : 220 * p + 120;
        else if (c.showMark == 1 && p > 0.3)
            show = level >= 2 ? (partnerBest ? 30 * p + 30 : 90 * p + 60) : 100 * p + 80;
        score += show;
        if (show != 0) label += "/+" + std::to_string(numeric::round32(show)) + (c.showMark > 1 ? " offenbar>1" : " ofennbar=1");
        // A trump above the fox may catch it when a later seat cannot follow the plain suit.
        score += foxFactorBonus(c, p);
        // The extra points.
        int32_t g = c.foxScore + c.doppelkopfScore + (level >= 2 ? c.specialScore : 0);
        double fig;
        if (m.trickNumber >= 5 || (g >= -50 && g <= 50)) {
            fig = 5.0 * g;
            if (m.trickNumber < 5 && isHeartTen(c.card) && dk::partyOf(v, 0) == dk::kUnknown)
                fig -= m.trickNumber <= 2 ? 150 : 80;
            label += "/" + std::to_string(numeric::round32(fig)) + " fig<49%";
        } else {
            fig = 20.0 * g;
            label += "/" + std::to_string(numeric::round32(fig)) + (g > 50 ? " fig>50%" : " fig<-50%");
        }
        score += fig;
        // The loss of the card.
        const double loss = p > 0.5 ? 2 * c.keep : c.keep;
        score -= loss;
        label += "/" + std::to_string(numeric::round32(-loss)) + "_verlust";
        // The gamble: a high card while cheaper ones would do.
        if (p > 0.5) {
            const double o = t / 4, cl = c.lower;
            int32_t u = 0;
            if (cl > 2 * o)
                u = -200;
            else if (cl > 1.5 * o)
                u = -60;
            else if (cl > 1.2 * o)
                u = -30;
            else if (cl > o)
                u = -10;
            else if (cl > 0.6 * o)
                u = 50;
            else if (cl < 0.4 * o)
                u = 90;
            else
                u = cl < 0.5 * o ? 90 : 50;
            const int32_t add = u < 0 ? numeric::round32((2 - p) * u) : numeric::round32(u * (p - 0.5));
            score += add;
            label += "/" + std::to_string(add) + " zock";
        }
        if (level == 1) score += -35 + static_cast<int32_t>(rng::randomInt(70));
        if (level == 2) score += -20 + static_cast<int32_t>(rng::randomInt(40));
        label += "," + std::to_string(numeric::round32(score * 100));
        labels[std::clamp(v, 1, 4)] = label;
        labels[0] += label + " ";
        if (score > best) {
            best = score;
            bestPos = static_cast<int32_t>(i) + 1;
        }
    }
    return bestPos == 0 ? defaultCard() : bestPos;
}

int32_t defaultCard() {
    if (legal().anz == 0) return 0;
    return cg.gs.gamesPlayed % 2 == 1 ? 1 : legal().anz;
}

// --- Lead pickers -------------------------------------------------------------------------------------

int32_t cheapestCard(bool avoidTrumps) {
    int32_t best = 0, bestValue = 1 << 30;
    for (int32_t i = 1; i <= legal().anz; ++i) {
        const TCardCode c = legal().k[i];
        int32_t value = dk::cardPoints(c);
        if (avoidTrumps && dk::isTrump(c)) value += 50;
        if (isHeartTen(c) && secondDulleRule() && unseenHeartTen()) value += 10;
        if (value < bestValue) {
            bestValue = value;
            best = i;
        }
    }
    return best;
}

int32_t countTopCards() {
    int32_t n = 0;
    for (int32_t i = 1; i <= legal().anz; ++i)
        if (higherUnseen(legal().k[i]) == 0) ++n;
    return n;
}

int32_t partnerRuffLead() {
    const Model& m = model();
    const int32_t v = viewer(), partner = m.guessedPartner;
    int32_t best = 0, bestValue = 0;
    for (int32_t i = 1; i <= legal().anz; ++i) {
        const TCardCode c = legal().k[i];
        const int32_t cls = suitClass(c);
        // Seat 0 (no guessed partner) answers 0: no card is led for it.
        double e = chanceLacksClass(partner, cls);
        for (int32_t s = 1; s <= 4; ++s) {
            if (s == v || s == partner) continue;
            const double f = chanceLacksClass(s, cls);
            if (f <= 0.5) continue;
            if (!m.knownPartnerLast && validSeat(partner) && s == dk::seatAfter(partner, 1)) e = 0;
            e = (f > e ? 0 : e) - 0.2;
        }
        int32_t value = 0;
        if (e > 0.6) value = numeric::round32(100 * e) + (e <= 0.8 ? -dk::cardPoints(c) : dk::cardPoints(c));
        if (value > bestValue) {
            bestValue = value;
            best = i;
        }
    }
    return best;
}

int32_t highestCard() {
    int32_t best = 0;
    for (int32_t i = 1; i <= legal().anz; ++i)
        if (best == 0 || priority(legal().k[i]) > priority(legal().k[best])) best = i;
    return best;
}

int32_t lowestCard() {
    int32_t best = 0;
    for (int32_t i = 1; i <= legal().anz; ++i)
        if (best == 0 || priority(legal().k[i]) < priority(legal().k[best])) best = i;
    return best;
}

int32_t kingFirstLead() {
    int32_t best = 0, bestValue = -1;
    for (int32_t i = 1; i <= legal().anz; ++i) {
        const TCardCode c = legal().k[i];
        const int32_t value = c.rank == kRankKing ? 106 : (c.rank == kRankJack || c.rank == kRankQueen) ? 56 : 6;
        if (value > bestValue) {
            bestValue = value;
            best = i;
        }
    }
    return best;
}

int32_t lowestEquivalent(const TCardCode& card) {
    const int32_t h = higherUnseen(card);
    int32_t found = 0;
    for (int32_t i = 1; i <= legal().anz; ++i)
        if (higherUnseen(legal().k[i]) == h) found = i;
    return found;
}

int32_t trumpLead() {
    const int32_t top = countTopCards(), ut = unseenTrumps();
    const bool suitSolo = st().gameType >= 1 && st().gameType <= 4;
    int32_t best = 0, bestValue = -(1 << 30);
    for (int32_t i = 1; i <= legal().anz; ++i) {
        const TCardCode c = legal().k[i];
        int32_t value = priority(c);
        const bool trump = dk::isTrump(c);
        if (trump && (c.rank == kRankJack || c.rank == kRankQueen || isHeartTen(c))) value += 1;
        const int32_t above = higherUnseen(c);
        if (suitSolo && trump && above > 0) {
            if (c.rank == kRank10) value -= 5;
            if (c.rank == kRankAce) value -= 6;
        }
        if (!(2 * top >= ut || top > 2)) {
            if (above == 1) value += 2;
            if (above == 2) value += 1;
        }
        if (isHeartTen(c) && secondDulleRule() && unseenHeartTen()) value -= 100;
        if (value > bestValue) {
            bestValue = value;
            best = i;
        }
    }
    if (best == 0) return 0;
    return lowestEquivalent(legal().k[best]);
}

int32_t trumpDrawLead() {
    const int32_t type = st().gameType;
    const bool bd = type == dk::kJackSolo || type == dk::kQueenSolo;
    const int32_t trick = model().trickNumber;
    int32_t best = 0, bestValue = -1, previous = 0;
    for (int32_t i = 1; i <= legal().anz; ++i) {
        const TCardCode t = legal().k[i];
        if (!dk::isTrump(t)) continue;
        int32_t a = 0, b = 0;
        for (int32_t j = 1; j <= legal().anz; ++j) {
            if (j == i || !dk::isTrump(legal().k[j])) continue;
            if (priority(legal().k[j]) > priority(t))
                ++a;
            else
                ++b;
        }
        int32_t value;
        if ((a + b) / 3.0 > a && !bd) {
            value = previous;
        } else {
            int32_t e = 6, dd = 10;
            if (trick >= 5) {
                e = 9;
                dd = 7;
            } else if (trick == 4) {
                e = 8;
                dd = 8;
            } else if (trick == 3) {
                e = 7;
                dd = 9;
            }
            int32_t g = 0;
            if (t.rank == kRank10 || t.rank == kRankAce)
                g = -50;
            else if (t.rank == kRankQueen)
                g = e;
            else if (t.rank == kRankJack)
                g = dd;
            else if (t.rank == kRank9)
                g = 6;
            if (bd) {
                const int32_t s = b - a;
                value = s >= 4 ? g + 5 : s == 3 ? g + 4 : s == 2 ? g + 3 : s == 1 ? g + 1 : g;
            } else {
                const int32_t l = std::abs(type == dk::kJackQueenSolo ? a - b + 3 : a - b + 2);
                value = l == 0 ? g + 4 : l == 1 ? g + 3 : l == 2 ? g + 2 : g;
                if (l <= 3) value += 1;
            }
        }
        previous = value;
        if (value >= 0 && value >= bestValue) {
            bestValue = value;
            best = i;
        }
    }
    if (best != 0 && bd) return lowestEquivalent(legal().k[best]);
    return best;
}

bool trumpBeatsMine() {
    if (!model().solo) return false;
    int32_t top = 0;
    for (int32_t i = 1; i <= legal().anz; ++i)
        if (dk::isTrump(legal().k[i]) && (top == 0 || priority(legal().k[i]) > priority(legal().k[top]))) top = i;
    if (top == 0) return false;
    for (int32_t i = 1; i <= model().unseen.anz; ++i)
        if (dk::isTrump(model().unseen.k[i]) && priority(model().unseen.k[i]) > priority(legal().k[top])) return true;
    return false;
}

int32_t opponentTrumpEstimate() {
    if (!model().solo) return 0;
    int32_t k = 0;
    for (int32_t s = 1; s <= 4; ++s)
        if (s != viewer() && isVoid(s, 6, -1)) ++k;
    const int32_t n = unseenTrumps();
    if (k == 2) return n;
    if (k == 1) return std::max(n - 2, n / 2 + 1);
    if (k == 0) return n / 2;
    return 0;
}

bool foxRisk(const TCardCode& c) {
    const Model& m = model();
    const TDoppelkopfState& d = st();
    const int32_t v = viewer(), n = m.cardsInTrick;
    if (m.solo || d.schweinAnnounced || !dk::foxCatchScores() || (n != 1 && n != 2)) return false;
    const TCardCode led = d.trick.k[1];
    if (dk::isTrump(led) || dk::isTrump(dk::winningCard(d.trick))) return false;
    for (int32_t i = 2; i <= n; ++i)
        if (dk::isTrump(d.trick.k[i]) && priority(d.trick.k[i]) > priority(kDiamondAce)) return false;
    if (!contains(m.unseen, kDiamondAce) || m.own.anz <= 1) return false;
    bool exposed = false;
    for (int32_t s : seatsAfterViewer())
        if (areOpponents(s, v, v) || dk::parteievt(s, v) == dk::kUnknown) exposed = true;
    if (!exposed) return false;
    const int32_t ledCls = suitClass(led);
    if (suitClass(c) == ledCls) return false;
    const bool lowTrump = dk::isTrump(c) && !isDiamondAce(c) && priority(c) < priority(kDiamondAce);
    const bool fatPlain = !dk::isTrump(c) && isTenOrAce(c);
    if (!lowTrump && !fatPlain) return false;
    int32_t unseenLed = 0;
    for (int32_t i = 1; i <= m.unseen.anz; ++i)
        if (suitClass(m.unseen.k[i]) == ledCls) ++unseenLed;
    if (unseenLed <= 3) return true;
    const int32_t a = dk::seatAfter(v, 1), b = dk::seatAfter(v, 2);
    return chanceLacksClass(a, ledCls) >= 0.22 || (n == 1 && chanceLacksClass(b, ledCls) >= 0.22);
}

// --- The choice ----------------------------------------------------------------------------------------

namespace {

int32_t leadChoice(std::string& text) {
    const Model& m = model();
    const TDoppelkopfState& d = st();
    const int32_t v = viewer(), level = seatLevel();
    const bool soloist = m.solo && v == d.soloist;
    // 1. The card most likely to stand.
    int32_t bestPos = 1;
    double bestStand = 0;
    for (int32_t i = 1; i <= legal().anz; ++i) {
        const TCardCode c = legal().k[i];
        const double s = dk::isTrump(c) ? 0 : standChance(c);
        if (s > bestStand) {
            bestStand = s;
            bestPos = i;
        }
    }
    // 2. Whether the soloist draws trumps.
    bool r = false;
    const int32_t type = d.gameType;
    const int32_t lt = legalTrumps(), ut = unseenTrumps(), est = opponentTrumpEstimate();
    const int32_t draw = (m.solo && ut > 0) ? trumpDrawLead() : 0;
    if (m.solo && ((type >= 1 && type <= 4) || type == dk::kJackQueenSolo) && ut > 0) {
        if (type != dk::kJackQueenSolo) {
            bool nn = (lt > 3 && ut > 6) || (est < lt - 1 && lt > 2 && ut > 5) || (est < lt && lt > 3 && ut > 6);
            if (lt + 1 < est) nn = false;
            const int32_t t = m.trickNumber;
            if (draw != 0) {
                r = (nn && bestStand < 0.88 && t == 1) || (nn && bestStand < 0.86 && t == 2) ||
                    ((bestStand > 0.1 || nn) && bestStand < 0.82 && t == 3) ||
                    ((bestStand > 0.2 || nn) && bestStand < 0.78 && t == 4) ||
                    ((bestStand > 0.4 || nn) &&
                     ((bestStand < 0.72 && t == 5) || (bestStand < 0.68 && t == 6) || (bestStand < 0.64 && t == 7)));
            }
            int32_t sum = 0;
            for (int32_t i = 1; i <= m.unseen.anz; ++i) {
                const TCardCode c = m.unseen.k[i];
                if (c.suit != type) continue;
                if (c.rank == kRankAce) sum += 11;
                if (c.rank == kRank10) sum += 9;
            }
            if (sum > 20) r = false;
        }
    } else if (m.solo && (type == dk::kJackSolo || type == dk::kQueenSolo) && ut > 0) {
        r = bestStand > 0.75 && bestStand < 0.96 && m.trickNumber <= 4 && draw != 0;
        if (ut >= 2 * lt) r = false;
        if (!r && lt >= est) r = bestStand > 0.6 && bestStand < 1.0 && m.trickNumber <= 6 && draw != 0;
        if ((bestStand >= 0.4 && lt < est) || (lt <= est && lt <= 1)) r = false;
    }
    if (soloist && r && draw != 0 && isHeartTen(legal().k[draw]) && secondDulleRule() && unseenHeartTen()) r = false;
    // 3. The soloist draws trumps.
    if (soloist && r && draw != 0) {
        text = "Trumpf ziehen";
        return draw;
    }
    // 4. A card that stands.
    if ((!soloist && (bestStand > 0.7 || (bestStand > 0.4 && m.guessedPartnerLast))) || (soloist && bestStand > 0.7)) {
        text = "Wkt: " + percent(bestStand);
        return bestPos;
    }
    int32_t pos = 0;
    // 5. The soloist.
    if (soloist) {
        const bool strong = ut > 0 && ((ownTrumps() > 4 && ownTrumps() >= ut / 3) ||
                                       (ownTrumps() >= 1 && ownTrumps() <= 4 && ownTrumps() >= ut / 2));
        if (strong) {
            const bool shortOf = lt < est || (lt == est && lt == 1);
            if (shortOf && bestStand > 0.45 && !r && lt >= 1 && trumpBeatsMine())
                pos = bestPos;
            else if (shortOf && trumpBeatsMine())
                pos = cheapestCard(true);
            else
                pos = trumpLead();
        } else {
            pos = cheapestCard(true);
        }
        text = "Solospieler";
    } else if (level == 1) {
        // 6. The beginner plays its default card.
        pos = defaultCard();
        text = "ZUFÄLLIG";
    } else if (m.guessedPartnerLast) {
        pos = partnerRuffLead();
        if (pos == 0) pos = countTopCards() >= 2 ? highestCard() : kingFirstLead();
        text = "Partner sitzt hinten";
    } else {
        pos = partnerRuffLead();
        if (pos == 0) pos = cheapestCard(false);
        text = "billig";
    }
    // 7. While a marriage is pending the others lead plain Aces to be the partner.
    if (level == 3 && dk::marriagePending() && pos != 0) {
        const bool trumpChosen = dk::isTrump(legal().k[pos]);
        if (v != d.marriageSeat && (m.trickNumber == 3 || (m.trickNumber < 3 && trumpChosen))) {
            int32_t ace = 0, aceRank = 99;
            for (int32_t i = 1; i <= legal().anz; ++i) {
                const TCardCode c = legal().k[i];
                if (c.rank != kRankAce || dk::isTrump(c) || c.suit > 3) continue;
                int32_t n = 0;
                for (int32_t j = 1; j <= legal().anz; ++j)
                    if (!dk::isTrump(legal().k[j]) && legal().k[j].suit == c.suit) ++n;
                const int32_t band = n <= 2 ? 0 : n <= 3 ? 1 : n <= 4 ? 2 : 3;
                if (band <= aceRank) {
                    aceRank = band;
                    ace = i;
                }
            }
            if (ace != 0) pos = ace;
            if (dk::isTrump(legal().k[pos])) pos = lowestCard();
        } else if (v == d.marriageSeat && m.trickNumber <= 3) {
            pos = partnerRuffLead();
            if (pos == 0) pos = lowestCard();
        }
    }
    // 8. A Dulle lead that a second Dulle (or a Schwein) would take.
    if (!m.solo && pos != 0 && isHeartTen(legal().k[pos]) &&
        ((secondDulleRule() && unseenHeartTen()) ||
         (d.schweinAnnounced && contains(m.unseen, skat_1::makeCard(kRankAce, kKaro)))))
        pos = lowestCard();
    return pos;
}

}  // namespace

TCardCode chooseCard() {
    const Model& m = model();
    trace.clear();
    if (legal().anz == 0) return TCardCode();
    int32_t pos = 0;
    std::string text;
    if (m.cardsInTrick == 0) {
        pos = leadChoice(text);
        trace = "_" + text;
    } else {
        analyseCandidates(candidateText);
        pos = scoreCandidates();
        // The pro looks again when its card may let the fox slip to the other side.
        if (seatLevel() == 3 && pos >= 1 && pos <= legal().anz && foxRisk(legal().k[pos])) {
            for (Candidate& c : theCandidates) {
                if (foxRisk(c.card)) {
                    c.specialScore -= 25;
                } else if (dk::isTrump(c.card)) {
                    c.specialScore += 30;
                    c.keep /= 2;
                }
            }
            const int32_t again = scoreCandidates();
            if (again >= 1 && again <= legal().anz &&
                (legal().k[again].rank != legal().k[pos].rank || legal().k[again].suit != legal().k[pos].suit))
                pos = again;
        }
        if (pos >= 1 && pos <= static_cast<int32_t>(theCandidates.size())) {
            const Candidate& c = theCandidates[static_cast<size_t>(pos - 1)];
            if (!m.solo && c.showMark > 0) setShownFlag(viewer());
            trace = "_" + percent(c.win) + " - " + c.reason;
        }
    }
    if (pos < 1 || pos > legal().anz) pos = defaultCard();
    return legal().k[pos];
}

}  // namespace doppelkopfki
