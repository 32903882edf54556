// The dialog and element records of the framework.
//
// Every menu, panel and message box is a numbered dialog of up to 164 numbered elements. Code
// outside the framework addresses them only by (dialog number, element number) and may read and
// write these fields directly; nobody keeps a pointer to a dialog or an element, because the
// dialog list grows while dialogs are built.
//
// The records keep the field order of the raw dialog record file (52,664 bytes per dialog, see
// dialogrecord.h), which stores a dialog unchanged beside a saved game.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/base/arr1.h"
#include "core/base/shortstr.h"

// Element kinds (the byte `kind`).
enum TOZKElementKind : uint8_t {
    ekButton = 0,
    ekLabel = 1,
    ekFourSlotLabel = 2,  // holds four strings, not drawn
    ekKind3 = 3,          // not used by the program
    ekCheckBox = 4,       // check box or option button
    ekPlaceholder = 5,    // named, without size; the mouse router skips it
    ekOwnerDrawn = 6,
    ekArrow = 7,
    ekUpDown = 8,  // vertical scroller
    ekSlider = 9,  // horizontal slider
    ekText = 10,
    ekKind11 = 11,  // not used by the program
    ekEdit = 12,
    ekList = 13,       // list with arrows
    ekMarquee = 14,    // one-row list whose text scrolls
    ekLongList = 15,   // long list with arrows, multi-column table
    ekLongPlain = 16,  // long list without arrows
    ekHorList = 17,    // one entry shown at a time
    ekFrame = 18,
    ekTabPage = 19,
};
constexpr int kLastElementKind = 19;

// Element roles (the byte `role`): a built-in action or look; others only choose an icon.
enum TOZKElementRole : uint8_t {
    erNone = 0,
    erKeepSize = 2,       // text element that keeps the size it was given
    erQuit = 3,           // activating it asks to quit
    erTitleBar = 4,       // dragging moves the window
    erResizeHandle = 5,   // dragging resizes the window
    erMinimise = 6,
    erStill = 7,          // keeps its size, nearly still; the mouse router ignores it
    erMenuText = 8,       // width follows the caption; takes the keyboard focus
    erNoFocus = 9,        // never focused; the mouse router ignores it
    erBigIcon = 12,
    erTooltipSwitch = 13,
    erParamsSet = 32,  // value, anchor or TopIndex set by setElementParams
};

// Pictures of the element atlas that a text element without a role shows by its value.
enum TOZKAtlasCell : int16_t {
    acMenu = 14,   // the tiles of the main menu
    acClose = 19,  // a cross: the program ends
};

// Ends a long caption in the string container, and is what a read outside a block answers.
inline constexpr char kStringSentinel[] = "_ozk-stringcontainer error: invalid conpointer";
// Long texts are marked by this caption.
inline constexpr char kLongTextMark[] = "@scon";

constexpr int kElementSlots = 164;
constexpr int kLinkSlots = 112;

// A fade of a dialog or an element, run by the renderer.
struct TOZKFade {
    uint8_t shownNow = 0;
    uint8_t shownRequested = 0;
    int32_t duration = 0;  // ms
    int32_t startTick = 0;
    int32_t mode = 0;  // 0 idle, 1 fading in, 2 fading out
    float alpha = 0;
};

// Draws an owner-drawn element (kind 6): dialog, element, x, y.
using TOZKDrawCallback = std::function<void(int32_t d, int32_t e, int32_t x, int32_t y)>;

struct TOZKElement {
    uint8_t kind = 0;
    int16_t x = 0, y = 0;
    uint8_t enabled = 0, visible = 0;
    ShortStr<26> caption;     // "@scon" when the text lies in the string container
    ShortStr<26> secondText;  // hover tooltip, list column texts
    ShortStr<26> thirdText;
    int16_t mouseState = 0;  // 0 not under the mouse, 1 under it, 2 pressed
    int16_t page = 0;        // tab page it belongs to; on a tab page the page shown
    int16_t rowHeight = 0;   // lists: row height; other kinds: the tooltip slot
    int32_t width = 0, height = 0;
    int32_t thumbSize = 0;
    float speed = 0;
    uint8_t checked = 0;  // arrows: the direction (1 down or right)
    uint8_t focused = 0;  // edit fields: the typing focus; marquees: the pointer rests on it
    int16_t SelIndex = 0;      // lists: highlighted row (1-based); edit fields: the cursor
    int16_t TopIndex = 0;      // lists: first row (0-based); kind 17: chosen entry (1-based)
    int16_t visibleRows = 0;   // lists: rows that fit; edit fields: maximum length
    int16_t anchor = 0;        // drag anchor; edit fields: width in characters
    int16_t visibleChars = 0;  // edit fields: characters shown from TopIndex
    int16_t pointer = 0;       // pointer inside the element along its axis
    int16_t pressPointer = 0;  // kind 17: pointer at the press; kind 15: the column count
    float scrollOffset = 0;
    float scale = 0;
    int16_t owner = 0;  // the element this one is linked to
    Arr1<uint8_t, kLinkSlots> links{};  // linked children, in link order
    uint8_t linkCount = 0;
    int32_t containerHandle = 0;  // highest entry of the element's string block
    int16_t capacity = 0;         // strings the block holds
    uint8_t twoStrings = 0;       // two strings per entry
    int16_t Stringscount = 0;     // list entries
    int16_t rowCount = 0;         // rows a list scrolls over
    int16_t value = 0;            // kind-dependent (edit fields: the input mode)
    uint8_t role = 0;
    TOZKDrawCallback drawCallback;
    TOZKFade fade;
    int32_t storedX = 0, storedWidth = 0;  // before aspect fitting
};

struct TOZKDialog {
    uint8_t used = 0;
    uint8_t shown = 0;
    int16_t x = 0, top = 0, width = 0, height = 0;
    float colour[4] = {0, 0, 0, 0};  // a red of exactly 77.0 exempts it from the vertical rules
    Arr1<TOZKElement, kElementSlots> elements{};
    int16_t count = 0;
    int16_t focusElement = 0;     // the edit field that has the typing focus
    int16_t activeElement = 0;    // last pressed; in the keyboard dialog it takes typed keys
    int16_t rememberedFocus = 0;  // focus to restore when the dialog comes back
    uint8_t window = 0;           // 1 window dialog, 0 panel
    int16_t parent = -1;          // the dialog it was opened over
    ShortStr<100> name;           // a name beginning with '#' marks a panel without title
    int16_t background = 0;
    uint8_t border = 0;
    uint8_t keepOpen = 0;
    int16_t style = 0;
    TOZKFade fade;
    int32_t storedX = 0, storedWidth = 0;
};

// Dialogs are numbered from 1; slot 0 is never used.
struct TOZKDialogList {
    std::vector<TOZKDialog> dialogs;
    int32_t count = 0;
    int32_t keyboardDialog = 0;  // takes keyboard navigation and the last press
};
