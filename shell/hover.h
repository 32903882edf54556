// The card under the pointer rises while the human is to act and sinks when the pointer leaves
// it; a short sound marks each rise. The hover step reads what the table's hit test picked and
// starts the lift animations; it never moves a card and never submits a move. Beside it, the
// framework callbacks of the shell: the answer preview of the decision bar, the Enter key on the
// network game lists, and the developer's card swap.
#pragma once
#include <cstdint>
#include <functional>

#include "core/cards/cards.h"

class TOZKFramework;

namespace hover {

// The hand card the previous hover step raised (0 none).
extern int32_t lastPickedObject;

// Tglapp.checkupdownmoves: once a frame (every game but Poker), and from the games' own steps.
void checkupdownmoves();

// Tglapp.mouseover: the pointer entered an element; on the decision bar the hand shows the order
// the answer under the pointer would give.
void mouseover(int32_t dialog, int32_t element);
// Tglapp.mouseout: leaving a button restores nothing.
void mouseout(int32_t dialog, int32_t element);

// The dispatcher's tick of the previous element activation (its double-click test), set by
// specialKey13 so that Enter counts as the second click. Unset: Enter does nothing.
void setPreviousActivationHook(std::function<void(uint32_t tick)> hook);
// Tglapp.specialKey13: Enter on the lobby's or the LAN screen's game list acts like a double click.
void specialKey13(TOZKFramework& app, int32_t dialog, int32_t element);

// Tglapp.ktausch: the two cards change hands (rank and suit decide; the last match counts).
// Nothing changes when either card is in no hand.
void ktausch(const TCardCode& cardA, const TCardCode& cardB);

}  // namespace hover
