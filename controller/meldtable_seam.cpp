// The card core reaches k12 through meldseam: the moves, flights, arrivals and picking.
#include "controller/meldtable.h"
#include "controller/save/saveseam.h"
#include "core/base/errlog.h"
#include "core/base/gameid.h"
#include "core/base/meldseam.h"
#include "core/draw/drawseam.h"

namespace meldtable {

namespace {

class Seam : public meldseam::MeldTable {
    static bool jokerStillOut() { return k12.jokerSwap && k12.replacementCard.rank != 0; }

public:
    bool showsRows() const override {
        const int32_t game = gameid::running();
        return game == gameid::kRomme || game == gameid::kCanasta;
    }
    void slotPose(int32_t row, int32_t slot, int32_t pileSlot, TCard& block) override {
        k12.slotPose(row, slot, pileSlot, false, block);
    }
    float cardShrink() const override { return k12.cardShrink(); }
    TCardCode slotCard(int32_t row, int32_t slot) override {
        if (row < 1 || row > Tk12Container::kRows || slot < 1 || slot > THand64::kCapacity)
            return TCardCode();
        const int32_t pileSlot = k12.rows[row].k[slot].id;
        return pileSlot >= 1 && pileSlot <= kMaxCards ? spieler[pileTrick].k[pileSlot].code() : TCardCode();
    }
    TPose rowPose(int32_t row) override {
        TCardPose p;
        k12.cardPose(row, false, 0, p);
        TPose pose;
        pose.x = p.x, pose.y = p.y, pose.z = p.z, pose.a = p.a, pose.b = p.b, pose.c = p.c;
        return pose;
    }
    bool layOffFlight(int32_t& seat, int32_t& slot) const override {
        if (!k12.layOffActive) return false;
        seat = k12.flightSeat;
        slot = k12.flightSlot;
        return true;
    }
    void advanceLayOff(float amount) override {
        if (k12.layOffActive) k12.layOffProgress += amount;
    }
    void applyLayOff() override { k12.applyLayOff(); }
    // The card that takes an exchanged joker's slot keeps its hand slot until the joker has left
    // it; the joker may land before or after the lay-off is complete.
    bool holdsBack(int32_t toIndex) const override { return jokerStillOut() && toIndex == k12.jokerSlot; }
    // Once: the joker leaving its slot hands it to the card that replaces it.
    bool waitingCard(TCardCode& card) const override {
        if (!jokerStillOut()) return false;
        card = k12.replacementCard;
        k12.replacementCard = TCardCode();
        return true;
    }
    void removeCard(int32_t row, int32_t position) override { k12.removeCard(row, position); }
    void rebuildFromCards() override { k12.rebuildFromCards(); }
    int32_t addRow(int32_t player, int32_t count) override { return k12.addRow(player, count); }
    void layOffPlan(const THand& selection, int32_t row, int32_t dropSlot, THand& plan) override {
        // Each game plans by its own rules.
        plan = THand();
        if (gameid::running() == gameid::kCanasta) k12.calegenanhand(selection, row, dropSlot, plan);
        if (gameid::running() == gameid::kRomme) k12.legenanhand(selection, row, dropSlot, plan);
    }
    void beginLayOff(const THand& moveCards, const THand& selection, int32_t lastPileSlot, bool jokerSwap,
                     int32_t flightSlot, int32_t flightSeat, int32_t row, const THand& plan) override {
        k12.beginLayOff(moveCards, selection, lastPileSlot, jokerSwap, flightSlot, flightSeat, row, plan);
    }
    bool freedJoker(int32_t& pileSlot) const override {
        if (!(k12.layOffActive && k12.jokerSwap && k12.jokerSlot > 0)) return false;
        pileSlot = k12.jokerSlot;
        return true;
    }
    void setReplacementCard(TCardCode card) override { k12.replacementCard = card; }
};

Seam seam;
bool installed = false;

// The table drawing's questions: a row's owner and size, and whether the player's raised cards
// may be laid off onto it (only such rows are hit by the pointer).
int32_t rowOwner(int32_t row) {
    return row >= 1 && row <= Tk12Container::kRows ? k12.rows[row].tag : 0;
}
int32_t rowCount(int32_t row) {
    return row >= 1 && row <= Tk12Container::kRows ? k12.rows[row].count : 0;
}
void (*canastaSelection)(THand&) = nullptr;

// Each game's own raised cards: another game's selection would light rows its cards cannot join.
bool raisedCardsFit(int32_t row) {
    THand selection;
    if (gameid::running() == gameid::kCanasta) {
        if (canastaSelection) canastaSelection(selection);
    } else if (rummyRules().selectedCards) {
        rummyRules().selectedCards(selection);
    }
    return k12.canLayOff(selection, row);
}

void toCopy(TMeldTableCopy& copy) {
    k12.saveTo(copy);
}

void fromCopy(const TMeldTableCopy& copy) {
    // The load's reader checked the copy's counts already; one it still refuses leaves the rows
    // to be rebuilt from the cards' own marks.
    if (!k12.loadFrom(copy)) errlog::line("meld table: the saved rows were refused");
}

void writePositions() {
    k12.writePositions();
}

}  // namespace

void setCanastaSelection(void (*selectedCards)(THand& list)) {
    canastaSelection = selectedCards;
}

void install() {
    k12 = Tk12Container();
    meldseam::setMeldTable(&seam);
    // A saved game carries the rows: their owners and counts are not in the cards' marks.
    saveseam::Services save = saveseam::services();
    save.meldToCopy = toCopy;
    save.meldFromCopy = fromCopy;
    save.meldWritePositions = writePositions;
    saveseam::setServices(save);
    drawseam::Services s = drawseam::get();
    s.meldRowOwner = rowOwner;
    s.meldRowCount = rowCount;
    s.canLayOff = raisedCardsFit;
    drawseam::set(s);
    installed = true;
}

void uninstall() {
    if (installed) {
        meldseam::setMeldTable(nullptr);
        drawseam::Services s = drawseam::get();
        s.meldRowOwner = nullptr;
        s.meldRowCount = nullptr;
        s.canLayOff = nullptr;
        drawseam::set(s);
        saveseam::Services save = saveseam::services();
        save.meldToCopy = nullptr;
        save.meldFromCopy = nullptr;
        save.meldWritePositions = nullptr;
        saveseam::setServices(save);
    }
    installed = false;
}

}  // namespace meldtable
