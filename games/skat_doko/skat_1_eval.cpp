// The rule files and the hand evaluator of skat_1.
#include <algorithm>
#include <cctype>

#include "controller/central.h"
#include "core/base/errlog.h"
#include "core/base/filetext.h"
#include "core/base/msgbox.h"
#include "core/base/numeric.h"
#include "core/base/rng.h"
#include "core/base/textseam.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "games/skat_doko/skat_1.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace skat_1 {

namespace {

// --- Rule caches ---------------------------------------------------------------------------------

constexpr int32_t kMaxRecords = 20;

struct RuleRecord {
    int8_t suit = 0;  // 0 any card of the rank, 1..4 one card, 5 the trump suit
    int8_t rank = 0;
    int8_t points = 0;
};

struct RuleCache {
    RuleRecord records[kMaxRecords];
    int32_t count = 0;
    bool loaded = false;
    int32_t reads = 0;
};

RuleCache caches[4];  // slots 1..3
std::string ruleBase;  // empty: the current folder
bool messageShown = false;  // one message a deal, however many files are missing

// A whole number with an optional sign and blanks around it, at most six digits.
bool readNumber(const std::string& s, size_t& pos, long& out) {
    while (pos < s.size() && s[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < s.size() && (s[pos] == '-' || s[pos] == '+')) negative = s[pos++] == '-';
    size_t digits = 0;
    long v = 0;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
        if (++digits > 6) return false;
        v = v * 10 + (s[pos++] - '0');
    }
    while (pos < s.size() && s[pos] == ' ') ++pos;
    out = negative ? -v : v;
    return digits > 0;
}

bool expect(const std::string& s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

// "type(rank,suit)points" between two '#'.
bool parseRecord(const std::string& body, long& type, long& rank, long& suit, long& points) {
    size_t p = 0;
    return readNumber(body, p, type) && expect(body, p, '(') && readNumber(body, p, rank) && expect(body, p, ',') &&
           readNumber(body, p, suit) && expect(body, p, ')') && readNumber(body, p, points) && p == body.size();
}

void parseRuleText(const std::string& text, const std::string& file, RuleCache& cache) {
    const size_t marker = text.find("|data|");
    if (marker == std::string::npos) {
        errlog::line(file + ": no \"|data|\", no rules read");
        return;
    }
    size_t pos = marker + 6;
    for (;;) {
        const size_t open = text.find('#', pos);
        if (open == std::string::npos) break;
        const size_t close = text.find('#', open + 1);
        if (close == std::string::npos) {
            errlog::line(file + ": a record without its closing \"#\" skipped");
            break;
        }
        const std::string body = text.substr(open + 1, close - open - 1);
        pos = close + 1;
        long type = 0, rank = 0, suit = 0, points = 0;
        if (!parseRecord(body, type, rank, suit, points)) {
            errlog::line(file + ": record \"#" + body + "#\" is not type(rank,suit)points, skipped");
            continue;
        }
        if (type != 1) continue;
        if (rank < 1 || rank > 8 || suit < 0 || suit > 5 || points < -128 || points > 127) {
            errlog::line(file + ": record \"#" + body + "#\" out of range, skipped");
            continue;
        }
        if (cache.count >= kMaxRecords) continue;  // the table holds twenty
        cache.records[cache.count++] = {static_cast<int8_t>(suit), static_cast<int8_t>(rank), static_cast<int8_t>(points)};
    }
}

void loadRuleFile(const std::string& file, RuleCache& cache) {
    cache.count = 0;
    cache.loaded = true;
    ++cache.reads;
    const std::string path = paths::resolveBelow(ruleBase, "\\data\\oldsk\\" + file);
    std::string text, error;
    if (!files::readText(path, text, &error)) {
        // The evaluation goes on with an empty table: the seats bid little, but the deal is played.
        const std::string message =
            filetext::say("Die Skat-Regeldatei " + filetext::quoted(file) + " kann nicht gelesen werden.",
                          "The Skat rule file " + filetext::quoted(file) + " cannot be read.") +
            " " + filetext::reason(files::lastFailure(), false) + " " + filetext::reinstall();
        filetext::log(message, path, error);
        if (!messageShown) msgbox::messageBox(message);
        messageShown = true;
        return;
    }
    parseRuleText(text, file, cache);
}

// --- Evaluation helpers ---------------------------------------------------------------------------

int32_t nextOf(int32_t seat) { return seat % 3 + 1; }

// A card's strength; a card that is no Skat card has none and never indexes the table.
int32_t strengthOf(TCardCode c) { return c.rank >= 1 && c.rank <= 8 ? cardStrength[c.rank] : 0; }

int32_t countPrinted(const THand& h, int32_t suit, bool withJack) {
    int32_t n = 0;
    for (int i = 1; i <= h.anz; ++i)
        if (h.k[i].suit == suit && (withJack || h.k[i].rank != kRankJack)) ++n;
    return n;
}

bool holds(const THand& h, int32_t rank, int32_t suit) { return handContains(h, makeCard(rank, suit)); }

int32_t beatersIn(const THand& h, TCardCode card) {
    THand w;
    winhand(h, card, w);
    return w.anz;
}

// The trumps duel of the first ten cards: whether the opponents beat more of the hand's trumps
// than the hand beats of theirs.
bool losesTrumpDuel(const THand& h, const THand& u, const THand& v) {
    int32_t own = 0, byU = 0, byV = 0;
    for (int i = 1; i <= 10; ++i) {
        if (i <= h.anz && isTrump(h.k[i])) {
            byU += beatersIn(u, h.k[i]);
            byV += beatersIn(v, h.k[i]);
        }
        if (i <= u.anz && isTrump(u.k[i])) own += beatersIn(h, u.k[i]);
        if (i <= v.anz && isTrump(v.k[i])) own += beatersIn(h, v.k[i]);
    }
    return own < byU || own < byV;
}

void putContract(int32_t type) {
    cg.gs.skat.contract.contractType = type;
    setCardOrder(type);
}

void put16(THand& h, int& at, int32_t v) {
    h.gameBytes1[at++] = static_cast<uint8_t>(v & 0xFF);
    h.gameBytes1[at++] = static_cast<uint8_t>((static_cast<uint32_t>(v) >> 8) & 0xFF);
}
void put32(THand& h, int& at, uint32_t v) {
    for (int i = 0; i < 4; ++i) h.gameBytes1[at++] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}
int16_t get16(const THand& h, int& at) {
    const uint16_t v = static_cast<uint16_t>(h.gameBytes1[at] | (h.gameBytes1[at + 1] << 8));
    at += 2;
    return static_cast<int16_t>(v);
}
uint32_t get32(const THand& h, int& at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(h.gameBytes1[at + i]) << (8 * i);
    at += 4;
    return v;
}

}  // namespace

void clearRuleCaches() {
    for (RuleCache& c : caches) {
        c.count = 0;
        c.loaded = false;
    }
    messageShown = false;
}

void setRuleFileBase(const std::string& base) { ruleBase = base; }
const std::string& ruleFileBase() { return ruleBase; }

// --- Texts -----------------------------------------------------------------------------------------

void resetTexts() {
    clearRuleCaches();
    for (int r = 1; r <= 8; ++r) cardStrength[r] = r;
    fillCardPoints();
    const char* kontra[4] = {"f_skat_kontra", "f_skat_re", "f_skat_sup", "f_skat_hirsch"};
    for (int i = 1; i <= 4; ++i) kontraNames[i] = textseam::getFragment(kontra[i - 1]);
    const char* plain[8] = {"7", "8", "9", nullptr, nullptr, nullptr, "10", nullptr};
    for (int r = 1; r <= 8; ++r) rankNames[r] = plain[r - 1] ? plain[r - 1] : std::string();
    rankNames[kRankJack] = textseam::getFragment("f_en_bube");
    rankNames[kRankQueen] = textseam::getFragment("f_en_dame");
    rankNames[kRankKing] = textseam::getFragment("f_en_könig");
    rankNames[kRankAce] = textseam::getFragment("f_franz_as");
    baseValue = {0, 12, 11, 10, 9, 0, 0, 0, 0, 0, 23, 24, 0};
    const char* levels[6] = {"f_skat_normal",  "f_skat_schneider",       "f_skat_schneiderangesagt",
                             "f_skat_schwarz", "f_skat_schwarzangesagt", "f_skat_offen"};
    for (int i = 0; i < 6; ++i) levelNames[i] = textseam::getFragment(levels[i]);
}

// --- The evaluation record -------------------------------------------------------------------------

Evaluation readEvaluation(const THand& hand) {
    Evaluation e;
    int at = 0;
    e.gameType = get16(hand, at);
    e.jackValue = get16(hand, at);
    for (int s = 1; s <= 4; ++s) e.suitValue[s] = get16(hand, at);
    e.grandValue = get16(hand, at);
    e.strength = get16(hand, at);
    e.cardPoints = get16(hand, at);
    e.multiplier = get16(hand, at);
    e.gameValue = get16(hand, at);
    e.bidLimit = get16(hand, at);
    e.nullLevel = get16(hand, at);
    e.handWorthy = hand.gameBytes1[at++];
    e.schneider = hand.gameBytes1[at++];
    e.schwarz = hand.gameBytes1[at++];
    e.ouvert = hand.gameBytes1[at++];
    e.firstNullLoser = TCardCode::fromRaw(get32(hand, at));
    e.secondNullLoser = TCardCode::fromRaw(get32(hand, at));
    e.nullLoserCount = get16(hand, at);
    return e;
}

void writeEvaluation(THand& hand, const Evaluation& e) {
    int at = 0;
    put16(hand, at, e.gameType);
    put16(hand, at, e.jackValue);
    for (int s = 1; s <= 4; ++s) put16(hand, at, e.suitValue[s]);
    put16(hand, at, e.grandValue);
    put16(hand, at, e.strength);
    put16(hand, at, e.cardPoints);
    put16(hand, at, e.multiplier);
    put16(hand, at, e.gameValue);
    put16(hand, at, e.bidLimit);
    put16(hand, at, e.nullLevel);
    hand.gameBytes1[at++] = e.handWorthy;
    hand.gameBytes1[at++] = e.schneider;
    hand.gameBytes1[at++] = e.schwarz;
    hand.gameBytes1[at++] = e.ouvert;
    put32(hand, at, e.firstNullLoser.raw());
    put32(hand, at, e.secondNullLoser.raw());
    put16(hand, at, e.nullLoserCount);
}

int32_t seatGameType(const THand& hand) {
    int at = 0;
    return get16(hand, at);
}

void setSeatGameType(THand& hand, int32_t gameType) {
    int at = 0;
    put16(hand, at, gameType);
}

// --- Rule files --------------------------------------------------------------------------------------

int32_t readRuleFile(const std::string& file, const THand& hand, int32_t trumpSuit, int32_t slot) {
    if (slot < 1 || slot > 3) return 0;
    RuleCache& cache = caches[slot];
    if (!cache.loaded) loadRuleFile(file, cache);
    int32_t sum = 0;
    for (int32_t i = 0; i < cache.count; ++i) {
        const RuleRecord& r = cache.records[i];
        if (r.suit == 0)
            sum += r.points * handCountRank(hand, r.rank);  // once per card of the rank held
        else if (r.suit == 5)
            sum += trumpSuit >= 1 && trumpSuit <= 4 && holds(hand, r.rank, trumpSuit) ? r.points : 0;
        else
            sum += holds(hand, r.rank, r.suit) ? r.points : 0;
    }
    return sum;
}

int32_t ruleFileReads(int32_t slot) { return slot >= 1 && slot <= 3 ? caches[slot].reads : 0; }

// --- Null losers ----------------------------------------------------------------------------------

int32_t nullLosers(const THand& hand, const THand& opponentA, const THand& opponentB, TCardCode& second,
                   TCardCode& first) {
    const THand own = hand, a = opponentA, b = opponentB;
    // The comparison is Null's, whatever the contract of the moment.
    const int32_t contract = cg.gs.skat.contract.contractType;
    const auto strengths = cardStrength;
    putContract(kNull);
    first = second = TCardCode{};
    int32_t losers = 0;
    for (int32_t suit = kKreuz; suit <= kKaro; ++suit) {
        THand mine;
        handOfSuit(own, suit, mine);
        // From the lowest card up (the Null display order puts it last).
        handSortForDisplay(mine, kNull);
        int32_t safe = 0;
        for (int i = mine.anz; i >= 1; --i) {
            const TCardCode c = mine.k[i];
            bool isSafe = true;
            for (const THand* opp : {&a, &b}) {
                THand theirs;
                handOfSuit(*opp, suit, theirs);
                if (theirs.anz == 0) continue;
                // Their lowest card: the strongest by the reversed Null table.
                TCardCode lowest = theirs.k[1];
                for (int j = 2; j <= theirs.anz; ++j)
                    if (strengthOf(theirs.k[j]) > strengthOf(lowest)) lowest = theirs.k[j];
                // Safe when it stays under their lowest card, or when they run out of the suit
                // before the safe cards below it do.
                if (!winsu(c, lowest) && theirs.anz > safe) isSafe = false;
            }
            if (isSafe) {
                ++safe;
            } else if (++losers == 1) {
                first = c;
            } else if (losers == 2) {
                second = c;
            }
        }
    }
    cg.gs.skat.contract.contractType = contract;
    cardStrength = strengths;
    setSortKeys(contract);
    return losers;
}

// --- The hand evaluator ------------------------------------------------------------------------------

void evaluateHand(int32_t seat) {
    if (seat < 1 || seat > 3) return;
    const int32_t u = nextOf(seat), v = nextOf(u);
    const THand h = spieler[seat].hand, hu = spieler[u].hand, hv = spieler[v].hand;
    THand hp;
    joinHands(h, skatCards, hp);
    TSkatState& s = cg.gs.skat;
    const int32_t contract = s.contract.contractType;
    const auto strengths = cardStrength;
    Evaluation e;

    // 1. The Jacks and the cards of hand and skat.
    e.cardPoints = static_cast<int16_t>(handPoints(hp));
    const int32_t buben = readRuleFile("buben.txt", hp, 0, 1);
    const int32_t B = numeric::round32(buben / 2.0);
    const int32_t K = readRuleFile("karten.txt", hp, 0, 2);
    const int32_t jackValue = 6 * B + 2 * K + e.cardPoints;
    e.jackValue = static_cast<int16_t>(jackValue);
    const int32_t ownJacks = handCountRank(h, kRankJack);

    // 2. Each suit as trump: its length against the opponents', its cards, the trumps duel.
    for (int32_t m = kKreuz; m <= kKaro; ++m) {
        putContract(m);
        const int32_t x = readRuleFile("kartenf.txt", h, m, 3);
        const int32_t c = countPrinted(h, m, true), d = countPrinted(hu, m, true), f = countPrinted(hv, m, true);
        int32_t value = 3 * c + x - 6;
        if (d >= c - 1 || f >= c - 1) value -= 3;
        if (d >= c || f >= c) value -= 5;
        if (c < d || c < f) value -= 10;
        if (ownJacks <= 1) value -= 3;
        if (ownJacks == 0) value -= 5;
        if (losesTrumpDuel(h, hu, hv)) value -= 12;
        e.suitValue[m] = static_cast<int16_t>(value);
    }

    // 3. Grand.
    putContract(kGrand);
    int32_t grand = numeric::round32(0.6 * 1.1 * B + 0.2 * 1.1 * K);
    const int32_t aces = handCountRank(hp, kRankAce);
    if (aces > 2) grand += 6;
    if (aces + handCountRank(h, kRank10) > 4) grand += 10;
    const int32_t jd = ownJacks, je = handCountRank(hu, kRankJack), jf = handCountRank(hv, kRankJack);
    if (je >= jd || jf >= jd) grand -= 3;
    if (jd < je || jd < jf) grand -= 4;
    if (jd + 1 < je || jd + 1 < jf) grand -= 5;
    if (jd <= 1) grand -= 3;
    if (jd == 0) grand -= 5;
    if (losesTrumpDuel(h, hu, hv)) grand -= 7;
    e.grandValue = static_cast<int16_t>(grand);

    // 4. The best game: the best suit (the lower on a tie), or Grand.
    int32_t g = kKreuz;
    for (int32_t m = kPik; m <= kKaro; ++m)
        if (e.suitValue[m] > e.suitValue[g]) g = m;
    if (grand > e.suitValue[g] || grand >= 14) g = kGrand;
    const int32_t valueOfG = g == kGrand ? grand : e.suitValue[g];

    // 5. What the overbid test compares with later.
    dealtHands[seat] = h;
    dealtSkat = skatCards;

    // 6. Hand, schneider, schwarz and ouvert, in the best game.
    putContract(g);
    int32_t a = 4, b = 4;
    for (int32_t suit = kKreuz; suit <= kKaro; ++suit) {
        const int32_t n = countPrinted(h, suit, false);
        if (n == 0) --a;
        if (n <= 1) --b;
    }
    const bool worthy = handCountRank(hp, kRankJack) > 2 && handCountRank(h, kRankAce) >= a - 2 &&
                        handCountRank(h, kRank10) >= b - 2;
    bool schneider = false, schwarz = false, ouvert = false;
    if (worthy) {
        int32_t r = 0;
        const bool allJacks = handCountRank(hp, kRankJack) == 4;
        for (int32_t suit = kKreuz; suit <= kKaro; ++suit) {
            if (suit == g && allJacks) continue;
            const int32_t rounds = std::min(countPrinted(h, suit, false),
                                            std::max(countPrinted(hu, suit, false), countPrinted(hv, suit, false)));
            const int32_t ranks[3] = {kRankAce, kRank10, kRankKing};
            const int32_t cost[3] = {2, 2, 1};
            bool topGone = true;  // every higher card has fallen to the hand
            for (int32_t j = 0; j < std::min(rounds, 3); ++j) {
                if (topGone && holds(h, ranks[j], suit)) continue;
                topGone = false;
                r += cost[j];
            }
        }
        if (!holds(hp, kRankJack, kKreuz)) ++r;
        if (!holds(hp, kRankJack, kPik)) ++r;
        if (ownJacks < 4) ++r;
        if (ownJacks < 3) ++r;
        schneider = r <= 3;
        if (!holds(hp, kRankJack, kPik)) --r;
        const bool fewLosers = r <= 1;
        int32_t z = 0;
        THand opponents;
        joinHands(hu, hv, opponents);
        for (int i = 1; i <= h.anz; ++i) {
            const TCardCode x = h.k[i];
            int32_t run = 0;
            if (isTrump(x)) {
                if (holds(h, kRankJack, kKreuz)) {
                    run = 1 + holds(h, kRankJack, kPik) + holds(h, kRankJack, kHerz);
                    if (run > 1 && (holds(h, kRankJack, kKaro) || holds(h, kRankAce, x.suit))) ++run;
                }
            } else {
                for (int32_t rank : {kRankAce, kRank10, kRankKing, kRankQueen}) {
                    if (!holds(h, rank, x.suit)) break;
                    ++run;
                }
            }
            int32_t beaters = 0;
            for (int j = 1; j <= opponents.anz; ++j) {
                const TCardCode y = opponents.k[j];
                if ((isTrump(x) || !isTrump(y)) && winsu(y, x)) ++beaters;
            }
            if (beaters > run) {
                if (run < 3) z += beaters - run;
                if (run == 0) z += 5;
                if (run == 1) z += 3;
            }
        }
        schwarz = fewLosers && z <= 3;
        ouvert = fewLosers && z < 1;
        if (!schneider) schwarz = ouvert = false;
    }

    // 7. The multiplier and the value of the best game, announced as the evaluation sees it.
    s.game.gameType = g;
    s.game.hand = 0;
    s.game.level = 0;
    const int32_t multiplier = worthy ? gameLevel(h) + (schneider ? 3 : 1) + (schwarz ? 2 : 0) + (ouvert ? 1 : 0)
                                      : gameLevel(hp);
    const int32_t value = multiplier * baseValue[g];

    // 8. Strength, with the seat's character.
    int32_t n = numeric::round32(0.6 * jackValue + 2.4 * valueOfG);
    const auto& settings = cg.gs.seatSettings[seat];
    const int32_t boldness = s.options.bockRamsch && s.options.ramschWhenNobodyBids ? settings[4] : settings[3];
    if (boldness != 0) n = numeric::round32(n * ((boldness - 50) / 100.0 + 1));
    const int32_t spread = settings[8];
    if (spread != 0) n += numeric::round32((rng::random() - 0.4) * 1.4 * spread);

    // 9. How far the seat bids.
    int32_t limit = bidLimit(n, value);
    if (n <= 140) schneider = false;

    // 10. Null, for the weaker hands.
    int32_t nullLevel = 0;
    if (n < 110) {
        putContract(kNull);
        TCardCode first, second;
        int32_t losers = nullLosers(hp, hu, hv, second, first);
        bool playable = losers < 3, nullOuvert = losers < 2, nullHand = false;
        e.nullLoserCount = static_cast<int16_t>(losers);
        e.firstNullLoser = first;
        e.secondNullLoser = second;
        THand vs;
        joinHands(hv, skatCards, vs);
        const int32_t alone = nullLosers(h, hu, vs, second, first);
        if (alone <= 1 && (alone == 0 || e.nullLoserCount < 2)) {
            nullHand = true;
            nullOuvert = alone == 0;
            playable = true;
            e.nullLoserCount = static_cast<int16_t>(alone);
            e.firstNullLoser = first;
            e.secondNullLoser = second;
        }
        // A suit whose lowest card is a Jack or higher can be forced through: no Hand, no ouvert.
        for (int32_t suit = kKreuz; suit <= kKaro; ++suit) {
            THand mine;
            handOfSuit(h, suit, mine);
            if (mine.anz == 0) continue;
            TCardCode lowest = mine.k[1];
            for (int j = 2; j <= mine.anz; ++j)
                if (strengthOf(mine.k[j]) > strengthOf(lowest)) lowest = mine.k[j];
            if (strengthOf(lowest) <= cardStrength[kRankJack]) nullHand = nullOuvert = false;
        }
        if (playable) {
            g = kNull;
            if (nullOuvert) {
                limit = nullHand ? 59 : 46;
                nullLevel = 2;
            } else if (nullHand) {
                limit = 35;
                nullLevel = 1;
            } else {
                limit = 23;
            }
        }
    }

    e.gameType = static_cast<int16_t>(g);
    e.strength = static_cast<int16_t>(n);
    e.multiplier = static_cast<int16_t>(multiplier);
    e.gameValue = static_cast<int16_t>(value);
    e.bidLimit = static_cast<int16_t>(limit);
    e.nullLevel = static_cast<int16_t>(nullLevel);
    e.handWorthy = worthy;
    e.schneider = schneider;
    e.schwarz = schwarz;
    e.ouvert = ouvert;
    writeEvaluation(spieler[seat].hand, e);

    // The evaluation leaves the contract and the card order as it found them.
    s.contract.contractType = contract;
    cardStrength = strengths;
    setSortKeys(contract);
}

int32_t bidLimit(int32_t strength, int32_t gameValue) {
    const int32_t limit = strength < 103 ? 0 : (strength <= 117 ? 19 : gameValue + strength - 115);
    return std::min(limit, gameValue);
}

void prepareEvaluation() {
    resetTexts();
    for (int32_t pile : {1, 2, 3, static_cast<int32_t>(pileStock)}) skat::rebuildHandList(pile);
    skatCards = spieler[pileStock].hand;
    for (int32_t seat = 1; seat <= 3; ++seat) evaluateHand(seat);
}

}  // namespace skat_1
