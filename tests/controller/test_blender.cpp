// The decision bar: the rows of buildBlender, the bar's layout and geometry, the help hint, the
// info-panel icons and the hit elements of the hand cards.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "controller/helptopics.h"
#include "controller/panels/barlayout.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "core/table/decisionfacts.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_picking.h"
#include "framework/locfiles.h"
#include "platform/files.h"
#include "support/cardtext.h"
#include "support/programs.h"
#include "tests/controller/controller_fixture.h"

using namespace decisionfacts;
using testsupport::card;

namespace {

// The facts and texts the game under test answers: fact -> value, or (fact, arg) -> value.
std::map<int32_t, int32_t> facts;
std::map<std::pair<int32_t, int32_t>, int32_t> argFacts;
std::map<std::pair<int32_t, int32_t>, std::string> texts;
std::vector<int32_t> actions;
int32_t unlistedFact = 0;  // what a fact the case does not list answers
std::function<bool(const TCardCode&)> playable = [](const TCardCode&) { return true; };

int32_t answerFact(int32_t f, int32_t arg) {
    auto a = argFacts.find({f, arg});
    if (a != argFacts.end()) return a->second;
    auto it = facts.find(f);
    return it == facts.end() ? unlistedFact : it->second;
}

std::string answerText(int32_t t, int32_t arg) {
    auto it = texts.find({t, arg});
    return it == texts.end() ? std::string() : it->second;
}

class Blender : public ctltest::ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        facts.clear();
        argFacts.clear();
        texts.clear();
        actions.clear();
        unlistedFact = 0;
        playable = [](const TCardCode&) { return true; };
        gtool::setSuitNameSource(
            [](int32_t, int32_t code) { return std::string("S") + std::to_string(code); });
        gtool::setRankNameSource(
            [](int32_t, int32_t code) { return std::string("R") + std::to_string(code); });
        cg.playerCount = 4;
        playerCount = 4;
        cg.gs.akspieler = 1;
        cg.seats[1].kind = kSeatLocalHuman;
        for (int s = 2; s <= 4; ++s)
            cg.seats[s].kind = kSeatComputer;
    }
    void TearDown() override {
        gtool::setSuitNameSource(nullptr);
        gtool::setRankNameSource(nullptr);
        shellseam::setServices(shellseam::Services());
        ControllerTest::TearDown();
    }
    void game(int32_t id) {
        gameentry::Roles r;
        r.decisionFact = answerFact;
        r.decisionText = answerText;
        r.decisionAction = [](int32_t action, int32_t) { actions.push_back(action); };
        r.isCardPlayable = [](const TCardCode& c) { return playable(c); };
        gameentry::registerGame(id, r);
        cg.gameType = static_cast<uint8_t>(id);
    }
    static void holds(int pile, int n) {
        spieler[pile].count = n;
        for (int i = 1; i <= n; ++i)
            spieler[pile].k[i].setCode(skat_1::makeCard(kRank7 + (i - 1) % 8, 1 + (i - 1) / 8 % 4));
    }
};

// The bar's buttons as "caption=value; ...".
std::string buttons() {
    const TBlender& bl = cg.gs.bl;
    std::string s;
    for (int i = 1; i <= bl.choiceCount; ++i)
        s += (i > 1 ? "; " : "") + bl.choiceTexts[i].str() + "=" + std::to_string(bl.choiceValues[i]);
    return s;
}

