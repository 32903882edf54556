// The games' own areas of the saved game state gs, in record order. Each area belongs to the game
// named and only that game gives its fields meaning; a game never reads another game's area.
// The fields here are the ones other units read or write already (the controller, the card
// moves, the table, the shell); each game adds the rest of its area when it is built. A saved
// game holds only its own game's areas (controller/save/saveareas.h): after a load every other game's
// area is zero.
#pragma once
#include <cstdint>

#include "core/base/arr1.h"
#include "core/base/shortstr.h"
#include "core/cards/cards.h"

// Zib-Zib. The seat names copy is not Zib-Zib's: the shell keeps the seats' names there
// (Tglapp.setPlayerName) and a load takes playerNames from it.
// The rule state of the running game; the table and the decision bar read and write it too.
struct TZibZibOptions {
    int32_t wishedSuit = 0;       // suit 1..4 wished with the last suit-wish card; 0 none
    int32_t direction = 0;        // play direction: 1 forward, else backward
    int32_t stackCount = 0;       // stacked draw-two or skip cards that wait for an answer
    int32_t pendingDecision = 0;  // < 0: a decision the next turn start re-opens; > 0: a stack put aside
    int32_t stackFunction = 0;    // function of the waiting stack: 31 or 32
    Arr1<int32_t, 5> functionRank = {};  // rank code bound to the functions 31..35; 0 not bound
    int32_t deckSets = 0;         // card sets in the stock (2: a lower stock)
    int32_t dealer = 0;           // 1 a random start seat, 2..7 seat 1..6
    int32_t startCards = 0;       // cards dealt to each seat
    uint8_t positiveScoring = 0;  // the winner scores the others' hands
    int32_t roundsLimit = 0;      // games per match; 99999 no limit
    int32_t pointsLimit = 0;      // points that end the match; 0 or 99999 no limit
    uint8_t jackOnJack = 0;       // a suit-wish card may be laid on a suit-wish card
    uint8_t stackDrawTwo = 0;     // draw-two cards add up
    uint8_t stackSkip = 0;        // skip cards add up
    uint8_t sortByRank = 0;       // hands sorted by rank first
    uint8_t reshuffleStock = 0;   // an empty stock is refilled from the discard pile
    uint8_t callDuty = 0;         // a seat must announce its last card
    Arr1<uint8_t, 6> zibCalled = {};  // the seat has made its Zib call in this game
};

struct TZibZibState {
    TCardCode effectCard;  // the card whose function waits
    Arr1<ShortStr<100>, 6> seatNames = {};
    TZibZibOptions options;
    // Which special cards the deck holds, one '0' or '1' each: suit wish, reverse, skip, play
    // again, draw two, joker. Shorter than six: none of them.
    ShortStr<6> deckSwitches;
    int32_t jokerSeat = 0;   // the seat the last joker chose
    int32_t jokerCards = 0;  // the cards it draws, 0..6
};

// Go Fish: the options of the match, then the course of the running game.
struct TGoFishOptions {
    int32_t direction = 1;      // 1 forward
    int32_t roundsLimit = 0;    // games per match; 99999 no limit
    int32_t pointsLimit = 0;    // books that end the match; 0 or 99999 no limit
    int32_t startCards = 7;     // cards dealt to every seat
    uint8_t pairsOption = 0;    // books of two instead of four
    uint8_t drawPool = 0;       // the dialog's hidden pool choice, kept as read
    int32_t bookSize = 4;       // 4, or 2 with pairsOption
    uint8_t endWhenEmpty = 0;   // the game ends once a seat holds no card
    int32_t refillCount = 0;    // cards an empty-handed seat draws: 0, 1 or startCards
};

struct TGoFishState {
    TGoFishOptions options;
    THand askedCards;        // seat 1's raised cards at its question; each id its hand position
    int32_t askedSeat = 0;   // the seat asked this turn, 0 none yet
    int32_t askedRank = 0;   // the rank asked for, 0 none yet
    int32_t asker = 0;       // the seat that asked
    int32_t bookRank = 0;    // the rank of the book being laid down, 0 none
    THand bookCards;         // its cards; each id its hand position
};

// Old Maid: the options of the match and the course of the running game. drawFromAny is also
// the watch choice the decision bar and the viewer seat read: a seat that may draw from any
// other seat names that seat with its move (watchedSeat).
struct TOldMaidState {
    int32_t direction = 1;        // 1 forward
    int32_t roundsLimit = 0;      // games per match; 99999 no limit
    int32_t pointsLimit = 0;      // lost games that end the match; 0 or 99999 no limit
    uint8_t sameColourPairs = 0;  // a pair needs two black or two red cards
    int32_t oldMaidCard = 1;      // 1 the Queen of Pik stays alone, 2 a joker joins the deck
    uint8_t drawFromAny = 0;      // a seat may draw from any other seat, not only its neighbour
    THand pair;                   // the pair being discarded; each card's id is its hand position
    int32_t pairRank = 0;         // rank of the pair found last, 0 none
    int32_t deckSize = 0;         // 49 or 53
    uint8_t openingPhase = 0;     // every seat is still discarding its dealt pairs
    uint8_t drawAgain = 0;        // the seat that just discarded a pair keeps the turn
    int32_t watchedSeat = 0;      // the seat drawn from last with drawFromAny, 0 none
};

// War: the options of the match, the course of the running game and the face-up flag of each card
// slot of the 20 piles.
struct TWarState {
    Arr1<Arr1<uint8_t, 60>, 20> faceUp = {};
    int32_t direction = 0;        // 1 forward
    int32_t roundsLimit = 0;      // games per match; 99999 no limit
    int32_t pointsLimit = 0;      // points that end the match; 0 or 99999 no limit
    uint8_t withJokers = 0;       // two jokers in the deck; a joker on a battle pile starts a war
    int32_t warsToWin = 0;        // weighted wars that win the game: 3, 6 or 9; 0 until one is out
    int32_t leader = 0;           // the seat whose battle card is highest
    Arr1<int32_t, 2> warsWon = {};  // the points of the game: wars won, weighted
    int32_t battles = 0;          // battles of the match
    int32_t commentBattle = 0;    // the battle of the last war comment
    int32_t collected = 0;        // cards the last battle brought its leader
    int32_t waitingSeat = 0;      // the current seat while seat 1 confirms the end of a war
};

