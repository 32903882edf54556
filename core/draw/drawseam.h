// What the table drawing asks of the layers above the card core: the framework's sprites, texts,
// options and debug toggles, the shell's name plates and bubbles, the controller's seats and the
// chip table. Each layer registers its entries at start-up; an entry left unset answers the
// program's behaviour without that service: nothing drawn, no debug toggle, the full quality,
// the viewer in seat 1 and seat 1 the only human, no chips, no chat.
#pragma once
#include <cstdint>
#include <string>

namespace drawseam {

// Where a text's glyphs land in the plane it is drawn in (x right, y up).
struct TextBox {
    float left = 0, lower = 0, right = 0, upper = 0;
};

struct Services {
    // --- The framework --------------------------------------------------------------------------
    // Draws a textured sprite in virtual units (808 x 608 screen), colour and alpha, rotation.
    void (*drawSprite)(uint32_t texture, float x, float y, float w, float h, float r, float g, float b,
                       float alpha, float rotation) = nullptr;
    // Draws a text at the current place (an empty text resets the text state).
    void (*drawText)(const std::string& text, float scaleX, float scaleY, float alpha,
                     int32_t fontMode) = nullptr;
    // The horizontal wide-screen margin, the vertical origin and the vertical margin (virtual units).
    float (*wideMarginX)() = nullptr;
    float (*originY)() = nullptr;
    float (*wideMarginY)() = nullptr;
    // One of the three wide-screen modes is on; the wide-aspect value picks one of three values by it.
    bool (*wideScreen)() = nullptr;
    float (*wideAspectValue)(float normal, float wide, float wider) = nullptr;
    // The graphics quality 1..5.
    int32_t (*quality)() = nullptr;
    // Soft shadows are drawn (an auxiliary buffer and the blur are there), and the blur itself.
    bool (*shadowActive)() = nullptr;
    void (*renderToTexture)(int32_t flag) = nullptr;
    // The overlay flag (on from start-up); the debug toggles.
    bool (*overlay)() = nullptr;
    bool (*effectsOff)() = nullptr;
    bool (*hideCards)() = nullptr;
    bool (*showFaces)() = nullptr;
    bool (*closing)() = nullptr;
    // The dialogs (the last-trick panel) and the centred wide-screen viewport.
    void (*drawDialogs)() = nullptr;
    void (*beginWideViewport)() = nullptr;
    void (*endWideViewport)() = nullptr;
    // The seat's chat bubble element of the table HUD dialog.
    void (*setChatBubbleVisible)(int32_t seat, bool visible) = nullptr;
    float (*chatBubbleFade)(int32_t seat) = nullptr;
    // Keyboard navigation in the game HUD dialog; switching it off clears its dialog too.
    bool (*keyboardNavigation)() = nullptr;
    void (*endKeyboardNavigation)() = nullptr;
    // The shell's debug panel text.
    void (*debugText)(const std::string& text) = nullptr;
    // The camera's field of view in degrees (47 without a framework).
    float (*fieldOfView)() = nullptr;

    // --- The shell ------------------------------------------------------------------------------
    // The environment picture behind the table.
    uint32_t (*backdropTexture)() = nullptr;
    // Counts that move on whenever the GL context is made anew, and whenever a texture is loaded
    // or deleted: a copy of the backdrop kept in GL is then out of date.
    uint32_t (*glContextGeneration)() = nullptr;
    uint32_t (*textureGeneration)() = nullptr;
    // The name plates and status labels (mode 0 overlay, 1 after the cards, 2 from the chat layer).
    void (*drawNamePlates)(int32_t mode) = nullptr;
    // Places the model-view at the seat's bubble pose; draws a bubble text there.
    void (*placeBubble)(int32_t seat) = nullptr;
    void (*drawBubbleText)(const std::string& text, int32_t seat, float fade) = nullptr;
    // The chat lines of a seat, by its network number.
    std::string (*chatText)(int32_t networkSeat) = nullptr;