// The permissions as "draw play shown" (those that are set).
std::string permissions() {
    const TBlender& bl = cg.gs.bl;
    std::string s;
    if (bl.mayDraw) s += "draw ";
    if (bl.mayPlayCard) s += "play ";
    if (bl.choicesShown) s += "shown";
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

TEST_F(Blender, RowFamiliesFirstMatchingRowWins) {
    struct Case {
        const char* what;
        int32_t game, kind;
        std::function<void()> setUp;
        int32_t pending;
        std::string buttons;
        std::string permissions;
        int32_t drawPile;
    };
    const Case cases[] = {
        {"poker: done or all in", gameid::kPoker, 100, [] {}, 100, "![f_dialog_fertig]=37; !All In=77",
         "shown", 11},
        {"poker: something to call", gameid::kPoker, 98,
         [] {
             facts[kPokerToCall] = 20;
             facts[kPokerRaiseStep] = 40;
             for (auto [a, t] : {std::pair{0, "Erhöhen"}, {2, "Mitgehen"}, {3, "Passen"}, {4, "All in"}})
                 texts[{kPokerBetActionText, a}] = t;
             texts[{kPokerMoneyText, 20}] = "20 €";
             texts[{kPokerMoneyText, 40}] = "40 €";
         },
         98, "!Passen=43; !Mitgehen 20 €=99; !Erhöhen 40 €=100; !All in=101", "shown", 11},
        {"poker: nothing to call", gameid::kPoker, 98,
         [] {
             texts[{kPokerBetActionText, 2}] = "Schieben";
         },
         98, "!=43; !Schieben=42; ! =100; !=101", "shown", 11},
        {"blackjack: doubling allowed", gameid::kBlackjack, 107, [] { facts[kBlackjackCanDouble] = 1; }, 109,
         "![f_dialog_verdoppeln]=109; ![f_dialog_karteziehen]=75; ![f_dialog_keinekarte]=37", "shown", 11},
        {"blackjack: no doubling", gameid::kBlackjack, 107, [] {}, 107,
         "![f_dialog_karteziehen]=75; ![f_dialog_keinekarte]=37", "shown", 11},
        // The bet shows as money, as the stake buttons show it: 25 units are 625 euros.
        {"blackjack: the bet", gameid::kBlackjack, 106,
         [] {
             facts[kBlackjackStake] = 25;
             texts[{kPokerMoneyText, 25}] = "625 €";
         },
         106, "![f_dialog_bet]625 €[f_dialog_setzen]=0", "shown", 11},
        {"doppelkopf: three in the stock", gameid::kDoppelkopf, 118, [] { holds(pileStock, 3); }, 118,
         "![f_dialog_fertig]=37", "draw shown", 11},
        {"doppelkopf: a fuller stock", gameid::kDoppelkopf, 118, [] { holds(pileStock, 5); }, 118, "",
         "draw play", 11},
        {"doppelkopf: take it along", gameid::kHearts, 120, [] {}, 120, "![f_doko_mitnehmen]=120; ![f_doko_nichtmitnehmen]=0",
         "shown", 11},
        {"doppelkopf: announcement and Schwein", gameid::kDoppelkopf, 47,
         [] {
             argFacts[{kDokoMayAnnounce, 1}] = 1;
             facts[kDokoSchweinPossible] = 1;
             texts[{kDokoAnnouncementName, 0}] = "Re";
         },
         47, "Re=0; ![f_doko_schweinspielen]=126", "play shown", 11},
        {"doppelkopf: announcing before the first trick", gameid::kDoppelkopf, 89,
         [] { texts[{kDokoAnnouncementName, 0}] = "![f_doko_keine90]"; }, 89,
         "![f_doko_keine90]=89; ![f_doko_keineansage]=0", "shown", 11},
        {"doppelkopf: reservations", gameid::kDoppelkopf, 84,
         [] {
             facts[kDokoMandatorySolos] = 1;
             argFacts[{kDokoOwesSolo, 1}] = 1;
             argFacts[{kDokoMarriagePossible, 1}] = 1;
             facts[kDokoCanDeclarePoverty] = 1;
             facts[kDokoCanThrowIn] = 1;
             facts[kDokoMayPass] = 1;
         },
         84, "![f_doko_pflichtsolo]=85; ![f_doko_hochzeit]=87; ![f_doko_armut]=118; ![f_doko_schmeissen]=119", "shown",
         11},
        {"doppelkopf: a voluntary solo or passing", gameid::kDoppelkopf, 84,
         [] {
             facts[kDokoMandatorySolos] = 1;
             facts[kDokoMayPass] = 1;
         },
         84, "![f_doko_lustsolo]=86; ![f_skat_passen]=43", "shown", 11},
        {"skat: bidding", gameid::kSkat, 48, [] { facts[kSkatNextBid] = 18; }, 48,
         "! [f_skat_bid]18[f_skat_reizen]=41; ! [f_skat_passen]=43", "shown", 11},
        {"skat: Re", gameid::kSkat, 63, [] {}, 63, "! [f_skat_re]=2; ! [f_skat_keinre]=-1", "shown", 11},
        {"skat: the game", gameid::kSkat, 55, [] {}, 55,
         "![f_dialog_spielkein]=14; ! S1=1; ! S2=2; ! S3=3; ! S4=4; ! Grand=11; ! Null=10", "shown", 11},
        {"rommé: Gin Rummy's up-card", gameid::kRomme, 78, [] { facts[kGinBeforeSecondDraw] = 1; }, 77,
         "![f_ginrummy_drawupcard]=78; ![f_ginrummy_pass]=43", "draw shown", 13},
        {"rommé: lay out", gameid::kRomme, 125, [] {}, 125,
         "![f_canasta_neubeginnen]=83; ![f_romme_auslegen]=79; ![f_romme_fertig]=0", "draw play shown", 12},
        // The table's cards answer the pointer too: an exchange is chosen as a pair of clicks.
        {"schwimmen: exchange all", gameid::kSchwimmen, 76, [] {}, 70,
         "![f_schwimmen_schieben]=72; ![f_schwimmen_klopfen]=71; ![f_schwimmen_alletauschen]=77", "draw play shown", 12},
        {"jass: Weis with its end", gameid::kJass, 114,
         [] {
             facts[kJassWeisCount] = 2;
             texts[{kJassWeisText, 1}] = "!Dreiblatt";
             argFacts[{kJassWeisValue, 1}] = 20;
             texts[{kJassWeisText, 2}] = "!Vierblatt";
             argFacts[{kJassWeisValue, 2}] = 50;
         },
         114, "!Dreiblatt=20; !Vierblatt=50; ![f_jass_keinweismehr]=0", "play shown", 11},
        {"jass: no Weis", gameid::kJass, 113, [] {}, 115, "", "play", 11},
        {"jass: trumps without Slalom", gameid::kJass, 110,
         [] {
             facts[kJassObenabe] = 1;
             facts[kJassUndenufe] = 1;
         },
         110, "! S1=1; ! S2=2; ! S3=3; ! S4=4; ! Obenabe=15; ! Undenufe=16; ! [f_jass_schieben]=72", "shown", 11},
        {"schnapsen: close and exchange", gameid::kSchnapsen, 103,
         [] {
             facts[kSchnapsenCanClose] = 1;
             argFacts[{kSchnapsenTrumpExchange, 1}] = 3;
         },
         108, "! [f_schnapsen_talonsperren]=104; ! [f_schnapsen_trumpftauschen]=105", "play shown", 11},
        {"schnapsen: neither", gameid::kSchnapsen, 103, [] {}, 103, "", "play", 11},
        {"zib-zib: the suit wish", gameid::kZibZib, 33, [] {}, 33,
         "! S1 \x14=1; ! S2 \x15=2; ! S3 \x16=3; ! S4 \x17=4", "shown", 11},
        {"zib-zib: draw two on a stack of two", gameid::kZibZib, 31,
         [] {
             cg.gs.zibzib.options.stackCount = 1;
             cg.gs.zibzib.options.stackDrawTwo = 1;
         },
         31, "![f_dialog_draw]4[f_dialog_ziehen]=31", "play shown", 11},
        {"zib-zib: after a draw, nothing left", gameid::kZibZib, 37,
         [] { playable = [](const TCardCode&) { return false; }; }, 43, "![f_ginrummy_pass]=43", "shown", 11},
        {"zib-zib: after a draw, the call is due", gameid::kZibZib, 37,
         [] {
             holds(pileStock, 4);
             holds(1, 2);
             cg.gs.zibzib.options.callDuty = 1;
             cg.gs.stepCounter = 2;
         },
         37, "![f_dialog_weiter]=37; ![f_saylastcard]=56", "play shown", 11},
        {"zib-zib: a turn starts", gameid::kZibZib, 0,
         [] {
             holds(pileStock, 4);
             cg.gs.zibzib.options.stackCount = 3;
         },
         77, "", "draw play", 11},
        {"war: continue", gameid::kWar, 37, [] {}, 37, "![f_dialog_weiter]=37", "shown", 11},
        {"other games: continue, plays allowed", gameid::kHearts, 37, [] {}, 37, "![f_dialog_weiter]=37",
         "play shown", 11},
        {"other games: a kind without a row", gameid::kHearts, 0, [] {}, 77, "", "draw play", 11},
        {"go fish: give the one card", gameid::kGoFish, 120,
         [] {
             facts[kGoFishAskedRank] = kRank9;
             holds(1, 4);
         },
         120, "![f_gofish_givecard]=120", "shown", 11},
        {"go fish: give several (the human hands them over)", gameid::kGoFish, 120,
         [] { facts[kGoFishAskedRank] = kRank9; }, 123, "![f_gofish_givecards]=120", "shown", 11},
        {"hearts: passing to the left", gameid::kHearts, 116, [] { facts[kHeartsPassPile] = 16; }, 114,
         "! [f_hearts_links]=116", "play shown", 16},
        {"old maid: lay the pair", gameid::kOldMaid, 123, [] { facts[kOldMaidPairRank] = kRankQueen; }, 123,
         "![f_oldmaid_ablegen:[f_gofish_paircomplete:R5]]=123", "shown", 11},
        {"war: draw from the own pile", gameid::kWar, 124, [] {}, 124, "![f_gofish_drawcard]=124",
         "draw play shown", 1},
    };
    for (const Case& c : cases) {
        facts.clear();
        argFacts.clear();
        texts.clear();
        playable = [](const TCardCode&) { return true; };
        for (auto& p : spieler)
            p.count = 0;
        cg.gs.zibzib.options = TZibZibOptions();
        cg.gs.stepCounter = 0;
        cg.gs.bl = TBlender();
        cg.gs.bl.pendingDecision = 77;  // what a kind without a row leaves as it is
        game(c.game);
        c.setUp();
        cg.buildBlender(c.kind);
        EXPECT_EQ(cg.gs.bl.pendingDecision, c.pending) << c.what;
        EXPECT_EQ(buttons(), c.buttons) << c.what;
        EXPECT_EQ(permissions(), c.permissions) << c.what;
        EXPECT_EQ(cg.gs.bl.drawPile, c.drawPile) << c.what;
    }
}

// Started in English, every game's bar speaks English: each answer button of every decision kind
// of every game, built from the shipped texts, reads otherwise in English than in German, unless it
// is a game's own name that players of both languages use (the English help names them so) or a
// word the texts themselves give alike in both. A literal German caption ("Schieben", "Talon
// sperren") read the same in both. The rows are built
// with every fact the game answers off and again on, so the buttons that only some states offer are
// read too. About 0.1 s.
TEST_F(Blender, EveryGamesBarSpeaksThePlayersLanguage) {
    struct Texts {
        std::string german, english;
    };
    std::map<std::string, Texts> shipped;
    for (const char* lang : {"de", "en"}) {
        std::string file, error;
        ASSERT_TRUE(files::readText(testsupport::sourceDir() + "/data/local/" + lang + "/fragments.txt", file, &error))
            << error;
        for (const locfiles::Record& r : locfiles::parse(file, locfiles::kFragmentFields, 1).records)
            (std::string(lang) == "de" ? shipped[r[0]].german : shipped[r[0]].english) = r[std::string(lang) == "de" ? 2 : 3];
    }
    ASSERT_GT(shipped.size(), 100u) << "the shipped texts are read";
    // The words the texts give alike in both languages (Skat's "Schneider", "Re"): the translators'
    // choice, not a caption left untranslated.
    std::set<std::string> alike;
    for (const auto& [key, t] : shipped)
        if (t.german == t.english) alike.insert(t.german);
    static bool english = false;
    static const std::map<std::string, Texts>* table = nullptr;
    table = &shipped;
    textseam::setFragmentLookup([](const std::string& key, const std::string& s1, const std::string&,
                                   const std::string&, const std::string&) {
        const auto it = table->find(key);
        std::string t = it == table->end() ? "[" + key + "]" : english ? it->second.english : it->second.german;
        const size_t at = t.find('%');
        if (at != std::string::npos) t.replace(at, 1, s1);
        return t;
    });
    gtool::setSuitNameSource([](int32_t, int32_t suit) {
        static const char* const de[5] = {"", "Kreuz", "Pik", "Herz", "Karo"};
        static const char* const en[5] = {"", "Clubs", "Spades", "Hearts", "Diamonds"};
        return std::string(suit >= 1 && suit <= 4 ? (english ? en : de)[suit] : "");
    });
    // Names of games and of their parts that both languages use.
    const std::set<std::string> names = {"Tout", "Normal", "Sie", "Farbsolo", "Wenz", "Geier", "Farbwenz",
                                         "Farbgeier", "Bettel", "Sauspiel", "Solo", "Grand", "Null", "Obenabe",
                                         "Undenufe", "Slalom", "Slalom Obenabe", "Slalom Undenufe", "All In"};
    auto captions = [](bool inEnglish, int32_t gameId, int32_t kind, int32_t factsSay) {
        english = inEnglish;
        facts.clear();
        argFacts.clear();
        texts.clear();
        unlistedFact = factsSay;
        for (auto& p : spieler)
            p.count = 0;
        holds(1, 2);
        holds(pileStock, 4);
        cg.gs.zibzib.options = TZibZibOptions();
        cg.gs.bl = TBlender();
        cg.buildBlender(kind);
        std::vector<std::string> out;
        for (int32_t i = 1; i <= 8; ++i) {
            std::string c = cg.gs.bl.choiceTexts[i].str();
            while (!c.empty() && (c[0] == 'X' || c[0] == '!' || c[0] == ' '))
                c.erase(0, 1);
            out.push_back(c);
        }
        return out;
    };
    int32_t read = 0;
    for (int32_t id = gameid::kZibZib; id < gameid::kGameCount; ++id) {
        game(id);
        for (int32_t kind = 0; kind <= 130; ++kind)
            for (const int32_t factsSay : {0, 1}) {
                const std::vector<std::string> de = captions(false, id, kind, factsSay);
                const std::vector<std::string> en = captions(true, id, kind, factsSay);
                for (size_t i = 0; i < de.size(); ++i) {
                    if (de[i].empty()) continue;
                    ++read;
                    EXPECT_FALSE(en[i] == de[i] && !names.count(en[i]) && !alike.count(en[i]))
                        << "game " << id << ", decision " << kind << ", button " << i + 1 << " reads \"" << en[i]
                        << "\" in English";
                    EXPECT_EQ(en[i].find('['), std::string::npos) << "a text the files lack: " << en[i];
                }
            }
    }
    EXPECT_GT(read, 500) << "the buttons read";
    textseam::setFragmentLookup(nullptr);
}

TEST_F(Blender, ZibZibStacksAndCallsFollowTheOptions) {
    game(gameid::kZibZib);
    TZibZibOptions& o = cg.gs.zibzib.options;
    // A turn start clears the stack.
    o.stackCount = 2;
    o.stackFunction = 31;
    cg.buildBlender(0);
    EXPECT_EQ(o.stackCount, 0);
    EXPECT_EQ(o.stackFunction, 0);
    // Without stacking a second skip card does not add up; with it, it does.
    o.stackCount = 1;
    cg.buildBlender(32);
    EXPECT_EQ(o.stackCount, 1);
    EXPECT_EQ(o.stackFunction, 32);
    o.stackSkip = 1;
    cg.buildBlender(32);
    EXPECT_EQ(o.stackCount, 2);
    // Without the call duty a seat at two cards counts as having called.
    holds(1, 2);
    cg.buildBlender(0);
    EXPECT_EQ(o.zibCalled[1], 1);
    // A seat that has called, holds two cards and must lay one gets no lone "Weiter".
    o.callDuty = 1;
    holds(pileStock, 5);
    cg.buildBlender(37);
    EXPECT_EQ(cg.gs.bl.pendingDecision, 37);
    EXPECT_EQ(cg.gs.bl.choiceCount, 0);
    EXPECT_EQ(cg.gs.bl.choicesShown, 0);
}

TEST_F(Blender, SchafkopfGamesAreFilteredByTheOptionsAndTheBidding) {
    game(gameid::kSchafkopf);
    // A hand with a suit to call (Grün): the Sauspiel is a game it may choose.
    spieler[1].count = 5;
    spieler[1].k[1].setCode(card("K8"));  // the Ace of suit 1
    spieler[1].k[2].setCode(card("P1"));
    spieler[1].k[3].setCode(card("H2"));
    spieler[1].k[4].setCode(card("C5"));  // the Ober of suit 4
    spieler[1].k[5].setCode(card("C4"));  // the Unter of suit 4
    facts[kSchafkopfBidCounter] = 2;
    facts[kSchafkopfBids] = 2;
    facts[kSchafkopfHighestRank] = 8;
    for (int v = 1; v <= 8; ++v) {
        argFacts[{kSchafkopfGameRank, v}] = 13 - v;  // Geier (4) ranks 9, above the bid; Farbwenz (5) 8
        argFacts[{kSchafkopfToutRank, v}] = 17 - v;  // every Tout outbids it
        argFacts[{kSchafkopfGameAllowed, v}] = 1;
    }
    // Tout off: the games that cannot outbid are marked and no longer counted; "Sie" needs its
    // option and the cards; nothing ever ends in "out".
    cg.buildBlender(92);
    EXPECT_EQ(buttons(), "!Farbsolo=2; !Wenz=3; !Geier=4");
    EXPECT_EQ(cg.gs.bl.choiceTexts[4].str(), "X!Farbwenz");
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(!std::string(cg.gs.bl.choiceTexts[i].str()).ends_with("out")) << i;
    // Tout on: they may be played as Tout.
    facts[kSchafkopfToutAllowed] = 1;
    argFacts[{kSchafkopfGameAllowed, 6}] = 0;  // Farbgeier is not played
    cg.buildBlender(92);
    EXPECT_EQ(buttons(),
              "!Farbsolo=2; !Wenz=3; !Geier=4; !Farbwenz-Tout=5; !Bettel-Tout=7; !Sauspiel-Tout=8");
    // A single bid: no walk.
    facts[kSchafkopfBids] = 1;
    facts[kSchafkopfSieAllowed] = 1;
    argFacts[{kSchafkopfHasSie, 1}] = 1;
    cg.buildBlender(92);
    EXPECT_EQ(buttons(), "!Sie=1; !Farbsolo=2; !Wenz=3; !Geier=4; !Farbwenz=5; !Bettel=7; !Sauspiel=8");
    // The suit to call: never Herz, only suits held with a plain card (an Ober or Unter is a
    // trump), not the suit whose Ace the seat holds.
    argFacts[{kSchafkopfSeatState, 1}] = 8;
    cg.buildBlender(91);
    EXPECT_EQ(buttons(), "S2=2");
}

// The wish to play speaks the player's language: its words come from the texts, a seat's name in
// the line above them.
TEST_F(Blender, SchafkopfsWishToPlayComesFromTheTexts) {
    game(gameid::kSchafkopf);
    textseam::setFragmentLookup([](const std::string& key, const std::string& s1, const std::string&,
                                   const std::string&, const std::string&) {
        return "[" + key + (s1.empty() ? "" : ":" + s1) + "]";
    });
    cg.playerNames[2].set("Vroni");
    facts[kSchafkopfBids] = 0;
    cg.buildBlender(93);
    EXPECT_EQ(buttons(), "![f_schafkopf_spielen]=93; ![f_dialog_weiter]=37");
    facts[kSchafkopfBids] = 1;
    facts[kSchafkopfBidder] = 2;
    cg.buildBlender(93);
    EXPECT_EQ(buttons(), "![f_schafkopf_auchspielen]=93; ![f_dialog_weiter]=37");
    EXPECT_EQ(cg.gs.bl.choiceTexts[0].str(), "![f_schafkopf_willspielen:Vroni]");
    textseam::setFragmentLookup(nullptr);
}

// Before the texts are read the suit names are empty; the suit list still offers a button for
// every suit it may (an empty caption ended the list, and the game waited for an answer no button
// gave).
TEST_F(Blender, TheSuitListOffersItsButtonsWithoutTheSuitNames) {
    game(gameid::kSchafkopf);
    spieler[1].count = 4;
    spieler[1].k[1].setCode(card("K1"));
    spieler[1].k[2].setCode(card("P1"));
    spieler[1].k[3].setCode(card("C8"));  // the Ace of suit 4: not to be called
    spieler[1].k[4].setCode(card("C1"));
    struct Case {
        const char* what;
        gtool::NameSource names;
        int32_t seatState;  // 2 a Farbsolo, 8 a Sauspiel
        const char* values;
    } cases[] = {
        {"no names, a solo", nullptr, 2, "1 2 3 4"},
        {"empty names, a solo", [](int32_t, int32_t) { return std::string(); }, 2, "1 2 3 4"},
        {"empty names, a Sauspiel", [](int32_t, int32_t) { return std::string(); }, 8, "1 2"},
    };
    for (const Case& c : cases) {
        gtool::setSuitNameSource(c.names);
        argFacts[{kSchafkopfSeatState, 1}] = c.seatState;
        cg.buildBlender(91);
        const TBlender& bl = cg.gs.bl;
        std::string values;
        for (int i = 1; i <= bl.choiceCount; ++i) {
            values += (i > 1 ? " " : "") + std::to_string(bl.choiceValues[i]);
            EXPECT_FALSE(bl.choiceTexts[i].empty()) << c.what << ", button " << i;
        }
        EXPECT_EQ(values, c.values) << c.what;
    }
}

// "Sauspiel" is offered only to a seat that can call a suit: a plain card of Eichel, Grün or
// Schellen without its Ace (with the own-ace option, the Ace may be its own).
TEST_F(Blender, ASauspielIsOfferedOnlyWithASuitToCall) {
    game(gameid::kSchafkopf);
    facts[kSchafkopfBids] = 1;
    for (int v = 1; v <= 8; ++v)
        argFacts[{kSchafkopfGameAllowed, v}] = 1;
    struct Case {
        const char* hand;
        int32_t ownAce;
        bool offered;
    } cases[] = {
        {"K1 K8 P8 C8", 0, false},     // the three Aces
        {"K1 K8 P8 C8", 1, true},      // called as the own Ace
        {"K8 K1 C8 C1 H1 H2", 0, false},  // Aces with their suits, nothing in Grün
        {"K8 K1 C8 C1 H1 H2", 1, true},
        {"K8 K1 C8 C1 P2 H2", 0, true},   // Grün can be called
        {"K5 P5 K4 H4 H8 H7", 1, false},  // nothing but trumps
        {"C5 C4 C1", 0, true},            // Schellen's Ober and Unter are trumps; its 7 is not
        {"C5 C4 H1", 0, false},
    };
    for (const Case& c : cases) {
        const THand h = testsupport::hand(c.hand);
        spieler[1].count = h.anz;
        for (int i = 1; i <= h.anz; ++i)
            spieler[1].k[i].setCode(h.k[i]);
        facts[kSauspielWithAces] = c.ownAce;
        facts[kCallOwnAceAllowed] = c.ownAce;
        cg.buildBlender(92);
        EXPECT_EQ(buttons().find("!Sauspiel=8") != std::string::npos, c.offered) << c.hand << " own " << c.ownAce;
    }
}

TEST_F(Blender, GoFishAsksEverySeatThatHoldsCardsInPlayOrder) {
    game(gameid::kGoFish);
    for (int k = 1; k <= 3; ++k)
        argFacts[{kGoFishNextSeat, k}] = k + 1;
    holds(2, 3);
    holds(4, 1);
    cg.playerNames[2].set("Bea");
    cg.playerNames[4].set("Dan");
    cg.buildBlender(118);
    EXPECT_EQ(buttons(), "[f_gofish_frage] Bea=2; [f_gofish_frage] Dan=4");
    EXPECT_EQ(cg.gs.bl.discardTarget, 1);
    // In every other game the kind is Doppelkopf's: no buttons (the old ones stay, hidden).
    game(gameid::kDoppelkopf);
    cg.buildBlender(118);
    EXPECT_EQ(cg.gs.bl.choicesShown, 0);
    EXPECT_EQ(permissions(), "play");
}

TEST_F(Blender, CanastaOffersFinishingOnlyWhenNoCardMustBeLaid) {
    game(gameid::kCanasta);
    holds(1, 5);
    facts[kCanastaPointsLaid] = 30;
    facts[kCanastaMinimum] = 50;
    cg.buildBlender(82);
    EXPECT_EQ(buttons(), "![f_canasta_melden]=82; ![f_canasta_neubeginnen]=83; ![f_canasta_fertig]=37");
    EXPECT_EQ(cg.gs.bl.choiceTexts[0].str(), "X30[f_dialog_von]50[f_canasta_mindestpunkt]");
    EXPECT_EQ(cg.gs.bl.drawPile, 12);
    EXPECT_EQ(cg.gs.bl.discardTarget, 1);
    facts[kCanastaMustLay] = static_cast<int32_t>(card("H6").raw());
    cg.buildBlender(82);
    EXPECT_EQ(cg.gs.bl.choiceCount, 2);
    EXPECT_EQ(cg.gs.bl.choiceTexts[0].str(),
              "X30[f_dialog_von]50[f_canasta_mindestpunkt], [f_canasta_bitte_legen]S3 R6");
    // A last card without a canasta on the side never gets the finishing button.
    facts.erase(kCanastaMustLay);
    facts[kCanastaFirstMeldMade] = 1;
    holds(1, 1);
    cg.buildBlender(82);
    EXPECT_EQ(cg.gs.bl.choiceCount, 2);
    EXPECT_TRUE(cg.gs.bl.choiceTexts[0].empty());
}

// The draw decision shows no meld count: the line the last meld decision left (another seat's, or
// the seat's own from its last turn) would tell the player a count that is no longer his.
TEST_F(Blender, CanastasDrawKeepsNoMeldCountOfAnEarlierDecision) {
    game(gameid::kCanasta);
    holds(1, 5);
    facts[kCanastaPointsLaid] = 0;
    facts[kCanastaMinimum] = 50;
    cg.buildBlender(82);
    ASSERT_FALSE(cg.gs.bl.choiceTexts[0].empty());
    cg.buildBlender(81);
    EXPECT_TRUE(cg.gs.bl.choiceTexts[0].empty()) << cg.gs.bl.choiceTexts[0].str();
    cg.layoutBlender(false, 0);
    const std::string shown = app->getCaptionText(tablepanels::di_ingamedialog, tablepanels::barInfoLabel);
    EXPECT_TRUE(bar(tablepanels::barInfoLabel).visible != 1 || shown.find("50") == std::string::npos) << shown;
}

// Gin Rummy's discard after the knock shows the bar for its hint alone: the knock's button of the
// decision before would stand enabled and answer nothing.
TEST_F(Blender, GinRummysDiscardKeepsNoButtonOfTheKnockDecision) {
    game(gameid::kRomme);
    cg.gs.romme.variantGinRummy = 1;
    cg.buildBlender(71);
    ASSERT_EQ(cg.gs.bl.choiceCount, 1);
    ASSERT_EQ(cg.gs.bl.choiceValues[1], 71);
    cg.buildBlender(80);
    EXPECT_EQ(cg.gs.bl.pendingDecision, 80);
    EXPECT_EQ(cg.gs.bl.choicesShown, 1);
    EXPECT_EQ(cg.gs.bl.choiceCount, 0);
    for (int32_t i = 1; i <= 8; ++i)
        EXPECT_TRUE(cg.gs.bl.choiceTexts[i].empty()) << i << ": " << cg.gs.bl.choiceTexts[i].str();
}

// --- Layout -------------------------------------------------------------------------------------

TEST_F(Blender, AnotherSeatsDecisionIsKeptAsASnapshotAndNothingIsShown) {
    game(gameid::kWar);
    cg.gs.akspieler = 3;
    cg.showBlender(124);
    EXPECT_EQ(cg.gs.subState, 3);
    EXPECT_EQ(cg.gs.bl.inputState, 2);
    EXPECT_EQ(cg.gs.lastSeat, 3);
    EXPECT_EQ(cg.gs.decisionSnapshot.pendingDecision, 124);
    EXPECT_EQ(cg.gs.decisionSnapshot.drawPile, 3);
    EXPECT_EQ(cg.gs.decisionSnapshot.choiceTexts[1].str(), "![f_gofish_drawcard]");
    EXPECT_EQ(app->diags.dialogs[tablepanels::di_ingamedialog].shown, 0);
}

// The "X" in front of Canasta's info line marks it in the decision record; the player reads the
// line without it.
TEST_F(Blender, TheInfoLineShowsNoMarker) {
    game(gameid::kCanasta);
    holds(1, 5);
    facts[kCanastaPointsLaid] = 60;
    facts[kCanastaMinimum] = 50;
    cg.buildBlender(82);
    ASSERT_EQ(cg.gs.bl.choiceTexts[0].str().substr(0, 1), "X");
    cg.layoutBlender(false, 0);
    EXPECT_EQ(app->getCaptionText(tablepanels::di_ingamedialog, tablepanels::barInfoLabel),
              "60[f_dialog_von]50[f_canasta_mindestpunkt]");
    EXPECT_EQ(bar(tablepanels::barInfoLabel).visible, 1);
}

TEST_F(Blender, ALocalDecisionShowsTheButtonSetOfItsCount) {
    game(gameid::kWar);
    for (int n = 1; n <= 8; ++n) {
        cg.gs.bl = TBlender();
        for (int i = 1; i <= n; ++i)
            cg.gs.bl.choiceTexts[i].set("!B" + std::to_string(i));
        cg.gs.bl.choiceCount = n;
        cg.gs.bl.choicesShown = 1;
        cg.layoutBlender(false, 0);
        const std::vector<int32_t> set = tablepanels::barButtons(n);
        ASSERT_EQ(static_cast<int>(set.size()), n);
        for (int e = tablepanels::firstAnswerElement(); e <= tablepanels::lastAnswerElement(); ++e) {
            const int k = tablepanels::choiceOfElement(n, e);
            EXPECT_EQ(bar(e).visible, k > 0 ? 1 : 0) << n << " " << e;
            if (k > 0) {
                EXPECT_EQ(app->getCaptionText(tablepanels::di_ingamedialog, e), "!B" + std::to_string(k));
            }
        }
        EXPECT_EQ(app->diags.dialogs[tablepanels::di_ingamedialog].shown, 1) << n;
        EXPECT_EQ(turnState, 1);
    }
    // Eight buttons: the front element shows the eighth caption.
    EXPECT_EQ(tablepanels::choiceOfElement(8, 11), 8);
    EXPECT_EQ(tablepanels::barButtons(7)[0], 12);
}

// A turn that asks only for a card (no answers) opens the bar without a button: neither those of
// the decision before nor the whole set the bar was built with.
TEST_F(Blender, ATurnWithoutAnswersShowsNoButtonOverTheHand) {
    game(gameid::kWar);
    for (int before : {0, 3}) {
        cg.gs.bl = TBlender();
        if (before > 0) {
            cg.gs.bl.choiceCount = before;
            cg.gs.bl.choicesShown = 1;
            cg.layoutBlender(false, 0);
        } else {
            for (int e = 1; e <= app->diags.dialogs[tablepanels::di_ingamedialog].count; ++e)
                app->setElementVisible(tablepanels::di_ingamedialog, e, 1);
        }
        cg.gs.bl = TBlender();
        cg.gs.bl.mayPlayCard = 1;
        cg.layoutBlender(false, 0);
        for (int e = 1; e <= app->diags.dialogs[tablepanels::di_ingamedialog].count; ++e)
            EXPECT_EQ(bar(e).visible, 0) << before << " " << e;
    }
}

TEST_F(Blender, ButtonGeometryByCountAndGame) {
    struct Case {
        int32_t game, n;
        float aspect;
        std::vector<int32_t> xs;
        int32_t width;
    };
    const Case cases[] = {
        {gameid::kWar, 1, 1.0f, {-63}, 200},
        {gameid::kWar, 2, 1.0f, {-136, 40}, 170},
        {gameid::kWar, 3, 1.0f, {-198, -40, 120}, 153},
        {gameid::kWar, 4, 1.0f, {-254, -107, 40, 187}, 141},
        {gameid::kWar, 5, 1.0f, {-298, -162, -28, 108, 242}, 129},
        {gameid::kWar, 6, 1.0f, {-303, -189, -74, 40, 154, 269}, 108},
        {gameid::kWar, 7, 1.0f, {-304, -206, -107, -9, 89, 187, 286}, 92},
        {gameid::kWar, 8, 1.0f, {-304, -218, -132, -46, 40, 126, 212, 298}, 80},
        {gameid::kOldMaid, 1, 1.0f, {-102}, 185},
        {gameid::kCanasta, 2, 1.0f, {-174, 2}, 170},
        {gameid::kZibZib, 1, 1.0f, {-103}, 200},
        {gameid::kDoppelkopf, 1, 1.0f, {-118}, 200},
        {gameid::kWar, 2, 1.25f, {-170, 50}, 170},
    };
    for (const Case& c : cases) {
        const std::vector<barlayout::Button> b = barlayout::geometry(c.game, c.n, c.aspect, false);
        ASSERT_EQ(b.size(), c.xs.size()) << c.game << " " << c.n;
        for (size_t j = 0; j < b.size(); ++j) {
            EXPECT_EQ(b[j].x, c.xs[j]) << c.game << " " << c.n << " " << j;
            EXPECT_EQ(b[j].width, c.width) << c.game << " " << c.n;
        }
        // The row never passes the right edge of the virtual screen.
        EXPECT_LE(400 + b.back().virtualX + b.back().width, 800) << c.game << " " << c.n;
    }
    const std::pair<int32_t, int32_t> margins[] = {{gameid::kZibZib, 43},     {gameid::kRomme, 3},
                                                   {gameid::kBlackjack, -23}, {gameid::kHearts, 81},
                                                   {gameid::kOldMaid, -3},    {gameid::kCanasta, 135}};
    for (const auto& m : margins)
        EXPECT_EQ(barlayout::margin(m.first, false), m.second) << m.first;
    EXPECT_EQ(barlayout::margin(gameid::kCanasta, true), 195);
}

// --- Help hint and icons --------------------------------------------------------------------------

int helpButton = -1;
int innerHelp = 0;

TEST_F(Blender, TheHelpHintFollowsTheRulesTopic) {
    helpButton = -1, innerHelp = 0;  // afresh when the test runs again in the same process
    shellseam::Services s;
    s.setHelpButton = [](bool shown) { helpButton = shown ? 1 : 0; };
    s.showInnerHelp = [] { ++innerHelp; };
    shellseam::setServices(s);
    game(gameid::kWar);
    rulesHelpContainer.loadText("Regeln#!!1#Krieg#Text#37#Weiter#Klicken Sie auf Weiter.");
    cg.buildBlender(37);
    EXPECT_EQ(helpButton, 1);
    envParam.autoHints = 1;
    cg.buildBlender(37);
    EXPECT_EQ(innerHelp, 1);
    cg.buildBlender(124);
    EXPECT_EQ(helpButton, 0);
    rulesHelpContainer.loadText("");
}

TEST_F(Blender, InfoPanelIconsByGame) {
    shellseam::Services s;
    s.iconPicture = [](int32_t i) { return 100 + i; };
    shellseam::setServices(s);
    game(gameid::kWar);
    cg.layoutGameIcons(false);
    const std::vector<int32_t> icons = tablepanels::infoIcons();
    ASSERT_EQ(icons.size(), 10u);
    for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(hud(icons[i]).x, 16);
        EXPECT_EQ(hud(icons[i]).y, i < 8 ? 470 : 530);
        EXPECT_EQ(hud(icons[i]).width, 60);
    }
    EXPECT_EQ(hud(icons[0]).value, 101);
    EXPECT_EQ(hud(icons[3]).value, 104);
    EXPECT_EQ(hud(icons[5]).value, 105);
    game(gameid::kDoppelkopf);
    cg.layoutGameIcons(false);
    EXPECT_EQ(hud(icons[0]).y, 535);
    EXPECT_EQ(hud(icons[9]).y, 315);
    EXPECT_EQ(hud(icons[9]).x, 745);  // a 4:3 window: the second column sits at the right edge
}