// Skat. The options of the match, as its options dialog sets them.
struct TSkatOptions {
    uint8_t ruleSet = 1;          // 1 "Internationale Skatordnung", 0 "Eigene"
    int32_t scoringSystem = 1;    // 1 "Standardwertung", 2 "Turnierwertung", 3 "Nur Minuspunkte", 4 "Nur Pluspunkte"
    uint8_t ownGamesLimit = 0;    // "Eigene:" checked
    int32_t gamesLimit = 36;      // games per match
    int32_t firstDealer = 0;      // 1..3 the seat, 0 "Zufällig"
    uint8_t rum = 0;              // "Mit Rum"
    uint8_t spitze = 0;           // "Mit Spitze"
    uint8_t grand20 = 0;          // "Grand zählt nur 20"
    int32_t grandBase = 24;       // 20 with grand20, else 24
    uint8_t kontraRe = 0;         // "Kontra/Re"
    uint8_t kontraOnly = 0;       // "Mit Kontra"
    uint8_t kontraAndRe = 0;      // "Mit Kontra und Re"
    uint8_t kontraFull = 0;       // "Mit Kontra, Re, Sup, Hirsch"
    uint8_t kontraAfterDeclaration = 0;  // "Nach der Spielansage", else after the first trick
    uint8_t bockRamsch = 0;       // "Bock/Ramsch"
    // 1 "Keine", 2 "Ein Spiel", 3 "Eine Runde", 4 "Zwei Runden", 5 "Drei Runden"
    int32_t bockRounds = 1;
    int32_t ramschRounds = 1;
    // The game ends that add special games, in the dialog's order (skat_1::Trigger numbers them).
    Arr1<uint8_t, 8> triggers = {};
    uint8_t ramschWhenNobodyBids = 0;  // "Ramsch, wenn keiner reizt"
    uint8_t jacksMayBePushed = 0;      // "Buben schieben erlaubt"
    uint8_t jungfrau = 0;              // "Jungfrau ansagen erlaubt"
    uint8_t grandHand = 0;             // "Grand Hand erlaubt"
    uint8_t durchmarsch = 0;           // "Durchmarsch erlaubt"
    uint8_t skatToMostPoints = 0;      // "Spieler mit meisten Augen", else the last trick's winner
    uint8_t money = 0;                 // "Um Geld"
    int32_t moneyPerPoint = 1;         // 1 "1/10 Cent", 2 "1/4 Cent", 3 "1/2 Cent", 4 "1 Cent"
};

// The running game: the bidding, the declaration and what scoring made of it.
struct TSkatGame {
    Arr1<int32_t, 3> highestBid = {};  // per seat
    int32_t finalBid = 0;
    int32_t declarer = 0;
    int32_t multiplier = 0;
    int32_t gameType = 0;  // 1..4 suit, 10 Null, 11 Grand, 12 Ramsch, 0 no game, 100 passed in
    int32_t keptType = 0;  // the type an overbid game had
    int32_t spitze = 0;    // Spitze announced, 0/1
    // 0 none, 1 schneider reached, 2 schneider announced, 3 schwarz reached, 4 schwarz
    // announced, 5 ouvert
    uint8_t level = 0;
    uint8_t hand = 0;
    int32_t gameValue = 0;
    uint8_t won = 0;
    int32_t declarerPoints = 0;
    int32_t defenderPoints = 0;
    uint8_t ramsch = 0;
    uint8_t schieberamsch = 0;  // the skat is pushed round; Grand Hand and Jungfrau may be declared
    uint8_t bock = 0;
    Arr1<uint8_t, 3> noTrickYet = {};       // set at the game start
    Arr1<uint8_t, 3> jungfrauAnnounced = {};
    int32_t pushedCount = 0;
    int32_t failedJungfrauSeat = 0;
    int32_t kontraLevel = 0;  // 0 none, 1 Kontra, 2 Re, 3 Sup, 4 Hirsch
    uint8_t spitzeFailed = 0;
    uint8_t rum = 0;  // the skat was shown round
    // The bidding roles: the dealer, the listening seat and the speaking seat.
    int32_t biddingDealer = 0;
    int32_t listener = 0;
    int32_t speaker = 0;
    int32_t currentBid = 1;   // 1: nothing bid yet
    int32_t speakerFlag = 0;  // 0 the listener answers, 1 the speaker bids
    Arr1<int32_t, 100> bidValues = {};  // ascending, at most 80 used
    int32_t bidCount = 0;
    int32_t bidIndex = 0;  // the next value to offer
};

struct TSkatContract {
    int32_t declarer = 0;
    int32_t contractType = 0;     // the type the trump test and the card order go by
    int32_t lastTrickWinner = 0;
    int32_t trickStartMarker = 0; // 2 at the start of a trick
};

struct TSkatState {
    int32_t dealer = 0;
    int32_t trickLeader = 0;
    TSkatGame game;
    TSkatContract contract;
    int32_t kontraAnswerSeat = 0;
    int32_t kontraRound = 0;
    ShortStr<100> specialGame;  // "B" a Bock game, "R" a Ramsch game, empty a plain one
    TSkatOptions options;
    // The special games still to come, one letter each, taken from the front.
    ShortStr<255> pendingSpecialGames;
    uint8_t earlyEnd = 0;  // the game ended before the last trick (a lost schwarz, ouvert or Null, ...)
};

