#include "support/table_stage.h"

#include "core/base/errlog.h"
#include "core/base/movesink.h"
#include "core/moves/cardai.h"
#include "core/moves/glu_flight.h"
#include "core/moves/glu_moves.h"
#include "core/table/envparam.h"
#include "core/table/glu_picking.h"
#include "support/cardtext.h"

namespace testsupport {

float TableStage::fps = 60;
std::vector<std::string> TableStage::log;
std::vector<std::pair<int32_t, bool>> TableStage::hudMarks;
std::vector<std::string> TableStage::errors;

namespace {

void clearTable() {
    for (auto& p : spieler)
        p = TSpieler();
    for (auto& p : spielerView)
        p = TSpieler();
    for (int id = 1; id <= kPileCount; ++id) {
        spieler[id].id = id;
        spielerView[id].id = id;
    }
    glu::clearMoves();
    turnState = 0;
    glu::pickedObject = 0;
    glu::pickedPile = glu::pickedSlot = glu::prevPickedPile = glu::prevPickedSlot = 0;
}

}  // namespace

TableStage::TableStage(int game, int players, float framesPerSecond)
    : running_(game),
      previousClock_(platform::setClock(&clock)),
      previousEffects_(soundseam::setEffects(this)) {
    fps = framesPerSecond;
    log.clear();
    hudMarks.clear();
    errors.clear();
    clearTable();
    playerCount = players;
    pileCount = 6;
    envParam = TEnvParam();
    envParam.animationSteps = 15;
    envParam.cardSize = 2;
    gameMode = 1;
    glu::previousTicks = 0;
    glu::frameFactor = 0;
    movesink::recorder().moves.clear();

    ctlview::Binding b;
    StageControl& c = ctl;
    b.mayPlayCard = &c.mayPlayCard;
    b.gamesPlayed = &c.gamesPlayed;
    b.phase = &c.phase;
    b.stepCounter = &c.stepCounter;
    b.subState = &c.subState;
    b.akspieler = &c.akspieler;
    b.tutorialActive = &c.tutorialActive;
    b.meldsDirty = &c.meldsDirty;
    b.mayDraw = &c.mayDraw;
    b.drawPile = &c.drawPile;
    b.drawPile2 = &c.drawPile2;
    b.pendingDecision = &c.pendingDecision;
    b.choiceCount = &c.choiceCount;
    b.choiceValues = c.choiceValues;
    b.selhandCount = &c.selhandCount;
    b.multiSelect = &c.multiSelect;
    b.referenceCard = &c.referenceCard;
    b.cardScale = &c.cardScale;
    b.ginRummy = &c.ginRummy;
    b.blackjackDecks = &c.blackjackDecks;
    b.blackjackFlag = &c.blackjackFlag;
    b.blackjackDealing = &c.blackjackDealing;
    b.blackjackDealer = &c.blackjackDealer;
    b.jassTrickHeight = &c.jassTrickHeight;
    b.jassCardValue = &c.jassCardValue;
    b.heartsTrickHeight = &c.heartsTrickHeight;
    b.doppelkopfStockShift = &c.doppelkopfStockShift;
    b.zibzibDeckSets = &c.zibzibDeckSets;
    b.zibzibDirection = &c.zibzibDirection;
    b.canastaRounds = &c.canastaRounds;
    b.oldMaidDrawFromAny = &c.oldMaidDrawFromAny;
    b.lastMoveCard = &c.lastMoveCard;
    b.lastMoveToPile = &c.lastMoveToPile;
    b.lastMoveToIndex = &c.lastMoveToIndex;
    b.lastMoveFromPile = &c.lastMoveFromPile;
    b.lastMoveFromIndex = &c.lastMoveFromIndex;
    b.awaitArrival = &c.awaitArrival;
    b.arrivalPile = &c.arrivalPile;
    b.arrivalIndex = &c.arrivalIndex;
    b.tableRotation = &c.tableRotation;
    b.markedRank = &c.markedRank;
    b.markedSuit = &c.markedSuit;
    b.markedIndex = &c.markedIndex;
    b.selhand = &c.selhand;
    b.schwimmenInsertPos = &c.schwimmenInsertPos;
    b.seatName = [](int32_t seat) -> const char* {
        static const char* names[] = {"", "Ann", "Bea", "Cid", "Dan", "Eve", "Fay"};
        return seat >= 1 && seat <= 6 ? names[seat] : "";
    };
    ctlview::bind(b);

    appseam::Framework fw;
    fw.framesPerSecond = [] { return fps; };
    fw.logMessage = [](const std::string& text) { log.push_back(text); };
    fw.showHudElement = [](int32_t element, bool visible) { hudMarks.push_back({element, visible}); };
    appseam::setFramework(fw);
    errlog::setSink([](const std::string& line) { errors.push_back(line); });
}

TableStage::~TableStage() {
    clearTable();
    playerCount = 0;
    pileCount = 0;
    envParam = TEnvParam();
    gameMode = 0;
    ctlview::unbind();
    appseam::setFramework(appseam::Framework());
    appseam::setShell(appseam::Shell());
    cardai::setLookup(nullptr);
    errlog::setSink(nullptr);
    soundseam::setEffects(previousEffects_);
    platform::setClock(previousClock_);
}

void TableStage::playEffect(int32_t effect, int32_t pile, int32_t index) {
    effects.push_back({effect, pile, index});
}

void TableStage::deal(int pile, const std::vector<std::string>& cards) {
    TSpieler* p = pileRecord(pile);
    int i = 0;
    for (const std::string& text : cards)
        p->k[++i].setCode(card(text));
    p->count = i;
}

std::string TableStage::cardsOf(int pile) {
    const TSpieler* p = pileRecord(pile);
    std::string out;
    for (int i = 1; i <= p->count; ++i) {
        if (i > 1) out += ",";
        out += p->k[i].rank == 0 ? std::string("-") : name(p->k[i].code());
    }
    return out;
}

int TableStage::frames(int n) {
    for (int i = 0; i < n; ++i) {
        clock.advance(16);
        glu::stepAnimation();
    }
    return n;
}

int TableStage::framesUntilIdle(int max) {
    int n = 0;
    while (glu::moveQueueCount > 0 && n < max) {
        clock.advance(16);
        glu::stepAnimation();
        ++n;
    }
    return n;
}

}  // namespace testsupport
