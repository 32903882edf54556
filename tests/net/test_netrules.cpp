// The rule agreement: the option table of every game type, the leading number, rules strings built
// and read back (bad ones refused whole), their description, the room letters, the special-rules
// text of the product game and Doppelkopf, and the seat every machine agrees on.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "controller/central.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/table/tableview_netrandom.h"
#include "framework/locfiles.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"
#include "net/netrules.h"
#include "net/netz.h"
#include "platform/files.h"
#include "raw_peer.h"
#include "session_fixture.h"
#include "support/programs.h"
#include "support/scoped_env.h"

namespace {

// Fragments read as their keys in angle brackets, so a test sees which one was asked.
std::string rulesFragment(const std::string& key, const std::string&, const std::string&, const std::string&,
                          const std::string&) {
    return "<" + key + ">";
}

// The shipped fragments (key, number, German, English), to read the option rows as a player sees
// them in either language.
const std::map<std::string, locfiles::Record>& shippedFragments() {
    static const std::map<std::string, locfiles::Record> table = [] {
        std::map<std::string, locfiles::Record> t;
        std::string data;
        if (files::readText(testsupport::sourceDir() + "/data/local/en/fragments.txt", data, nullptr))
            for (const locfiles::Record& r : locfiles::parse(data, locfiles::kFragmentFields, 1).records)
                t.emplace(r[0], r);
        return t;
    }();
    return table;
}
std::string shippedText(const std::string& key, size_t field) {
    const auto it = shippedFragments().find(key);
    return it == shippedFragments().end() ? "<no text: " + key + ">" : it->second[field];
}
std::string germanFragment(const std::string& key, const std::string&, const std::string&, const std::string&,
                           const std::string&) {
    return shippedText(key, 2);
}
std::string englishFragment(const std::string& key, const std::string&, const std::string&,
                            const std::string&, const std::string&) {
    return shippedText(key, 3);
}

// Stands for a rules dialog that has nothing to read.
void noDialog() {}

class NetRules : public nettest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        textseam::setFragmentLookup(rulesFragment);
        savedType = cg.gameType;
        savedZibZib = cg.gs.zibzib;
        savedDoko = cg.gs.doppelkopf.options;
        savedPlayers = cg.playerCount;
        savedGlobalPlayers = ::playerCount;
        netgame::RulesScreen screen;
        screen.optionChoice = [this](int32_t k) { return options[k]; };
        screen.setOptionChoice = [this](int32_t k, int32_t c) { options[k] = c; };
        screen.seatChoice = [this](int32_t s) { return seatChoices[s]; };
        screen.setSeatChoice = [this](int32_t s, int32_t c) { seatChoices[s] = c; };
        screen.refresh = [this] { ++refreshes; };
        netgame::setScreen(screen);
    }
    void TearDown() override {
        netgame::setScreen(netgame::RulesScreen());
        netgame::setSpecialRulesDialogs(netgame::SpecialRulesDialogs());
        gameoptions::setReader(gameid::kZibZib, nullptr);
        textseam::setFragmentLookup(nullptr);
        cg.gameType = savedType;
        cg.gs.zibzib = savedZibZib;
        cg.gs.doppelkopf.options = savedDoko;
        cg.playerCount = savedPlayers;
        ::playerCount = savedGlobalPlayers;
        SessionTest::TearDown();
    }

    std::map<int32_t, int32_t> options, seatChoices;
    int32_t refreshes = 0;
    uint8_t savedType = 0;
    TZibZibState savedZibZib;
    TDokoOptions savedDoko;
    int32_t savedPlayers = 0, savedGlobalPlayers = 0;
};

// --- The option table ---------------------------------------------------------------------------------

struct OptionRow {
    int32_t game, option, count;
    const char* caption;
    const char* first;
    const char* last;
};