// Schwimmen: the options of the match, the course of the running game and the computer players'
// plans. Hand values are in tenths (310 is 31).
struct TSchwimmenState {
    int32_t dealer = 0;           // 1 a random start seat ("Zufall"), 2..7 seat 1..6
    uint8_t threeOfAKind = 0;     // three cards of one rank count 30.5, three Aces 31
    uint8_t swapAllAllowed = 0;   // a seat may exchange all three cards at once
    uint8_t positiveScoring = 0;  // 1 the best hand wins a point, 0 the worst loses one
    int32_t roundsLimit = 0;      // games per match; 99999 no limit
    int32_t pointsLimit = 0;      // points that end the match; 0 or 99999 no limit
    int32_t knockTurns = 0;       // turns played since the knock
    int32_t passCount = 0;        // seats that passed in a row
    uint8_t knocked = 0;          // a seat has knocked in this game
    // The table slot of the card the last seat laid, 0 none: the sorted place the card moves
    // write when they insert it (ctlview::setSchwimmenInsertPos), kept down to date by the game.
    int32_t insertPosition = 0;
    // Per seat the computer player's plan and memory (schwimmenki.h names the twelve values).
    Arr1<ArrRange<int32_t, 0, 11>, 6> aiPlans = {};
};

// Rommé and Gin Rummy (one unit, game 3): the options of the match.
struct TRommeOptions {
    int32_t firstDealer = 0;      // 1 "Zufall", 2..7 "Spieler 1".."Spieler 6"
    int32_t nextDealer = 0;       // 1 "Zufall" .. 7 "wie 1. Geber"
    uint8_t positiveScoring = 0;  // the meld points count up; 0: the hand points count down
    int32_t roundsLimit = 0;      // games per match; 99999 no limit
    int32_t pointsLimit = 0;      // total that ends the match; 0 or 99999 no limit
    int32_t minFirstMeld = 0;     // points a seat's first lay-out must reach; 0 none
    int32_t decks = 0;            // 1..3
    int32_t jokerValue = 0;       // points of a joker
    uint8_t aroundCorner = 0;     // runs may wrap (King, Ace, 2)
    uint8_t duplicateSuits = 0;   // sets may hold a suit twice (two decks)
    uint8_t layOffOnOthers = 0;   // a seat may lay off on other seats' melds
    uint8_t sortByRank = 0;       // hands sorted by rank first
    int32_t cardsPerHand = 0;     // 13 in Rommé, 10 in Gin Rummy
    uint8_t oklahoma = 0;         // Gin Rummy: the first upcard sets the knock limit
    uint8_t layOffAtKnocker = 0;  // Gin Rummy: the second seat may lay off on the knocker's melds
    uint8_t layOffOnGin = 0;      // Gin Rummy: ... also on a gin hand
};

// The most hand positions the per-position values below keep (a Rommé hand holds at most 15).
constexpr int32_t kRommeHandSlots = 64;

// Rommé and Gin Rummy: the options and the course of the running hand.
struct TRommeState {
    uint8_t variantGinRummy = 0;  // Gin Rummy is played (started as game 14)
    // The card the player marked in the hand: rank, suit and hand position.
    int8_t markedRank = 0;
    int8_t markedSuit = 0;
    int32_t markedIndex = 0;
    TRommeOptions options;
    THand meldSelection;          // the cards the current seat lays out; ids: hand positions
    int32_t layOutCalls = 0;      // step calls that found the lay-out answer step
    uint8_t knocked = 0;          // Gin Rummy: a seat has knocked
    uint8_t knockLayoutDone = 0;  // the knocker has discarded and lays out
    uint8_t handBlocked = 0;      // Gin Rummy: the stock ran low without a knock
    THand deadwood;               // the loose cards of the current seat's best arrangement
    Arr1<int16_t, kRommeHandSlots> deadwoodCache = {};  // per hand position, -1 not computed
    int16_t cacheHandCount = 0;   // the hand count the cache belongs to
    uint8_t layOffTurn = 0;       // the non-knocker's lay-off turn has begun
    uint8_t forcedMove = 0;       // the forced move at the knock lay-out has started again once
    int32_t knockLimit = 0;       // deadwood points a seat may knock with
    int32_t knocker = 0;          // the knocking seat
    int32_t upcardTurns = 0;      // passes at the first upcard; 2 or more ends that stage
    THand ginLayOffs;             // cards the second seat laid off on the knocker's melds
    TCardCode forbiddenDiscard;   // taken from the discard pile this turn (rank, suit, identity)
    // The computer player's held-back melds: per seat and hand position, 1 a reserved card.
    Arr1<Arr1<int16_t, kRommeHandSlots>, 6> reserved = {};
    int32_t restockMark = 0;  // 1 + the meld pile's card count at the last restock; 0 none yet
    // Gin Rummy: per seat the cards it has discarded this hand, bit 14 x (suit - 1) + rank - 1. A
    // computer seat never takes one of them back from the discard pile.
    Arr1<uint64_t, 6> discarded = {};
};

// Canasta's move plan: melds to lay out and cards to lay off, in playing order.
struct TCanastaPlanEntry {
    THand64 cards;       // the cards of this part
    int16_t target = 0;  // 0 lay out as a new meld; else the meld row to lay them off onto
    int16_t points = 0;  // listPoints of the cards
    int16_t value = 0;   // meldValue mode 0 of the cards
};
struct TCanastaMovePlan {
    static constexpr int32_t kCapacity = 60;
    int32_t count = 0;
    Arr1<TCanastaPlanEntry, 60> entries = {};
    int32_t total = 0;  // sum of the entries' points
};

// One card laid this turn: its meld row and its place in that row.
struct TCanastaHistoryEntry {
    uint8_t row = 0;
    uint8_t position = 0;
};

