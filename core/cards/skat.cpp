#include "core/cards/skat.h"

#include <string>

#include "core/base/msgbox.h"
#include "core/cards/cards.h"

namespace skat {

namespace {

// Only the table records 1..20 carry a card list.
TSpieler* listPile(int pile, const char* operation) {
    if (pile < 1 || pile > kPileCount) {
        msgbox::messageBox(std::string("ACHTUNG! ") + operation + ": Fehler bei Bereichsüberprüfung");
        return nullptr;
    }
    return &spieler[pile];
}

}  // namespace

void rebuildHandList(int pile) {
    TSpieler* p = listPile(pile, "rebuildHandList");
    if (!p) return;
    int n = p->count < 0 ? 0 : (p->count > kMaxCards ? kMaxCards : p->count);
    p->hand.anz = static_cast<int16_t>(n);
    p->extra.pileId = p->id;
    for (int i = 1; i <= n; ++i) {
        TCardCode c = p->k[i].code();
        c.id = static_cast<int16_t>(i);
        p->hand.k[i] = c;
    }
}

void writeHandList(int pile) {
    TSpieler* p = listPile(pile, "writeHandList");
    if (!p) return;
    int n = p->hand.anz < 0 ? 0 : p->hand.anz;
    p->count = n;
    for (int i = 1; i <= n; ++i) p->k[i].setCode(p->hand.k[i]);
}

}  // namespace skat
