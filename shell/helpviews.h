// The help texts on the screen: the help panel beside the table with the chapter for the decision
// the game waits for (Tglapp.showinnerhelp), the help browser di_hilfe with its contents, search
// and word-wrapped chapter text (Tglapp.buildhelp, Tglapp.writehelptext), the refresh after a
// change of the display options (Tglapp.bildrebuild), and the text filter every help, rules and
// table text passes through (Tglapp.filtertext).
//
// The texts come from the controller's help containers: rulesHelpContainer holds the running
// game's hints by decision number, helpContainer the topic shown in the browser.
//
// Usage: install() once at the program start (wiring::registerCommands does it) makes these the
// controller's help services (shellseam); the dispatcher sends di_helppanel's elements to
// onHelpPanel and di_hilfe's to onHelpBrowser.
#pragma once
#include <cstdint>
#include <string>

class TOZKApplication;

namespace helpviews {

// --- The text filter ---------------------------------------------------------------------------

// The text with the running game's word rules applied: Poker's suit symbols and action words by
// the poker language; outside Canasta the German deck's words when card design 2 is chosen; in
// Zib-Zib the suits as colours. Each rule replaces every occurrence (case matters), taking an "n"
// right after it along.
std::string filtertext(const std::string& text);
// One rule of the filter: every occurrence of search replaced, an "n" right after an occurrence
// going with it, the search starting again from the beginning after each replacement (so an
// occurrence that a replacement makes with the text before it is replaced too); a replacement
// that holds the search text itself is not searched again. `work` grows by the characters looked
// at and copied: a few for each character of the text, however many occurrences it holds.
void replaceEvery(std::string& text, const std::string& search, const std::string& replacement, uint64_t& work);
// Whether Poker's texts are German (the Poker unit answers; without it: the language is not
// English). nullptr puts the default back.
void setPokerGermanText(bool (*german)());

// --- The help panel ------------------------------------------------------------------------------

// The estimated line count of a help text for a panel of width w: each carriage return counts
// its stretch div 70 + 1, the rest after the last one counts its length div (w - 3).
int32_t lineEstimate(const std::string& text, int32_t width);
// The panel height for that many lines (0 -> 77 .. 10 and more -> 410).
int32_t panelHeight(int32_t lines);
// The panel's text for the pending decision: its chapter of the rules container (in Zib-Zib the
// chapter 100 + decision while the seat owes its Zib call, with chapter 100's reminder while the
// call is offered). Empty when the container has no such chapter.
std::string innerHelpText();
// Fills, sizes and shows the help panel and hides the table's "?" button; a decision without a
// chapter leaves the panel as it was.
void showinnerhelp(TOZKApplication& app);
// Shows or hides the table's "?" button; the panel is closed, and emptied when the button goes.
void setHelpButton(TOZKApplication& app, bool shown);
// The display options changed: the rules are read again through the filter, the open panel gets
// its chapter again (or closes without one), the seats' name plates and the Doppelkopf solo
// captions are filtered for the card design.
void bildrebuild(TOZKApplication& app);

// --- The help browser ----------------------------------------------------------------------------

// Prepares di_hilfe: with a topic (the terms "eula") the whole page shows that document; without
// one the contents, the search and the text under them show the running game's help.
void buildhelp(TOZKApplication& app, const std::string& topic);
// buildhelp without a topic, then di_hilfe opens (the extras' "Hilfe").
void openHelpBrowser(TOZKApplication& app);
// Writes one chapter word-wrapped into long list `list` of di_hilfe: a heading row "^  " + title
// (+ ": " + subtitle), the text's lines, a closing " "; every row's marker string has '#' where
// the search word stands (also across a line break); the list opens at its first row, or with a
// search word at the row above its first hit.
void writehelptext(TOZKApplication& app, int32_t list, const std::string& title, const std::string& subtitle,
                   const std::string& text, const std::string& term);

// --- Commands ------------------------------------------------------------------------------------

// di_helppanel: its close button hides the help and tutorial panels and brings back the "?".
void onHelpPanel(TOZKApplication& app, int32_t element);
// di_hilfe: back, new search, start search, a hit, a row of the contents.
void onHelpBrowser(TOZKApplication& app, int32_t element);

// Makes these the controller's help services (shellseam); uninstall takes them back.
void install();
void uninstall();

}  // namespace helpviews