    // --- The controller -------------------------------------------------------------------------
    // The seat the viewer sits at; whether a seat is played by a human.
    int32_t (*viewerSeat)() = nullptr;
    bool (*isHumanSeat)(int32_t seat) = nullptr;

    // --- The chip table -------------------------------------------------------------------------
    bool (*isChipGame)() = nullptr;
    void (*drawChips)(int32_t pass) = nullptr;
    // A value that moves on whenever the chips the picking pass draws move (0 without chips).
    uint64_t (*chipStamp)() = nullptr;
    void (*setHover)(int32_t object) = nullptr;
    // The chip animation is in the state in which the chat layer goes without depth test.
    bool (*chatWithoutDepth)() = nullptr;
    // How far the chip panel lifts a card of a pile (0: not at all); the seat's chip state (its
    // place in the hand: 0 out, 1 in, 2 folded).
    float (*panelLift)(int32_t pile, int32_t index) = nullptr;
    int32_t (*chipSeatState)(int32_t seat) = nullptr;

    // --- The games and the meld table -----------------------------------------------------------
    // Two seats play on one side (Canasta's teams).
    bool (*sameTeam)(int32_t a, int32_t b) = nullptr;
    // A card Schnapsen marks on the human's hand (shown face up on both sides).
    bool (*isMarkedCard)(int32_t seat, int32_t index) = nullptr;
    // The seat that owns a meld row; the player's raised cards may be laid off onto the row.
    int32_t (*meldRowOwner)(int32_t row) = nullptr;
    bool (*canLayOff)(int32_t row) = nullptr;
    // The meld table's lay-off preview runs, and it moves exactly this card of pile 12.
    bool (*layOffPreview)() = nullptr;
    bool (*isPreviewCard)(int32_t slot) = nullptr;

    // --- Texts in the scene (bubbles and labels) --------------------------------------------------
    // The framework's 3D-text switch; a text in the scene at the current origin (scale, alpha).
    bool (*text3D)() = nullptr;
    void (*draw3DText)(const std::string& text, float scale, float alpha) = nullptr;
    // A text's width in text-width units of the current font; the font texts are drawn in.
    float (*textWidth)(const std::string& text) = nullptr;
    // Where the glyphs of draw3DText at that scale land, from the origin it is drawn at (the
    // scene's own units, whatever the window's shape; all 0 for no glyph).
    TextBox (*text3DBox)(const std::string& text, float scale) = nullptr;
    void (*setFont)(int32_t font) = nullptr;
    // A label's background: the element texture bound, then a dialog background of that size
    // (virtual units) below and right of the current origin.
    void (*bindDefaultTexture)() = nullptr;
    void (*drawDialogBackground)(float width, float height, float alpha) = nullptr;
    // A skinned box on the screen plane (virtual units), as the name plates draw theirs.
    void (*drawSurfaceBox)(int32_t surface, int32_t corner, float x, float y, float width, float height,
                           float alpha, int32_t variant) = nullptr;
    // One of the framework's turning angles (degrees, -180..180).
    float (*rotation)(int32_t slot) = nullptr;
    // The size class of Poker's pot (0: none).
    int32_t (*potClass)() = nullptr;

    // --- What the texts on cards say --------------------------------------------------------------
    // Blackjack: the seat holds a blackjack; its hand's value; the angle its place is turned by.
    bool (*hasBlackjack)(int32_t seat) = nullptr;
    int32_t (*handValue)(int32_t seat, int32_t card) = nullptr;
    float (*seatAngle)(int32_t seat) = nullptr;
    // The number of cards in a meld row.
    int32_t (*meldRowCount)(int32_t row) = nullptr;
    // Go Fish: the books a book pile holds.
    int32_t (*seatPoints)(int32_t pile) = nullptr;
    // Schnapsen and Jass: the points of a won-cards pile.
    std::string (*pointsText)(int32_t pile) = nullptr;