// Canasta: the options of the match, the rule state of the running hand and the two plans of
// the move searches. Per-side arrays are indexed by the seat's teamOf entry in team play and by
// the seat otherwise.
struct TCanastaState {
    // --- Options ---
    int32_t firstDealer = 0;             // 1 random, 2..7 seat 1..6
    int32_t nextDealer = 0;              // dealer rule for the following hands, 1..7
    int32_t roundsLimit = 0;             // games per match; 99999 no limit
    int32_t pointsLimit = 0;             // total that ends the match; 0 or 99999 no limit
    int32_t deckSets = 0;                // 54-card decks, 1..3 (3: the stock lies lower)
    uint8_t teamPlay = 0;                // opposite seats play as a side
    uint8_t negativeWithoutCanasta = 0;  // laid points count negative while the side has no canasta
    uint8_t wildCanastas = 0;            // melds of wild cards only are allowed
    int32_t cardsPerHand = 0;
    uint8_t redThreesPositive = 0;
    int32_t goingOutBonus = 0;
    int32_t concealedBonus = 0;
    int32_t mixedCanastaBonus = 0;
    int32_t naturalCanastaBonus = 0;
    int32_t wildCanastaBonus = 0;
    int32_t redThreeBonus = 0;
    int32_t fourRedThreesBonus = 0;
    int32_t jokerValue = 0;
    int32_t drawCount = 0;  // cards drawn from the stock per turn, 1 or 2
    int32_t dealCount = 0;  // 0 standard, else 8..16
    uint8_t alwaysFrozen = 0;
    // --- The running hand ---
    THand selhand;  // the cards being laid; each id is the card's hand position
    int32_t wentOut = 0;
    uint8_t wentOutConcealed = 0;
    uint8_t pileFrozen = 0;
    uint8_t pileTaken = 0;
    Arr1<int32_t, 6> teamOf = {};
    Arr1<uint8_t, 6> laidThisTurn = {};    // per seat
    Arr1<uint8_t, 6> sideHasCanasta = {};  // per side
    Arr1<uint8_t, 6> laidBefore = {};      // per seat
    Arr1<uint8_t, 6> firstMeldMade = {};   // per side
    int32_t firstMeldMinimum = 0;
    TCardCode Kartenzwang;     // the taken top card that must be used this turn (rank 0 once used)
    TCardCode spielmit2zwang;  // a frozen pile's top card, to be melded with two naturals
    int32_t laidPoints = 0;
    int32_t bestHandPoints = 0;
    int32_t bestWithTopCard = 0;  // -1 none
    uint8_t holdsTopPair = 0;
    int32_t takeMode = 0;  // 1 frozen, 2 for the first meld, 3 ordinary; 0 not allowed
    TCardCode topCardTaken;
    TCanastaMovePlan maxpunktezug;  // the best-points plan of the turn
    TCanastaMovePlan Multizug;      // the plan a computer seat plays
    // --- The turn in progress ---
    Arr1<TCanastaHistoryEntry, 200> history = {};  // every card laid this turn, for the take-back
    int32_t hcount = 0;                            // entries in history
    uint8_t autolegen = 0;        // the selection comes from the automatic flow, not the player
    TCardCode kartenzwangCopy;    // the Kartenzwang card, restored by a take-back
    int32_t drewFrom = 0;         // 11 the stock, 13 the discard pile
    uint8_t redThreeRefill = 0;   // red threes were laid: replacement cards are owed
    int32_t refillCount = 0;      // how many
    uint8_t planActive = 0;       // the computer seat plays Multizug part by part
    int32_t planStep = 0;         // parts of Multizug played
    int32_t planKind = 0;         // 1 finishing, 2 minimal first meld, 3 best points
    int32_t partnerMessages = 0;  // the partner was announced in this match
};

// Doppelkopf: the options of the match, then the course of the running game. Party values are
// 9 unknown, 10 Re, 11 Kontra.
struct TDokoOptions {
    int32_t startChoice = 1;        // "Kartengeber": 1 "Zufall", 2..5 seat 1..4
    int32_t roundsLimit = 12;       // games per match; 99999 no limit
    int32_t pointsLimit = 0;        // points that end the match; 0 no limit
    uint8_t foxCaught = 0;          // the extra points
    uint8_t doppelkopfTrick = 0;
    uint8_t karlchenMueller = 0;
    uint8_t foxLastTrick = 0;
    uint8_t karlchenCaught = 0;
    uint8_t dulleCaught = 0;
    uint8_t jackQueenSolo = 0;      // "Buben-Damensolo"
    uint8_t jackQueenSolo2 = 0;     // its copy in the special-rules text of a session
    uint8_t secondDulleHigher = 0;  // the second Dulle of a trick beats the first
    int32_t soloLeader = 2;         // 1 "Solospieler", 2 "normal", 3 "nicht Solospieler"
    Arr1<uint8_t, 5> announcements = {};  // "Re / Kontra", "Keine 90", "Keine 60", "Keine 30", "Schwarz"
    uint8_t withoutNines = 0;
    uint8_t mandatorySolo = 0;       // "Pflichtsolo"
    int32_t mandatoryInterval = 4;   // "(alle .. Spiele)"
    uint8_t fleshlessSolo = 0;
    uint8_t jackSolo = 0;
    uint8_t queenSolo = 0;
    uint8_t suitSolo = 0;
    uint8_t throwIn = 0;             // "Schmeißen"
    uint8_t poverty = 0;             // "Armut"
    int32_t schweinMode = 1;         // 1 "Ohne Schweine", 2 announced before the game, 3 before the lead
};

