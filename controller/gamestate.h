// gs, the game state inside the controller record: everything a saved game needs to continue,
// including the decision bar bl and one area per game. Every string in it is an inline short
// string, so the record is a plain image that a save writes field by field.
#pragma once
#include <cstdint>

#include "controller/gameareas.h"
#include "core/base/arr1.h"
#include "core/base/shortstr.h"
#include "core/cards/cards.h"

// One speech-bubble slot of the decision bar's record (written by gtool.say).
struct TBubbleSlot {
    uint32_t startTick = 0;  // ms
    int32_t duration = 0;    // ms
    int16_t dialog = 0;      // the bubble's dialog and element
    int16_t element = 0;
};

// The stretch of the decision bar from mayDraw to pendingDecision: what the seat whose turn it
// is may do and which answers it is offered. A copy of it is kept as gs.decisionSnapshot for the
// decisions of computer and remote seats (the seat goes into lastSeat): copy bl into it.
struct TDecisionSnapshot {
    uint8_t mayDraw = 0;                            // draws (move kind 3) are taken
    uint8_t mayPlayCard = 0;                        // card plays (move kind 0) are taken
    uint8_t reservedPermission = 0;                 // cleared by every decision; nothing sets it
    uint8_t choicesShown = 0;                       // the answer buttons are shown
    int32_t drawPile = 0;                           // 11 stock, 12 discard pile, 13 a third pile, or a seat
    int32_t drawPile2 = 0;                          // a second pile the seat may take from, 0 none
    uint8_t discardTarget = 0;                      // the discard pile is a valid target for a card
    int32_t choiceCount = 0;                        // answer buttons, 0..8
    THand selhand;                                  // the card list of the last kind-1 move
    ArrRange<ShortStr<80>, 0, 8> choiceTexts = {};  // [0] the info line, [1..8] the captions
    ArrRange<int16_t, 0, 8> choiceValues = {};      // [1..8] the value each button submits
    int32_t pendingDecision = 0;                    // the decision kind now open
};

// The decision bar's input state and speech bubbles: the part of bl before mayDraw.
struct TBlenderInput {
    uint8_t inputState = 0;    // 2 waiting for an answer to the open decision, 0 nothing pending
    int16_t res_i = 0;         // value a of the last taken move
    int16_t res_ii = 0;        // value b of the last taken move (the chosen button's value)
    uint8_t lastMoveKind = 0;  // TMoveKind of the last taken move
    uint8_t anyBubble = 0;     // a speech bubble is open (state of the last open slot)
    ArrRange<uint8_t, 0, 10> bubbleState = {};  // 0 closed, 3 showing
    ArrRange<TBubbleSlot, 0, 10> bubbles = {};
    int32_t sayCounter = 0;     // calls of gtool.say; cleared at each new game
    uint8_t awaitArrival = 0;   // 3 while the game waits for the move from (arrivalPile, arrivalIndex)
    uint8_t speechPlaying = 0;  // a speech sample still plays
    int16_t arrivalPile = 0;
    int16_t arrivalIndex = 0;
    uint8_t aiPaused = 0;  // computer seats do not move
};

// The decision bar and input state, bl: what the seat whose turn it is may do now.
struct TBlender : TBlenderInput, TDecisionSnapshot {};

// The meld table's fields as a saved game keeps them (copied in before a save, out after a load).
struct TMeldTableCopy {
    Arr1<THand64, 60> rows = {};
    int32_t ownRowCount = 0;
    int32_t otherRowCount = 0;
    int32_t rowCounter3 = 0;
    uint8_t layOffActive = 0;
    uint8_t jokerSwap = 0;
    int32_t jokerPos = 0;
    int32_t jokerSlot = 0;
    float layOffProgress = 0;
    TCardCode replacementCard;
    int32_t targetRow = 0;
    int32_t flightSeat = 0;
    int32_t flightSlot = 0;
    int32_t lastPileSlot = 0;
    THand layOffPositions;
    THand movedSlots;
    THand rowBefore;
    THand selection;
};

// A seat's text of the game state: seat 1's is the player name of the game's options dialog
// (copied at every new game); seat 1's value is a choice 1..6 the shell sets from that dialog.
struct TSeatText {
    ShortStr<255> name;
    uint8_t flag = 0;
    uint8_t value = 0;
};

