#include "controller/central.h"
#include "controller/gamevariant.h"

#include <new>
#include <string>

#include "controller/cardailist.h"
#include "controller/results/resultseam.h"
#include "controller/results/resultsheet.h"
#include "core/base/ctlview.h"
#include "core/base/decimal.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/base/msgbox.h"
#include "core/base/textseam.h"
#include "core/draw/drawseam.h"
#include "core/moves/cardai.h"

TCG cg;
ArrRange<ShortStr<50>, 0, 17> gameCodes = {};
ArrRange<ShortStr<50>, 0, 17> gameNames = {};
ArrRange<ShortStr<50>, 0, 17> gameFileNames = {};

namespace {

const char* const kGameCodes[gameid::kGameCount] = {"zib", "ska", "swi", "rum", "can", "dok",
                                                    "shk", "snp", "pok", "bjk", "66_", "174",
                                                    "jas", "hts", "gin", "war", "gof", "oma"};

// The card core's moves (gtool.randomMove, the card-AI objects) enter through TCG.submitMove.
class MoveRoad : public movesink::Sink {
public:
    void submitMove(uint8_t kind, int32_t a, int32_t b, const THand* cards, int32_t reserved, bool noSend,
                    bool keepTurnTimer) override {
        cg.submitMove(kind, a, b, cards, reserved, noSend, keepTurnTimer);
    }
};
MoveRoad moveRoad;

// The internal names of the games: they name the per-game data files (help topics, tutorials).
const char* const kGameFileNames[gameid::kGameCount] = {
    "zibzib", "skat", "schwimmen", "rummy", "canasta", "doppelkopf", "schafkopf", "schnapsen", "poker",
    "blackjack", "66", "17und4", "jass", "hearts", "ginrummy", "war", "gofish", "oldmaid"};

// The games' names on the start screen: a fragment key where the languages name a game apart.
const char* const kGameTitleKeys[gameid::kGameCount] = {
    "Zib Zib",         "f_skat_name",   "Schwimmen",     "f_romme_name",        "f_canasta_name",
    "Doppelkopf",      "Schafkopf",     "Schnapsen",     "Texas Hold`em Poker", "f_blackjack_name",
    "Sechsundsechzig", "17 und 4",      "Jass",          "f_hearts_name",       "f_ginrummy_name",
    "f_war_name",      "f_gofish_name", "f_oldmaid_name"};

// Poker's limits: each has a name, a file name and a save code of its own.
struct PokerLimit {
    const char* name;
    const char* fileName;
    const char* code;
};
const PokerLimit kPokerLimits[3] = {{"Split Limit Poker", "slpoker", "slp"},
                                    {"Pot Limit Poker", "plpoker", "plp"},
                                    {"No Limit Poker", "nlpoker", "nlp"}};
size_t pokerLimit(const TGameState& gs) {
    return gs.poker.splitLimit ? 0 : gs.poker.potLimit ? 1 : 2;
}

const int32_t kScoreColumns = 201;
const int32_t kScoreRows = 6;

void rangeMessage(const char* operation) {
    msgbox::messageBox(std::string("ACHTUNG! ") + operation + ": Fehler bei Bereichsüberprüfung");
}

bool scoreCellInRange(int32_t n, int32_t row) {
    return n >= 0 && row >= 0 && row <= kScoreRows;
}

}  // namespace

// --- Accessors ---------------------------------------------------------------------------------

int32_t TCG::scoreCell(int32_t n, int32_t row) const {
    if (!scoreCellInRange(n, row)) return 0;
    return gs.scoreTable[row][central::scoreColumn(n)];
}

bool TCG::setScoreCell(const std::string& text, int32_t n, int32_t row) {
    if (!scoreCellInRange(n, row)) {
        rangeMessage("TCG.setScoreCell");
        return false;
    }
    int32_t column = central::scoreColumn(n);
    if (row == 0) {
        gs.scoreColumnTexts[column].set(text);
        return true;
    }
    int32_t value;
    if (!decimal::parseInt32(text, value)) {
        rangeMessage("TCG.setScoreCell");
        return false;
    }
    gs.scoreTable[row][column] = value;
    return true;
}

std::string TCG::scoreColumnText(int32_t n) const {
    if (n < 0) return std::string();
    return gs.scoreColumnTexts[central::scoreColumn(n)].str();
}

