// Doppelkopf's card rules (pack, trumps and their order, points, following, the trick) and its
// parties and announcements (the party matrix, deadlines, Schwein, the trick's extra points).
#include <algorithm>

#include "controller/central.h"
#include "controller/results/resultsheet.h"
#include "controller/sound/sound.h"
#include "controller/sound/speech.h"
#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "core/base/netseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/doppelkopfki.h"

namespace doppelkopf {

namespace {

TDoppelkopfState& st() {
    return cg.gs.doppelkopf;
}

bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= 4;
}

TCardCode card(int32_t rank, int32_t suit) {
    return skat_1::makeCard(rank, suit);
}

bool isClubQueen(const TCardCode& c) {
    return c.rank == kRankQueen && c.suit == kKreuz;
}
bool isDulle(const TCardCode& c) {
    return c.rank == kRank10 && c.suit == kHerz;
}
bool isFox(const TCardCode& c) {
    return c.rank == kRankAce && c.suit == kKaro;
}
bool isKarlchen(const TCardCode& c) {
    return c.rank == kRankJack && c.suit == kKreuz;
}

int32_t order(const TCardCode& c) {
    if (c.suit < 1 || c.suit > 4 || c.rank < 1 || c.rank > 14) return 0;
    return cardPriority[c.suit][c.rank];
}

int32_t held(int32_t pile) {
    const TSpieler* p = pileRecord(pile);
    return p ? std::clamp(p->count, 0, static_cast<int32_t>(kMaxCards)) : 0;
}

bool holds(int32_t seat, const TCardCode& c) {
    for (int32_t i = 1; i <= held(seat); ++i)
        if (equalCard(spieler[seat].k[i].code(), c)) return true;
    return false;
}

int32_t countHeld(int32_t seat, const TCardCode& c) {
    int32_t n = 0;
    for (int32_t i = 1; i <= held(seat); ++i)
        if (equalCard(spieler[seat].k[i].code(), c)) ++n;
    return n;
}

Arr1<int32_t, 39>& row(int32_t viewer) {
    return st().parties[std::clamp(viewer, 0, 4)];
}

void say(int32_t seat, const std::string& text) {
    sound::say(text, seat, speech::kOwnVoice, false);
}

// The normal game: its parties are unknown until the club queens show.
bool normalGame() {
    return st().gameType == kNormal;
}

// Both parties of the two seats are known to seat 1 and differ.
bool knownOpponents(int32_t a, int32_t b) {
    const int32_t pa = partyOf(a, 1), pb = partyOf(b, 1);
    return pa != kUnknown && pb != kUnknown && pa != pb;
}

}  // namespace

// --- Cards and trumps -----------------------------------------------------------------------------

void makeDeck() {
    TSpieler& stock = spieler[pileStock];
    stock.count = 0;
    const int32_t lowest = st().options.withoutNines ? kRankJack : kRank9;
    int32_t slot = 0;
    for (int32_t copy = 1; copy <= 2; ++copy)
        for (int32_t rank = lowest; rank <= kRankAce; ++rank)
            for (int32_t suit = 1; suit <= 4; ++suit) {
                ++slot;
                stock.k[slot].setCode(card(rank, suit));
                stock.k[slot].cardId = slot;
            }
    stock.count = slot;
    skat::rebuildHandList(pileStock);
    skat::writeHandList(pileStock);
    gtool::seededShuffle(pileStock, netseam::isNetworkGame());
}

