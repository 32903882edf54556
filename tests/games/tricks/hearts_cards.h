// Hearts's tests name cards by their faces: a suit letter (C clubs = Kreuz, S spades = Pik,
// H hearts = Herz, D diamonds = Karo) and the face (2..10, J, Q, K, A): "C2", "SQ", "H10".
#pragma once
#include <string>

#include "core/cards/cards.h"

namespace heartscards {

TCardCode card(const std::string& face);
// Cards separated by blanks; each card's id is its place in the list.
THand list(const std::string& faces);
// The faces of a list, separated by blanks.
std::string faces(const THand& list);
std::string face(TCardCode card);
// Lays a seat's or pile's cards out (nothing in flight), display copy alike.
void setPile(int32_t pile, const std::string& faces);

}  // namespace heartscards