// One seat's record of the running game (record 0 holds nothing of a seat).
struct TDokoSeat {
    // The reservation the seat chose, and its "Vorbehalt".
    uint8_t lustsolo = 0;
    uint8_t pflichtsolo = 0;
    uint8_t armut = 0;
    uint8_t schmeissen = 0;
    uint8_t hochzeit = 0;
    uint8_t reservation = 0;
    uint8_t soloPlayed = 0;  // the seat has played its mandatory solo in the running block
    uint8_t bride = 0;       // a partner of the marriage
    // The extra points the seat made (the trick's winner gets the mark).
    int32_t doppelkopfCount = 0;
    uint8_t karlchen = 0;
    int32_t foxVictim1 = 0;  // the seats whose fox it caught, 0 none
    int32_t foxVictim2 = 0;
    uint8_t lastTrickFox = 0;
    uint8_t karlchenCaught = 0;
    uint8_t dulleCaught = 0;
    int32_t clubQueensPlayed = 0;
    int32_t shownParty = 0;  // the party the status panel shows (the tutorial sets it too)
    int32_t announced = 0;   // the highest announcement level this seat said itself, 0 none
    // The computer player's reading of the seat's hand, made once per game before the
    // reservations (every seat's, the human's too: its hints read it).
    int32_t aiStrength = 0;             // the announcement level it reaches, 0..5
    Arr1<uint8_t, 8> aiDefence = {};    // by solo type: the level it announces against the soloist
    Arr1<uint8_t, 8> aiSoloist = {};    // by solo type: the level it announces as the soloist
    int32_t aiChosenSolo = 0;           // the solo it announces of its own will, 0 none
    int32_t aiForcedSolo = 0;           // the solo it plays when its mandatory solo is due
    int32_t aiQueenTenPoints = 0;
    int32_t aiAcePoints = 0;
    int32_t aiVoidPoints = 0;
    int32_t aiDoubletonPoints = 0;
    int32_t aiTrumpPoints = 0;
    int32_t aiHandValue = 0;
    int32_t aiTrumpValue = 0;
    int32_t aiSideValue = 0;
    int32_t aiWeakness = 0;
    int32_t aiEvaluated = 0;  // 1 once evaluated in the running game
};

// What the computer player keeps of one seat during a game. Only the voids and the known cards
// are read back; the other lists show the last model built.
struct TDokoKnowledge {
    Arr1<uint8_t, 6> voids = {};  // by suit class 1..4, 6 the trumps
    THand possible;               // unseen cards of the classes it may still hold
    THand maybe;                  // possible cards not known to be held
    THand known;                  // cards it is known to hold
};

// The cards of the table as the last model saw them.
struct TDokoPool {
    THand played;   // the four won-trick piles
    THand unseen;   // the other seats' hands
    THand unknown;  // unseen and not known to be anywhere
};

struct TDoppelkopfState {
    int32_t stockShift = 0;  // positive in phase 7: a card to the stock moves the stock aside
    TDokoOptions options;
    int32_t gameType = 0;         // 0 normal, 1..4 suit solos, 5 jacks, 6 queens, 7 Fleischlos, 8 both
    int32_t soloist = 0;
    int32_t reservationRank = 0;  // 0 none, 1 Hochzeit, 2 Armut, 3 Schmeißen, 4 solo, 5 mandatory solo
    int32_t faceUpSeat = 0;       // the seat that threw in, or whose poverty nobody took
    int32_t povertySeat = 0;
    int32_t povertyTaker = -1;    // -1 nobody yet
    int32_t marriageSeat = 0;
    int32_t marriagePartner = 0;
    uint8_t marriageClarified = 0;
    int32_t partnerCards = 0;     // the cards the partner held when the marriage was clarified
    uint8_t forced = 0;           // the seat was made to play its mandatory solo ("vorgeführt")
    uint8_t keepStartPlayer = 0;
    int32_t reLevel = 0;          // announcement levels 0..5
    int32_t kontraLevel = 0;
    int32_t trickNumber = 0;      // also the sub-steps of the poverty exchange
    int32_t trickPosition = 1;    // the place of the next card in the trick, 1..4
    uint8_t schweinAnnounced = 0;
    int32_t schweinSeat = 0;
    uint8_t schweinToPlay = 0;    // "Schwein" was just said in play: the Ace of Karo goes next
    uint32_t pauseTick = 0;       // ms; the first game of a match waits a moment after it
    // The party matrix: rows 0 public, 1..4 what seat 1..4 knows; entries 1..4 known, 5..8
    // guessed, 9..28 the computer player's counters, 29 the game type the row was built for.
    ArrRange<Arr1<int32_t, 39>, 0, 4> parties = {};
    ArrRange<TDokoSeat, 0, 4> seats = {};
    THand trumps;    // one copy of every trump of the game
    THand trick;     // the running trick; each card's id is the seat that played it
    THand playable;  // the current seat's legal cards
    THand lastTrick;
    // The computer player's knowledge, cleared at every game start.
    Arr1<TDokoKnowledge, 4> knowledge = {};
    TDokoPool pool;
};

// Schafkopf (game 6). A game record: the game in force, the announced game, a seat's choice.
struct TSchafkopfGame {
    uint8_t type = 0;      // 0 none, 1 Sie, 2 Farbsolo, 3 Wenz, 4 Geier, 5 Farbwenz, 6 Farbgeier,
                           // 7 Bettel, 8 Sauspiel, 9 Ramsch
    uint8_t suit = 0;      // the called suit (Sauspiel) or the trump suit (2, 5, 6); 0 otherwise
    uint8_t reserved = 0;  // always 0
    uint8_t tout = 0;      // played Tout
    ShortStr<20> caption;  // the text of the list entry the seat chose
};

// One seat's part of the deal. The computer player's fields come from its bidding evaluation.
struct TSchafkopfSeat {
    TSchafkopfGame chosen;
    uint8_t answered = 0;  // the seat has answered the bidding question
    int32_t laufende = 0;  // the unbroken run from the top its party holds
    // [type 1..9][suit 0..4]: readiness to say Re on the declarer's side (0..3) and to say Kontra
    // against that game (0..4).
    Arr1<ArrRange<uint8_t, 0, 4>, 9> reLevels = {};
    Arr1<ArrRange<uint8_t, 0, 4>, 9> kontraLevels = {};
    TSchafkopfGame wished;           // the game it would play (type 0: pass)
    Arr1<int32_t, 8> handStats = {};  // ace, void, short suit, trump count, total, trump and side
                                      // strength, weakness count
};