void buildTrumpList() {
    TDoppelkopfState& d = st();
    const int32_t t = d.gameType;
    THand list;
    int32_t counter = 25;
    auto assign = [&](int32_t rank, int32_t suit, bool trump) {
        cardPriority[suit][rank] = --counter;
        if (trump) skat_1::handaddk(list, card(rank, suit));
    };
    // 1..2. Which cards are trumps.
    const bool queens = t <= 4 || t == kQueenSolo || t == kJackQueenSolo;
    const bool jacks = t <= 5 || t == kJackQueenSolo;
    const bool dulle = t <= 4;
    int32_t suitTrump = 0;
    if (t == kKreuzSolo) suitTrump = kKreuz;
    if (t == kPikSolo) suitTrump = kPik;
    if (t == kHerzSolo) suitTrump = kHerz;
    if (t == kNormal || t == kKaroSolo) suitTrump = kKaro;
    for (auto& suit : cardPriority)
        for (auto& v : suit)
            v = 0;
    // 3..6. The trumps from the highest down.
    if (dulle) assign(kRank10, kHerz, true);
    if (queens)
        for (int32_t s = 1; s <= 4; ++s)
            assign(kRankQueen, s, true);
    if (jacks)
        for (int32_t s = 1; s <= 4; ++s)
            assign(kRankJack, s, true);
    if (suitTrump != 0)
        for (int32_t rank : {kRankAce, kRank10, kRankKing, kRank9}) {
            if (rank == kRank10 && suitTrump == kHerz && dulle) continue;
            assign(rank, suitTrump, true);
        }
    // 7. The plain cards below every trump, suit by suit.
    for (int32_t s = 1; s <= 4; ++s)
        for (int32_t rank : {kRankAce, kRank10, kRankKing, kRankQueen, kRankJack, kRank9})
            if (skat_1::handFind(list, card(rank, s)) == 0) assign(rank, s, false);
    // 8. The Schwein above everything.
    if (d.schweinAnnounced) {
        cardPriority[kKaro][kRankAce] = 100;
        if (skat_1::handFind(list, card(kRankAce, kKaro)) == 0) skat_1::handaddk(list, card(kRankAce, kKaro));
    }
    d.trumps = list;
}

void rebuildTrumps() {
    buildTrumpList();
}

bool isTrump(const TCardCode& c) {
    const THand& t = st().trumps;
    for (int32_t i = 1; i <= std::clamp<int32_t>(t.anz, 0, THand::kCapacity); ++i)
        if (equalCard(t.k[i], c)) return true;
    return false;
}

int32_t cardPoints(const TCardCode& c) {
    switch (c.rank) {
        case kRankJack:
            return 2;
        case kRankQueen:
            return 3;
        case kRankKing:
            return 4;
        case kRank10:
            return 10;
        case kRankAce:
            return 11;
        default:
            return 0;
    }
}

int32_t handPoints(const THand& hand) {
    int32_t sum = 0;
    for (int32_t i = 1; i <= std::clamp<int32_t>(hand.anz, 0, THand::kCapacity); ++i)
        sum += cardPoints(hand.k[i]);
    return sum;
}

int32_t countTrumps(const THand& hand) {
    return countSuit(hand, kSuitTrump);
}

int32_t countSuit(const THand& hand, int32_t suit) {
    int32_t n = 0;
    for (int32_t i = 1; i <= std::clamp<int32_t>(hand.anz, 0, THand::kCapacity); ++i) {
        const bool trump = isTrump(hand.k[i]);
        if (suit == kSuitTrump ? trump : (!trump && hand.k[i].suit == suit)) ++n;
    }
    return n;
}

bool follows(const TCardCode& c, const TCardCode& led) {
    if (isNoCard(led)) return true;
    if (isTrump(led)) return isTrump(c);
    return !isTrump(c) && c.suit == led.suit;
}

bool followsLead(const TCardCode& c) {
    return follows(c, ledCard());
}

TCardCode ledCard() {
    const THand& t = st().trick;
    return t.anz >= 1 ? t.k[1] : TCardCode();
}

void legalCards(THand& out) {
    TDoppelkopfState& d = st();
    const int32_t seat = cg.gs.akspieler;
    out = THand();
    if (!validSeat(seat)) return;
    // 1. The hand in the card order, numbered.
    skat::rebuildHandList(seat);
    THand& hand = spieler[seat].hand;
    gtool::sortHand(hand, 0, 0, 0);
    skat::writeHandList(seat);
    skat::rebuildHandList(seat);
    THand numbered = spieler[seat].hand;
    skat_1::handNumber(numbered);
    // 2. The poverty seat gives its trumps first, while nobody has taken the poverty.
    if (cg.gs.phase == 7 && cg.gs.stepCounter == -1 && d.povertySeat != 0 && d.povertyTaker == -1 &&
        countTrumps(numbered) > 0) {
        for (int32_t i = 1; i <= numbered.anz; ++i)
            if (isTrump(numbered.k[i])) skat_1::handaddk(out, numbered.k[i]);
        return;
    }
    // 3. The cards that follow the led card, when any do.
    const TCardCode led = ledCard();
    if (!isNoCard(led)) {
        for (int32_t i = 1; i <= numbered.anz; ++i)
            if (follows(numbered.k[i], led)) skat_1::handaddk(out, numbered.k[i]);
        if (out.anz > 0) return;
    }
    // 4. Otherwise any card.
    out = numbered;
}

