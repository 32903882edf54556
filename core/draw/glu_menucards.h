// The main menu's backdrop and its ten playing cards that fly up across the screen, tumble,
// curl and fall back, drawn with the table's own card drawer and mesh.
#pragma once
#include <cstdint>

#include "core/base/arr1.h"

namespace glu {

struct TMenuCard {
    float x = 0, y = 0, z = 0;  // table units; y grows downwards
    float angleA = 0, angleB = 0, angleC = 0;
    uint8_t crosswise = 0;                  // the mesh's bend axis
    float taper = 0;                        // 0..1
    float phase = 0;                        // degrees, drives the bend
    float vx = 0, vy = 0, vz = 0;           // units per second
    float spinA = 0, spinB = 0, spinC = 0;  // degrees per second
    int32_t faceTexture = 0;
    uint8_t floating = 0;  // gravity is off
    int32_t number = 0;    // 1..10, sets the card's depth
    int32_t bendStrength = 0;
    int32_t numberCopy = 0;
};
extern Arr1<TMenuCard, 10> menuCards;

// What the menu asks of the framework and the shell; unset entries: no freeze, a window lower
// than 768 pixels, no pictures (texture 0), the card scale left alone.
struct MenuHost {
    bool (*frozen)() = nullptr;             // the framework's freeze flag
    int32_t (*windowHeight)() = nullptr;    // pixels
    int32_t (*menuPicture)() = nullptr;     // the main menu's backdrop
    int32_t (*farewellWide)() = nullptr;    // the farewell picture for wide screens
    int32_t (*farewellNormal)() = nullptr;  // and for 4:3
    void (*setCardScale)(float scale) = nullptr;
};
void setMenuHost(const MenuHost& host);

// Gives one card a new start below the screen.
void resetMenuCard(TMenuCard& card);
// Sets the ten cards up and the menu's projection.
void startMenuCards();
// One time step of card i (1..10): flight, spin, bend phase, gravity, respawn.
void stepMenuCard(TMenuCard& card, int32_t i, float dt, bool frozen);
// The bend of a card's mesh now.
float menuCardBend(const TMenuCard& card);
// Advances and draws the menu once a frame.
void drawMenuScene();

}  // namespace glu
