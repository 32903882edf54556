// What the decision bar asks the running game when it builds a decision: the facts, texts and
// actions of the game's own state that its rows depend on (a Blackjack seat may double, the next
// Doppelkopf announcement, the Jass Weis list, ...). The game answers through its entry roles
// decisionFact, decisionText and decisionAction (gameentry.h); a game answers only what it owns,
// and every question it does not answer is 0, false or the empty text.
#pragma once
#include <cstdint>

namespace decisionfacts {

// Facts: decisionFact(fact, arg) -> int32 (booleans as 0 / 1).
enum Fact : int32_t {
    // Poker.
    kPokerToCall = 1,         // the highest stake minus the current seat's stake
    kPokerRaiseStep = 2,      // the raise step of the table
    kPokerActionAllowed = 3,  // arg 1..3: the current seat's action byte arg
    kPokerSeatState = 4,      // arg seat: the seat's state byte (7: out of the match)
    kPokerRaise = 5,          // the raise amount the bar offers now
    kPokerMinRaise = 6,       // the smallest raise allowed
    kPokerMaxRaise = 7,       // the largest raise the limit allows
    kPokerBigBlind = 8,       // the big blind
    kPokerSeatMoney = 9,      // arg seat: the seat's money
    // Blackjack and "17 und 4".
    kBlackjackStake = 10,      // the stake of the bet decision
    kBlackjackCanDouble = 11,  // the current seat may double
    // Schafkopf.
    kSchafkopfBidCounter = 20,   // the bidding counter of the Schafkopf area (1: the first round)
    kSchafkopfBids = 21,         // bids made so far
    kSchafkopfBidder = 22,       // the seat of the last bid
    kSchafkopfToutAllowed = 23,  // the Tout option
    kSchafkopfGameAllowed = 24,  // arg 5, 6 or 7 (Farbwenz, Farbgeier, Bettel): its option
    kSchafkopfSieAllowed = 25,   // the "Sie" option
    kSchafkopfHasSie = 26,       // arg seat: the hand holds all four Ober and Unter
    kSauspielWithAces = 27,      // the option that allows a Sauspiel with the Aces of 1, 2 and 4
    kSchafkopfGameRank = 28,     // arg game value: its bidding rank (13 highest)
    kSchafkopfToutRank = 29,     // arg game value: the bidding rank of its Tout form
    kSchafkopfHighestRank = 30,  // the rank of the current highest bid
    kSchafkopfSeatState = 31,    // arg seat: the seat's Schafkopf state
    kCallOwnAceAllowed = 32,     // the option that allows calling a suit whose Ace is held
    kPauseTick = 33,             // Doppelkopf and Schafkopf: the pause tick of the flow (ms)
    // Doppelkopf.
    kDokoMayAnnounce = 40,        // arg seat: the seat's party may announce
    kDokoSchweinPossible = 41,    // "Schwein" may be announced
    kDokoNoSpecialOptions = 42,   // every special rule is off
    kDokoBothClubQueens = 43,     // arg seat: the hand holds both club queens
    kDokoCanDeclarePoverty = 44,  // poverty is allowed
    kDokoCanThrowIn = 45,         // throwing in is allowed
    kDokoMandatorySolos = 46,     // mandatory solos are played
    kDokoOwesSolo = 47,           // arg seat: the seat owes its mandatory solo
    kDokoMarriagePossible = 48,   // arg seat: the seat may announce a marriage
    kDokoMayPass = 49,            // the Schwein rules allow passing
    kDokoSoloAllowed = 50,        // arg solo type 1..8: the options allow it
    // Skat.
    kSkatNextBid = 60,      // the next bid value
    kSkatCurrentBid = 61,   // the current bid
    kSkatDrawBlocked = 62,  // in a network game the session's counter forbids the draw
    // Jass.
    kJassWeisCount = 70,  // entries of the Weis list (0..5)
    kJassWeisValue = 71,  // arg 1..5: the value of Weis entry arg
    kJassObenabe = 72,    // the Obenabe option
    kJassUndenufe = 73,   // the Undenufe option
    kJassSlalom = 74,     // the Slalom option
    // Schnapsen.
    kSchnapsenCanClose = 80,       // closing the stock is possible
    kSchnapsenTrumpExchange = 81,  // arg seat: the hand position that may take the open trump, 0 none
    // Rommé and Gin Rummy.
    kGinBeforeSecondDraw = 90,  // Gin Rummy before its second draw
    kGinBonusShown = 91,        // the Gin Rummy bonus display is shown
    // Canasta.
    kCanastaMustLay = 100,         // the raw code of the card that must be laid, 0 none
    kCanastaCanastaFlag = 101,     // the side's canasta flag
    kCanastaTeamHasCanasta = 102,  // the side holds a canasta
    kCanastaPointsLaid = 103,      // points laid this turn
    kCanastaMinimum = 104,         // the side's minimum for the first meld
    kCanastaNeedsFirstMeld = 105,  // the side still needs its first meld
    kCanastaFirstMeldMade = 106,   // the side has made its first meld
    kCanastaState = 107,           // Canasta's turn state
    kCanastaMayTakeDiscard = 108,  // the seat may take the discard pile
    // Hearts.
    kHeartsPassDirection = 110,  // 0 left, 1 right, 2 across, 3 no passing
    kHeartsPassPile = 111,       // the pile the passed cards gather on
    // Go Fish and Old Maid.
    kGoFishAskedSeat = 120,      // the seat asked this turn, 0 none
    kGoFishAskedRank = 121,      // the rank asked for
    kGoFishNextSeat = 122,       // arg k: the k-th seat after the current one in play order
    kOldMaidPairRank = 123,      // the rank of the pair being laid down
    kGoFishCardsInFlight = 124,  // arg seat: cards of that seat are still moving
};

// Texts: decisionText(text, arg) -> the text.
enum Text : int32_t {
    kPokerBetActionText = 1,     // arg action 0, 2, 3, 4: the bet action's label
    kPokerMoneyText = 2,         // arg amount: the money text (Blackjack's bet too)
    kPokerPotText = 3,           // the pot text
    kSchafkopfGameText = 10,     // the name of the current highest bid's game
    kDokoAnnouncementName = 20,  // the seat's next announcement
    kDokoSoloWord = 21,          // arg solo type: the solo's word in the card design
    kJassWeisText = 30,          // arg 1..5: the caption of Weis entry arg
};

// Actions the controller asks of the game: decisionAction(action, arg).
enum Action : int32_t {
    kPokerSituation = 6,     // arg seat: the case base describes the seat's situation when it waits for one
    kSelectionReceived = 7,  // a card list came from the network into bl.selhand: the game
                             // takes it into its own selection (Canasta clears what it invalidates)
    kHeartsUpdatePassSelection = 1,  // the local player's chosen pass cards and the pass button
    kRommeHudText = 2,               // refresh Rommé's texts beside the bar
    kSchafkopfPlayerPanels = 3,      // refresh the seat plates with the party labels
    kBetPanelLayout = 4,             // arg 1: lay out the bet panel (Blackjack); 2: update the bet buttons
    kPokerBarDisplay = 5,            // the 3-button set shows the bet display (pending 98)
    kCanastaUpdateSelection = 8,     // the selection display and the lay-out buttons follow a click
    kPokerSetRaise = 9,              // arg: the raise amount the bar offers from now on
    kBlackjackSetStake = 10,         // arg: the new stake; the game clamps it and shows it
    kTakeSelection = 11,             // the game's selected cards go into its own selection and bl.selhand
    kRommeSortByRank = 12,           // arg 1: the hand is sorted by rank, 0: by suit
};

}  // namespace decisionfacts