bool isPlayable(const TCardCode& c) {
    const THand& p = st().playable;
    for (int32_t i = 1; i <= std::clamp<int32_t>(p.anz, 0, THand::kCapacity); ++i)
        if (equalCard(p.k[i], c)) return true;
    return false;
}

bool beats(const TCardCode& c, const TCardCode& best) {
    if (isTrump(best)) {
        if (isDulle(c) && isDulle(best) && st().options.secondDulleHigher) return order(c) >= order(best);
        return order(c) > order(best);
    }
    if (isTrump(c)) return true;
    return c.suit == best.suit && order(c) > order(best);
}

bool beatsPlain(const TCardCode& c, const TCardCode& best) {
    if (isTrump(best)) return order(c) > order(best);
    if (isTrump(c)) return true;
    return c.suit == best.suit && order(c) > order(best);
}

int32_t trickWinner(const THand& trick) {
    const int32_t n = std::clamp<int32_t>(trick.anz, 0, 4);
    if (n == 0) return 0;
    const int32_t leader = trick.k[1].id;
    TCardCode best = trick.k[1];
    int32_t winner = leader;
    for (int32_t k = 2; k <= n; ++k)
        if (beats(trick.k[k], best)) {
            best = trick.k[k];
            winner = seatAfter(leader, k - 1);
        }
    return winner;
}

TCardCode winningCard(const THand& trick) {
    const int32_t n = std::clamp<int32_t>(trick.anz, 0, 4);
    if (n == 0) return TCardCode();
    TCardCode best = trick.k[1];
    for (int32_t k = 2; k <= n; ++k)
        if (beatsPlain(trick.k[k], best)) best = trick.k[k];
    return best;
}

int32_t seatAfter(int32_t seat, int32_t n) {
    const int32_t from = seat == -1 ? cg.gs.akspieler : seat;
    const int32_t s = std::clamp(from, 1, 4) - 1 + (n % 4 + 4) % 4;
    return s % 4 + 1;
}

int32_t seatBefore(int32_t seat, int32_t n) {
    return seatAfter(seat, -n);
}

bool holdsBothClubQueens(int32_t seat) {
    if (!validSeat(seat)) return false;
    return countHeld(seat, card(kRankQueen, kKreuz)) + st().seats[seat].clubQueensPlayed >= 2;
}

bool holdsNoMarriage() {
    const TDoppelkopfState& d = st();
    if (d.gameType == kNormal && (doppelkopfki::levelBand(3) < 3 || validSeat(d.marriageSeat))) return true;
    return !holdsBothClubQueens(cg.gs.akspieler);
}

// --- Parties ---------------------------------------------------------------------------------------

int32_t parteievt(int32_t seat, int32_t viewer) {
    if (!validSeat(seat) || viewer < 0 || viewer > 4) {
        msgbox::messageBox("ACHTUNG! doppelkopf.parteievt: Bereichsfehler spinr,viewnr: " + std::to_string(seat) +
                           "," + std::to_string(viewer));
        return kUnknown;
    }
    const Arr1<int32_t, 39>& r = row(viewer);
    return r[seat] == kUnknown ? r[seat + 4] : r[seat];
}

int32_t partyOf(int32_t seat, int32_t viewer) {
    if (!validSeat(seat) || viewer < 0 || viewer > 4) return kUnknown;
    return row(viewer)[seat];
}

bool isSolo() {
    const int32_t t = st().gameType;
    return t >= kKreuzSolo && t <= kJackQueenSolo;
}

void initPartyRow(int32_t viewer) {
    const TDoppelkopfState& d = st();
    Arr1<int32_t, 39>& r = row(viewer);
    for (int32_t i = 1; i <= 39; ++i)
        r[i] = 0;
    for (int32_t s = 1; s <= 4; ++s)
        r[s] = kUnknown;
    if (isSolo() && validSeat(d.soloist)) {
        for (int32_t s = 1; s <= 4; ++s)
            r[s] = s == d.soloist ? kRe : kKontra;
    } else if (normalGame() && validSeat(d.marriageSeat)) {
        r[d.marriageSeat] = kRe;
    }
    for (int32_t s = 1; s <= 4; ++s)
        r[s + 4] = r[s];
    r[29] = d.gameType;
}

