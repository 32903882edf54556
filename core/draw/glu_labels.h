// Texts inside the table scene: the chat bubbles of network seats, and the small captions on
// cards, chips and pots. A bubble is a skinned box on the screen plane at its seat's label place,
// its lines written on the screen plane inside it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace glu {

// Keeps the current model-view as the label plane (with the colour the label set last);
// textScale is what beginLabel(true) scales the texts by.
void saveLabelMatrix(float textScale = 1);
// Returns to the kept label plane and its colour; scaled: at the kept text scale as well.
void beginLabel(bool scaled);
// The lines of a text (carriage returns between them), each centred on the current origin, one
// line height apart; an empty line moves by half a line.
void drawTextLines(const std::string& text, float alpha);

// Places the model-view at the seat's bubble pose (glu::getBubblePose) in the seat's label
// transform (glu_playertransform.h).
void placeBubble(int32_t seat);
// A seat's chat bubble, from the seat's placed label plane (and the chat layer's turn towards
// the viewer).
// alpha is the fade of the seat's chat bubble element.
void drawSpeechBubble(const std::string& text, int32_t seat, float alpha);
// Where a caption stands from the current origin, and how far its letters lean up from that plane
// (degrees about its width; Poker's and flagged captions lean further).
constexpr float kCaptionPlaceX = 0.08f, kCaptionPlaceY = 0.15f, kCaptionLean = 45;
// The caption of a chip, pot or card at the current origin, on a small dialog background; code
// 77 turns it round for the viewer, 8 is Poker's pot; flag tilts it further towards the viewer.
// Nothing while the framework's 3D texts are off.
void drawTableText(const std::string& text, int32_t code, bool flag, float alpha);

// The bubble's box on the 800 x 600 screen for its broken text (widest line and height in text
// units, tableview::breakBubbleText) at the seat and its bounce.
struct BubbleBox {
    float x = 0, y = 0, width = 0, height = 0;
    float scale = 0;  // the text's
    int32_t variant = 3;
};
BubbleBox bubbleBox(int32_t seat, size_t textLength, float widest, float height, float bounce);
// Where a bubble's lines stand (carriage returns between them): each line's glyphs, as they land
// in the window (drawseam::screenTextExtent), centred on the box, the block in the middle of its
// height, at one scale that keeps every line inside the box's rim.
struct BubbleLine {
    std::string text;
    float scale = 0;
    float x = 0, y = 0;  // where drawseam::drawScreenText places the line, and its top (virtual units)
};
std::vector<BubbleLine> bubbleLineLayout(const BubbleBox& box, const std::string& text);
// How far the seat's bubble is shifted sideways (screen units) for the player count.
float bubbleShift(int32_t seat, int32_t players);

}  // namespace glu