struct TGameState {
    // --- The controller's own fields -------------------------------------------------------
    uint8_t matchOver = 0;    // the game's match-over answer at the last result
    float cardScale = 0;      // 1.0, or 0.8 with the smallest card size
    uint8_t meldsDirty = 0;   // the meld table is rebuilt from the card records at the next step
    int32_t gamesPlayed = 0;  // games finished in the running match
    ArrRange<ArrRange<int32_t, 0, 200>, 0, 6> scoreTable = {};  // [row 1..6 = seats][game column]
    ArrRange<ShortStr<200>, 0, 200> scoreColumnTexts = {};      // the caption of each column
    ArrRange<int32_t, 0, 6> seatTotals = {};                    // running match totals per seat
    ArrRange<int32_t, 0, 6> seatWinPoints = {};                 // the match's win points per seat
    uint8_t phase = 0;                        // 0..10; 5 the game is over and its result shown
    int32_t stepCounter = 0;                  // step within the phase; 99 finished
    int32_t gameValue1 = 0;                   // game-defined
    int32_t roundCounter = 0;                 // round or trick counter
    int32_t lastSituation = 0;                // the game's situation number (one reaction per seat and value)
    int32_t gameValue2 = 0;                   // game-defined
    uint8_t subState = 0;                     // 3 waiting for a decision
    ArrRange<int32_t, 1, 4> gameValues = {};  // game-defined
    uint32_t lastStepTick = 0;                // ms of the last game step
    int32_t stepElapsed = 0;                  // ms since lastStepTick (scaled in poker fast-forward)
    int32_t akspieler = 0;                    // the seat whose turn it is, 1-based
    int32_t startPlayer = 0;                  // the seat that started the game
    // The tutorial player's fields.
    int32_t tutorialSeatA = 0;  // the seats the current text marks (-1 none)
    int32_t tutorialSeatB = 0;
    int32_t tutorialWaitSeat = 0;  // 0: no scripted move made yet
    int32_t tutorialWaitStep = 0;  // the game state recorded when a scripted move was made
    uint8_t tutorialWaitSubState = 0;
    uint8_t tutorialWaitPhase = 0;
    uint8_t tutorialDealt = 0;  // the table was dealt by a tutorial step
    Arr1<ShortStr<32>, 8> seatNotes = {};
    uint8_t tutorialActive = 0;   // a tutorial runs (not taken over by a load)
    int32_t progressCounter = 0;  // steps run in the current game; cleared at every game start
    int32_t playSteps = 0;        // calls of the game's step since the last phase change
    TBlender bl;
    TDecisionSnapshot decisionSnapshot;

    // --- The games' areas ------------------------------------------------------------------
    TZibZibState zibzib;
    TGoFishState gofish;
    TOldMaidState oldmaid;
    TWarState war;
    TSkatState skat;
    TSchwimmenState schwimmen;
    TRommeState romme;
    TCanastaState can;
    TDoppelkopfState doppelkopf;
    TSchafkopfState schafkopf;
    TPokerState poker;
    TSchnapsenState schnapsen;
    TBlackjackState blackjack;
    TJassState jass;
    THeartsState hearts;

    // --- The controller's fields after the areas --------------------------------------------
    TMeldTableCopy meldCopy;
    TCardCode turnStartTopCard;   // Zib-Zib: the discard pile's top card at the last turn start
    TCardCode turnStartPrevCard;  // and the card before it
    int32_t lastSeat = 0;         // a seat kept across steps (decision snapshots, games' own use)
    uint8_t baseGameType = 0;     // the game type of the last start outside network play (base type)
    ArrRange<ArrRange<int32_t, 0, 40>, 0, 6> seatSettings = {};  // [seat][0] computer level 1..3, [1] avatar
    Arr1<THand, 6> knownCards = {};  // the Rommé and Canasta players' memory of each seat
    Arr1<THand, 6> discardedCards = {};
    Arr1<THand, 6> drawnCards = {};
    // The last finished card move.
    TCardCode lastMoveCard;
    int32_t lastMoveToPile = 0;
    int32_t lastMoveToIndex = 0;
    int32_t lastMoveFromPile = 0;
    int32_t lastMoveFromIndex = 0;
    int16_t dealMode = 0;        // copy of TEnvParam.dealMode at every new game (1: a hand in one flight)
    int16_t dealDirection = 0;   // copy of TEnvParam.dealDirection (a load puts it back)
    int16_t shuffleCounter = 0;  // shuffle animations of War, Rommé and Zib-Zib; 0 at every new game
    Arr1<TSeatText, 6> seatTexts = {};
};