// What the computer player keeps of one seat during a game.
struct TSchafkopfKnowledge {
    Arr1<uint8_t, 6> voids = {};  // by suit class 1..4, 6 the trumps
    THand possible;               // unseen cards of the classes it may still hold
    THand maybe;                  // possible cards not known to be held
    THand known;                  // cards it is known to hold
};

// What one viewer (0 the table, 1..4 the seats) knows of the parties: 9 unknown, 10 the
// declarer's side, 11 the opponents, 0 plays alone.
struct TSchafkopfPartyView {
    Arr1<int32_t, 4> known = {};
    Arr1<int32_t, 4> guess = {};
    Arr1<int32_t, 4> counters = {};
    Arr1<Arr1<int32_t, 4>, 4> matrix = {};  // evidence that seat a gave points to seat b
    int32_t gameType = 0;                   // the game in force when the view was made
    uint8_t flag = 0;                       // the viewer has given its partner signal
};

// The options of the match.
struct TSchafkopfSettings {
    int32_t gamesLimit = 0;   // 99999 no limit
    int32_t pointsLimit = 0;  // 0 no limit
    int32_t dealerChoice = 1; // 1 random, 2..5 seat 1..4
    int32_t centsPerPoint = 0;
    int32_t moneyPosition = 1;  // 1..7
    uint8_t tout = 0;
    uint8_t farbgeier = 0;
    uint8_t farbwenz = 0;
    uint8_t bettel = 0;
    uint8_t sie = 0;
    uint8_t kontra = 0;
    uint8_t re = 0;
    uint8_t ramsch = 0;
    uint8_t laufende = 0;
    uint8_t ownAce = 0;       // a Sauspiel may call a suit whose Ace the declarer holds
    int32_t soloValue = 2;    // the base tariff of every game but Sauspiel, Bettel and Ramsch
};

struct TSchafkopfState {
    TSchafkopfSettings options;
    TSchafkopfGame game;       // the game in force
    TSchafkopfGame announced;  // the highest game announced so far
    int32_t announcer = 0;
    int32_t firstBidder = 0;
    int32_t secondBidder = 0;
    int32_t bidCount = 0;       // 0 nobody, 1 one seat, 2 a second joined; 3 also marks a Ramsch
    int32_t doubling = 0;       // 0 none, 1 Kontra, 2 Re
    int32_t announcements = 0;  // game choices completed in this deal
    int32_t declarer = 0;
    int32_t singleSeat = 0;
    uint8_t ownAceRevealed = 0;
    uint8_t calledAcePlayed = 0;
    int32_t trickPosition = 0;  // 1..4 the next card's place in the trick, 5 complete
    THand legalCards;
    THand trumpList;
    THand currentTrick;  // the shared trick lists as they stood when saved
    THand trickBySeat;
    ArrRange<TSchafkopfSeat, 0, 4> seats = {};
    ArrRange<TSchafkopfPartyView, 0, 4> views = {};
    Arr1<int32_t, 5> statistics = {};  // no game or Ramsch, Tout won, Tout lost, other won, other lost
    uint32_t pauseTick = 0;            // the flow's start or deal tick (ms)
    int32_t landingIndex = 0;          // where the card played last lands on pile 12
    Arr1<TSchafkopfKnowledge, 4> knowledge = {};  // the computer player's, seats 1..4
};

// Poker: one seat at the table (Blackjack plays on these records too, with meanings of its own).
struct TBetSeat {
    uint8_t inHand = 0;  // 0 out of the match, 1 in this hand, 2 folded in this hand
    // 0 blind posted and not yet acted, 1 called, 2 all in, 3 checked, 4 raised, 5 bet, 7 folded,
    // 8 at showdown, 9 winner shown, 10 cards turned up at the river, 11 not yet acted this round
    uint8_t action = 0;
    int32_t stake = 0;      // put into the pot in this hand, all rounds together
    int32_t lastRaise = 0;  // the amount of the seat's last raise answer
    uint8_t smallBlindMark = 0;
    uint8_t bigBlindMark = 0;
    ShortStr<150> speech;         // the seat's current speech line
    ShortStr<150> label;          // the seat's table text
    ShortStr<150> previousLabel;  // and the one before
    float speechAge = 0;          // 0 when a line is set; the line shows until it reaches 1
    int32_t reach = 0;            // chips + stake at the start of the seat's turn
    uint8_t mayRaise = 0;
    uint8_t mayCall = 0;
    uint8_t mayAllIn = 0;
    int32_t raises = 0;  // the seat's raises in this hand
    uint8_t allIn = 0;
    uint8_t winner = 0;            // receives a share of the pot
    int32_t potLevel = 0;          // 1 the share includes the main pot, higher side pots only
    int32_t won = 0;               // the amount it receives
    int32_t place = 0;             // finishing place in the match
    Arr1<uint8_t, 7> bestFiveMarks = {};  // hole cards, then the board: in the best five
    float cardsValue = 0;          // the latest figures of the seat's situation
    float winChance = 0;           // 0..255
    int32_t eliminatedAtHand = 0;  // the hand at which the seat dropped out
};

