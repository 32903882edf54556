// Drawing of one dialog element by its kind, role and state: button faces and pictures of the
// element atlas, hover glows, captions, tooltips, check boxes, frames, tab pages, labels with line
// breaking, arrows, scroll bars, sliders, edit fields and (draw_lists.cpp) every kind of list.
//
// The dialog renderer positions an element and calls drawElement once a frame. Everything an
// element shows is made of a few primitives of the application (sprites of the element atlas,
// bars, texture regions, skinned boxes, text lines, window backgrounds, plain quads); they are
// reached through TElementPainter, so the program draws through the application and tests record
// what each element asks for.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/arr1.h"
#include "core/base/numeric.h"
#include "framework/ozkrecords.h"

class TOZKApplication;

namespace drawelements {

// One line of text as the text routine takes it (mode 2 is the ordinary element caption).
struct TTextCall {
    std::string text;
    int32_t state = 0;  // 0 normal, 1 hovered, 2 pressed, 3 disabled
    float scale = 1;
    float x = 0, y = 0;
    float speed = 0;
    uint8_t mode = 2;
    int32_t align = 0;  // 0 left, 1 centred, 2 right
    float alpha = 1;
    int32_t limit = 0;  // right limit; 0: no cutting
    int32_t keepRest = 0;
    std::string marker;
    int32_t margin = 0;
};

// The primitives element drawing is made of; the arguments are those of the application's
// routines of the same names.
class TElementPainter {
public:
    virtual ~TElementPainter() = default;
    virtual void drawSprite(int32_t texture, float x, float y, float width, float height, int32_t offsetType,
                            bool tint, int32_t blend, float alpha, int32_t mode, float alphaFactor,
                            float uFactor, float uScale, float vScale) = 0;
    virtual void drawVerticalBar(int32_t texture, float x, float y, float width, float height, bool red,
                                 float alpha) = 0;
    virtual void drawTextureRegion(int32_t texture, float x, float y, float width, float height,
                                   int32_t offsetType, float uStart, float uEnd, float alpha,
                                   int32_t part) = 0;
    virtual void drawSurfaceBox(int32_t surface, int32_t cornerWidth, int32_t cornerHeight, float x, float y,
                                float width, float height, float alpha, int32_t shift, int32_t variant,
                                int32_t colourNo) = 0;
    // Answers the cut-off rest (">" + rest, or empty).
    virtual std::string drawText(const TTextCall& call) = 0;
    virtual void drawDialogBackground(float width, float height, float cornerSize, float alpha,
                                      int32_t flag) = 0;
    virtual void drawTexturedQuad(int32_t texture, float width, float height, float alpha, float x, float y,
                                  float grey) = 0;
    virtual void drawInsetQuad(int32_t texture, float width, float height, float level, float x, float y) = 0;
    virtual void beginScreenDraw(float x, float y) = 0;
};

// Where and how the renderer draws an element this frame.
struct TElementPlace {
    int32_t d = 0, e = 0;
    float x = 0, y = 0;  // screen position in virtual units (dialog, slide offset and element)
    float alpha = 1;     // fade alpha, halved for a disabled element
    int32_t slideOffset = 0;
};

// The states and derived values every kind starts from.
struct TElementLook {
    int32_t d = 0, e = 0;
    float x = 0, y = 0, alpha = 1;
    int32_t slideOffset = 0;
    int32_t spriteState = 0;  // O: the mouse state, 3 when drawn disabled
    int32_t textState = 0;    // P: the same for text
    bool enabled = true;
    double a = 4.0 / 3;                      // screen aspect factor
    double a3 = 1;                           // a x 3/4
    double pulse(double k, double c) const;  // alpha x (c + k sin(2 pi angle2 / 180))
    double angle2 = 0;
};

// Draws element e of dialog d (every kind; lists through drawList). The edit cursor blinks and
// tooltips show by the renderer's blink, hover and tooltip state in the application.
void drawElement(TOZKApplication& app, TElementPainter& painter, const TElementPlace& place);

// Makes drawElement, through the application's own primitives, the renderer's element drawing.
void install(TOZKApplication& app);

// The common set-up: states, font, the curve of menu texts; false when the element draws nothing
// more (an owner-drawn element that drew itself).
bool setUpElement(TOZKApplication& app, const TElementPlace& place, TElementLook& look);

// Per kind (the look is set up).
void drawButtonOrText(TOZKApplication& app, TElementPainter& p, TElementLook& look);
void drawTabPage(TOZKApplication& app, TElementPainter& p, const TElementLook& look);
void drawCheckBox(TOZKApplication& app, TElementPainter& p, const TElementLook& look);
void drawFrame(TOZKApplication& app, TElementPainter& p, const TElementLook& look);
void drawLabel(TOZKApplication& app, TElementPainter& p, const TElementLook& look, int32_t yShift);
void drawArrow(TOZKApplication& app, TElementPainter& p, const TElementLook& look);
void drawScrollBar(TOZKApplication& app, TElementPainter& p, const TElementLook& look);
void drawSlider(TOZKApplication& app, TElementPainter& p, const TElementLook& look);
void drawEditField(TOZKApplication& app, TElementPainter& p, const TElementLook& look);
void drawTooltip(TOZKApplication& app, TElementPainter& p, const TElementLook& look);

// Lists of kinds 13, 14, 15 and 17.
void drawList(TOZKApplication& app, TElementPainter& p, const TElementLook& look);

// Shared by the element drawing files: rounding, the first character of a caption, an atlas cell
// or colour over a rectangle with normal blending at the alpha, the owner of an element when it is one of the
// dialog's elements, and a text call with the element's state, scale, speed and alpha (mode 2).
inline int32_t rnd(double v) {
    return numeric::round32(v);
}
inline bool startsWith(const std::string& s, char c) {
    return !s.empty() && s[0] == c;
}
void spriteAt(TElementPainter& p, int32_t cell, double x, double y, double w, double h, int32_t state,
              double alpha, int32_t mode);
TOZKElement* ownerOf(TOZKApplication& app, int32_t d, const TOZKElement& el);
TTextCall elementText(const TElementLook& look, const TOZKElement& el, const std::string& text, double x,
                      double y);

// The picture cell of a role (the role icon table); -1 when the role has no picture, -2 when the
// element's value gives it.
int32_t roleIconCell(uint8_t role, const std::string& caption);

}  // namespace drawelements
