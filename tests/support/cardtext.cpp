#include "support/cardtext.h"

#include <sstream>
#include <stdexcept>

#include "core/cards/skat_1.h"

namespace testsupport {

namespace {
const std::string kSuits = "KPHC";
}

TCardCode card(const std::string& text) {
    if (text.size() < 2) throw std::invalid_argument("card name too short: " + text);
    size_t s = kSuits.find(text[0]);
    if (s == std::string::npos) throw std::invalid_argument("bad suit letter: " + text);
    size_t hash = text.find('#');
    int rank = std::stoi(text.substr(1, hash == std::string::npos ? std::string::npos : hash - 1));
    TCardCode c = skat_1::makeCard(rank, static_cast<int>(s) + 1);
    if (hash != std::string::npos) c.id = static_cast<int16_t>(std::stoi(text.substr(hash + 1)));
    return c;
}

THand hand(const std::string& text) {
    THand h;
    std::istringstream in(text);
    std::string word;
    while (in >> word) skat_1::handaddk(h, card(word));
    return h;
}

std::string name(TCardCode c, bool showId) {
    std::string out;
    if (c.suit >= 1 && c.suit <= 4)
        out += kSuits[c.suit - 1];
    else
        out += "?" + std::to_string(c.suit) + ":";
    out += std::to_string(c.rank);
    if (showId) out += "#" + std::to_string(c.id);
    return out;
}

std::string names(const THand& h, bool showIds) {
    std::string out;
    for (int i = 1; i <= h.anz; ++i) {
        if (i > 1) out += ' ';
        out += name(h.k[i], showIds);
    }
    return out;
}

std::string pileNames(int32_t pile) {
    THand h;
    for (int32_t i = 1; i <= spieler[pile].count; ++i)
        skat_1::handaddk(h, spieler[pile].k[i].code());
    return names(h);
}

}  // namespace testsupport
