// The rules dialogs' shared frame and tab pages, and the product game's rules dialog with its
// colour-card form: built into the framework's dialog model (no window needed), read by the game
// through the options reader the shell registers.
//
// Usage, at the dialog catalogue's place for the rules dialogs:
//   rulesdialogs::buildZibZibRules(app);   // dia_regeln[0], tab pages included
//   ... the other dialogs, Tglapp.ziehrunter ...
//   rulesdialogs::makeDoviSettings(app);   // the deck check boxes, the rank lists on page 3
//   rulesdialogs::fillRankChoiceLists(app);
//   rulesdialogs::installZibZib(app);      // Zib-Zib reads its options from the dialog
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/base/arr1.h"
#include "games/drawdiscard/zibzib.h"

class TOZKFramework;

namespace rulesdialogs {

// The element numbers the game reads (0 until built).
struct ZibZibElements {
    int32_t dialog = 0;
    int32_t dealer = 0, decks = 0, startCards = 0, scoring = 0;
    int32_t roundsBox = 0, rounds = 0, pointsBox = 0, points = 0;
    Arr1<int32_t, 5> functionLists = {};  // zzFunctionLists: draw two, skip, wish, reverse, play again
    int32_t stackDrawTwo = 0, stackSkip = 0, jackOnJack = 0, sortOrder = 0, reshuffle = 0, callDuty = 0;
    int32_t sortFrame = 0;
    // deckSwitchBoxes by function: suit wish, reverse, skip, play again, draw two, joker.
    Arr1<int32_t, 6> deckBoxes = {};
    // The seat-picture lists of seats 1..6 (entries 1..9 a portrait, 10 random); the dialog
    // catalogue appends them at the end of its build and tells their numbers (0: not built).
    Arr1<int32_t, 6> seatPictureLists = {};
};
extern ZibZibElements zz;

// What Tglapp.maketabcon leaves per rules dialog.
struct TabElements {
    int32_t tabControl = 0, closeButton = 0;
    int32_t tabGeneral = 0, tabRules = 0, tabExtra = 0, tabPlayers = 0;
    int32_t nameEdit = 0, difficultyList = 0, playerCountList = 0, genderList = 0;
    int32_t roundsList = 0, roundsLabel = 0, pointsList = 0, pointsLabel = 0;
    // The player's own picture on the general page (entries 1..9 a portrait, 10 random), which
    // the dialog catalogue appends at the end of its build (0: not built).
    int32_t pictureList = 0;
};
extern ArrRange<TabElements, 0, 18> tabs;
// The preset buttons of each game type's rules dialog: preset 1 loads its first stored defaults,
// preset 2 (Skat, Canasta, Doppelkopf) its second; 0 where a dialog has none.
extern ArrRange<int32_t, 0, 18> rulesPreset1, rulesPreset2;

// Tglapp.getRundenElem / getPunkteElem: the rounds and points list of game type t's rules dialog
// (the element before each is its check box or label); 0 where the game has none.
int32_t getRundenElem(int32_t t);
int32_t getPunkteElem(int32_t t);

// The text of fragment `key` as a dialog title, at most 50 characters; `fallback` when the texts
// lack it: a dialog without a title numbers its elements from 1, and the game units address them
// by their numbers.
std::string titleOr(TOZKFramework& app, const std::string& key, const std::string& fallback);

// The frame every rules dialog starts with: a full dialog captioned `caption` in the options style,
// made the creation dialog, and its start button (element 2). Answers the dialog.
int32_t beginRulesDialog(TOZKFramework& app, const std::string& caption, const std::string& startCaption);
// A choice list (kind 17) of the creation dialog with its entries; style "HorList2" or "HorList3".
int32_t choiceList(TOZKFramework& app, int32_t x, int32_t y, int32_t w, const std::string& style,
                   const std::vector<std::string>& entries, int32_t h = 20);
// An option group of the creation dialog (a placeholder without size) that makes the check boxes
// `members` exclusive; they are linked to it in the order given.
int32_t optionGroup(TOZKFramework& app, int32_t x, int32_t y, const std::string& caption,
                    std::initializer_list<int32_t> members);
// The tab page of element e of dialog d.
void setPage(TOZKFramework& app, int32_t d, int32_t e, int32_t page);
// A frame of the creation dialog made after its tab pages: linked under tab element `tab`, on `page`.
int32_t addPageFrame(TOZKFramework& app, int32_t tab, int32_t x, int32_t y, int32_t w, int32_t h,
                     const std::string& caption, int32_t page);

// Builds dia_regeln[gtZibZib] (the common frame, the options, the tab pages, the sort frame).
// Answers its number.
int32_t buildZibZibRules(TOZKFramework& app);
// Turns rules dialog d (the creation dialog) of game t into tab pages; answers the tab element.
int32_t maketabcon(TOZKFramework& app, int32_t d, int32_t t);
// The height of the general page's "Spieler" frame in game t's rules dialog, whose top lies at
// y 113 in every game.
int32_t playerFrameHeight(int32_t t);
// The colour-card form of the product game's dialog: the rank lists preset to the standard ranks
// and moved to page 3, a deck check box over each function's label on page 2, the joker's below.
void makeDoviSettings(TOZKFramework& app);
// Unit1.fillRankChoiceList: the eight rank words of the card design and "*Keine" into list e of
// the creation dialog.
void fillRankChoiceList(TOZKFramework& app, int32_t e);
// Empties and refills the five function lists of the product game's dialog.
void fillRankChoiceLists(TOZKFramework& app);
// Writes the options into dialog d, the product game's dialog or its network copy (same element
// numbers); an entry outside a list's range is its last entry.
void writeZibZib(TOZKFramework& app, int32_t d, const zibzib::DialogValues& values);
// Refills the seat-picture lists with the names their portraits would get, and shows those of the
// seats the player count holds.
void refillSeatPictureLists(TOZKFramework& app);
// Makes Zib-Zib read its options from the dialog, write them into the network copy, take its seats'
// pictures from the seat-picture lists and answer its changes.
void installZibZib(TOZKFramework& app);
// The computer strength chosen in game t's rules dialog: "Anfänger", "Normal" and "Profi" are 1..3;
// 2 where the dialog has no such list or nothing in it is chosen.
int32_t chosenStrength(TOZKFramework& app, int32_t game);
// Makes every game's computer seats play at the strength its rules dialog shows.
void installStrengthChoice(TOZKFramework& app);
// Chooses the entry of list e of dialog d whose limit text means `limit` (99999: the entry
// without a number, "Keine Grenze"); a list without such an entry keeps its choice.
void chooseLimit(TOZKFramework& app, int32_t d, int32_t e, int32_t limit);
// Forgets the numbers (tests).
void reset();

}  // namespace rulesdialogs