// --- Hit elements ---------------------------------------------------------------------------------

TEST_F(Blender, HandCardElementsShowThePlayableCardsAndTheFocusFindsTheFirst) {
    game(gameid::kWar);
    holds(1, 10);
    playable = [](const TCardCode& c) { return c == spieler[1].k[3].code() || c == spieler[1].k[7].code(); };
    cg.gs.bl.mayPlayCard = 1;
    app->keyboardMode = 1;
    const int32_t d = tablepanels::di_ipanel;
    app->setDialogShown(d, 1);
    central::refreshCardButtons();
    for (int i = 1; i <= 48; ++i) {
        const bool shown = i == 3 || i == 7;
        EXPECT_EQ(hud(glu::hudElement(i)).visible, shown ? 1 : 0) << i;
        if (i <= 10) {
            EXPECT_EQ(hud(glu::hudElement(i)).enabled, 1) << i;
        }
    }
    EXPECT_EQ(glu::pickedObject, 7);
    EXPECT_TRUE(central::focusRequest.pending);
    EXPECT_EQ(app->focusDialog, d);
    EXPECT_EQ(app->focusElement, glu::hudElement(3));

    // Another seat's turn: every hand element visible and disabled.
    cg.gs.akspieler = 2;
    central::refreshCardButtons();
    for (int i = 1; i <= 48; ++i) {
        EXPECT_EQ(hud(glu::hudElement(i)).visible, 1) << i;
        EXPECT_EQ(hud(glu::hudElement(i)).enabled, 0) << i;
    }
    // The stock's element needs cards to draw.
    cg.gs.akspieler = 1;
    cg.gs.bl.mayDraw = 1;
    cg.gs.bl.drawPile = pileStock;
    central::refreshCardButtons();
    EXPECT_EQ(hud(glu::hudElement(49)).visible, 0);
    holds(pileStock, 2);
    central::refreshCardButtons();
    EXPECT_EQ(hud(glu::hudElement(49)).visible, 1);
    EXPECT_EQ(hud(glu::hudElement(50)).visible, 0);
}

}  // namespace
