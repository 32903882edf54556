#include "driver/games.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "core/base/gameid.h"
#include "games/casino/blackjack.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_table.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/gofish.h"
#include "games/drawdiscard/oldmaid.h"
#include "games/drawdiscard/romme.h"
#include "games/drawdiscard/schwimmen.h"
#include "games/drawdiscard/war.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"
#include "games/skat_doko/doppelkopf.h"
#include "games/skat_doko/skat.h"
#include "games/tricks/hearts.h"
#include "games/tricks/jass.h"
#include "games/tricks/schafkopf.h"
#include "games/tricks/schnapsen.h"
#include "games/tricks/schnapsenki.h"
#include "platform/clock.h"

namespace driver {

namespace {

// Sets a field to the whole number the driver was given under its name ("roundsLimit=3"); a
// name not given leaves the field as the game's standard rules set it.
struct OptionNumbers {
    const Options& options;
    template <class Field>
    void operator()(const std::string& key, Field& field) const {
        auto it = options.options.find(key);
        if (it != options.options.end()) field = static_cast<Field>(std::atoi(it->second.c_str()));
    }
};
std::map<int32_t, GamePlug>& plugs() {
    static std::map<int32_t, GamePlug> table;
    return table;
}
// --- Zib-Zib: its options dialog's values for the driver --------------------------------------

TZibZibOptions zibzibOptions;
std::string zibzibSwitches;

// Only what the options dialog holds: the rule state of the running game stays as it is.
void readZibZibOptions() {
    TZibZibOptions& o = cg.gs.zibzib.options;
    const TZibZibOptions& d = zibzibOptions;
    o.functionRank = d.functionRank;
    o.deckSets = d.deckSets;
    o.dealer = d.dealer;
    o.startCards = d.startCards;
    o.positiveScoring = d.positiveScoring;
    o.roundsLimit = d.roundsLimit;
    o.pointsLimit = d.pointsLimit;
    o.jackOnJack = d.jackOnJack;
    o.stackDrawTwo = d.stackDrawTwo;
    o.stackSkip = d.stackSkip;
    o.reshuffleStock = d.reshuffleStock;
    o.callDuty = d.callDuty;
    cg.gs.zibzib.deckSwitches.set(zibzibSwitches);
}

// The standard rules, then each option the driver was given ("startCards=7", "callDuty=1", ...).
void configureZibZib(const Options& options) {
    zibzib::defaultOptions();
    TZibZibOptions& o = cg.gs.zibzib.options;
    const OptionNumbers number{options};
    number("startCards", o.startCards);
    number("deckSets", o.deckSets);
    number("dealer", o.dealer);
    number("callDuty", o.callDuty);
    number("positiveScoring", o.positiveScoring);
    number("roundsLimit", o.roundsLimit);
    number("pointsLimit", o.pointsLimit);
    number("stackDrawTwo", o.stackDrawTwo);
    number("stackSkip", o.stackSkip);
    number("jackOnJack", o.jackOnJack);
    number("reshuffleStock", o.reshuffleStock);
    for (int32_t f = 1; f <= 5; ++f)
        number(("functionRank" + std::to_string(30 + f)).c_str(), o.functionRank[f]);
    auto sw = options.options.find("deckSwitches");
    if (sw != options.options.end()) cg.gs.zibzib.deckSwitches.set(sw->second);
    zibzibOptions = o;
    zibzibSwitches = cg.gs.zibzib.deckSwitches.str();
    gameoptions::setReader(gameid::kZibZib, readZibZibOptions);
}

// --- Schwimmen: its options dialog's values for the driver -------------------------------------

TSchwimmenState schwimmenOptions;

void readSchwimmenOptions() {
    TSchwimmenState& w = cg.gs.schwimmen;
    const TSchwimmenState& d = schwimmenOptions;
    w.dealer = d.dealer;
    w.threeOfAKind = d.threeOfAKind;
    w.swapAllAllowed = d.swapAllAllowed;
    w.positiveScoring = d.positiveScoring;
    w.roundsLimit = d.roundsLimit;
    w.pointsLimit = d.pointsLimit;
}

// The standard rules, then each option the driver was given ("positiveScoring=0", ...).
void configureSchwimmen(const Options& options) {
    schwimmen::defaultOptions();
    TSchwimmenState& w = cg.gs.schwimmen;
    const OptionNumbers number{options};
    number("dealer", w.dealer);
    number("threeOfAKind", w.threeOfAKind);
    number("swapAllAllowed", w.swapAllAllowed);
    number("positiveScoring", w.positiveScoring);
    number("roundsLimit", w.roundsLimit);
    number("pointsLimit", w.pointsLimit);
    schwimmenOptions = w;
    gameoptions::setReader(gameid::kSchwimmen, readSchwimmenOptions);
}

// --- War: its options dialog's values for the driver -------------------------------------------

TWarState warOptions;

void readWarOptions() {
    TWarState& w = cg.gs.war;
    w.roundsLimit = warOptions.roundsLimit;
    w.pointsLimit = warOptions.pointsLimit;
    w.withJokers = warOptions.withJokers;
    w.warsToWin = warOptions.warsToWin;
}

// The standard rules, then each option the driver was given ("warsToWin=3", "withJokers=1", ...).
void configureWar(const Options& options) {
    war::defaultOptions();
    TWarState& w = cg.gs.war;
    const OptionNumbers number{options};
    number("roundsLimit", w.roundsLimit);
    number("pointsLimit", w.pointsLimit);
    number("withJokers", w.withJokers);
    number("warsToWin", w.warsToWin);
    warOptions = w;
    gameoptions::setReader(gameid::kWar, readWarOptions);
}

// --- Old Maid: its options dialog's values for the driver --------------------------------------

TOldMaidState oldMaidOptions;

void readOldMaidOptions() {
    TOldMaidState& o = cg.gs.oldmaid;
    const TOldMaidState& d = oldMaidOptions;
    o.roundsLimit = d.roundsLimit;
    o.pointsLimit = d.pointsLimit;
    o.sameColourPairs = d.sameColourPairs;
    o.oldMaidCard = d.oldMaidCard;
    o.drawFromAny = d.drawFromAny;
}

// The standard rules, then each option the driver was given ("drawFromAny=1", ...).
void configureOldMaid(const Options& options) {
    oldmaid::defaultOptions();
    TOldMaidState& o = cg.gs.oldmaid;
    const OptionNumbers number{options};
    number("oldMaidCard", o.oldMaidCard);
    number("sameColourPairs", o.sameColourPairs);
    number("drawFromAny", o.drawFromAny);
    number("roundsLimit", o.roundsLimit);
    number("pointsLimit", o.pointsLimit);
    oldMaidOptions = o;
    gameoptions::setReader(gameid::kOldMaid, readOldMaidOptions);
}

// --- Go Fish: its options dialog's values for the driver ---------------------------------------

TGoFishOptions goFishOptions;

void readGoFishOptions() {
    TGoFishOptions& o = cg.gs.gofish.options;
    const TGoFishOptions& d = goFishOptions;
    o.roundsLimit = d.roundsLimit;
    o.pointsLimit = d.pointsLimit;
    o.startCards = d.startCards;
    o.pairsOption = d.pairsOption;
    o.endWhenEmpty = d.endWhenEmpty;
    o.refillCount = d.refillCount;
}

// The standard rules, then each option the driver was given ("startCards=5", ...).
void configureGoFish(const Options& options) {
    gofish::defaultOptions();
    TGoFishOptions& o = cg.gs.gofish.options;
    const OptionNumbers number{options};
    number("startCards", o.startCards);
    number("pairs", o.pairsOption);
    number("endWhenEmpty", o.endWhenEmpty);
    number("refillCount", o.refillCount);
    number("roundsLimit", o.roundsLimit);
    number("pointsLimit", o.pointsLimit);
    goFishOptions = o;
    gameoptions::setReader(gameid::kGoFish, readGoFishOptions);
}

// --- Schnapsen and Sechsundsechzig: the options and the search's clock ---------------------------

schnapsen::DialogValues schnapsenOptions;

void readSchnapsenOptions() {
    schnapsen::readOptionsFrom(schnapsenOptions);
}

// The driver's clock stands still inside a frame, so a search would never use up its budget:
// every processed node costs 50 microseconds of the driver's clock (a millisecond per 20 nodes),
// and a seeded match plays the same however fast the machine is.
constexpr int32_t kNodesPerMs = 20;
int32_t nodesThisMs = 0;
void chargeNode() {
    if (++nodesThisMs < kNodesPerMs) return;
    nodesThisMs = 0;
    platform::sleepMs(1);
}

// The standard rules, then each option the driver was given ("bummerl=3", "points=11",
// "closing=0", "exchange=0").
void configureSchnapsen(const Options& options) {
    schnapsen::DialogValues v = schnapsen::standardOptions();
    auto text = [&](const char* key, std::string& field, const char* unit) {
        auto it = options.options.find(key);
        if (it != options.options.end()) field = it->second == "0" ? "Keine Grenze" : it->second + unit;
    };
    auto flag = [&](const char* key, bool& field) {
        auto it = options.options.find(key);
        if (it != options.options.end()) field = std::atoi(it->second.c_str()) != 0;
    };
    text("bummerl", v.bummerlText, " Bummerl");
    text("points", v.pointsText, " Punkte");
    flag("closing", v.closing);
    flag("exchange", v.exchange);
    schnapsenOptions = v;
    gameoptions::setReader(gameid::kSchnapsen, readSchnapsenOptions);
    schnapsenki::useOwnBuilder();
    nodesThisMs = 0;
    schnapsenki::Display d;
    d.nodeProcessed = chargeNode;
    schnapsenki::setDisplay(d);
}

// --- Doppelkopf: its options dialog's values for the driver --------------------------------------

TDokoOptions dokoOptions;

void readDokoOptions() {
    cg.gs.doppelkopf.options = dokoOptions;
}

// Our standard rules, then each option the driver was given ("withoutNines=1", "schweinMode=3",
// "announcement2=0", ...).
void configureDoppelkopf(const Options& options) {
    doppelkopf::defaultOptions();
    TDokoOptions& o = cg.gs.doppelkopf.options;
    const OptionNumbers number{options};
    number("startChoice", o.startChoice);
    number("roundsLimit", o.roundsLimit);
    number("pointsLimit", o.pointsLimit);
    number("foxCaught", o.foxCaught);
    number("doppelkopfTrick", o.doppelkopfTrick);
    number("karlchenMueller", o.karlchenMueller);
    number("foxLastTrick", o.foxLastTrick);
    number("karlchenCaught", o.karlchenCaught);
    number("dulleCaught", o.dulleCaught);
    number("jackQueenSolo", o.jackQueenSolo);
    number("secondDulleHigher", o.secondDulleHigher);
    number("soloLeader", o.soloLeader);
    for (int32_t i = 1; i <= 5; ++i)
        number("announcement" + std::to_string(i), o.announcements[i]);
    number("withoutNines", o.withoutNines);
    number("mandatorySolo", o.mandatorySolo);
    number("mandatoryInterval", o.mandatoryInterval);
    number("fleshlessSolo", o.fleshlessSolo);
    number("jackSolo", o.jackSolo);
    number("queenSolo", o.queenSolo);
    number("suitSolo", o.suitSolo);
    number("throwIn", o.throwIn);
    number("poverty", o.poverty);
    number("schweinMode", o.schweinMode);
    o.jackQueenSolo2 = o.jackQueenSolo;
    dokoOptions = o;
    gameoptions::setReader(gameid::kDoppelkopf, readDokoOptions);
}

// --- Hearts: its options dialog's values for the driver -----------------------------------------

THeartsState heartsOptions;

void readHeartsOptions() {
    THeartsState& h = cg.gs.hearts;
    h.roundsLimit = heartsOptions.roundsLimit;
    h.pointsLimit = heartsOptions.pointsLimit;
    h.sunOption = heartsOptions.sunOption;
}

// The standard rules, then each option the driver was given ("sunOption=1", ...).
void configureHearts(const Options& options) {
    hearts::defaultOptions();
    THeartsState& h = cg.gs.hearts;
    const OptionNumbers number{options};
    number("roundsLimit", h.roundsLimit);
    number("pointsLimit", h.pointsLimit);
    number("sunOption", h.sunOption);
    heartsOptions = h;
    gameoptions::setReader(gameid::kHearts, readHeartsOptions);
}

// --- Jass: its options dialog's values for the driver -------------------------------------------

TJassState jassOptions;

void readJassOptions() {
    TJassState& j = cg.gs.jass;
    const TJassState& d = jassOptions;
    j.weisOn = d.weisOn;
    j.stoeckOn = d.stoeckOn;
    j.obenabeAllowed = d.obenabeAllowed;
    j.undenufeAllowed = d.undenufeAllowed;
    j.slalomAllowed = d.slalomAllowed;
    j.countingOrder = d.countingOrder;
    j.roundsLimit = d.roundsLimit;
    j.targetPoints = d.targetPoints;
}

// The standard rules, then each option the driver was given ("targetPoints=500", "weisOn=0", ...).
void configureJass(const Options& options) {
    jass::defaultOptions();
    TJassState& j = cg.gs.jass;
    const OptionNumbers number{options};
    number("weisOn", j.weisOn);
    number("stoeckOn", j.stoeckOn);
    number("obenabeAllowed", j.obenabeAllowed);
    number("undenufeAllowed", j.undenufeAllowed);
    number("slalomAllowed", j.slalomAllowed);
    number("countingOrder", j.countingOrder);
    number("roundsLimit", j.roundsLimit);
    number("targetPoints", j.targetPoints);
    jass::checkOptions();
    jassOptions = j;
    gameoptions::setReader(gameid::kJass, readJassOptions);
}

// --- Schafkopf: its options dialog's values for the driver -------------------------------------

schafkopf::DialogValues schafkopfOptions;

void readSchafkopfOptions() {
    schafkopf::readOptionsFrom(schafkopfOptions);
}

// The standard rules, then each option the driver was given ("gamesLimit=3", "ramsch=1", ...).
void configureSchafkopf(const Options& options) {
    schafkopf::DialogValues v;
    auto text = [&](const char* key) -> const std::string* {
        auto it = options.options.find(key);
        return it == options.options.end() ? nullptr : &it->second;
    };
    auto flag = [&](const char* key, bool& field) {
        if (const std::string* t = text(key)) field = std::atoi(t->c_str()) != 0;
    };
    if (const std::string* t = text("gamesLimit")) v.gamesText = *t + " Spiele";
    if (const std::string* t = text("pointsLimit")) v.pointsText = *t + " Punkte";
    if (const std::string* t = text("dealer")) v.dealer = std::atoi(t->c_str());
    if (const std::string* t = text("money")) v.moneyPosition = std::atoi(t->c_str());
    if (const std::string* t = text("soloValue")) v.soloValue = std::atoi(t->c_str());
    flag("tout", v.tout);
    flag("farbgeier", v.farbgeier);
    flag("farbwenz", v.farbwenz);
    flag("bettel", v.bettel);
    flag("sie", v.sie);
    flag("kontra", v.kontra);
    flag("re", v.re);
    flag("ramsch", v.ramsch);
    flag("laufende", v.laufende);
    flag("ownAce", v.ownAce);
    schafkopfOptions = v;
    gameoptions::setReader(gameid::kSchafkopf, readSchafkopfOptions);
}

// --- Skat: its options dialog's values for the driver -------------------------------------------

TSkatOptions skatOptions;

void readSkatOptions() { cg.gs.skat.options = skatOptions; }

// The standard rules, then each option the driver was given ("gamesLimit=3", "kontraRe=1", ...).
void configureSkat(const Options& options) {
    skat::defaultOptions();
    TSkatOptions& o = cg.gs.skat.options;
    const OptionNumbers number{options};
    number("gamesLimit", o.gamesLimit);
    number("firstDealer", o.firstDealer);
    number("scoringSystem", o.scoringSystem);
    number("rum", o.rum);
    number("spitze", o.spitze);
    number("grand20", o.grand20);
    number("kontraRe", o.kontraRe);
    number("kontraOnly", o.kontraOnly);
    number("kontraAndRe", o.kontraAndRe);
    number("kontraFull", o.kontraFull);
    number("kontraAfterDeclaration", o.kontraAfterDeclaration);
    number("bockRamsch", o.bockRamsch);
    number("bockRounds", o.bockRounds);
    number("ramschRounds", o.ramschRounds);
    for (int32_t t = 1; t <= 8; ++t) number(("trigger" + std::to_string(t)).c_str(), o.triggers[t]);
    number("ramschWhenNobodyBids", o.ramschWhenNobodyBids);
    number("jacksMayBePushed", o.jacksMayBePushed);
    number("jungfrau", o.jungfrau);
    number("grandHand", o.grandHand);
    number("durchmarsch", o.durchmarsch);
    number("skatToMostPoints", o.skatToMostPoints);
    skat::checkOptions();
    skatOptions = o;
    gameoptions::setReader(gameid::kSkat, readSkatOptions);
    // Each seat plays the character of its own level.
    std::vector<int32_t> levels;
    for (int32_t s = 0; s < 3; ++s)
        levels.push_back(static_cast<size_t>(s) < options.levels.size() ? options.levels[static_cast<size_t>(s)] : 2);
    skat::setCharacterLevels(levels);
}

// --- Rommé and Gin Rummy: their options for the driver ---------------------------------------------

TRommeOptions rommeOptions;

void readRummyOptions() {
    cg.gs.romme.options = rommeOptions;
}

// The standard rules of the game, then each option the driver was given ("decks=2", ...).
void configureRummy(const Options& options, bool ginRummy) {
    // The program's shell makes the meld table when the window opens; the driver has none.
    meldtable::install();
    cg.gs.romme.variantGinRummy = ginRummy ? 1 : 0;
    romme::defaultOptions(ginRummy);
    TRommeOptions& o = cg.gs.romme.options;
    const OptionNumbers number{options};
    number("firstDealer", o.firstDealer);
    number("nextDealer", o.nextDealer);
    number("decks", o.decks);
    number("aroundCorner", o.aroundCorner);
    number("duplicateSuits", o.duplicateSuits);
    number("layOffOnOthers", o.layOffOnOthers);
    number("positiveScoring", o.positiveScoring);
    number("jokerValue", o.jokerValue);
    number("minFirstMeld", o.minFirstMeld);
    number("oklahoma", o.oklahoma);
    number("layOffAtKnocker", o.layOffAtKnocker);
    number("layOffOnGin", o.layOffOnGin);
    number("roundsLimit", o.roundsLimit);
    number("pointsLimit", o.pointsLimit);
    rommeOptions = o;
    gameoptions::setReader(gameid::kRomme, readRummyOptions);
    gameoptions::setReader(gameid::kGinRummy, readRummyOptions);
}

// --- Canasta: its options dialog's values for the driver ----------------------------------------

TCanastaState canastaOptions;

// Only the options: the rule state of the running hand stays as it is. Teams need four or six seats.
void readCanastaOptions() {
    TCanastaState& o = cg.gs.can;
    const TCanastaState& d = canastaOptions;
    o.firstDealer = d.firstDealer;
    o.nextDealer = d.nextDealer;
    o.roundsLimit = d.roundsLimit;
    o.pointsLimit = d.pointsLimit;
    o.deckSets = cg.playerCount < 4 ? 2 : d.deckSets;
    o.teamPlay = d.teamPlay && canasta::teamsPossible(cg.playerCount) ? 1 : 0;
    o.negativeWithoutCanasta = d.negativeWithoutCanasta;
    o.wildCanastas = d.wildCanastas;
    o.redThreesPositive = d.redThreesPositive;
    o.goingOutBonus = d.goingOutBonus;
    o.concealedBonus = d.concealedBonus;
    o.mixedCanastaBonus = d.mixedCanastaBonus;
    o.naturalCanastaBonus = d.naturalCanastaBonus;
    o.wildCanastaBonus = d.wildCanastaBonus;
    o.redThreeBonus = d.redThreeBonus;
    o.fourRedThreesBonus = d.fourRedThreesBonus;
    o.jokerValue = d.jokerValue;
    o.drawCount = d.drawCount;
    o.dealCount = d.dealCount;
    o.alwaysFrozen = d.alwaysFrozen;
    o.cardsPerHand = canasta::cardsPerHand();
}

// The standard rules, then each option the driver was given ("teamPlay=1", "drawCount=2", ...).
void configureCanasta(const Options& options) {
    canasta::defaultOptions();
    TCanastaState& o = cg.gs.can;
    const OptionNumbers number{options};
    number("teamPlay", o.teamPlay);
    number("drawCount", o.drawCount);
    number("deckSets", o.deckSets);
    number("dealCount", o.dealCount);
    number("firstDealer", o.firstDealer);
    number("nextDealer", o.nextDealer);
    number("wildCanastas", o.wildCanastas);
    number("alwaysFrozen", o.alwaysFrozen);
    number("negativeWithoutCanasta", o.negativeWithoutCanasta);
    number("redThreesPositive", o.redThreesPositive);
    number("roundsLimit", o.roundsLimit);
    number("pointsLimit", o.pointsLimit);
    o.drawCount = o.drawCount == 2 ? 2 : 1;
    o.deckSets = std::clamp(o.deckSets, 2, 3);
    o.firstDealer = std::clamp(o.firstDealer, 1, 7);
    o.nextDealer = std::clamp(o.nextDealer, 1, 7);
    if (o.dealCount != 0) o.dealCount = std::clamp(o.dealCount, 8, 16);
    if (o.roundsLimit < 1) o.roundsLimit = 99999;
    canastaOptions = o;
    gameoptions::setReader(gameid::kCanasta, readCanastaOptions);
}

// --- Blackjack and "17 und 4": the rules dialog's values for the driver -----------------------

blackjack::DialogValues blackjackOptions;

// The table keeps the driver's seat count; the rest is what the dialog would hold.
void readBlackjackOptions() {
    blackjack::DialogValues v = blackjackOptions;
    v.players = ::playerCount;
    blackjack::readOptionsFrom(v);
}

// The standard rules, then each option the driver was given: "rounds=5", "money=1..4" (start
// money 100, 200, 400, 800), "minBet" and "maxBet" (entries of the bet tables), "decks=1..3",
// "secondCard=1..3", "soft17=1" (the dealer draws on Ace and 6), "doubling", "shuffle", "twoAces".
void configureBlackjack(const Options& options, bool seventeenAndFour) {
    blackjack::DialogValues v = blackjack::standardOptions(seventeenAndFour);
    const OptionNumbers number{options};
    int32_t rounds = 10, soft17 = v.dealerStandsSoft17 ? 0 : 1, doubling = v.doubling, shuffle = v.shuffleEveryGame,
            twoAces = v.twoAcesDouble;
    number("rounds", rounds);
    number("money", v.startMoney);
    number("minBet", v.minBet);
    number("maxBet", v.maxBet);
    number("decks", v.decks);
    number("secondCard", v.secondCard);
    number("soft17", soft17);
    number("doubling", doubling);
    number("shuffle", shuffle);
    number("twoAces", twoAces);
    v.roundsText = std::to_string(rounds) + " Runden";
    v.dealerStandsSoft17 = soft17 == 0;
    v.doubling = doubling != 0;
    v.shuffleEveryGame = shuffle != 0;
    v.twoAcesDouble = twoAces != 0;
    blackjackOptions = v;
    gameoptions::setReader(gameid::kBlackjack, readBlackjackOptions);
}

// The chip table moves every bet: the driver's run has one as the program has.
void registerBlackjack() {
    pokerchips::install();
    blackjack::registerRoles();
}

// --- Poker: its options dialog's values and the chip table ---------------------------------------

poker::DialogValues pokerOptions;
uint8_t pokerSplitLimit = 0, pokerPotLimit = 0;

void readPokerOptions() {
    cg.gs.poker.splitLimit = pokerSplitLimit;
    cg.gs.poker.potLimit = pokerPotLimit;
    poker::readOptionsFrom(pokerOptions);
}

// The money lies in the chip table, which the program's main form installs; the driver has none.
void registerPoker() {
    poker::registerRoles();
    pokerchips::install();
}

// The standard options (preset 1), then each option the driver was given as its dialog entry
// ("stack=1" 100 .. "stack=4" 800, "blinds=1..3", "interval=1..7", "limit=split|pot|no").
void configurePoker(const Options& options) {
    poker::DialogValues v;
    v.players = std::clamp(options.players, 2, 6);
    const OptionNumbers number{options};
    number("stack", v.startingStack);
    number("blinds", v.blinds);
    number("interval", v.interval);
    number("speed", v.speed);
    auto limit = options.options.find("limit");
    const std::string l = limit == options.options.end() ? std::string("no") : limit->second;
    pokerSplitLimit = l == "split" ? 1 : 0;
    pokerPotLimit = l == "pot" ? 1 : 0;
    pokerOptions = v;
    gameoptions::setReader(gameid::kPoker, readPokerOptions);
    // Unless the script plays seat 1 the computer plays every seat: a match then goes on once seat 1
    // is broke, and the seats do not wait for their speech to be read.
    poker::setSelfPlaySwitch(Driver::computerPlaysEverySeat);
}

}  // namespace

void registerGame(const GamePlug& plug) {
    plugs()[plug.id] = plug;
}

void unregisterGames() {
    plugs().clear();
}

const GamePlug* findGame(int32_t id) {
    auto it = plugs().find(id);
    return it == plugs().end() ? nullptr : &it->second;
}

std::vector<int32_t> gameIds() {
    std::vector<int32_t> ids;
    for (const auto& entry : plugs())
        ids.push_back(entry.first);
    return ids;
}

void registerKnownGames() {
    // The program's games, one plug each.
    registerGame({gameid::kZibZib, "Zib-Zib", zibzib::registerRoles, 4, 2, 6, configureZibZib});
    registerGame({gameid::kSkat, "Skat", skat::registerRoles, 3, 3, 3, configureSkat});
    registerGame({gameid::kSchwimmen, "Schwimmen", schwimmen::registerRoles, 4, 2, 6, configureSchwimmen});
    // A War game lasts as long as the shuffled refills keep the two stacks level: the longest of
    // thousands of seeded games took about 33,000 frames.
    registerGame({gameid::kWar, "War", war::registerRoles, 2, 2, 2, configureWar, 200000});
    registerGame({gameid::kOldMaid, "Old Maid", oldmaid::registerRoles, 4, 2, 6, configureOldMaid});
    registerGame({gameid::kGoFish, "Go Fish", gofish::registerRoles, 4, 2, 6, configureGoFish});
    registerGame({gameid::kCanasta, "Canasta", canasta::registerRoles, 2, 2, 6, configureCanasta});
    registerGame({gameid::kDoppelkopf, "Doppelkopf", doppelkopf::registerRoles, 4, 4, 4, configureDoppelkopf});
    registerGame({gameid::kHearts, "Hearts", hearts::registerRoles, 4, 4, 4, configureHearts});
    registerGame({gameid::kJass, "Jass", jass::registerRoles, 4, 4, 4, configureJass});
    registerGame({gameid::kSchafkopf, "Schafkopf", schafkopf::registerRoles, 4, 4, 4, configureSchafkopf});
    registerGame({gameid::kRomme, "Rommé", romme::registerRoles, 4, 2, 6,
                  [](const Options& o) { configureRummy(o, false); }});
    registerGame({gameid::kGinRummy, "Gin Rummy", romme::registerRoles, 2, 2, 2,
                  [](const Options& o) { configureRummy(o, true); }});
    registerGame({gameid::kSchnapsen, "Schnapsen", schnapsen::registerRoles, 2, 2, 2, configureSchnapsen});
    registerGame(
        {gameid::kSechsundsechzig, "Sechsundsechzig", schnapsen::registerRoles, 2, 2, 2, configureSchnapsen});
    // The dealer is one of the seats.
    registerGame({gameid::kBlackjack, "Blackjack", registerBlackjack, 5, 2, 6,
                  [](const Options& o) { configureBlackjack(o, false); }});
    registerGame({gameid::kSiebzehnUndVier, "17 und 4", registerBlackjack, 5, 2, 6,
                  [](const Options& o) { configureBlackjack(o, true); }});
    registerGame({gameid::kPoker, "Poker", registerPoker, 6, 2, 6, configurePoker});
}

}  // namespace driver
