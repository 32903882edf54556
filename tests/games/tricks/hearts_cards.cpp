#include "games/tricks/hearts_cards.h"

#include <sstream>
#include <stdexcept>

#include "core/cards/skat_1.h"

namespace heartscards {

namespace {

const char* const kSuits = "CSHD";  // Kreuz, Pik, Herz, Karo in suit-code order
const char* const kFaces[] = {"", "7", "8", "9", "J", "Q", "K", "10", "A", "2", "3", "4", "5", "6"};

}  // namespace

TCardCode card(const std::string& text) {
    if (text.size() < 2) throw std::invalid_argument("card " + text);
    const std::string suits = kSuits;
    const size_t suit = suits.find(text[0]);
    if (suit == std::string::npos) throw std::invalid_argument("suit of " + text);
    const std::string f = text.substr(1);
    for (int32_t rank = 1; rank <= 13; ++rank)
        if (f == kFaces[rank]) return skat_1::makeCard(rank, static_cast<int>(suit) + 1);
    throw std::invalid_argument("face of " + text);
}

THand list(const std::string& text) {
    THand h;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        TCardCode c = card(word);
        c.id = static_cast<int16_t>(h.anz + 1);
        skat_1::handaddk(h, c);
    }
    return h;
}

std::string face(TCardCode c) {
    if (c.suit < 1 || c.suit > 4 || c.rank < 1 || c.rank > 13) return "?";
    return std::string(1, kSuits[c.suit - 1]) + kFaces[c.rank];
}

std::string faces(const THand& h) {
    std::string s;
    for (int32_t i = 1; i <= h.anz; ++i)
        s += (i > 1 ? " " : "") + face(h.k[i]);
    return s;
}

void setPile(int32_t pile, const std::string& text) {
    const THand h = list(text);
    for (int32_t i = 1; i <= kMaxCards; ++i)
        spieler[pile].k[i] = TCard();
    for (int32_t i = 1; i <= h.anz; ++i) {
        spieler[pile].k[i].setCode(h.k[i]);
        spieler[pile].k[i].cardId = i;
    }
    spieler[pile].count = h.anz;
    spielerView[pile] = spieler[pile];
}

}  // namespace heartscards