void deduceParties(int32_t viewer) {
    if (isSolo()) return;
    Arr1<int32_t, 39>& r = row(viewer);
    for (int32_t pass = 0; pass < 2; ++pass) {
        int32_t re = 0, kontra = 0;
        for (int32_t s = 1; s <= 4; ++s) {
            if (r[s] == kRe) ++re;
            if (r[s] == kKontra) ++kontra;
        }
        const int32_t rest = re >= 2 ? kKontra : kontra >= 2 ? kRe : 0;
        if (rest == 0) continue;
        for (int32_t s = 1; s <= 4; ++s)
            if (r[s] == kUnknown) r[s] = r[s + 4] = rest;
    }
}

void setParty(int32_t seat, int32_t party) {
    if (!validSeat(seat)) return;
    const TDoppelkopfState& d = st();
    for (int32_t v = 0; v <= 4; ++v) {
        Arr1<int32_t, 39>& r = row(v);
        r[seat] = r[seat + 4] = party;
        if (isSolo())
            for (int32_t s = 1; s <= 4; ++s)
                if (s != d.soloist) r[s] = r[s + 4] = kKontra;
        deduceParties(v);
    }
}

void settleMarks() {
    TDoppelkopfState& d = st();
    for (int32_t s = 1; s <= 4; ++s) {
        TDokoSeat& m = d.seats[s];
        if (isSolo()) {
            m.doppelkopfCount = 0;
            m.karlchen = m.lastTrickFox = m.karlchenCaught = m.dulleCaught = 0;
            m.foxVictim1 = m.foxVictim2 = 0;
            continue;
        }
        // A fox caught from the seat's own partner counts nothing.
        auto partner = [&](int32_t victim) {
            const int32_t a = partyOf(s, 0), b = partyOf(victim, 0);
            return validSeat(victim) && a != kUnknown && a == b;
        };
        if (partner(m.foxVictim2)) m.foxVictim2 = 0;
        if (partner(m.foxVictim1)) {
            m.foxVictim1 = m.foxVictim2;
            m.foxVictim2 = 0;
        }
    }
}

void partyEvent(int32_t event, int32_t seat) {
    TDoppelkopfState& d = st();
    switch (event) {
        case 0:
        case 1:
            initPartyRow(0);
            deduceParties(0);
            for (int32_t v = 1; v <= 4; ++v)
                d.parties[v] = d.parties[0];
            if (event == 0) return;
            for (int32_t v = 1; v <= 4; ++v) {
                Arr1<int32_t, 39>& r = row(v);
                if (r[v] != kUnknown) continue;
                if (holds(v, card(kRankQueen, kKreuz)))
                    r[v] = r[v + 4] = kRe;
                else if (!marriagePending())
                    r[v] = r[v + 4] = kKontra;
                deduceParties(v);
            }
            return;
        case 2: {
            if (!validSeat(seat) || !normalGame() || d.povertySeat != 0) return;
            const THand& t = d.trick;
            if (t.anz >= 1 && isClubQueen(t.k[t.anz])) setParty(seat, kRe);
            settleMarks();
            return;
        }
        case 4:
            setParty(seat, kKontra);
            return;
        case 5:
            setParty(seat, kRe);
            return;
        case 6:
            if (!validSeat(seat)) return;
            d.marriagePartner = seat;
            setParty(seat, kRe);
            d.marriageClarified = 1;
            d.partnerCards = held(seat);
            d.seats[seat].bride = 1;
            if (validSeat(d.marriageSeat)) d.seats[d.marriageSeat].bride = 1;
            settleMarks();
            return;
        case 7:
            if (!validSeat(seat)) return;
            d.gameType = kKaroSolo;
            d.soloist = seat;
            for (int32_t v = 0; v <= 4; ++v)
                for (int32_t s = 1; s <= 4; ++s)
                    row(v)[s] = row(v)[s + 4] = s == seat ? kRe : kKontra;
            settleMarks();
            return;
        case 8:
            for (int32_t v = 0; v <= 4; ++v)
                deduceParties(v);
            return;
        case 11:
            for (int32_t v = 0; v <= 4; ++v)
                for (int32_t s = 1; s <= 4; ++s) {
                    const bool re = s == d.povertySeat || s == d.povertyTaker;
                    row(v)[s] = row(v)[s + 4] = re ? kRe : kKontra;
                }
            return;
        default:
            return;
    }
}

bool anyPartyUnknown() {
    for (int32_t s = 1; s <= 4; ++s)
        if (row(0)[s] == kUnknown) return true;
    return false;
}