// Poker: the options of the match and the state of the running hand. The table rotation angle is
// advanced by the frame step in every game.
struct TPokerState {
    int32_t direction = 1;        // 1: seats are visited in increasing order
    int32_t dealerChoice = 0;     // 1 a random first dealer, else that seat + 1
    int32_t startingStack = 0;    // units
    int32_t bigBlindSetting = 0;  // units
    int32_t blindInterval = 0;    // hands between blind rises, 100000 never
    int32_t currencyMode = 0;     // the money display: 1 cents, 3 dollars, else euros
    uint8_t splitLimit = 0;
    uint8_t potLimit = 0;
    int32_t speed = 0;          // 1..3, how fast the table plays on without the human
    int32_t handNameMode = 0;   // 2 abbreviated rank words, 3 full words
    uint8_t germanText = 0;     // hand and action names in German
    uint8_t street = 0;     // 1 pre-flop, 2 flop dealt, 3 flop betting, .. 6 river dealt, 7 river betting
    uint8_t roundOpen = 0;  // a betting round runs
    uint8_t betMade = 0;    // somebody bet or raised in this round
    int32_t smallBlindSeat = 0;
    int32_t bigBlindSeat = 0;
    int32_t dealerSeat = 0;  // the seat before the small blind
    int32_t seatAfterBigBlind = 0;  // stored, not read
    int32_t betStep = 0;        // the fixed bet of the round under split limit
    int32_t raiseLimit = 0;     // the most a raise may add
    int32_t smallBet = 0;       // the big blind
    int32_t bigBet = 0;         // the big blind, twice it under split limit
    int32_t minRaise = 0;       // the smallest raise allowed now
    int32_t proposedRaise = 0;  // what the bet panel offers and a raise answer carries
    int32_t pot = 0;
    int32_t currentBet = 0;  // the highest total stake of the hand, which every seat must match
    int32_t bigBlind = 0;
    int32_t handRaises = 0;
    int32_t roundRaises = 0;
    uint8_t anyAllIn = 0;
    uint8_t commentMade = 0;  // a computer seat commented on the hand's result
    int32_t tension = 0;      // how tense the table is for seat 1 (the pro computer reads it)
    ArrRange<int32_t, 0, 29> tensionHistory = {};  // newest first
    float tableRotation = 0;                       // degrees
    ArrRange<TBetSeat, 0, 6> seats = {};           // 1..6 the seats
    uint8_t raiseRemarkMade = 0;  // a computer seat remarked on a raise in this hand (one a hand)
};

// Schnapsen and Sechsundsechzig (game 7).
struct TSchnapsenState {
    int32_t bummerlLimit = 0;      // Bummerl that end the match
    int32_t pointsPerBummerl = 0;  // the start value of each seat's total (7 or 11)
    uint8_t closingAllowed = 0;    // the stock may be closed ("Zudrehen")
    uint8_t exchangeAllowed = 0;   // the open trump card may be exchanged
    ArrRange<int32_t, 1, 2> bummerl = {};         // Bummerl won per seat in this match
    ArrRange<int32_t, 1, 2> augen = {};           // the seats' card points (updateTotals)
    ArrRange<int32_t, 1, 2> augenAtClosing = {};  // both seats' Augen when the stock was closed
    int32_t closer = 0;                           // the seat that closed the stock
    ArrRange<int32_t, 1, 2> announced = {};       // marriage points announced per seat
    int32_t direction = 0;                        // 1: the seat order of seatAfter / seatBefore
    int32_t cleared = 0;                          // cleared by every start, read by nothing
    uint8_t variant66 = 0;                        // Sechsundsechzig is played (started as game 10)
    int32_t trumpSuit = 0;                        // the suit of the open trump card, once play begins
    uint8_t stockClosed = 0;     // closed by a player or drawn out: the strict rule, nobody draws
    uint8_t closedByPlayer = 0;  // a player closed the stock
    uint8_t raisingPartner = 0;  // raiseMarriagePartner runs (the highlight must not call back)
    int32_t partnerPosition = 0;  // hand position of the partner of the last marriage found
    int32_t lastTrickWinner = 0;  // the winner of the trick that emptied seat 1's hand; 0 before
    ArrRange<int32_t, 1, 2> markedCards = {};  // seat 2's announced pair (hand positions, 0 none)
    int32_t hoverSeat = 0;  // the computer's pre-computation request: the hovered seat ...
    int32_t hoverCard = 0;  // ... and its hand position (0 = none)
};

// Blackjack's copy of one shared bet-seat record, the fields it plays on under their shared names.
// The step copies the shared records in at its start and back at its end, so the table drawing,
// which reads the shared records, sees every change.
struct TBlackjackSeatCopy {
    int32_t inHand = 0;    // 0 out of the match, 1 in the current game, 2 finished for this game
    int32_t stake = 0;     // the bet on the seat's bet spot
    uint8_t allIn = 0;     // the seat doubled
    int32_t potLevel = 0;  // the result: 1 won, 0 tie, -1 lost
    int32_t won = 0;       // the money the game brought the seat
    int32_t reach = 0;     // the seat's money at the end of a game
    int32_t place = 0;     // the finishing place, 0 none yet
};