TEST_F(NetRules, OptionTableAnswersEveryGameTypeAsAgreed) {
    // The German rows as the shipped texts make them.
    ASSERT_FALSE(shippedFragments().empty()) << "no shipped fragments";
    textseam::setFragmentLookup(germanFragment);
    const std::vector<OptionRow> rows = {
        {0, 1, 5, "Spielerzahl", "2 Spieler", "6 Spieler"},
        {0, 3, 9, "Spielrunden", "1 Spiel", "Ohne Grenze"},
        {0, 4, 9, "Spielen bis", "50 Punkte", "Ohne Punktegrenze"},
        {0, 5, 2, "Punkte-Wertung", "Positiv", "Negativ"},
        {0, 6, 5, "Startkarten", "3 Karten", "7 Karten"},
        {0, 7, 7, "Sonderkarten", "Ohne Sonderkarten", "Mit allen Sonderkarten"},
        {0, 8, 3, "Sonderregeln", "Ohne Sonderregeln", "Strafe wenn Ansage vergessen"},
        {1, 1, 1, "Spielerzahl", "3 Spieler", "3 Spieler"},
        {1, 3, 9, "Anzahl Spiele", "1 Spiel", "60 Spiele"},
        {1, 4, 4, "Kontra erlauben", "Ohne Kontra", "Kont.,Re,Sup,Hirsch"},
        {1, 5, 2, "Niemand reizt", "Einpassen", "Ramsch"},
        {1, 6, 5, "Bockrunde", "Keine Bockrunden", "Nach Spiel über 100"},
        {1, 7, 5, "Ramschrunde", "Keine Ramschrunden", "Nach Spiel über 100"},
        {1, 8, 4, "Sonderregeln", "Keine Sonderregel", "Grand zählt nur 20"},
        {2, 1, 5, "Spielerzahl", "2 Spieler", "6 Spieler"},
        {2, 3, 9, "Anzahl Spielrunden", "1 Spiel", "Ohne Grenze"},
        {2, 4, 9, "Spielen bis", "3 Punkte", "Ohne Punktegrenze"},
        {2, 5, 2, "Punkte-Wertung", "Positiv", "Negativ"},
        {2, 6, 2, "3er Pasch", "Mit", "Ohne"},
        {2, 7, 2, "Alle 3 tauschen", "Erlaubt", "Nicht erlaubt"},
        {2, 8, 0, "", "", ""},
        {3, 1, 5, "Spielerzahl", "2 Spieler", "6 Spieler"},
        {3, 3, 9, "Spielen bis", "100 Punkte", "10000 Punkte"},
        {3, 4, 2, "Punkte-Wertung", "Positiv", "Negativ"},
        {3, 5, 3, "Kartenblatt", "1 Satz (52+3)", "3 Sätze (156+9)"},
        {3, 6, 9, "Ecke/Dopp./Anlegen", "000", ""},
        {3, 7, 2, "Um die Ecke legen", "Nicht erlaubt", "Erlaubt"},
        {3, 8, 6, "1. Satz ab", "0 Punkte", "40 Punkte"},
        {4, 1, 5, "Spielerzahl", "2 Spieler", "6 Spieler"},
        {4, 3, 7, "Spielen bis", "2500 Punkte", "15000 Punkte"},
        {4, 4, 2, "Teammodus", "Ohne Teams", "2er Teams"},
        {4, 5, 5, "Sonderregeln", "Ohne Sonderregel", "Ablagest. immer eingefr."},
        {4, 6, 2, "Kartensätze", "2 Sätze (104+4)", "3 Sätze (156+6)"},
        {4, 7, 6, "Nächster Geber", "Letzter Spieler", "wie 1. Geber"},
        {5, 1, 1, "Spielerzahl", "4 Spieler", "4 Spieler"},
        {5, 3, 9, "Anzahl Spiele", "1 Spiel", "60 Spiele"},
        {5, 4, 7, "Solospiele", "Ohne Solospiele", "Ohne Fleischloses"},
        {5, 5, 9, "Pflichtsolo", "Ohne", "Alle 60 Spiele"},
        {5, 6, 5, "Sonderpunkte 1", "Ohne", "Karlch.,Fuchs,Dopp."},
        {5, 7, 5, "Sonderpunkte 2", "Ohne", "Alle"},
        {5, 8, 4, "Armut/Schmeißen", "Ohne", "Armut und Schmeißen"},
        {5, 9, 5, "Sonderregeln", "Ohne", "2. Dulle zählt höher"},
        {6, 1, 1, "Spielerzahl", "4 Spieler", "4 Spieler"},
        {6, 3, 9, "Anzahl Spiele", "1 Spiel", "60 Spiele"},
        {6, 4, 3, "Kontra und Re", "Ohne", "Mit Kontra und Re"},
        {6, 5, 2, "Tout", "Ohne", "Mit Tout"},
        {6, 6, 4, "Farbgeier/-wenz", "Ohne", "Farbgeier+Farbwenz"},
        {6, 7, 4, "Bettel und Sie", "Ohne", "Mit Bettel und Sie"},
        {6, 8, 2, "Stilles Solo", "Erlaubt", "Nicht erlaubt"},
        {6, 9, 2, "Wenn keiner will", "Einpassen", "Ramsch"},
        {14, 1, 1, "Spielerzahl", "2 Spieler", "2 Spieler"},
        {14, 3, 9, "Spielen bis", "20 Punkte", "1000 Punkte"},
        {14, 4, 2, "Oklahoma Gin", "Nein", "Ja"},
        {14, 5, 3, "Beim Klopfer anlegen", "Nicht erlaubt", ""},
        {14, 6, 3, "An Gin-Hand anlegen", "Nicht erlaubt", ""},
        {14, 7, 0, "", "", ""},
    };
    for (const OptionRow& r : rows) {
        SCOPED_TRACE("game " + std::to_string(r.game) + " option " + std::to_string(r.option));
        EXPECT_EQ(netgame::getNetOptionText(r.game, r.option, -1), std::to_string(r.count));
        EXPECT_EQ(netgame::optionChoiceCount(r.game, r.option), r.count);
        EXPECT_EQ(netgame::getNetOptionText(r.game, r.option, 0), r.caption);
        EXPECT_EQ(netgame::getNetOptionText(r.game, r.option, 1), r.count ? r.first : "");
        EXPECT_EQ(netgame::getNetOptionText(r.game, r.option, r.count), r.count ? r.last : "");
        EXPECT_EQ(netgame::getNetOptionText(r.game, r.option, -2), "");
        // Past the count nothing answers, but the product game's fourth special rule.
        const std::string past = netgame::getNetOptionText(r.game, r.option, r.count + 1);
        EXPECT_EQ(past, r.game == 0 && r.option == 8 ? "Bei leerem Stapel neu mischen" : "");
    }
    // One game is one, more are plural.
    EXPECT_EQ(netgame::getNetOptionText(0, 3, 2), "2 Spiele");
    // The product game's special cards name their card in straight double quotes.
    EXPECT_EQ(netgame::getNetOptionText(0, 7, 3), "Mit \"2 Ziehen\"");
    EXPECT_EQ(netgame::getNetOptionText(0, 7, 6), "Mit \"Nochmal ablegen\"");
    // Option 2 is the same in every game; War has no other option.
    for (int32_t game = 0; game <= 17; ++game) {
        EXPECT_EQ(netgame::getNetOptionText(game, 2, -1), "7") << game;
        EXPECT_EQ(netgame::getNetOptionText(game, 2, 1), "Keine Zeitbegrenzung") << game;
        EXPECT_EQ(netgame::getNetOptionText(game, 2, 7), "60 Sek. pro Zug") << game;
    }
    for (int32_t option : {1, 3, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(netgame::getNetOptionText(gameid::kWar, option, -1), "0");
    EXPECT_EQ(netgame::getNetOptionText(gameid::kWar, 1, 0), "");
    EXPECT_EQ(netgame::getNetOptionText(0, 10, -1), "0");
}

// The English program shows every option row in English, and a row's number (seats, games,
// points) is the same in both languages, since the seat count and the limit are read from it.
TEST_F(NetRules, EveryOptionRowReadsInEnglishWithTheGermanRowsNumber) {
    ASSERT_FALSE(shippedFragments().empty()) << "no shipped fragments";
    const char* germanWords[] = {"Spiele", "Spieler", "Punkte", "Ohne", "Mit ", "Keine", "Nach ", "Alle", "Satz",
                                 "Sätze", "rlaubt", "Nicht", "Anzahl", "Sonder", "Wertung", "Geber", "Karten",
                                 "Zeit", "Sek.", "Nein", "Fuchs", "Armut", "Uhrzeiger", "bis"};
    int32_t rowsSeen = 0;
    for (int32_t game : {0, 1, 2, 3, 4, 5, 6, 14}) {
        for (int32_t option = 1; option <= 9; ++option) {
            const int32_t count = netgame::optionChoiceCount(game, option);
            // The product game's fourth special rule answers past the count.
            const int32_t last = game == 0 && option == 8 ? count + 1 : count;
            for (int32_t choice = 0; count > 0 && choice <= last; ++choice) {
                textseam::setFragmentLookup(germanFragment);
                const std::string german = netgame::getNetOptionText(game, option, choice);
                textseam::setFragmentLookup(englishFragment);
                const std::string english = netgame::getNetOptionText(game, option, choice);
                SCOPED_TRACE("game " + std::to_string(game) + " option " + std::to_string(option) + " choice " +
                             std::to_string(choice) + ": \"" + german + "\" / \"" + english + "\"");
                ++rowsSeen;
                EXPECT_EQ(english.find("<no text"), std::string::npos);
                EXPECT_EQ(german.empty(), english.empty());
                EXPECT_EQ(netgame::leadingNumber(english), netgame::leadingNumber(german));
                for (const char* word : germanWords) EXPECT_EQ(english.find(word), std::string::npos) << word;
            }
        }
    }
    EXPECT_GT(rowsSeen, 200) << "the table's rows were not all read";
}

TEST_F(NetRules, LeadingNumberReadsTheWordBeforeTheFirstBlank) {
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"12 Spiele", 12}, {"Ohne", 0}, {"1000 <f_net_punkte>", 1000}, {"3", 3}, {"", 0},
        {" 5 Karten", 5},  // an empty word: the text after its first character
        {"1a 7", 0},       // "1a", then "a 7": a letter first
        {"Ohne Grenze", 0}, {"60 ", 60}, {"1 Satz (52+3)", 1},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(netgame::leadingNumber(text), number) << text;
}

// --- Rules strings --------------------------------------------------------------------------------------

TEST_F(NetRules, TheProductGamesStringCarriesTheChoicesTheSeatsAndTheName) {
    cg.gameType = gameid::kZibZib;
    TNetz host;
    host.isHost = 1;
    host.ownSeat = 1;
    host.gameName = "Hansens Runde";
    host.seats[1].state = nssHost;
    host.seats[2].state = nssClient;
    host.seats[2].substituteMark = 1;
    host.seats[3].state = nssComputer;
    for (int32_t s = 4; s <= 8; ++s) host.seats[s].state = s == 4 ? nssOpen : nssClosed;
    // 4 players, 10 s per turn, 3 rounds, 100 points; the screen's options 7 and 8 never count.
    options = {{1, 3}, {2, 3}, {3, 3}, {4, 2}, {5, 2}, {6, 3}, {7, 5}, {8, 2}};
    seatChoices = {{3, 2}};
    const std::string rules = netgame::buildRulesString(host);
    EXPECT_EQ(rules, "33322311" "300" "201" "120" "400" "500" "500" "500" "500" "Hansens Runde");
    const netgame::tUniRegelStruktur& r = host.currentRules;
    EXPECT_EQ(r.players, 4);
    EXPECT_EQ(r.timeChoice, 3);
    EXPECT_EQ(r.limitValue, 3);
    EXPECT_EQ(r.options[7], 1);
    EXPECT_EQ(r.options[8], 1);
    EXPECT_EQ(r.humanSeats, 2);
    EXPECT_EQ(r.computerSeats, 1);
    EXPECT_EQ(r.openSeats, 1);  // the closed seats count nowhere
    EXPECT_EQ(r.gameName, "Hansens Runde");
    EXPECT_EQ(host.agreedRule(4), 2);
    EXPECT_EQ(host.agreedRule(9), -1);
    // Nothing chosen for option 1 still names a player count.
    options.clear();
    EXPECT_EQ(netgame::buildRulesString(host).substr(0, 8), "10000011");
}

// Every networked game's choices go out and come back as they were: on the host's screen, in
// its current rules, on a client's screen and in the client's rules.
TEST_F(NetRules, RulesStringsOfEveryGameComeBackAsTheyWent) {
    for (int32_t game : {0, 1, 2, 3, 4, 5, 6, 14}) {
        SCOPED_TRACE("game " + std::to_string(game));
        cg.gameType = static_cast<uint8_t>(game);
        TNetz host;
        host.isHost = 1;
        host.ownSeat = 1;
        host.gameName = "Runde " + std::to_string(game);
        host.seats[1].state = nssHost;
        host.seats[2].state = nssClient;
        host.seats[3].state = nssComputer;
        options.clear();
        seatChoices = {{3, 3}};
        // The last choice of every option the game has.
        for (int32_t k = 1; k <= 6; ++k) options[k] = netgame::optionChoiceCount(game, k);
        const std::string rules = netgame::buildRulesString(host);
        ASSERT_GE(rules.size(), 32u);
        const std::map<int32_t, int32_t> sent = options;
        for (int32_t k = 1; k <= 6; ++k) EXPECT_EQ(host.currentRules.options[k], sent.at(k)) << k;

        options.clear();
        seatChoices.clear();
        TNetz client;
        client.isClient = 1;
        client.ownSeat = 2;
        client.seats[2].state = nssClient;
        netgame::parseRules(client, rules, 1);
        for (int32_t k = 1; k <= 6; ++k) {
            EXPECT_EQ(options[k], sent.at(k)) << k;
            EXPECT_EQ(client.currentRules.options[k], sent.at(k)) << k;
        }
        EXPECT_EQ(seatChoices[3], 3);
        EXPECT_EQ(client.seats[1].state, nssHost);
        EXPECT_EQ(client.seats[3].state, nssComputer);
        EXPECT_EQ(client.gameName, host.gameName);
        EXPECT_EQ(client.currentRules.players, host.currentRules.players);
        EXPECT_EQ(client.currentRules.limitValue, host.currentRules.limitValue);
        EXPECT_EQ(netgame::describeRules(rules).substr(0, host.gameName.size()), host.gameName);
    }
}

struct LimitCase {
    int32_t game;
    const char* rules;
    int32_t players, limitValue;
};

TEST_F(NetRules, PlayersAndLimitComeFromTheChoiceTexts) {
    const std::vector<LimitCase> cases = {
        {gameid::kZibZib, "13900011" "300400500500500500500500", 2, 0},  // "Ohne Grenze"
        {gameid::kZibZib, "13000011" "300400500500500500500500", 2, 1},  // digit 0
        {gameid::kSkat, "11641111" "300200200500500500500500", 3, 24},
        {gameid::kSchwimmen, "51711211" "300200100500500500500500", 6, 20},
        {gameid::kRomme, "21411111" "300200100500500500500500", 3, 750},
    };
    for (const LimitCase& c : cases) {
        cg.gameType = static_cast<uint8_t>(c.game);
        netgame::tUniRegelStruktur r;
        ASSERT_TRUE(netgame::parseRulesText(c.rules, r)) << c.rules;
        EXPECT_EQ(r.players, c.players) << c.rules;
        EXPECT_EQ(r.limitValue, c.limitValue) << c.rules;
    }
    // A digit above its option's choices is taken as the last choice.
    cg.gameType = gameid::kSkat;
    netgame::tUniRegelStruktur r;
    ASSERT_TRUE(netgame::parseRulesText("91961111" "300200100500500500500500", r));
    EXPECT_EQ(r.options[1], 1);
    EXPECT_EQ(r.options[3], 9);
    EXPECT_EQ(r.options[4], 4);
    EXPECT_EQ(r.players, 3);
    EXPECT_EQ(r.limitValue, 60);
}

TEST_F(NetRules, ABadStringIsRefusedWholeAndChangesNothing) {
    cg.gameType = gameid::kZibZib;
    TNetz client;
    client.isClient = 1;
    client.ownSeat = 2;
    client.seats[1].state = nssHost;
    client.seats[2].state = nssClient;
    client.currentRules.options[1] = 4;
    client.currentRules.gameName = "before";
    options = {{1, 4}};
    const std::vector<std::string> bad = {
        "",
        "3332231",                                      // short
        "3332231130020112040050050050050",              // 31 characters
        "33322311300201120400500500500x00",             // a letter among the seat digits
        "3332231130020112040050050050070" "0",          // seat type 7
        "3332231130020112040050050050000" "0",          // seat type 0
        std::string("33322311300201120400500500500") + '\xB2' + "00",
    };
    for (const std::string& rules : bad) {
        SCOPED_TRACE(rules);
        netgame::tUniRegelStruktur r;
        r.players = 99;
        std::string why;
        EXPECT_FALSE(netgame::parseRulesText(rules, r, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(r.players, 99);
        EXPECT_EQ(netgame::parseRules(client, rules, 1), 1);
        EXPECT_EQ(client.currentRules.options[1], 4);
        EXPECT_EQ(client.currentRules.gameName, "before");
        EXPECT_EQ(client.seats[1].state, nssHost);
        EXPECT_EQ(options[1], 4);
        EXPECT_EQ(netgame::describeRules(rules), "");
    }
    EXPECT_EQ(refreshes, 0);
}

TEST_F(NetRules, AReceivedStringSetsTheScreenTheSeatsAndTheName) {
    cg.gameType = gameid::kZibZib;
    TNetz client;
    client.isClient = 1;
    client.ownSeat = 2;
    client.seatCount = 4;
    client.seats[2].state = nssClient;
    netgame::parseRules(client, "23422311" "300201121400600500500500" "Runde", 1);
    EXPECT_EQ(options[1], 2);
    EXPECT_EQ(options[6], 3);
    EXPECT_EQ(options.count(7), 0u);  // options 7 and 8 are not on the screen
    EXPECT_EQ(client.seats[1].state, nssHost);
    EXPECT_EQ(client.seats[2].state, nssClient);
    EXPECT_EQ(client.seats[3].state, nssComputer);
    EXPECT_EQ(client.seats[3].substituteMark, 1);
    EXPECT_EQ(seatChoices[3], 2);
    EXPECT_EQ(client.seats[5].state, nssDisconnect);
    EXPECT_EQ(client.seatCount, 8);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(client.gameName, "Runde");
    EXPECT_EQ(client.currentRules.players, 3);
}

TEST_F(NetRules, TheDescriptionNamesTheGameItsSeatsTimeAndLimit) {
    cg.gameType = gameid::kZibZib;
    EXPECT_EQ(netgame::describeRules("33322311" "300201120400500500500500" "Hansens Runde"),
              "Hansens Runde (3/4<f_spielers>, 10 <f_net_secperturn>, 3 <f_net_spiele>)");
    // A long name shows whole: the host dialog's "Game of anna on the LAN" lost its end.
    EXPECT_EQ(netgame::describeRules("21100011" "300400500500500500500500" "Ein ziemlich langer Spielname"),
              "Ein ziemlich langer Spielname (1/3<f_spielers>, <f_net_notimelimit>, 1 <f_net_spiel>)");
    EXPECT_EQ(netgame::describeRules("21100011" "300400500500500500500500" "Zwanzig Zeichen lang"),
              "Zwanzig Zeichen lang (1/3<f_spielers>, <f_net_notimelimit>, 1 <f_net_spiel>)");
}

TEST_F(NetRules, ThePlayerCountChoiceReadsTheScreensFirstOption) {
    cg.gameType = gameid::kSchwimmen;
    options = {{1, 3}};
    EXPECT_TRUE(netgame::isPlayerCountChoice(4));
    EXPECT_FALSE(netgame::isPlayerCountChoice(3));
}

// --- Room letters -----------------------------------------------------------------------------------------

struct RoomCase {
    const char* letters;
    char query;
    int32_t n;
    int32_t expected;
};

TEST_F(NetRules, RoomLettersAreFoundBySubstringAndReadAtTheirPositions) {
    const std::vector<RoomCase> cases = {
        {"f3=5", 'f', 3, 5},   {"f3:5", 'f', 3, 5},   {"f35", 'f', 3, -1},  {"f35x", 'f', 3, -1},
        {"f351", 'f', 3, 1},   {"f3=5", 'i', 3, -1},  {"i3=5", 'i', 3, 5},  {"i3=5", 'f', 3, -1},
        {"f101=1", 'f', 101, 1}, {"f101=1", 'f', 1, 1}, {"f3==7", 'f', 3, 7}, {"", 'f', 3, -1},
        {"b12", 'b', 1, 1},    {"b12", 'b', 2, 0},    {"b2", 'b', 12, 0},   {"d4", 'd', 4, 1},
        {"d41", 'd', 4, 1},    {"d5", 'd', 4, 0},     {"x2=3", 'x', 2, 3},  {"x2:3", 'x', 2, 3},
        {"x2=a", 'x', 2, -1},  {"x3=1", 'x', 2, -1},  {"s:4", 's', 0, 4},   {"s", 's', 0, 0},
        {"d4s=2", 's', 0, 2},  {"", 's', 0, 0},       {"sx", 's', 0, 0},
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(std::string(c.letters) + " " + c.query + std::to_string(c.n));
        const std::string l = c.letters;
        switch (c.query) {
            case 'f': EXPECT_EQ(netgame::roomForcedValue(l, c.n), c.expected); break;
            case 'i': EXPECT_EQ(netgame::roomInitialValue(l, c.n), c.expected); break;
            case 'x': EXPECT_EQ(netgame::roomFixedValue(l, c.n), c.expected); break;
            case 'b': EXPECT_EQ(netgame::roomBlocksChoice(l, c.n, gameid::kZibZib) ? 1 : 0, c.expected); break;
            case 'd': EXPECT_EQ(netgame::roomDisablesOption(l, c.n) ? 1 : 0, c.expected); break;
            case 's': EXPECT_EQ(netgame::roomFlagS(l), c.expected); break;
        }
    }
    // Rommé hides its options 6 and 7 in every room.
    EXPECT_TRUE(netgame::roomBlocksChoice("", 6, gameid::kRomme));
    EXPECT_TRUE(netgame::roomBlocksChoice("", 7, gameid::kRomme));
    EXPECT_FALSE(netgame::roomBlocksChoice("", 5, gameid::kRomme));
    // The short forms ask the chosen server's letters.
    netgame::setRoomLetters([] { return std::string("d4f2=6"); });
    EXPECT_TRUE(netgame::roomDisablesOption(4));
    EXPECT_EQ(netgame::roomForcedValue(2), 6);
    netgame::setRoomLetters(nullptr);
    EXPECT_FALSE(netgame::roomDisablesOption(4));
}

// --- The agreed seat --------------------------------------------------------------------------------------

TEST_F(NetRules, EveryMachineAgreesOnTheSameSeatFromTheSeatRecords) {
    TNetz s;
    auto seat = [&](int32_t i, uint8_t state, const std::string& name) {
        s.seats[i].state = state;
        s.seats[i].name = name;
    };
    // Anna, Bert, a computer and Al: 2*1*65 + 17*1*110 + 2*2*66 + 17*2*114 + 7*3 + 2*4*65 = 6681.
    seat(1, nssHost, "Anna");
    seat(2, nssClient, "Bert");
    seat(3, nssComputer, "Computer 1");
    seat(4, nssClient, "Al");
    EXPECT_EQ(netgame::doko_neuRegelRnd(s), 6681 % 4 + 1);
    EXPECT_EQ(netgame::doko_neuRegelRnd(s), 2);
    // A name of two letters adds no third-letter term: "Ali" on seat 4 adds 17*4*105.
    seat(4, nssClient, "Ali");
    EXPECT_EQ(netgame::doko_neuRegelRnd(s), (6681 + 17 * 4 * 105) % 4 + 1);
    // The product game's sum runs over the session's seats: with 8 seats, seats 5..8 open and
    // nameless add nothing.
    s.seatCount = 8;
    for (int32_t i = 5; i <= 8; ++i) seat(i, nssOpen, "");
    EXPECT_EQ(netgame::zz_neuRegelRnd(s), (6681 + 17 * 4 * 105) % 8 + 1);
    // Bytes above 127 count as their CP1252 codes, not negative.
    seat(1, nssHost, "\xC4gi");
    const int32_t sum = 2 * 1 * 0xC4 + 17 * 1 * 'i' + 2 * 2 * 66 + 17 * 2 * 114 + 7 * 3 + 2 * 4 * 65 + 17 * 4 * 105;
    EXPECT_EQ(netgame::doko_neuRegelRnd(s), sum % 4 + 1);
}

TEST_F(NetRules, TheAgreedStartSeatLiesAmongThePlayers) {
    // The rule value runs over the session's eight seats; a game of three takes it round them.
    struct Case {
        int32_t value, players, seat;
    };
    static int32_t value = 0;
    tableview::setRuleRandomSource([] { return value; });
    for (const Case& c : std::vector<Case>{{1, 3, 1}, {3, 3, 3}, {4, 3, 1}, {8, 3, 2}, {7, 6, 1}, {6, 6, 6}}) {
        value = c.value;
        EXPECT_EQ(tableview::agreedSeat(c.players), c.seat) << c.value << " of " << c.players;
    }
    tableview::setRuleRandomSource(nullptr);
    EXPECT_EQ(tableview::agreedSeat(4), 1);
}

// --- Special rules ----------------------------------------------------------------------------------------

TEST_F(NetRules, TheProductGamesSpecialRulesGiveAClientTheHostsOptions) {
    cg.gameType = gameid::kZibZib;
    gameoptions::setReader(gameid::kZibZib, noDialog);
    cg.playerCount = 4;
    ::playerCount = 4;
    TZibZibOptions& o = cg.gs.zibzib.options;
    o.functionRank = {6, 7, 0, 5, 8};
    o.deckSets = 2;
    o.dealer = 3;  // seat 2: a seat every player count has
    o.startCards = 6;
    o.positiveScoring = 1;
    o.jackOnJack = 0;
    o.stackDrawTwo = 1;
    o.stackSkip = 0;
    o.reshuffleStock = 1;
    o.callDuty = 1;
    cg.gs.zibzib.deckSwitches.set("101101");
    std::string text;
    ASSERT_TRUE(netgame::buildSpecialRules(text));
    EXPECT_EQ(text, std::string("\x06\x07\x00\x05\x08\x02\x03\x06\x05\x06", 10) + "101101");
    const TZibZibOptions sent = o;

    // The client had other rules; the host's text brings them over (the limits stay its own).
    o = TZibZibOptions();
    o.roundsLimit = 12;
    cg.gs.zibzib.deckSwitches.set("111110");
    TNetz client;
    client.isClient = 1;
    client.ownSeat = 2;
    client.seats[1].state = nssHost;
    client.seats[2].state = nssClient;
    netgame::applySpecialRules(&client, text);
    for (int32_t f = 1; f <= 5; ++f) EXPECT_EQ(o.functionRank[f], sent.functionRank[f]) << f;
    EXPECT_EQ(o.deckSets, 2);
    EXPECT_EQ(o.dealer, 3);
    EXPECT_EQ(o.startCards, 6);
    EXPECT_EQ(o.positiveScoring, 1);
    EXPECT_EQ(o.jackOnJack, 0);
    EXPECT_EQ(o.stackDrawTwo, 1);
    EXPECT_EQ(o.stackSkip, 0);
    EXPECT_EQ(o.reshuffleStock, 1);
    EXPECT_EQ(o.callDuty, 1);
    EXPECT_EQ(o.roundsLimit, 12);
    EXPECT_EQ(cg.gs.zibzib.deckSwitches.str(), "101101");
    // A second build on the client gives the host's text again.
    std::string again;
    ASSERT_TRUE(netgame::buildSpecialRules(again));
    EXPECT_EQ(again, text);
}

// Over 127.0.0.1: the host's game information carries its rules string and special rules, and the
// client that joined takes both (the two sessions share this process's options, so the client's
// own are put in between).
TEST_F(NetRules, TheHostsGameInformationGivesTheClientItsRules) {
    testsupport::ScopedEnv loopback{"ZZ_NET_LOOPBACK", "1"};
    netz::installProtocol();
    netgame::installRules();
    cg.gameType = gameid::kZibZib;
    cg.playerCount = 4;
    ::playerCount = 4;
    gameoptions::setReader(gameid::kZibZib, noDialog);
    options = {{1, 3}, {2, 2}, {3, 4}, {4, 9}, {5, 1}, {6, 3}};
    TNetz host, client;
    host.ownPlayerName = "Hans";
    client.ownPlayerName = "Anna";
    ASSERT_TRUE(host.createHost(1, false));
    ASSERT_TRUE(client.createClient(host.serverSocket->port(), "127.0.0.1", false));
    ASSERT_TRUE(nettest::pollSocketsUntil([&] { return client.ownSeat == 2; }));

    TZibZibOptions& o = cg.gs.zibzib.options;
    o.functionRank = {8, 6, 4, 5, 7};
    o.deckSets = 2;
    o.dealer = 3;
    o.startCards = 7;
    o.positiveScoring = 1;
    o.jackOnJack = 1;
    o.stackDrawTwo = 0;
    o.stackSkip = 1;
    o.reshuffleStock = 0;
    o.callDuty = 1;
    cg.gs.zibzib.deckSwitches.set("110011");
    const TZibZibOptions sent = o;
    ASSERT_TRUE(host.sendGameInfo());
    // The client's own rules until the host's arrive.
    o = TZibZibOptions();
    cg.gs.zibzib.deckSwitches.set("111110");
    options.clear();
    ASSERT_TRUE(nettest::pollSocketsUntil([&] { return o.deckSets == 2 && options.size() == 6; }));
    for (int32_t f = 1; f <= 5; ++f) EXPECT_EQ(o.functionRank[f], sent.functionRank[f]) << f;
    EXPECT_EQ(o.dealer, 3);
    EXPECT_EQ(o.startCards, 7);
    EXPECT_EQ(o.positiveScoring, 1);
    EXPECT_EQ(o.jackOnJack, 1);
    EXPECT_EQ(o.stackDrawTwo, 0);
    EXPECT_EQ(o.stackSkip, 1);
    EXPECT_EQ(o.reshuffleStock, 0);
    EXPECT_EQ(o.callDuty, 1);
    EXPECT_EQ(cg.gs.zibzib.deckSwitches.str(), "110011");
    EXPECT_EQ(options[1], 3);
    EXPECT_EQ(options[4], 9);
    EXPECT_EQ(client.currentRules.players, 4);
    EXPECT_EQ(client.seats[1].state, nssHost);
    EXPECT_EQ(client.seats[2].state, nssClient);
    EXPECT_EQ(client.agreedRule(3), 4);
    client.closeClient();
    host.closeHost();
}

TEST_F(NetRules, ShortOrOutOfRangeSpecialRulesKeepTheCurrentValues) {
    cg.gameType = gameid::kZibZib;
    TZibZibOptions& o = cg.gs.zibzib.options;
    o = TZibZibOptions();
    o.functionRank = {7, 6, 4, 5, 8};
    o.deckSets = 1;
    o.dealer = 1;
    o.startCards = 5;
    o.stackDrawTwo = 1;
    cg.gs.zibzib.deckSwitches.set("111110");
    const TZibZibOptions before = o;
    // Nine characters or fewer change nothing at all.
    netgame::applySpecialRules(nullptr, std::string("\x01\x01\x01\x01\x01\x02\x02\x03\x07", 9));
    for (int32_t f = 1; f <= 5; ++f) EXPECT_EQ(o.functionRank[f], before.functionRank[f]) << f;
    EXPECT_EQ(o.stackDrawTwo, 1);
    // Values outside their ranges keep the current ones; the missing switches read as off.
    netgame::applySpecialRules(nullptr, std::string("\x09\x03\x00\xFF\x02\x05\x08\x02\x10\x02" "1x", 12));
    EXPECT_EQ(o.functionRank[1], 7);  // 9 is no rank
    EXPECT_EQ(o.functionRank[2], 3);
    EXPECT_EQ(o.functionRank[3], 0);  // unbound
    EXPECT_EQ(o.functionRank[4], 5);  // 255
    EXPECT_EQ(o.functionRank[5], 2);
    EXPECT_EQ(o.deckSets, 1);         // 5 sets
    EXPECT_EQ(o.dealer, 1);           // 8 is no dealer
    EXPECT_EQ(o.startCards, 5);       // 2 cards
    EXPECT_EQ(o.stackDrawTwo, 1);     // 16 is no packed value
    EXPECT_EQ(o.stackSkip, 0);        // 2: a = 0, b = 1, c = 0
    EXPECT_EQ(o.reshuffleStock, 1);
    EXPECT_EQ(cg.gs.zibzib.deckSwitches.str(), "110000");  // "1", "x" keeps, the rest off
    // Another game's text is not the product game's.
    cg.gameType = gameid::kSkat;
    o.deckSets = 1;
    netgame::applySpecialRules(nullptr, std::string("\x01\x01\x01\x01\x01\x02\x02\x03\x07\x07", 10));
    EXPECT_EQ(o.deckSets, 1);
    std::string none;
    EXPECT_FALSE(netgame::buildSpecialRules(none));
}

TEST_F(NetRules, DoppelkopfsSpecialRulesReachThePeersThatAreNotTheHost) {
    cg.gameType = gameid::kDoppelkopf;
    int32_t written = 0;
    netgame::SpecialRulesDialogs dialogs;
    dialogs.readDoppelkopf = [] {};
    dialogs.writeDoppelkopf = [&written] { ++written; };
    netgame::setSpecialRulesDialogs(dialogs);
    TDokoOptions& o = cg.gs.doppelkopf.options;
    o = TDokoOptions();
    o.startChoice = 3;
    o.foxCaught = 1;
    o.karlchenMueller = 1;
    o.dulleCaught = 1;
    o.soloLeader = 1;
    o.secondDulleHigher = 1;
    o.announcements = {1, 0, 1, 1, 0};
    o.mandatorySolo = 1;
    o.mandatoryInterval = 12;
    o.jackSolo = 1;
    o.suitSolo = 1;
    o.poverty = 1;
    o.schweinMode = 2;
    std::string text;
    ASSERT_TRUE(netgame::buildSpecialRules(text));
    ASSERT_EQ(text.size(), 13u);
    EXPECT_EQ(text, std::string("\x03\x05\x04\x01\x02\x05\x01\x02\x0C\x02\x02\x02\x02", 13));
    const TDokoOptions sent = o;
    o = TDokoOptions();

    TNetz host;
    host.isHost = 1;
    host.ownSeat = 1;
    netgame::applySpecialRules(&host, text);  // the host keeps its own dialog's rules
    EXPECT_EQ(o.startChoice, 1);
    EXPECT_EQ(written, 0);

    TNetz client;
    client.isClient = 1;
    client.ownSeat = 3;
    client.seats[1].state = nssHost;
    client.seats[3].state = nssClient;
    netgame::applySpecialRules(&client, text);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(o.startChoice, 3);
    EXPECT_EQ(o.foxCaught, 1);
    EXPECT_EQ(o.doppelkopfTrick, 0);
    EXPECT_EQ(o.karlchenMueller, 1);
    EXPECT_EQ(o.dulleCaught, 1);
    EXPECT_EQ(o.soloLeader, 1);
    EXPECT_EQ(o.secondDulleHigher, 1);
    for (int32_t a = 1; a <= 5; ++a) EXPECT_EQ(o.announcements[a], sent.announcements[a]) << a;
    EXPECT_EQ(o.mandatorySolo, 1);
    EXPECT_EQ(o.mandatoryInterval, 12);
    EXPECT_EQ(o.jackSolo, 1);
    EXPECT_EQ(o.suitSolo, 1);
    EXPECT_EQ(o.poverty, 1);
    EXPECT_EQ(o.throwIn, 0);
    EXPECT_EQ(o.schweinMode, 2);
}

}  // namespace
