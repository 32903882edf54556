#include "net/netglue.h"

#include <cctype>

#include "controller/central.h"
#include "core/base/errlog.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"

namespace netgame {

namespace {

// One card of a text: chr(suit * 15 + rank).
char cardChar(TCardCode c) { return static_cast<char>(static_cast<uint8_t>(c.suit * 15 + c.rank)); }

std::string countText(int32_t n) {
    std::string s = std::to_string(n);
    while (s.size() < 3) s.insert(s.begin(), '0');
    return s;
}

// The count of a card-list or pile text, or a reason it has none.
bool readCount(const std::string& text, int32_t& n, std::string& why) {
    if (text.size() < 3 || !std::isdigit(static_cast<unsigned char>(text[0])) ||
        !std::isdigit(static_cast<unsigned char>(text[1])) || !std::isdigit(static_cast<unsigned char>(text[2]))) {
        why = "die Anzahl ist keine dreistellige Zahl";
        return false;
    }
    n = (text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0');
    if (n > kMaxCards) {
        why = "mehr als " + std::to_string(kMaxCards) + " Karten";
        return false;
    }
    return true;
}

// The card of a text character, or a reason it is none.
bool readCard(uint8_t c, int32_t k, TCardCode& card, std::string& why) {
    card = TCardCode();
    card.rank = static_cast<int8_t>(c % 15);
    card.suit = static_cast<int8_t>(c / 15);
    if (card.rank < 1 || card.rank > 14 || card.suit < 1 || card.suit > 4) {
        why = "Karte " + std::to_string(k) + " hat den Code " + std::to_string(c);
        return false;
    }
    return true;
}

// Into the error log, never a box: a peer's bad text must not stop the reading of the others.
bool refuse(const char* what, const std::string& why) {
    errlog::line(std::string("network: ") + what + ": " + why);
    return false;
}

// The k-th copy of a card in a received list names the k-th card of that rank and suit among
// the mover's cards, whatever identities the sender gave them.
void reidentify(THand& list) {
    const int32_t seat = cg.gs.akspieler;
    TSpieler* mover = seat >= 1 && seat <= kPileCount ? &spieler[seat] : nullptr;
    if (!mover) return;
    skat::rebuildHandList(seat);
    const THand& cards = mover->hand;
    THand result = list;
    result.anz = 0;
    for (int32_t k = 1; k <= list.anz; ++k) {
        TCardCode card = list.k[k];
        int32_t copies = 0;
        for (int32_t slot = 1; slot <= cards.anz; ++slot) {
            if (!equalCard(cards.k[slot], card)) continue;
            ++copies;
            if (skat_1::handCountCard(result, card) < copies) {
                if (card.id != kTakenDiscardId) card.id = static_cast<int16_t>(slot);
                result.anz = static_cast<int16_t>(result.anz + 1);
                result.k[result.anz] = card;
                break;
            }
        }
    }
    list = result;
}

}  // namespace

int32_t localSeatFor(int32_t n, int32_t own, int32_t players) {
    if (n < 1 || n > 8) return 0;
    int32_t l = n - own + 1;
    if (l < 1) l += players;
    if (l > players) l -= players;
    return l >= 1 && l <= players ? l : 0;
}

int32_t networkSeatFor(int32_t l, int32_t own, int32_t players) {
    if (l < 1 || l > 8) return 0;
    int32_t n = l + own - 1;
    if (n < 1) n += players;
    if (n > players) n -= players;
    return n >= 1 && n <= players ? n : 0;
}

std::string encodeCardList(const THand& hand) {
    const int32_t n = hand.anz < 0 ? 0 : (hand.anz > THand::kCapacity ? THand::kCapacity : hand.anz);
    std::string text = countText(n);
    const TCardCode taken = cg.gs.romme.forbiddenDiscard;
    const bool takenOnly = cg.gameType == gameid::kRomme && n == 1 && !isNoCard(taken) && hand.k[1] == taken;
    for (int32_t k = 1; k <= n; ++k) {
        text += cardChar(hand.k[k]);
        text += takenOnly ? static_cast<char>(kTakenDiscardId)
                          : static_cast<char>(static_cast<uint8_t>(static_cast<uint16_t>(hand.k[k].id) & 0xFF));
    }
    return text;
}

bool decodeCardList(const std::string& text, THand& out) {
    int32_t n = 0;
    std::string why;
    if (!readCount(text, n, why)) return refuse("Fehlerhafte Kartenliste empfangen", why);
    if (text.size() < static_cast<size_t>(3 + 2 * n))
        return refuse("Fehlerhafte Kartenliste empfangen", "der Text ist kürzer als seine " + std::to_string(n) + " Karten");
    THand list = out;
    list.anz = static_cast<int16_t>(n);
    for (int32_t k = 1; k <= n; ++k) {
        TCardCode card;
        if (!readCard(static_cast<uint8_t>(text[static_cast<size_t>(2 * k + 1)]), k, card, why))
            return refuse("Fehlerhafte Kartenliste empfangen", why);
        card.id = static_cast<int16_t>(static_cast<uint8_t>(text[static_cast<size_t>(2 * k + 2)]));
        list.k[k] = card;
    }
    if (cg.gameType == gameid::kRomme && netseam::isNetworkGame()) reidentify(list);
    out = list;
    return true;
}

std::string encodePile(int32_t pile) {
    const TSpieler* p = pile >= 1 && pile <= kPileCount ? &spieler[pile] : nullptr;
    if (!p) return countText(0);
    const int32_t n = p->count < 0 ? 0 : (p->count > kMaxCards ? kMaxCards : p->count);
    std::string text = countText(n);
    for (int32_t k = 1; k <= n; ++k) text += cardChar(p->k[k].code());
    return text;
}

bool decodePile(int32_t pile, const std::string& text) {
    if (pile < 1 || pile > kPileCount)
        return refuse("Fehlerhafter Stapel empfangen", "Stapel " + std::to_string(pile) + " gibt es nicht");
    int32_t n = 0;
    std::string why;
    if (!readCount(text, n, why)) return refuse("Fehlerhafter Stapel empfangen", why);
    if (text.size() < static_cast<size_t>(3 + n))
        return refuse("Fehlerhafter Stapel empfangen", "der Text ist kürzer als seine " + std::to_string(n) + " Karten");
    // Every card is checked before the first one changes.
    TCardCode cards[kMaxCards + 1];
    for (int32_t k = 1; k <= n; ++k)
        if (!readCard(static_cast<uint8_t>(text[static_cast<size_t>(2 + k)]), k, cards[k], why))
            return refuse("Fehlerhafter Stapel empfangen", why);
    TSpieler& p = spieler[pile];
    p.count = n;
    for (int32_t k = 1; k <= n; ++k) {
        p.k[k].rank = cards[k].rank;
        p.k[k].suit = cards[k].suit;
    }
    return true;
}

void getGameId(std::string& id) {
    const int32_t base = cg.gs.baseGameType;
    if (base == gameid::kZibZib)
        id = "twis";
    else if (base >= 0 && base < gameid::kGameCount)
        id = gameFileNames[base].str().substr(0, 5);
    else
        id.clear();
    while (id.size() < 5) id += 'a';
}

std::string shownText(const std::string& text) {
    std::string out;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 32) out += c;
    return out;
}

bool resortCurrentHand(bool keepOrder) {
    if (!netseam::isNetworkGame()) return false;
    const int32_t seat = cg.gs.akspieler;
    if (seat < 1 || seat > kPileCount) return false;
    skat::rebuildHandList(seat);
    gtool::sortHand(spieler[seat].hand, 1, 0, 1);
    if (!keepOrder) skat::writeHandList(seat);
    return false;
}

}  // namespace netgame
