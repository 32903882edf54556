#include "games/drawdiscard/romme_cards.h"

#include <sstream>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "core/cards/skat_1.h"

namespace rommetest {

namespace {

const char kSuits[] = "KPHC";
const char* const kFaces[] = {"", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
const int8_t kRankOfFace[] = {0, kRank2, kRank3, kRank4, kRank5, kRank6, kRank7,
                              kRank8, kRank9, kRank10, kRankJack, kRankQueen, kRankKing, kRankAce};

}  // namespace

TCardCode rc(const std::string& name) {
    TCardCode c;
    if (name.size() < 2) return c;
    for (int s = 0; s < 4; ++s)
        if (name[0] == kSuits[s]) c.suit = static_cast<int8_t>(s + 1);
    const size_t hash = name.find('#');
    const std::string face = name.substr(1, hash == std::string::npos ? std::string::npos : hash - 1);
    if (face == "X") c.rank = kRankJoker;
    for (int f = 1; f <= 13; ++f)
        if (face == kFaces[f]) c.rank = kRankOfFace[f];
    if (hash != std::string::npos) c.id = static_cast<int16_t>(std::stoi(name.substr(hash + 1)));
    return c;
}

THand rl(const std::string& names) {
    THand h;
    std::istringstream in(names);
    std::string n;
    while (in >> n)
        skat_1::handaddk(h, rc(n));
    return h;
}

std::string rn(const THand& list, bool showIds) {
    std::string out;
    for (int32_t i = 1; i <= list.anz; ++i) {
        const TCardCode c = list.k[i];
        if (!out.empty()) out += ' ';
        out += (c.suit >= 1 && c.suit <= 4) ? kSuits[c.suit - 1] : '?';
        if (c.rank == kRankJoker) out += 'X';
        for (int f = 1; f <= 13; ++f)
            if (kRankOfFace[f] == c.rank) out += kFaces[f];
        if (showIds) out += "#" + std::to_string(c.id);
    }
    return out;
}

void putCards(int32_t pile, const std::string& names) {
    const THand h = rl(names);
    TSpieler& p = spieler[pile];
    p = TSpieler();
    for (int32_t i = 1; i <= h.anz; ++i) {
        p.k[i].setCode(h.k[i]);
        p.k[i].cardId = i;
    }
    p.count = h.anz;
}

int32_t layRow(int32_t owner, const std::string& names) {
    const THand h = rl(names);
    const int32_t turn = cg.gs.akspieler;
    cg.gs.akspieler = owner;  // another seat's row belongs to the seat whose turn it is
    const int32_t row = k12.addRow(owner, h.anz);
    cg.gs.akspieler = turn;
    TSpieler& pile = spieler[pileTrick];
    for (int32_t j = 1; j <= h.anz; ++j) {
        TCard& c = pile.k[++pile.count];
        c.setCode(h.k[j]);
        c.hi = row;
        c.meldSlot = j;
    }
    k12.rebuildFromCards();
    return row;
}

}  // namespace rommetest
