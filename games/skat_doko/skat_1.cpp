#include "games/skat_doko/skat_1.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "controller/central.h"
#include "core/base/msgbox.h"
#include "core/base/netseam.h"
#include "core/base/textseam.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/skat.h"

namespace skat_1 {

std::array<int32_t, 9> cardStrength = {0, 1, 2, 3, 4, 5, 6, 7, 8};
std::array<int32_t, 13> baseValue = {0, 12, 11, 10, 9, 0, 0, 0, 0, 0, 23, 24, 0};

THand currentTrick;
THand trickBySeat;
THand lastTrick;

THand skatCards;
Arr1<THand, 3> dealtHands;
THand dealtSkat;
THand declarerTricks;
THand defenderTricks;
Arr1<THand, 3> seatTricks;
THand playedCards;

Arr1<std::string, 4> kontraNames;
Arr1<std::string, 8> rankNames;
std::array<std::string, 6> levelNames;

namespace {

TSkatState& st() { return cg.gs.skat; }
int32_t contractType() { return cg.gs.skat.contract.contractType; }

bool isSkatCard(TCardCode c) { return c.rank >= 1 && c.rank <= 8 && c.suit >= 1 && c.suit <= 4; }
bool isJack(TCardCode c) { return c.rank == kRankJack; }

// The strength of a card's rank; a card that is no Skat card has none (0) and never indexes.
int32_t strength(TCardCode c) { return c.rank >= 1 && c.rank <= 8 ? cardStrength[c.rank] : 0; }

// The rank as the trick rule compares it: in Null the 10 lies between the 9 and the Jack.
double trickRank(TCardCode c) {
    if (contractType() == kNull && c.rank == kRank10) return 3.5;
    return c.rank;
}

int32_t nextOf(int32_t seat) { return seat % 3 + 1; }

// The first card of the list with the smallest key (the first of equals).
template <class Key>
TCardCode firstWithSmallest(const THand& hand, Key key) {
    if (hand.anz < 1) return TCardCode{};
    TCardCode best = hand.k[1];
    for (int i = 2; i <= hand.anz; ++i)
        if (key(hand.k[i]) < key(best)) best = hand.k[i];
    return best;
}

template <class Keep>
void select(const THand& hand, THand& result, Keep keep) {
    THand src = hand;
    handClear(result);
    for (int i = 1; i <= src.anz; ++i)
        if (keep(src.k[i])) handaddk(result, src.k[i]);
}

}  // namespace

// --- Card tables ------------------------------------------------------------------------------

void setCardOrder(int32_t gameType) {
    // Null and every code without trumps of its own: the Null order reversed, the 10 between
    // the 9 and the Jack, so that "winning" means staying lower.
    const int32_t nullOrder[9] = {0, 8, 7, 6, 4, 3, 2, 5, 1};
    const bool byRank = (gameType >= 1 && gameType <= 4) || gameType == kGrand;
    for (int r = 1; r <= 8; ++r) {
        if (byRank)
            cardStrength[r] = r;
        else if (gameType == kRamsch)
            cardStrength[r] = 9 - r;
        else
            cardStrength[r] = nullOrder[r];
    }
    setSortKeys(gameType);
}

void fillCardPoints() {
    const int32_t points[9] = {0, 0, 0, 0, 2, 3, 4, 10, 11};
    for (int r = 0; r <= 8; ++r) cardPoints[r] = points[r];
}

// --- Trick rule --------------------------------------------------------------------------------

bool cardBeats(TCardCode card, TCardCode best) {
    if (isTrump(card)) {
        if (!isTrump(best)) return true;
        if (card.rank == best.rank) return card.suit < best.suit;  // two Jacks: Kreuz > Pik > Herz > Karo
        if (isJack(best)) return false;
        return isJack(card) || card.rank > best.rank;
    }
    if (isTrump(best) || card.suit != best.suit) return false;
    return trickRank(card) > trickRank(best);
}

int32_t trickWinner(const THand& bySeat, int32_t leader) {
    if (leader < 1 || leader > 3 || bySeat.anz < 3) {
        msgbox::raiseErrorText("ACHTUNG! trickWinner: Fehler bei Bereichsüberprüfung");
        return leader >= 1 && leader <= 3 ? leader : 1;
    }
    int32_t winner = leader;
    TCardCode best = bySeat.k[leader];
    for (int32_t seat = nextOf(leader), n = 0; n < 2; seat = nextOf(seat), ++n) {
        if (cardBeats(bySeat.k[seat], best)) {
            winner = seat;
            best = bySeat.k[seat];
        }
    }
    return winner;
}

void legalCards(const THand& hand, THand& result) {
    THand all = hand;
    result = all;
    if (currentTrick.anz < 1) return;
    TCardCode led = currentTrick.k[1];
    handKeepSuit(result, isTrump(led) ? static_cast<int>(kSuitTrump) : static_cast<int>(led.suit));
    if (result.anz == 0) result = all;
}

// --- The computer player's comparisons ----------------------------------------------------------

void ConstructError(TCardCode card, const std::string& tag) {
    if (isSkatCard(card)) return;
    char values[64];
    std::snprintf(values, sizeof values, "Values t: %d f: %d", card.rank, card.suit);
    msgbox::raiseErrorText("ConstructError, Caller: " + tag + "\n\r" + values);
}

namespace {

bool compare(TCardCode a, TCardCode b, bool ramschInvertsJacks) {
    const bool ta = isTrump(a), tb = isTrump(b);
    if (ta && !tb) return true;
    if (ta && tb && a.rank == b.rank) {
        if (ramschInvertsJacks && contractType() == kRamsch) return a.suit > b.suit;
        return a.suit < b.suit;
    }
    if (ta && isJack(b)) return false;
    if (ta && tb) return strength(b) < strength(a) || isJack(a);
    if (tb || a.suit != b.suit) return false;
    return strength(b) < strength(a);
}

}  // namespace

bool winsu(TCardCode a, TCardCode b) {
    ConstructError(a, "winsu.uk1");
    ConstructError(b, "winsu.uk2");
    return compare(a, b, true);
}

bool winsu2(TCardCode a, TCardCode b) {
    ConstructError(a, "winsu2.uk1");
    ConstructError(b, "winsu2.uk2");
    return compare(a, b, false);
}

void loosehand(const THand& hand, TCardCode card, THand& result) {
    ConstructError(card, "loosehand.kar");
    select(hand, result, [&](TCardCode x) { return !winsu(x, card); });
}

void loosehandBeatenBy(TCardCode card, const THand& hand, THand& result) {
    ConstructError(card, "loosehand.kar");
    select(hand, result, [&](TCardCode x) { return winsu(card, x); });
}

void winhand(const THand& hand, TCardCode card, THand& result) {
    ConstructError(card, "winhand.kar");
    select(hand, result, [&](TCardCode x) { return winsu(x, card); });
}

// --- Hand queries -------------------------------------------------------------------------------

TCardCode lowestRankCard(THand hand) {
    return firstWithSmallest(hand, [](TCardCode c) { return static_cast<int32_t>(c.rank); });
}

TCardCode mostPointsCard(THand hand) {
    return firstWithSmallest(hand, [](TCardCode c) { return c.rank >= 0 && c.rank < 16 ? -cardPoints[c.rank] : 0; });
}

TCardCode strongestCard(THand hand) {
    if (hand.anz < 1) return TCardCode{};
    TCardCode best = hand.k[1];
    for (int i = 2; i <= hand.anz; ++i)
        if (winsu(hand.k[i], best)) best = hand.k[i];
    return best;
}

TCardCode weakestCard(THand hand) {
    if (hand.anz < 1) return TCardCode{};
    TCardCode weakest = hand.k[1];
    const bool reversed = isNullOrRamsch();
    for (int i = 2; i <= hand.anz; ++i) {
        const TCardCode x = hand.k[i];
        if (reversed ? strength(x) < strength(weakest) : winsu(weakest, x)) weakest = x;
    }
    // Pushing the skat round, a Jack is the card to be rid of.
    if (st().game.ramsch && st().game.schieberamsch) {
        for (int suit = kKreuz; suit <= kKaro; ++suit)
            if (handContains(hand, makeCard(kRankJack, suit))) return hand.k[handFind(hand, makeCard(kRankJack, suit))];
    }
    return weakest;
}

TCardCode answerCard(THand hand, TCardCode card) {
    THand beaters, beaten;
    winhand(hand, card, beaters);
    if (beaters.anz > 0) return firstWithSmallest(beaters, strength);
    loosehandBeatenBy(card, hand, beaten);
    if (beaten.anz > 0) return firstWithSmallest(beaten, strength);
    return hand.anz > 0 ? hand.k[1] : TCardCode{};
}

int32_t countByStrength(THand hand, int32_t rank, bool below) {
    const int32_t s = rank >= 1 && rank <= 8 ? cardStrength[rank] : 0;
    int32_t n = 0;
    for (int i = 1; i <= hand.anz; ++i) {
        const int32_t x = strength(hand.k[i]);
        if (below ? x < s : x > s) ++n;
    }
    return n;
}

int32_t trickPoints(const THand& hand) { return handPoints(hand); }

bool isNullOrRamsch() { return contractType() == kNull || contractType() == kRamsch; }

int32_t matadors(const THand& hand, bool& with, int32_t gameType) {
    with = handContains(hand, makeCard(kRankJack, kKreuz));
    int32_t n = 0;
    for (int suit = kKreuz; suit <= kKaro; ++suit) {
        if (handContains(hand, makeCard(kRankJack, suit)) != with) return std::max(n, 1);
        ++n;
    }
    if (gameType >= 1 && gameType <= 4) {
        const int ranks[7] = {kRankAce, kRank10, kRankKing, kRankQueen, kRank9, kRank8, kRank7};
        for (int r : ranks) {
            if (handContains(hand, makeCard(r, gameType)) != with) break;
            ++n;
        }
    }
    return n;
}

int32_t levelTerm(int32_t level, bool schneiderAnnounced) {
    switch (level) {
    case 1: return 1;
    case 2: return 2;
    case 3: return schneiderAnnounced ? 3 : 2;
    case 4: return 4;
    case 5: return 5;
    default: return 0;
    }
}

int32_t gameLevel(const THand& hand) {
    const TSkatGame& g = st().game;
    bool with = false;
    return matadors(hand, with, g.gameType) + 1 + (g.hand ? 1 : 0) + levelTerm(g.level, false);
}

void joinHands(const THand& hand, const THand& extra, THand& result) {
    THand a = hand, b = extra;
    result = a;
    for (int i = 1; i <= b.anz; ++i) handaddk(result, b.k[i]);
}

void unseenCards(int32_t seat, const THand& handA, const THand& handB, THand& result) {
    joinHands(handA, handB, result);
    const TSkatGame& g = st().game;
    const bool laidIt = seat == st().contract.declarer && !g.hand;
    if (!laidIt && !g.rum) handAddAll(result, skatCards);
}

bool opponentsHold(int32_t seat, TCardCode card) {
    const int32_t declarer = st().contract.declarer;
    if (declarer < 1 || declarer > 3) return false;
    if (seat == declarer)
        return handContains(spieler[nextOf(seat)].hand, card) || handContains(spieler[nextOf(nextOf(seat))].hand, card);
    return handContains(spieler[declarer].hand, card);
}

// --- Seats --------------------------------------------------------------------------------------

int32_t dealerSeat() { return st().dealer; }
int32_t forehandSeat() { return skat::nextSeat(dealerSeat()); }
int32_t middlehandSeat() { return skat::nextSeat(forehandSeat()); }

// --- Bid values ---------------------------------------------------------------------------------

void buildBidValues(int32_t grandBase) {
    baseValue[kGrand] = grandBase;
    std::vector<int32_t> values;
    for (int32_t s = 9; s <= 12; ++s)
        for (int32_t k = 2; k <= 18; ++k) values.push_back(k * s);
    for (int32_t v : {23, 35, 46, 59}) values.push_back(v);
    for (int32_t k = 1; k <= 8; ++k) values.push_back(grandBase * k);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    TSkatGame& g = st().game;
    g.bidValues = {};
    g.bidCount = static_cast<int32_t>(std::min<size_t>(values.size(), 100));
    for (int32_t i = 1; i <= g.bidCount; ++i) g.bidValues[i] = values[i - 1];
    g.bidIndex = 0;
}

int32_t overbidValue(int32_t bid) {
    const int32_t kept = st().game.keptType;
    const int32_t base = kept >= 0 && kept <= 12 ? baseValue[kept] : 0;
    // A type without a base value (no game was ever chosen) keeps the bid as it was.
    if (base <= 0) return bid;
    const int32_t k = std::max<int32_t>(1, (bid + base - 1) / base);
    return k * base;
}

// --- Special games ------------------------------------------------------------------------------

int32_t gamesOfRounds(int32_t roundsOption) {
    switch (roundsOption) {
    case 2: return 1;
    case 3: return 3;
    case 4: return 6;
    case 5: return 9;
    default: return 0;
    }
}

int32_t specialGamesPerTrigger() {
    const TSkatOptions& o = st().options;
    return gamesOfRounds(o.bockRounds) + gamesOfRounds(o.ramschRounds);
}

bool netRuleAllows(int32_t option, int32_t code) {
    if (!netseam::isNetworkGame()) return true;
    return netseam::agreedRule(option) == code;
}

void addSpecialGames(std::string& text, const std::string& triggerText, int32_t code) {
    TSkatState& s = st();
    auto add = [&](int32_t option, int32_t rounds, const char* one, const char* many, char letter) {
        const int32_t n = gamesOfRounds(rounds);
        if (n == 0 || !netRuleAllows(option, code)) return;
        text += "\r" + triggerText + textseam::getFragment(rounds == 2 ? one : many) + ". ";
        s.pendingSpecialGames.set(s.pendingSpecialGames.str() + std::string(static_cast<size_t>(n), letter));
    };
    add(6, s.options.bockRounds, "f_skat_neuesbockspiel", "f_skat_neuebockspiele", 'B');
    add(7, s.options.ramschRounds, "f_skat_neuesramschspiel", "f_skat_neueramschspiele", 'R');
}

void specialGameTriggers(std::string& text) {
    const TSkatState& s = st();
    const TSkatGame& g = s.game;
    const TSkatOptions& o = s.options;
    const bool ramsch = g.ramsch != 0;
    const bool passedIn = g.gameType == kPassedIn;
    const bool grandHand = !ramsch && !passedIn && s.contract.contractType == kGrand && g.hand;
    // Card points decide suit and Grand games, overbid ones too (their contract keeps the type).
    auto byPoints = [](int32_t t) { return (t >= 1 && t <= 4) || t == kGrand; };
    const bool pointsGame = !ramsch && (byPoints(g.gameType) || (g.gameType == kNoGame && byPoints(s.contract.contractType)));
    const int32_t gamesLeft = o.gamesLimit - cg.gs.gamesPlayed;

    struct Row {
        int32_t trigger;
        bool fires;
        std::string text;
        int32_t code;
    };
    const Row rows[] = {
        {kTriggerPassedIn, passedIn && !ramsch, textseam::getFragment("f_skat_spieleingepasst"), 0},
        {kTriggerKontraLost, !ramsch && g.kontraLevel > 0 && !g.won && !passedIn, textseam::getFragment("f_skat_kontra"), 3},
        {kTriggerGrandHandWon, grandHand && g.won, textseam::getFragment("f_skat_grandhandwin"), 4},
        {kTriggerGrandHandLost, grandHand && !g.won, textseam::getFragment("f_skat_grandhandlose"), 4},
        {kTriggerOver100, g.gameValue > 100 || g.gameValue < -100, textseam::getFragment("f_skat_spielüber"), 5},
        {kTriggerSixtyAll, pointsGame && g.declarerPoints == 60, textseam::getFragment("f_skat_unentschieden"), 2},
        {kTriggerDeclarerSchneider, pointsGame && g.declarerPoints <= 30, textseam::getFragment("f_skat_spielerschneider"), 0},
        {kTriggerMatchEnd, specialGamesPerTrigger() == gamesLeft,
         textseam::getFragment("f_skat_spielabschluss", std::to_string(gamesLeft)), 0},
    };
    for (const Row& r : rows)
        if (o.triggers[r.trigger] && r.fires) addSpecialGames(text, r.text, r.code);
}

}  // namespace skat_1
