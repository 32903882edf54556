// The session screen di_netzwerkspiel as every machine of a network session shows it before the
// game (seats, the agreed options, the own name and readiness, the lobby's chat, the start
// button and its countdown), the chat line typed during a game (di_chatpanel) and the captions of
// the LAN panel (di_teilnehmen).
//
// Usage: netscreen::install() at the program start puts these routines into the session's hooks
// (net/nethooks.h) and the session's chat input; the shell's network commands call them
// directly. Every routine reads and writes the program's session (netz::session()) and the
// application given or, without one, the main form's.
#pragma once
#include <cstdint>
#include <string>

class TOZKApplication;
class TNetz;

namespace netgame {

// Builds the screen from the session's seats: open (clear the countdown, and as host seat
// everyone anew), the acting host's seat rules, the rows and their marks, the option rows with
// their defaults on opening, Rommé's three rule boxes, the rules dialogs' rows; opening builds
// twice so the second pass sees what the first settled.
void showSessionScreen(bool open, bool asHost);
// The countdown caption ("f_gamestarts" s "f_sek"); -1 clears it. While it counts the own name,
// gender and ready controls are disabled and the start button is hidden.
void showCountdown(int32_t seconds);
// The screen's rows of the options 1..6: how many of the rows above a row are hidden (a game's
// option with fewer than two choices, one the room hides, one a rules dialog stands for).
int32_t hiddenRowsAbove(int32_t row);
// The screen opened with the session's title in its first element (event 1, a hosted game):
// built afresh, as host when this machine hosts, and shown.
void showSessionScreenTitled(const std::string& title);
// The own figure: 1..3 when the gender list reads female (choice 1), else 4..6.
void pickRandomAvatar();
// "f_netzwerkspiel", or "f_internetspiel" in an internet game.
std::string sessionTitle();
// A lobby chat line: broken into at most two lines that fit the list, each without its name tag;
// the list scrolls to the newest line.
void addLobbyChatLine(const std::string& text);
// The chat line of a game: the box opens with the focus in its field, closes, or sends what was
// typed (four words act here first: "error", "selfkick", "prot", "shutdown").
void openChatInput();
void closeChatInput();
void sendChatInput();
// The LAN panel: connecting (the address typed) or searching; a failure's text (empty: the
// default "f_feldleer"), or the lobby's direct connection ended.
void showLanScan(bool connecting);
void showLanError(const std::string& text);
// Rommé's option 6 as the rules string carries it: the three rule boxes' sum 0..7, or, where the
// screen has no boxes, the list's choice c counted as c - 1.
int32_t rommeTableFlags();
// A name shortened until its width at scale 11.5 fits the limit, marked by "..".
std::string fittedSeatName(const std::string& name, double limit);
// A joined player's option and seat lists show the host's choices: a change that reaches one
// of them (or its arrows, or Rommé's boxes) is put back and nothing is sent. False for any other
// element, and on the acting host.
bool undoGuestRulesChange(int32_t e);
// The screen's chat field opens with a hint in it ("f_chathinweis"): the hint is no line of the
// player's. It goes when he starts typing there (any key but those that leave the field) and is
// never sent.
bool isChatHint(const std::string& text);
void clearChatHintBeforeKey(int32_t key);
// The line in the screen's chat field goes to every seat (a hint or nothing sends nothing); the
// field is emptied.
void sendScreenChatLine();
// The player's name for a network game when he typed none on the session screen: the quick
// start's, else his account's.
void fillUntypedOwnName(const std::string& quickStartName, const std::string& accountName);

}  // namespace netgame

namespace netscreen {

// What the chat words ask beyond the session: the hidden protocol panel, the main window closed.
struct Hooks {
    void (*showProtocol)() = nullptr;
    void (*closeMainWindow)() = nullptr;
};
Hooks& hooks();

// The application the routines above work on (nullptr: the main form's).
void setApplication(TOZKApplication* app);
TOZKApplication* application();

// Fills the session's hooks with the routines above.
void install();
// Takes them out again (tests).
void uninstall();

}  // namespace netscreen
