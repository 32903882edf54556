// The status icons of Zib-Zib and Schwimmen in the game HUD: eight stack icons in a row, the
// suit icons on the first slot and the direction arrows below it (Tglapp.zzswIconPos).
#pragma once
#include <cstdint>

namespace tableview {

// What an element of the HUD shows, as the games' icon refreshes set it.
enum IconKind : int32_t { kIconOther = 0, kIconStack = 1, kIconSuit = 2, kIconArrow = 3 };

// The suit icons and direction arrows of the HUD (0: none); the stack icons are elements 1..8.
// The games' icon code sets them when the HUD is built.
void setSuitIcons(int32_t a, int32_t b, int32_t c, int32_t d);
void setDirectionArrows(int32_t a, int32_t b);

// An icon's place.
struct IconPlace {
    bool moves = false;  // other elements keep their place
    int32_t left = 0, top = 0, width = 0, height = 0;
};
// The place of an icon by its kind (stackIndex 1..8 for the stack icons).
IconPlace specialIconPlace(IconKind kind, int32_t stackIndex);
// The kind of a HUD element.
IconKind iconKind(int32_t element);

// Sizes every HUD element before the first seat plate and places the icons among them, then has
// the framework refit its dialogs.
void placeSpecialIcons();

}  // namespace tableview