    // --- Texts on the screen plane ------------------------------------------------------------------
    // A line of text on the screen plane, as the name plates write theirs: centred on x, its top at
    // y (virtual units), at a scale of the framework's font, in the framework's text colour.
    void (*drawScreenText)(const std::string& text, float scale, float x, float y, float alpha) = nullptr;
    // The width of a line at scale 1 and the height a line takes, in virtual units.
    float (*screenTextWidth)(const std::string& text) = nullptr;
    float (*screenLineHeight)() = nullptr;
    // Where the glyphs of a line drawn at x = 0 and the scale land, left and right (virtual units;
    // left above right when nothing is drawn). The glyphs follow the window's size and shape, which
    // the width at scale 1 does not: unset, the width stands for them, centred.
    TextBox (*screenTextExtent)(const std::string& text, float scale) = nullptr;
};

void set(const Services& services);
const Services& get();

// The answers with their defaults.
void drawSprite(uint32_t texture, float x, float y, float w, float h, float alpha);
void drawText(const std::string& text, float scaleX, float scaleY, float alpha, int32_t fontMode);
float wideMarginX();
float originY();
float wideMarginY();
bool wideScreen();
float wideAspectValue(float normal, float wide, float wider);
int32_t quality();
bool shadowActive();
void renderToTexture(int32_t flag);
bool overlay();
bool effectsOff();
bool hideCards();
bool showFaces();
bool closing();
void drawDialogs();
void beginWideViewport();
void endWideViewport();
void setChatBubbleVisible(int32_t seat, bool visible);
float chatBubbleFade(int32_t seat);
bool keyboardNavigation();
void endKeyboardNavigation();
void debugText(const std::string& text);
float fieldOfView();
// Half the view's height at the screen layer's depth (1.5 before the eye), in eye-space units: the
// seats' plates and portraits are drawn there, 639 to the unit.
double screenLayerHalfHeight();
uint32_t backdropTexture();
// Both generations, or false when a layer does not count them (nothing drawn may then be kept).
bool generations(uint32_t& context, uint32_t& textures);
void drawNamePlates(int32_t mode);
void placeBubble(int32_t seat);
void drawBubbleText(const std::string& text, int32_t seat, float fade);
std::string chatText(int32_t networkSeat);
int32_t viewerSeat();
bool isHumanSeat(int32_t seat);
bool isChipGame();
void drawChips(int32_t pass);
uint64_t chipStamp();
void setHover(int32_t object);
bool chatWithoutDepth();
float panelLift(int32_t pile, int32_t index);
int32_t chipSeatState(int32_t seat);
bool sameTeam(int32_t a, int32_t b);
bool isMarkedCard(int32_t seat, int32_t index);
int32_t meldRowOwner(int32_t row);
bool canLayOff(int32_t row);
bool layOffPreview();
bool isPreviewCard(int32_t slot);
bool text3D();
void draw3DText(const std::string& text, float scale, float alpha);
float textWidth(const std::string& text);
TextBox text3DBox(const std::string& text, float scale);
void setFont(int32_t font);
void bindDefaultTexture();
void drawDialogBackground(float width, float height, float alpha);
void drawSurfaceBox(int32_t surface, int32_t corner, float x, float y, float width, float height, float alpha,
                    int32_t variant);
float rotation(int32_t slot);
int32_t potClass();
bool hasBlackjack(int32_t seat);
int32_t handValue(int32_t seat, int32_t card);
float seatAngle(int32_t seat);
int32_t meldRowCount(int32_t row);
int32_t seatPoints(int32_t pile);
std::string pointsText(int32_t pile);
void drawScreenText(const std::string& text, float scale, float x, float y, float alpha);
float screenTextWidth(const std::string& text);
float screenLineHeight();
TextBox screenTextExtent(const std::string& text, float scale);

}  // namespace drawseam
