// The controller record's fields that the card core reads. The controller record lives above the
// core, so it binds these fields here when it is created (as it binds its game-type byte through
// gameid::bind). Unbound, every field reads as in a zero-filled record: no game is running.
#pragma once
#include <cstdint>

namespace ctlview {

struct Binding {
    const uint8_t* mayPlayCard = nullptr;  // gs.bl.mayPlayCard: the local seat may play a card
    const int32_t* gamesPlayed = nullptr;  // gs.gamesPlayed: the game number of seeded deals
};

// Binds the fields (a null pointer leaves that field unbound).
void bind(const Binding& binding);
void unbind();

// The controller lets the local seat play a card now.
bool mayPlayCard();
// The controller's game number: the games finished in the running match.
int32_t gameNumber();

}  // namespace ctlview
