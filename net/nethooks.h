// What the session's connections call of the network pieces built on top of them: the record
// dispatcher, the numbered events of the network glue, the session errors, the record writers of
// the protocol, the substitute host, the UDP listener and the lobby. Each entry stays empty until
// its piece fills it; an empty entry does nothing (a writer then reports that nothing was sent).
// Each entry is given the session that calls it (tests run several in one process).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "net/netrecord.h"
#include "platform/socket.h"

class TNetz;

namespace nethooks {

struct Hooks {
    // The dispatcher of a whole received record with the connection it came on (TNetz.handleRecord).
    std::function<void(TNetz&, const TNetzRecord& record, const platform::TcpStreamPtr& connection)> handleRecord;
    // A numbered event of the network glue (netgame.onNetEvent) with its text.
    std::function<void(TNetz&, int32_t event, const std::string& text)> onNetEvent;
    // A session error by its code (TNetz.showError).
    std::function<void(TNetz&, int32_t code)> showError;
    // Record writers; each answers whether the send succeeded.
    std::function<bool(TNetz&, const platform::TcpStreamPtr& connection)> sendUniInfo;
    std::function<bool(TNetz&)> sendGameInfo;
    std::function<bool(TNetz&, int32_t networkSeat)> sendSeatLeft;
    std::function<bool(TNetz&, int32_t wantedSeat, bool rejoin)> sendJoinRequest;
    // A seat was lost (netgame.onSeatLeft), every client seat marked lost (netgame.markClientsLost).
    std::function<void(TNetz&, int32_t networkSeat)> onSeatLeft;
    std::function<void(TNetz&)> markClientsLost;
    // The substitute host: choose the next mark; the hand-over when a client lost its host.
    std::function<bool(TNetz&)> chooseSubstituteHost;
    std::function<void(TNetz&)> handOverToSubstitute;
    // LAN discovery's UDP listener as host; false with the reason when it failed.
    std::function<bool(TNetz&, std::string* error)> startUdpListener;
    std::function<bool(TNetz&, std::string* error)> stopUdpListener;
    // The lobby: its panel is active; its direct connection failed (THTTPServer.endDirectConnect).
    std::function<bool(TNetz&)> isLobbyActive;
    std::function<void(TNetz&)> endDirectConnect;
    // The session runs through a relay server (TNetz.isRelayed).
    std::function<bool(TNetz&)> isRelayed;
    // The lobby's private area is entered (its player names carry a tag).
    std::function<bool(TNetz&)> isPrivateArea;
    // The rules string of the session and the running game's special-rules text (false: the
    // game has none).
    std::function<std::string(TNetz&)> rulesString;
    std::function<bool(TNetz&, std::string* text)> specialRulesText;
    // A player joined or came back during the game: the score sheet shows the seats again.
    std::function<void(TNetz&)> refreshScoreSheet;
    // What received records ask of the pieces above the session: a numbered message of the
    // localisation (_BLOCKMSG), the relay server's imposed speeds (REFRESH), a kick by the relay
    // server or the end of the session shown (_KICK), a peer's round state (_STATE), a lobby chat
    // line, the rules string and the special rules (_SPIELINFO), the player count taken from the
    // session screen's first option (false when it has none).
    std::function<void(TNetz&, int32_t number)> showMessage;
    std::function<void(TNetz&, const TNetzRecord& record)> applyServerSpeeds;
    std::function<void(TNetz&, const std::string& text, int32_t code)> onKicked;
    std::function<void(TNetz&, const std::string& text, int32_t code)> showSessionEnd;
    std::function<void(TNetz&, const TNetzRecord& record)> applyStateRecord;
    std::function<void(TNetz&, const std::string& line)> addLobbyChatLine;
    std::function<void(TNetz&, const std::string& rules, int32_t senderSeat)> parseRules;
    std::function<void(TNetz&, const std::string& special)> applySpecialRules;
    std::function<bool(TNetz&, int32_t* players)> sessionPlayerCount;
    // The chosen lobby server's port digit (0 when none).
    std::function<int32_t(TNetz&)> serverPortDigit;
    // The LAN panel shows a connection error; the lobby goes one step back.
    std::function<void(TNetz&, const std::string& text)> showLanError;
    std::function<void(TNetz&, int32_t steps)> leaveLobby;
    // The session screen during the countdown: the seated players against the first option's
    // number, its "Abbruch" element, the seconds shown (-1: no countdown), the game's start, the
    // screen rebuilt as host.
    std::function<bool(TNetz&, int32_t seated)> isPlayerCountChoice;
    std::function<void(TNetz&)> activateAbort;
    std::function<void(TNetz&, int32_t seconds)> showCountdown;
    std::function<void(TNetz&)> startNetworkGame;
    std::function<void(TNetz&)> showSessionScreen;
    // The time-per-turn choice of the agreed rules (0 or 1: no timer); poker seat 1 still in the
    // hand; Gin Rummy stretches the turn time.
    std::function<int32_t(TNetz&)> timePerTurnChoice;
    std::function<bool(TNetz&)> pokerSeatOneInHand;
    std::function<bool(TNetz&)> ginRummyStretch;
    // The caption and choice of the first option the room fixes (false: none).
    std::function<bool(TNetz&, std::string* caption, std::string* choice)> roomFixedOption;
    // The session's trace line (the status text is rebuilt from it).
    std::function<void(TNetz&, const std::string& text)> log;
    // --- What the network events ask of the screens and the shell (net/netevents.cpp) -----------
    // The session screen: a random picture for the own seat, the session's title, its chat list
    // emptied, shown with the title in its first element, refreshed, shown now, hidden; the own
    // picture list's choice (0: none); the own-name field's text while it has the typing focus
    // (false: not focused); whether option n can be changed.
    std::function<void(TNetz&)> pickRandomAvatar;
    std::function<std::string(TNetz&)> sessionTitle;
    std::function<void(TNetz&)> clearScreenChat;
    std::function<void(TNetz&, const std::string& title)> showSessionScreenTitled;
    std::function<void(TNetz&)> refreshSessionScreen;
    std::function<bool(TNetz&)> isSessionScreenShown;
    std::function<void(TNetz&)> hideSessionScreen;
    // The menus the session was reached through (start screen, new-game and network menus, host
    // and join dialogs, the LAN list) closed once its game starts: they stood under the session
    // screen and would show over the table.
    std::function<void(TNetz&)> closeMenusForGame;
    std::function<int32_t(TNetz&)> ownPictureChoice;
    std::function<bool(TNetz&, std::string* text)> focusedOwnName;
    std::function<void(TNetz&, int32_t option, bool enabled)> enableOption;
    // Both network rules dialogs closed, when open.
    std::function<void(TNetz&)> closeRulesDialogs;
    // The table's environment read again (the display options).
    std::function<void(TNetz&)> loadEnvironment;
    // The shell's part of leaving a network game; the game's dialogs hidden and the start screen
    // shown; the lobby screen shown; the LAN panels hidden.
    std::function<void(TNetz&)> leaveNetworkGame;
    std::function<void(TNetz&)> showStartScreen;
    std::function<void(TNetz&)> showLobbyScreen;
    std::function<void(TNetz&)> hideLanPanels;
    // The lobby client: one step back (event 8); its part of leaving the lobby (how 1..3).
    std::function<void(TNetz&)> lobbyStepBack;
    std::function<void(TNetz&, int32_t how)> lobbyLeave;
    // A numbered message as a question (true: yes); a text box with a title; a help topic.
    std::function<bool(TNetz&, int32_t number)> askMessage;
    std::function<void(TNetz&, const std::string& text, const std::string& title)> messageBox;
    std::function<void(TNetz&, const std::string& topic)> showHelpTopic;
    // The continue buttons (which: 1 the action bar's element 3, 2 the result dialog's element 2):
    // open, caption read and set, activated; the result dialog shown; the score sheet open; every
    // dialog that must go when the turn time is up (a focused box titled with the session title,
    // every open dialog but the action bar, the result dialog and the game's HUD).
    std::function<bool(TNetz&, int32_t which)> isContinueOpen;
    std::function<std::string(TNetz&, int32_t which)> continueCaption;
    std::function<void(TNetz&, int32_t which, const std::string& caption)> setContinueCaption;
    std::function<void(TNetz&, int32_t which)> activateContinue;
    std::function<void(TNetz&)> showResultDialog;
    std::function<bool(TNetz&)> isScoreSheetOpen;
    std::function<void(TNetz&)> closeDialogsForTimeUp;
    // Hosting a game on the local network: the lobby's host button enabled or not.
    std::function<void(TNetz&, bool enabled)> enableHostButton;
    // The chat line typed during a game: its box opened, closed, its text sent.
    std::function<void(TNetz&)> openChatInput;
    std::function<void(TNetz&)> closeChatInput;
    std::function<void(TNetz&)> sendChatInput;
};

// The one table (empty at program start).
Hooks& hooks();

}  // namespace nethooks