// Blackjack and "17 und 4" (game 9).
struct TBlackjackState {
    uint8_t seventeenAndFour = 0;  // "17 und 4" is played (started as game 11)
    int32_t currencyMode = 0;      // the money display: 1 cents, 3 dollars, else euros
    int32_t decks = 0;             // decks of the shoe, 1..3
    uint8_t cardFlag = 0;          // the flag the card layout and the deal read (owned by Blackjack)
    uint8_t dealing = 0;           // the deal of a round runs (its cards are staggered)
    int32_t dealerSeat = 0;        // the dealer's seat
    // The options of the match.
    int32_t rounds = 0;              // games in a match; 99999 no limit
    int32_t startMoney = 0;          // 100, 200, 400 or 800 units
    int32_t minBet = 0;
    int32_t maxBet = 0;              // the largest int32 for no limit
    uint8_t dealerCardOpen = 0;      // the dealer's second card is dealt face up
    uint8_t playerCardOpen = 0;      // the players' second cards are dealt face up
    uint8_t dealerHitsSoft17 = 0;    // the dealer draws on a two-card Ace and 6
    int32_t dealerChangeInterval = 0;  // "17 und 4": -1, 3, 5 or 10; kept with the options only
    uint8_t twoAcesDouble = 0;       // "17 und 4": two Aces win double
    uint8_t doublingAllowed = 0;
    uint8_t shuffleEveryGame = 0;
    // The course of the match.
    int32_t currentBet = 0;       // the bet shown on the bet panel
    int32_t lastBet = 0;          // the last bet proposed; -1 when no bet reaches the minimum
    int32_t direction = 0;        // 1: seat searches step downward; else upward
    int32_t dealerTotal = 0;      // the dealer's hand value once he has finished
    uint8_t returnPending = 0;    // the cards parked on pile 13 go back onto the shoe
    int32_t nextDealer = 0;       // a seat that won with a Blackjack in this game; 0 none
    int32_t resultSpeechSeat = 0;  // the seat that speaks resultSpeech on the next step; 0 none
    ShortStr<150> resultSpeech;
    uint8_t shoeKept = 0;         // the shoe was not rebuilt for this game
    uint8_t changePending = 0;    // the chip table needs change (read by the chip animation)
    int32_t usedCards = 0;        // cards returned under the shoe since it was built
    Arr1<Arr1<uint8_t, 20>, 6> cardOpen = {};  // per seat and card position: turned face up
    Arr1<TBlackjackSeatCopy, 6> seats = {};    // the copy of the shared seat records
};

// Jass: one seat's points of the running round and its Weis and Stöck.
struct TJassSeat {
    int32_t trickPoints = 0;      // the card points of the tricks it won
    int32_t lastTrickPoints = 0;  // 5 when it won the last trick
    int32_t weisPoints = 0;       // credited Weis
    int32_t stoeckPoints = 0;     // credited Stöck
    int32_t pendingWeis = 0;      // Weis shown but not credited yet
    int32_t pendingStoeck = 0;    // Stöck announced but not credited yet
    Arr1<uint8_t, 4> stoeck = {};  // per trump suit: 1 the first of Queen and King played, 2 announced
    int32_t announcedWeis = 0;    // the value it announced in the first trick, 0 none (or dropped)
    int32_t announceOrder = 0;    // 1 for the first seat that announced, 2 the next, ...
    int32_t tieBreak = 0;         // its value under the running tie-break criterion
    THand25 weisCards;            // the cards of its announced Weis
    THand25 firstHand;            // its hand at its first turn: the further Weis it may show
    THand25 shown;                // the cards it has shown
};

// Jass (game 12): the options of the match and the course of the running round. Card lists carry
// the seat of each card (trick, history) or its hand position (legal) in the id.
struct TJassState {
    float trickHeight = 0;   // the height of the trick under the next card
    TCardCode landingCard;   // what a card landing on the trick leaves in its slot: the card played
    // Options.
    uint8_t weisOn = 0;
    uint8_t stoeckOn = 0;
    uint8_t obenabeAllowed = 0;
    uint8_t undenufeAllowed = 0;
    uint8_t slalomAllowed = 0;
    int32_t countingOrder = 1;  // 1 Stöck-Weis-Stich, 2 Stöck-Stich-Weis, 3 Stich-Stöck-Weis
    int32_t roundsLimit = 99999;
    int32_t targetPoints = 0;   // 0: no target
    // The round.
    int32_t trumpMode = -1;     // 1..4 the trump suit, 15 Obenabe, 16 Undenufe, 18/19 Slalom; -1 none yet
    int32_t trumpChooser = 0;
    uint8_t pushed = 0;         // the chooser pushed: its partner chooses
    int32_t trickNumber = 0;    // from 0
    THand trick;                // the running trick, each card's seat in its id
    THand history;              // every card played this round, each card's seat in its id
    THand legal;                // the current seat's legal cards, each with its hand position
    ArrRange<TJassSeat, 0, 4> seats = {};
    int32_t highestWeis = 0;
    int32_t highestWeisCount = 0;
    int32_t announcements = 0;  // seats that announced a Weis this round
    int32_t compareStage = 0;   // 0 none; 2..5 the tie-break criterion; 10.. the showing
    int32_t precedenceSeat = 0; // the seat whose team shows its Weis
    int32_t showingSeat = 0;    // the seat showing now
    int32_t trickWinner = 0;
    int32_t lastTrickWinner = 0;
    Arr1<Arr1<uint8_t, 3>, 2> labels = {};  // per team the point sources in order: 1 Weis, 2 Stöck, 3 Stich
    Arr1<int32_t, 5> offered = {};          // the Weis values the bar offers (0 none)
};

// Hearts: the options of the match and the course of the running round. The round number is the
// controller's gamesPlayed. Card lists carry the seat of each card in its id where they say so.
struct THeartsState {
    float trickHeight = 0;  // the height of the trick under the next card
    // Options.
    int32_t roundsLimit = 0;  // rounds of a match, 99999 none
    int32_t pointsLimit = 0;  // the total that ends a match, 0 or 99999 none
    uint8_t sunOption = 0;    // taking all 52 cards shoots the sun
    // The round.
    int32_t direction = 1;      // the table's direction
    int32_t passDirection = 0;  // -1 left, 1 right, 2 across, 0 no passing
    THand trick;                // the cards of the running trick, the seat of each in its id
    THand history;              // every card played this round, the seat of each in its id
    THand handCopy;             // the current seat's hand at its turn start
    THand legal;                // the current seat's legal cards, each with its hand position as id
    THand passList;             // the three cards the choosing seat passes, with hand positions
    int32_t cardPosition = 1;   // the place of the next card in the trick, 1 the lead
    int32_t trickWinner = 0;    // the seat that took the last trick
    int32_t tricksPlayed = 0;
    uint8_t heartsBroken = 0;  // a heart has been played this round
    int32_t sunShooter = 0;    // the seat that took every card, 0 none
    int32_t moonShooter = 0;   // the seat that took every penalty point, 0 none
};