bool isKontraParty(int32_t seat) {
    const TDoppelkopfState& d = st();
    if (!validSeat(seat)) return false;
    if (normalGame() && d.povertySeat != 0) return partyOf(seat, 0) != kRe;
    if (isSolo()) return seat != d.soloist;
    return !holds(seat, card(kRankQueen, kKreuz)) && partyOf(seat, 0) != kRe;
}

void onCardPlayed(int32_t seat) {
    TDoppelkopfState& d = st();
    partyEvent(2, seat);
    if (!validSeat(seat) || !normalGame() || d.povertySeat != 0) return;
    const THand& t = d.trick;
    if (t.anz < 1 || !isClubQueen(t.k[t.anz])) return;
    d.seats[seat].clubQueensPlayed += 1;
    // Both club queens and no marriage announced: the seat plays alone, a silent solo.
    if (d.seats[seat].clubQueensPlayed == 2 && d.marriageSeat == 0) partyEvent(7, seat);
}

bool marriagePending() {
    const TDoppelkopfState& d = st();
    return normalGame() && d.marriageSeat != 0 && d.marriagePartner == 0;
}

bool isAnnouncementAllowed(int32_t level) {
    return level >= 1 && level <= 5 && st().options.announcements[level] != 0;
}

int32_t announcementLevel(bool kontra) {
    return kontra ? st().kontraLevel : st().reLevel;
}

int32_t nextLevel(bool kontra) {
    for (int32_t level = announcementLevel(kontra) + 1; level <= 5; ++level)
        if (isAnnouncementAllowed(level)) return level;
    return 0;
}

int32_t nextAnnouncement(int32_t seat) {
    return nextLevel(isKontraParty(seat));
}

bool mayAnnounce(int32_t seat) {
    const TDoppelkopfState& d = st();
    if (!validSeat(seat) || marriagePending()) return false;
    const int32_t n = nextAnnouncement(seat);
    if (n == 0) return false;
    const int32_t m = d.marriageClarified ? 12 - d.partnerCards : 0;
    return held(seat) + m + (n - 1) >= (d.options.withoutNines ? 9 : 11);
}

std::string announcementName(bool kontra, int32_t level) {
    switch (level) {
        case 1:
            return kontra ? "Kontra" : "Re";
        case 2:
            return "Keine 90";
        case 3:
            return "Keine 60";
        case 4:
            return "Keine 30";
        case 5:
            return "Schwarz";
        default:
            return std::string();
    }
}

std::string announcementText(int32_t seat, bool next) {
    const bool kontra = isKontraParty(seat);
    return announcementName(kontra, next ? nextLevel(kontra) : announcementLevel(kontra));
}

void announce(int32_t seat) {
    TDoppelkopfState& d = st();
    const int32_t level = nextAnnouncement(seat);
    if (isKontraParty(seat)) {
        partyEvent(4, seat);
        d.kontraLevel = level;
    } else {
        partyEvent(5, seat);
        d.reLevel = level;
    }
    // The table shows each announcement by the seat that made it.
    if (validSeat(seat)) d.seats[seat].announced = level;
}

bool canAnnounceSchwein() {
    const TDoppelkopfState& d = st();
    const int32_t seat = cg.gs.akspieler;
    if (d.schweinAnnounced || !validSeat(seat)) return false;
    const TCardCode fox = card(kRankAce, kKaro);
    if (d.options.schweinMode == 2) return cg.gs.phase == 3 && countHeld(seat, fox) >= 2;
    if (d.options.schweinMode == 3) {
        if (cg.gs.phase != 4 || !normalGame()) return false;
        int32_t n = 0;
        for (int32_t i = 1; i <= std::clamp<int32_t>(d.playable.anz, 0, THand::kCapacity); ++i)
            if (equalCard(d.playable.k[i], fox)) ++n;
        return n >= 2;
    }
    return false;
}

bool schweinInNormalGame() {
    const int32_t mode = st().options.schweinMode;
    return (mode == 2 || mode == 3) && normalGame();
}

void announceSchwein() {
    TDoppelkopfState& d = st();
    say(cg.gs.akspieler, "Schwein");
    d.schweinAnnounced = 1;
    d.schweinSeat = cg.gs.akspieler;
    rebuildTrumps();
}

void cancelSchwein() {
    TDoppelkopfState& d = st();
    d.schweinAnnounced = 0;
    d.schweinSeat = 0;
    rebuildTrumps();
}