std::string TCG::scoreHeaderText(int32_t n, int32_t row) const {
    if (row == -1) return std::to_string(n);
    return scoreColumnText(n);
}

int32_t TCG::viewerSeat() const {
    if (gameType != gameid::kOldMaid) return 1;
    int32_t top = playerCount < kPileCount ? playerCount : kPileCount;
    if (gs.oldmaid.drawFromAny) {
        int32_t seat = gs.oldmaid.watchedSeat;
        return seat >= 1 && seat <= top ? seat : 1;
    }
    for (int32_t s = top; s >= 2; --s)
        if (spieler[s].count > 0) return s;
    return 2;
}

void TCG::showGameResult(const TGameResult& result, bool showAlways) {
    resultseam::showGameResult(result, showAlways);
}

bool TCG::isViewerSeat(int32_t seat) const {
    if (gameType != gameid::kOldMaid) return seat == viewerSeat();
    // Every seat but the human's is watched; seats are bytes, so the set ends at 255.
    int32_t top = playerCount < 255 ? playerCount : 255;
    return seat >= 2 && seat <= top;
}

namespace central {

void createController() {
    // The record has no constructor of its own: it starts zero-filled.
    ::new (static_cast<void*>(&cg)) TCG();
    for (int g = 0; g < gameid::kGameCount; ++g) {
        gameCodes[g].set(kGameCodes[g]);
        gameFileNames[g].set(kGameFileNames[g]);
    }
    gameid::bind(&cg.gameType);
    ctlview::Binding b;
    b.mayPlayCard = &cg.gs.bl.mayPlayCard;
    b.gamesPlayed = &cg.gs.gamesPlayed;
    TGameState& gs = cg.gs;
    b.phase = &gs.phase;
    b.stepCounter = &gs.stepCounter;
    b.subState = &gs.subState;
    b.akspieler = &gs.akspieler;
    b.tutorialActive = &gs.tutorialActive;
    b.cardScale = &gs.cardScale;
    b.meldsDirty = &gs.meldsDirty;
    b.mayDraw = &gs.bl.mayDraw;
    b.drawPile = &gs.bl.drawPile;
    b.drawPile2 = &gs.bl.drawPile2;
    b.pendingDecision = &gs.bl.pendingDecision;
    b.choiceCount = &gs.bl.choiceCount;
    b.choiceValues = &gs.bl.choiceValues[0];
    b.selhandCount = &gs.bl.selhand.anz;
    b.multiSelect = &cg.multiSelect;
    b.referenceCard = &gs.turnStartTopCard;
    b.ginRummy = &gs.romme.variantGinRummy;
    b.blackjackDecks = &gs.blackjack.decks;
    b.blackjackFlag = &gs.blackjack.cardFlag;
    b.blackjackDealing = &gs.blackjack.dealing;
    b.blackjackDealer = &gs.blackjack.dealerSeat;
    b.jassTrickHeight = &gs.jass.trickHeight;
    b.jassCardValue = &gs.jass.landingCard;
    b.heartsTrickHeight = &gs.hearts.trickHeight;
    b.doppelkopfStockShift = &gs.doppelkopf.stockShift;
    b.zibzibDeckSets = &gs.zibzib.options.deckSets;
    b.zibzibDirection = &gs.zibzib.options.direction;
    b.canastaRounds = &gs.can.deckSets;
    b.oldMaidDrawFromAny = &gs.oldmaid.drawFromAny;
    b.lastMoveCard = &gs.lastMoveCard;
    b.lastMoveToPile = &gs.lastMoveToPile;
    b.lastMoveToIndex = &gs.lastMoveToIndex;
    b.lastMoveFromPile = &gs.lastMoveFromPile;
    b.lastMoveFromIndex = &gs.lastMoveFromIndex;
    b.awaitArrival = &gs.bl.awaitArrival;
    b.arrivalPile = &gs.bl.arrivalPile;
    b.arrivalIndex = &gs.bl.arrivalIndex;
    b.tableRotation = &gs.poker.tableRotation;
    b.markedRank = &gs.romme.markedRank;
    b.markedSuit = &gs.romme.markedSuit;
    b.markedIndex = &gs.romme.markedIndex;
    b.selhand = &gs.bl.selhand;
    b.schwimmenInsertPos = &gs.schwimmen.insertPosition;
    // The chip games' seat labels name their seat ("Name: money"): without a name they read
    // ": money".
    b.seatName = [](int32_t seat) -> const char* {
        static std::string names[7];
        if (seat < 1 || seat > 6) return "";
        resultsheet::seatName(seat, names[seat]);
        return names[seat].c_str();
    };
    ctlview::bind(b);
    // The table picks the cards of the hand the player looks at: in Old Maid another seat's.
    drawseam::Services d = drawseam::get();
    d.viewerSeat = [] { return cg.viewerSeat(); };
    drawseam::set(d);
    movesink::setSink(&moveRoad);
    cardai::setLookup(cardailist::byType);
}

void releaseController() {
    cardailist::releaseAll();
    cardai::setLookup(nullptr);
    movesink::setSink(nullptr);
    gameid::bind(nullptr);
    ctlview::unbind();
    drawseam::Services d = drawseam::get();
    d.viewerSeat = nullptr;
    drawseam::set(d);
}

int32_t chosenGame(int32_t gameType, const TGameState& gs) {
    if (gameType == gameid::kSchnapsen && gs.schnapsen.variant66) return gameid::kSechsundsechzig;
    if (gameType == gameid::kBlackjack && gs.blackjack.seventeenAndFour) return gameid::kSiebzehnUndVier;
    if (gameType == gameid::kRomme && gs.romme.variantGinRummy) return gameid::kGinRummy;
    return gameType;
}

const char* gameTitleKey(int32_t game) {
    return game >= 0 && game < gameid::kGameCount ? kGameTitleKeys[game] : "";
}

std::string gameTitle(int32_t game) {
    const std::string key = gameTitleKey(game);
    if (key.rfind("f_", 0) != 0) return key;
    const std::string text = textseam::getFragment(key);
    return text.empty() ? key : text;
}

std::string saveCode(int32_t gameType, const TGameState& gs) {
    if (gameType == gameid::kPoker) return kPokerLimits[pokerLimit(gs)].code;
    const int32_t game = chosenGame(gameType, gs);
    return game >= 0 && game < gameid::kGameCount ? kGameCodes[game] : std::string();
}

bool sameGameCode(const std::string& fileCode, const std::string& listedCode) {
    auto lower = [](std::string text) {
        for (char& ch : text)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        return text.substr(0, 3);
    };
    const std::string file = lower(fileCode), listed = lower(listedCode);
    if (file == listed) return true;
    if (listed != kGameCodes[gameid::kPoker]) return false;
    for (const PokerLimit& limit : kPokerLimits)
        if (file == limit.code) return true;
    return false;
}

void copyVariantNames(int32_t variant, int32_t base) {
    gameNames[base] = gameNames[variant];
    gameCodes[base] = gameCodes[variant];
    gameFileNames[base] = gameFileNames[variant];
}

void applyVariantNames(const TCG& c) {
    const int32_t game = chosenGame(c.gameType, c.gs);
    if (game != c.gameType) copyVariantNames(game, c.gameType);
    if (c.gameType == gameid::kPoker) {
        const PokerLimit& limit = kPokerLimits[pokerLimit(c.gs)];
        gameNames[gameid::kPoker].set(limit.name);
        gameFileNames[gameid::kPoker].set(limit.fileName);
        gameCodes[gameid::kPoker].set(limit.code);
    }
}

int32_t scoreColumn(int32_t n) {
    int32_t c = n % kScoreColumns;
    return c < 0 ? c + kScoreColumns : c;
}

int32_t subStateNumber(uint8_t b) {
    int32_t v = b & 0x7F;
    return v <= 8 ? v + 1 : 0;
}

void seatCardsToCards(TSeatCards& seatCards, const TSpieler& record) {
    int32_t n = record.count;
    if (n < 0 || n > kMaxCards) {
        rangeMessage("central.seatCardsToCards");
        return;
    }
    for (int32_t i = 1; i <= n; ++i)
        seatCards.cards[i] = record.k[i].code();
    seatCards.count = n;
    seatCards.owner = record.id;
}

void cardsToSeatCards(const TSeatCards& seatCards, TSpieler& record) {
    int32_t n = seatCards.count;
    if (n < 0 || n > kMaxCards) {
        rangeMessage("central.cardsToSeatCards");
        return;
    }
    for (int32_t i = 1; i <= n; ++i)
        record.k[i].setCode(seatCards.cards[i]);
    record.count = n;
    record.id = seatCards.owner;
}

}  // namespace central