bool foxCatchScores() {
    const TDoppelkopfState& d = st();
    const int32_t mode = d.options.schweinMode;
    return normalGame() && d.options.foxCaught && !(d.schweinAnnounced && (mode == 2 || mode == 3));
}
bool doppelkopfScores() {
    return normalGame() && st().options.doppelkopfTrick;
}
bool karlchenScores() {
    return normalGame() && st().options.karlchenMueller;
}
bool lastTrickFoxScores() {
    const TDoppelkopfState& d = st();
    const int32_t mode = d.options.schweinMode;
    return normalGame() && d.options.foxLastTrick && !(d.schweinAnnounced && (mode == 2 || mode == 3));
}
bool karlchenCatchScores() {
    return normalGame() && st().options.karlchenCaught;
}
bool dulleCatchScores() {
    return normalGame() && st().options.dulleCaught;
}

std::string trickEvents(int32_t winner) {
    TDoppelkopfState& d = st();
    std::string text;
    auto add = [&](const std::string& t) {
        if (!text.empty()) text += ", ";
        text += t;
    };
    if (!validSeat(winner) || !normalGame()) return text;
    const THand& trick = d.trick;
    const int32_t n = std::clamp<int32_t>(trick.anz, 0, 4);
    auto cardOf = [&](int32_t seat) {
        for (int32_t k = 1; k <= n; ++k)
            if (trick.k[k].id == seat) return trick.k[k];
        return TCardCode();
    };
    const TCardCode won = cardOf(winner);
    const bool lastTrick = held(winner) == 0;
    TDokoSeat& w = d.seats[winner];

    // 1. The marriage finds its partner in the first three tricks.
    if (marriagePending() && d.trickNumber <= 3) {
        if (winner != d.marriageSeat) {
            partyEvent(6, winner);
            const std::string t = "Hochzeit mit " + resultsheet::seatName(d.marriageSeat);
            add(t);
        } else if (d.trickNumber == 3) {
            partyEvent(7, winner);
        }
    }
    if (!normalGame()) return text;
    // 2. Karlchen Müller: the last trick won with the Kreuz Jack.
    if (karlchenScores() && lastTrick && isKarlchen(won)) {
        w.karlchen = 1;
        add("Karlchen Müller");
    }
    // 3. A trick of 40 points or more.
    if (doppelkopfScores() && handPoints(trick) >= 40) {
        w.doppelkopfCount += 1;
        add("Doppelkopf");
    }
    // 4. A fox of the other party caught.
    if (foxCatchScores()) {
        for (int32_t k = 1; k <= n; ++k) {
            const int32_t s = trick.k[k].id;
            if (s == winner || !isFox(trick.k[k])) continue;
            const int32_t pw = partyOf(winner, 1), ps = partyOf(s, 1);
            if (pw != kUnknown && pw == ps) continue;
            if (w.foxVictim1 == 0)
                w.foxVictim1 = s;
            else
                w.foxVictim2 = s;
            if (pw != kUnknown && ps != kUnknown) add(text.empty() ? "Ein Fuchs wurde gefangen" : "Fuchs gefangen");
        }
    }
    // 5. The last trick won with the fox.
    if (lastTrickFoxScores() && lastTrick && isFox(won)) {
        w.lastTrickFox = 1;
        add("Letzter Stich mit dem Fuchs gemacht");
    }
    // 6. Karlchen caught in the last trick.
    if (karlchenCatchScores() && lastTrick) {
        for (int32_t k = 1; k <= n; ++k) {
            const int32_t s = trick.k[k].id;
            if (s == winner || !isKarlchen(trick.k[k]) || !knownOpponents(winner, s)) continue;
            w.karlchenCaught = 1;
            add(text.empty() ? "Karlchen wurde gefangen" : "Karlchen gefangen");
        }
    }
    // 7. A Dulle caught with the other Dulle.
    if (dulleCatchScores() && isDulle(won)) {
        for (int32_t k = 1; k <= n; ++k) {
            const int32_t s = trick.k[k].id;
            if (s == winner || !isDulle(trick.k[k])) continue;
            if (held(1) == 0 && partyOf(s, s) != kUnknown && partyOf(s, s) == partyOf(winner, winner)) continue;
            if (partyOf(s, 1) == partyOf(winner, 1) && partyOf(s, 1) != kUnknown) continue;
            w.dulleCaught = 1;
            if (knownOpponents(winner, s) && !marriagePending())
                add(text.empty() ? "Eine Dulle wurde gefangen" : "Dulle gefangen");
        }
    }
    return text;
}

}  // namespace doppelkopf
