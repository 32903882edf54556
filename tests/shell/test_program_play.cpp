// The real program played as a person plays it, on an X server of the test's own: the pointer
// travels in small steps (the program learns it from the window's motion events), and each turn
// gets one click: on a hand card the table lights as playable, found by the table's own hit test
// under the pointer, or on the stock, or on the answer the action bar offers. A two-game match is
// played to its standings; the opponents' hands show their backs in both games.
//
// The program runs in a child of the test process (the same code as the program), which writes
// what the table holds after every frame step into a file the test reads: the hand, which of its
// cards are lit, what lies under the pointer, where the buttons are. ZZ_SCREENSHOTS=<folder>
// keeps the pictures, and then also two of the table at the player's turn after a suit wish and
// two after a draw-two. ZZ_PLAY_WINDOW=<width>x<height> plays in another window of the options'
// list than 640 x 480.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "controller/central.h"
#include "controller/meldtable.h"
#include "controller/panels/tablepanels.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/cards/cards.h"
#include "core/cards/skat_1.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_table.h"
#include "core/moves/glu_moves.h"
#include "core/table/gameentry.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_picking.h"
#include "framework/ozkapp.h"
#include "games/drawdiscard/canasta.h"
#include "games/drawdiscard/canasta_search.h"
#include "games/drawdiscard/gofish.h"
#include "games/drawdiscard/oldmaid.h"
#include "games/drawdiscard/romme.h"
#include "games/drawdiscard/rommeki.h"
#include "games/drawdiscard/war.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"
#include "platform/window.h"
#include "program_child.h"
#include "program_driver.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/catalog/rules_canasta.h"
#include "shell/catalog/rules_doko.h"
#include "shell/catalog/rules_family.h"
#include "shell/catalog/rules_jass.h"
#include "shell/catalog/rules_rummy.h"
#include "shell/catalog/rules_schnapsen.h"
#include "shell/catalog/rules_schwimmen.h"
#include "shell/catalog/screens.h"
#include "shell/gofishrules.h"
#include "shell/rulesdialogs.h"
#include "shell/swapchoice.h"
#include "support/table_projection.h"

namespace {

using namespace programtest;

// --- The child: the program, and the table as it stands after each step ----------------------------

// One line of what the table holds: key=value fields.
std::string tableLine(TOZKApplication& app) {
    std::ostringstream o;
    const TBlender& bl = cg.gs.bl;
    o << pointerFields(app) << " start=" << int(shownDialog(app, catalog::di_start))
      << " games=" << cg.gs.gamesPlayed << " phase=" << int(cg.gs.phase) << " ak=" << cg.gs.akspieler
      << " turn=" << int(turnState) << " play=" << int(bl.mayPlayCard) << " draw=" << int(bl.mayDraw)
      << " queue=" << glu::moveQueueCount << " pick=" << glu::pickedObject << "," << glu::pickedPile
      << " top=" << int(zibzib::cardFunction(cg.gs.turnStartTopCard));
    o << " names=";
    for (int32_t seat = 1; seat <= cg.playerCount; ++seat) {
        std::string name = cg.playerNames[seat].str();
        std::replace(name.begin(), name.end(), ' ', '_');
        o << name << ";";
    }
    o << " hand=";
    for (int32_t i = 1; i <= spieler[1].count; ++i) {
        const TCard& c = spieler[1].k[i];
        const bool lit = app.isElementVisible(tablepanels::di_ipanel, glu::hudElement(i));
        o << int(c.suit) << "." << int(c.rank) << ":" << (lit ? 1 : 0) << ";";
    }
    // Where the player can go on: the main menu's "Erweitertes Spiel", the new-game menu's
    // "Einzelspiel", the rules dialog's "Starten", a box's button, the score list's button.
    const int32_t current = app.currentDialog;
    if (current == catalog::di_start && shownDialog(app, current) &&
        catalog::startGameButtons[gameid::kZibZib] > 0)
        o << " next=" << elementRect(app, current, catalog::startGameButtons[gameid::kZibZib]);
    else if (current == catalog::di_hauptmenue && shownDialog(app, current))
        o << " next=" << elementRect(app, current, catalog::mainMenuTiles[2]);
    else if (current == catalog::di_neuesspiel && shownDialog(app, current))
        o << " next=" << elementRect(app, current, captioned(app, current, "Einzelspiel"));
    else if (current == catalog::dia_regeln[0] && shownDialog(app, current))
        o << " next=" << elementRect(app, current, 2);
    if (shownDialog(app, app.messageDialog)) {
        std::string title = app.diags.dialogs[app.messageDialog].name.str() + "|" +
                            app.getCaptionText(app.messageDialog, app.messageText);
        for (char& c : title)
            if (c == ' ' || c == '\r' || c == '\n') c = '_';
        o << " box=" << elementRect(app, app.messageDialog, app.messageCentre) << " boxtext=" << title;
    } else if (shownDialog(app, catalog::di_meldung))
        o << " box=" << elementRect(app, catalog::di_meldung, catalog::meldung.text + 1);
    if (shownDialog(app, Unit1::di_spielliste)) {
        std::string caption = app.getCaptionText(Unit1::di_spielliste, catalog::spielliste.button);
        std::replace(caption.begin(), caption.end(), ' ', '_');
        o << " list=" << elementRect(app, Unit1::di_spielliste, catalog::spielliste.button)
          << " listbutton=" << caption;
    }
    const int32_t bar = tablepanels::di_ingamedialog;
    if (shownDialog(app, bar)) {
        o << " bar=";
        for (int32_t e = 1; e <= app.diags.dialogs[bar].count; ++e) {
            const TOZKElement& el = app.diags.dialogs[bar].elements[e];
            if (el.visible && el.enabled && (el.kind == ekButton || el.kind == ekText))
                o << elementRect(app, bar, e) << ";";
        }
    }
    return o.str();
}

// --- The test: the table as read back, the pointer, the clicks ----------------------------------

struct Card {
    std::string code;  // suit.rank
    bool lit = false;
};

struct Table : TraceFields {
    std::vector<Card> hand() const {
        std::vector<Card> cards;
        auto it = fields.find("hand");
        if (it == fields.end()) return cards;
        std::stringstream s(it->second);
        std::string c;
        while (std::getline(s, c, ';'))
            if (c.size() > 2) cards.push_back({c.substr(0, c.size() - 2), c.back() == '1'});
        return cards;
    }
    std::vector<Rect> bar() const {
        std::vector<Rect> rects;
        auto it = fields.find("bar");
        if (it == fields.end()) return rects;
        std::stringstream s(it->second);
        std::string r;
        while (std::getline(s, r, ';')) {
            std::vector<int> v;
            std::stringstream n(r);
            std::string x;
            while (std::getline(n, x, ','))
                v.push_back(std::atoi(x.c_str()));
            rects.push_back(toRect(v));
        }
        return rects;
    }
    // The human may act on the table: his turn, nothing in flight, no box over it.
    bool humansTurn() const {
        return get("mode") == 1 && get("ak") == 1 && get("turn") == 1 && get("queue") == 0 && !has("box") &&
               !has("list") && (get("play") != 0 || get("draw") != 0);
    }
};

// The window the match is played in: 640 x 480, or the one ZZ_PLAY_WINDOW names.
struct Window {
    int w = 640, h = 480;
    Window() {
        if (const char* e = std::getenv("ZZ_PLAY_WINDOW"); e && std::sscanf(e, "%dx%d", &w, &h) != 2)
            w = 640, h = 480;
    }
    bool wide() const { return w * 3 != h * 4; }
    // Window pixels from the places of a 640 x 480 window: the table scales with the window.
    int x(int x640) const { return x640 * w / 640; }
    int y(int y480) const { return y480 * h / 480; }
    std::string screen() const { return w > 1280 || h > 1024 ? "1920x1200x24" : "1280x1024x24"; }
};

// The options' graphics file with the window chosen from its list of sizes.
bool chooseWindow(const std::string& settings, const Window& window) {
    std::string graphics;
    if (!files::readText(sourceDir() + "/data/openzk/ozkgraph.dco", graphics)) return false;
    // The size list's record: its element, a flag kept as it stands, its caption, its chosen entry
    // (1, the first) and its type, then the entries parted by '<'.
    static const std::regex record(R"(\|6\|1\|(\d+)\|640 x 480\|0\|0\|0\|1\|27\|)");
    std::smatch head;
    if (!std::regex_search(graphics, head, record)) return false;
    const size_t at = static_cast<size_t>(head.position(0)), list = at + static_cast<size_t>(head.length(0));
    const std::string wanted = std::to_string(window.w) + " x " + std::to_string(window.h);
    const size_t found = graphics.find(wanted, list);
    if (found == std::string::npos) return false;
    const int index =
        1 + static_cast<int>(std::count(graphics.begin() + list, graphics.begin() + found, '<'));
    graphics.replace(at, list - at,
                     "|6|1|" + head[1].str() + "|640 x 480|0|0|0|" + std::to_string(index) + "|27|");
    return files::writeTextAtomic(settings + "/ozkgraph.dco", graphics);
}

// The mouse-driven match can be played in the windows of the shipped options' size list: the
// chosen entry is the size's place in the list, and the rest of the record stays as it was.
TEST(ProgramPlayWindow, TheShippedSizeListOffersTheWindowsTheMatchIsPlayedIn) {
    const struct {
        int w, h;
        const char* chosen;
    } cases[] = {{640, 480, "|0|0|0|1|27|640 x 480<"},
                 {800, 600, "|0|0|0|4|27|640 x 480<"},
                 {1280, 720, "|0|0|0|14|27|640 x 480<"}};
    std::string shipped;
    ASSERT_TRUE(files::readText(sourceDir() + "/data/openzk/ozkgraph.dco", shipped));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        testsupport::TempDir folder;
        Window window;
        window.w = c.w, window.h = c.h;
        ASSERT_TRUE(chooseWindow(folder.path(), window));
        std::string written;
        ASSERT_TRUE(files::readText(folder / "ozkgraph.dco", written));
        EXPECT_NE(written.find(std::string("640 x 480") + c.chosen), std::string::npos);
        EXPECT_EQ(written.size(), shipped.size() + std::string(c.chosen).size() -
                                      std::string("|0|0|0|1|27|640 x 480<").size());
    }
}

class ProgramPlay : public ::testing::Test {
protected:
    Window window;
    Display display{true, window.screen()};
    testsupport::TempDir home;
    std::string settings;
    ChildProgram<Table> program{display.name(), home / "table.txt"};
    Table& table = program.table;
    const std::string& newestLine = program.newestLine;

    void SetUp() override {
        if (!hasXdotool()) GTEST_SKIP() << "xdotool or netpbm missing";
        ASSERT_FALSE(display.name().empty()) << "no X server";
        ASSERT_TRUE(seedSettings(home, settings));
        if (window.w != 640 || window.h != 480) {
            ASSERT_TRUE(chooseWindow(settings, window));
        }
        ASSERT_TRUE(program.start(home.path(), home / "program.log", tableLine));
    }
    void TearDown() override { program.stop(); }

    std::vector<std::string> names() const { return table.list("names"); }
    bool until(const std::function<bool()>& done, int seconds) { return program.until(done, seconds); }
    void xdotool(const std::string& args) { ASSERT_TRUE(program.xdotool(args)) << args; }
    std::pair<int, int> pointer() const { return program.pointer(); }
    void moveTo(int x, int y) {
        ASSERT_TRUE(program.moveTo(x, y)) << "the program never saw the pointer reach " << x << "," << y;
    }
    void clickAt(const Rect& r) {
        moveTo(r.cx(), r.cy());
        xdotool("click 1");
    }
    Picture picture(const std::string& name) {
        Picture pic;
        EXPECT_TRUE(photograph(display.name(), home.path(), name, pic, window.w, window.h));
        return pic;
    }
    // Card backs (blue) in each opponent's place of a four-seat table.
    void expectOpponentsBacks(const std::string& name) {
        const Picture pic = picture(name);
        if (pic.width == 0) return;
        struct Place {
            const char* seat;
            double x0, y0, x1, y1;  // fractions of the window
        };
        const std::vector<Place> places =
            window.wide() ? std::vector<Place>{{"left", .211, .392, .258, .450},
                                               {"top", .477, .222, .516, .264},
                                               {"right", .746, .392, .797, .450}}
                          : std::vector<Place>{{"left", 55 / 640., 180 / 480., 125 / 640., 225 / 480.},
                                               {"top", 280 / 640., 95 / 480., 345 / 640., 135 / 480.},
                                               {"right", 510 / 640., 180 / 480., 580 / 640., 225 / 480.}};
        for (const Place& p : places) {
            const int x0 = static_cast<int>(p.x0 * window.w), y0 = static_cast<int>(p.y0 * window.h);
            const int x1 = static_cast<int>(p.x1 * window.w), y1 = static_cast<int>(p.y1 * window.h);
            // A twenty-first of the place blue and more, as 150 of its 3150 pixels at 640 x 480.
            EXPECT_GT(dominant(pic, 2, x0, y0, x1, y1), (x1 - x0) * (y1 - y0) / 21)
                << name << ": the " << p.seat << " seat's hand";
        }
    }
};

TEST_F(ProgramPlay, ATwoGameMatchIsPlayedWithOneClickATurnToItsStandings) {
    const auto started = std::chrono::steady_clock::now();
    // The pointer comes over the window: from then on the program knows where it is.
    ASSERT_TRUE(until([&] { return table.has("next"); }, 120)) << "no main menu";
    auto since = [&] {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
                .count());
    };
    std::printf("main menu after %lld s\n", since());
    xdotool("mousemove " + std::to_string(window.w / 2) + " " + std::to_string(window.h / 2));
    ASSERT_TRUE(until([&] { return pointer() == std::make_pair(window.w / 2, window.h / 2); }, 60))
        << "the pointer never came";
    // Zib-Zib's button on the start screen, the main menu, the new-game menu, the rules dialog
    // (four players, two games, as shipped).
    std::vector<const char*> steps = {"the main menu", "the new-game menu", "the rules dialog"};
    if (table.get("start") == 1) steps.insert(steps.begin(), "the start screen");
    for (const char* step : steps) {
        ASSERT_TRUE(until([&] { return table.has("next"); }, 120)) << step;
        const Rect next = table.rect("next");
        const std::string before = table.text("next");
        clickAt(next);
        ASSERT_TRUE(until([&] { return table.text("next") != before; }, 60)) << step << " stays";
    }

    int turns = 0, cardsPlayed = 0, draws = 0, answers = 0;
    int gameOfLastCheck = -1;
    const char* keep = std::getenv("ZZ_SCREENSHOTS");
    std::map<int, int> asked;  // pictures taken after a suit wish (33) and a draw-two (31)
    bool standings = false;
    // Looks along the hand or at the stock that found nothing in a row: on a loaded machine the
    // table can move on while the pointer travels (a dealt card still landing, the turn passing),
    // so the turn is looked at afresh a few times before that counts as a fault.
    int misses = 0;
    for (int step = 0; step < 2000 && !standings; ++step) {
        ASSERT_TRUE(until(
            [&] {
                return table.humansTurn() || table.has("box") || table.has("list") ||
                       (table.get("mode") == 1 && table.get("ak") == 1 && table.get("turn") == 1 &&
                        table.get("queue") == 0 && !table.bar().empty());
            },
            180))
            << "the table never came back to the player; it holds: " << newestLine;
        // After the second game's result: the standings, every seat by name.
        if (table.has("box") && table.get("games") >= 2 &&
            table.text("boxtext").find("|!") == std::string::npos) {
            standings = true;
            const std::string text = table.text("boxtext");
            for (const std::string& name : names())
                EXPECT_NE(text.find(name), std::string::npos)
                    << name << " is missing from the standings: " << text;
            break;
        }
        if (table.has("box") || table.has("list")) {
            const std::string key = table.has("box") ? "box" : "list";
            const std::string before = table.text(key);
            clickAt(table.rect(key));
            ASSERT_TRUE(until([&] { return table.text(key) != before; }, 60)) << key << " stays";
            continue;
        }
        ++turns;
        // Each game's first turn: the opponents hold their cards face down.
        if (table.get("games") != gameOfLastCheck) {
            gameOfLastCheck = table.get("games");
            std::printf("game %d's first turn after %lld s\n", gameOfLastCheck + 1, since());
            expectOpponentsBacks("game-" + std::to_string(gameOfLastCheck + 1) + "-first-turn");
        }
        if (keep && *keep && table.humansTurn()) {
            const int top = table.get("top");
            if ((top == zibzib::sfSuitWish || top == zibzib::sfDrawTwo) && asked[top] < 2)
                picture(std::to_string(window.w) + "x" + std::to_string(window.h) + "-" +
                        (top == zibzib::sfSuitWish ? "wish" : "drawtwo") + "-" +
                        std::to_string(++asked[top]));
        }
        const std::vector<Rect> bar = table.bar();
        if (!bar.empty()) {
            // A decision: its first answer.
            ++answers;
            clickAt(bar.front());
            ASSERT_TRUE(until([&] { return table.bar().empty() || table.get("turn") != 1; }, 60));
            continue;
        }
        // The turn has just come: the table lights the playable cards or offers the stock in the
        // frames that follow, and a loaded machine may show the frame between.
        auto anyLit = [&] {
            const std::vector<Card> cards = table.hand();
            return std::any_of(cards.begin(), cards.end(), [](const Card& c) { return c.lit; });
        };
        if (table.humansTurn()) {
            ASSERT_TRUE(until(
                [&] {
                    return !table.humansTurn() || (table.get("play") != 0 && anyLit()) ||
                           table.get("draw") != 0;
                },
                60))
                << "the turn never offered a card or the stock; it holds: " << newestLine;
            if (!table.humansTurn()) continue;
        }
        const std::vector<Card> hand = table.hand();
        const bool lit = std::any_of(hand.begin(), hand.end(), [](const Card& c) { return c.lit; });
        if (table.get("play") != 0 && lit) {
            // The pointer travels along the hand until the table's hit test finds a lit card.
            const int y = window.y(445);
            int found = 0;
            // Every 20 pixels, then between them: a card shows at least a strip that wide.
            for (int pass = 0; pass < 2 && found == 0; ++pass)
                for (int x = window.x(150 + 10 * pass); x <= window.x(510) && found == 0; x += window.x(20)) {
                    moveTo(x, y);
                    const std::vector<int> pick = table.numbers("pick");
                    const int slot = pick.empty() ? 0 : pick[0];
                    if (slot >= 1 && slot <= static_cast<int>(hand.size()) && table.hand()[slot - 1].lit)
                        found = slot;
                }
            if (found == 0 && ++misses < 10) continue;
            ASSERT_NE(found, 0) << "no lit card under the pointer along the hand";
            misses = 0;
            const std::string card = table.hand()[found - 1].code;
            const std::vector<Card> before = table.hand();
            xdotool("click 1");
            ++cardsPlayed;
            ASSERT_TRUE(until([&] { return table.hand().size() != before.size(); }, 60))
                << "one click on a lit card played nothing";
            // A deck may hold a card twice: one of them leaves.
            std::vector<std::string> expected, now;
            for (const Card& c : before)
                expected.push_back(c.code);
            expected.erase(std::find(expected.begin(), expected.end(), card));
            for (const Card& c : table.hand())
                now.push_back(c.code);
            std::sort(expected.begin(), expected.end());
            std::sort(now.begin(), now.end());
            EXPECT_EQ(now, expected) << "exactly the clicked card " << card << " left the hand";
            continue;
        }
        ASSERT_NE(table.get("draw"), 0) << "neither a lit card nor the stock to draw from";
        // No card may be laid: one click on the stock.
        const size_t held = hand.size();
        int pile = 0;
        for (int x = window.x(240); x <= window.x(290) && pile != 11; x += window.x(10)) {
            moveTo(x, window.y(240));
            const std::vector<int> p = table.numbers("pick");
            pile = p.size() == 2 ? p[1] : 0;
        }
        if (pile != 11 && ++misses < 10) continue;
        ASSERT_EQ(pile, 11) << "the stock is not under the pointer";
        misses = 0;
        xdotool("click 1");
        ++draws;
        ASSERT_TRUE(until([&] { return table.hand().size() > held; }, 60))
            << "one click on the stock drew nothing";
    }
    picture("standings");
    EXPECT_TRUE(standings) << turns << " turns";
    EXPECT_GT(cardsPlayed, 0);
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    std::printf("played %d turns: %d cards, %d draws, %d answers in %lld s\n", turns, cardsPlayed, draws,
                answers, static_cast<long long>(seconds));
}

// --- Every game of the draw-and-discard family played by clicks, one case a game ------------------
//
// The child tells, besides what the table holds, what the game offers the player now: its legal
// moves as its decision names them (a hand card it takes, a card to raise into a selection, a
// pile to draw from, an answer of the action bar), each with the window points where the table's
// own projection draws that card or pile uncovered, or the bar button's middle. The test picks one
// offer with a seeded generator, favouring move kinds not yet made, travels there, makes sure the
// table's hit test finds the offered card or pile under the pointer, clicks, and waits a few
// frames for the game to take it. A case with `seededPlay` seeds the generator again at the
// table's first frame, so that its computer seats play the same in every run.

struct ClickPoint {
    int x = 0, y = 0;
};

// The game the child plays, the rules it starts with, the seed of its deal.
struct ChildGame {
    int32_t game = gameid::kZibZib;
    std::function<void(TOZKApplication&, int32_t)> rules;
    uint32_t seed = 1;
    // The game's start seeds the generator from the clock after the deal; seeded again at the
    // table's first frame, the computer seats play the same hand in every run.
    bool seededPlay = false;
    int32_t startButton = 0;  // of the game's buttons side by side on the start screen
};
ChildGame childGame;
int32_t childFrames = 0;

// Window points (from the top left) of an outline, as convex as a card is.
std::vector<testsupport::WindowPoint> hullOf(std::vector<testsupport::WindowPoint> p) {
    std::sort(p.begin(), p.end(),
              [](const auto& a, const auto& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    auto cross = [](const auto& o, const auto& a, const auto& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<testsupport::WindowPoint> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

bool insideHull(const std::vector<testsupport::WindowPoint>& h, double x, double y) {
    if (h.size() < 3) return false;
    for (size_t i = 0; i < h.size(); ++i) {
        const auto& a = h[i];
        const auto& b = h[(i + 1) % h.size()];
        if ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) < 0) return false;
    }
    return true;
}

// The drawn cards of a pile with their slots: a seat's hand names its cards seat * 100 + slot, a
// table pile pile * 200 + slot.
struct DrawnCard {
    int32_t pile = 0, slot = 0;
    std::vector<testsupport::WindowPoint> hull;
};

// Up to six points of the card that no card drawn after it covers, the middle of what shows
// first; none when it is covered whole or lies outside the window.
std::vector<ClickPoint> uncoveredPoints(const std::vector<DrawnCard>& drawn, size_t k, int w, int h) {
    const auto& hull = drawn[k].hull;
    if (hull.size() < 3) return {};
    double l = 1e9, r = -1e9, b = 1e9, t = -1e9;
    for (const auto& p : hull)
        l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
    std::vector<std::pair<double, double>> free;
    for (int i = 1; i < 12; ++i)
        for (int j = 1; j < 12; ++j) {
            const double x = l + (r - l) * i / 12, y = b + (t - b) * j / 12;
            if (x < 2 || x > w - 2 || y < 2 || y > h - 2 || !insideHull(hull, x, y)) continue;
            bool covered = false;
            for (size_t m = k + 1; m < drawn.size() && !covered; ++m)
                covered = insideHull(drawn[m].hull, x, y);
            if (!covered) free.emplace_back(x, y);
        }
    if (free.empty()) return {};
    double cx = 0, cy = 0;
    for (const auto& f : free)
        cx += f.first, cy += f.second;
    cx /= free.size(), cy /= free.size();
    std::sort(free.begin(), free.end(), [&](const auto& a, const auto& c) {
        return std::hypot(a.first - cx, a.second - cy) < std::hypot(c.first - cx, c.second - cy);
    });
    std::vector<ClickPoint> out;
    for (size_t n = 0; n < free.size() && out.size() < 6; n += 1 + free.size() / 8)
        out.push_back({static_cast<int>(std::lround(free[n].first)),
                       h - static_cast<int>(std::lround(free[n].second))});
    return out;
}

// The card stands raised or is rising (the selection of a game whose clicks raise cards).
bool raised(int32_t pile, int32_t i) {
    const TCardFlight& f = spieler[pile].k[i].flight;
    return f.active && f.kind == 1 && f.liftState != 1;
}

int32_t raisedCount(int32_t pile) {
    int32_t n = 0;
    for (int32_t i = 1; i <= spieler[pile].count; ++i)
        n += raised(pile, i);
    return n;
}

// --- Gin Rummy as a sensible player plays it --------------------------------------------------------
//
// The computer seats' discards weigh a card's chances, not the points left loose: a player who
// drew and discarded as they do would rarely come under the knock limit before a beginner does.
// The player here keeps his loose points down: he takes the discard pile's card when it melds in
// his hand, discards the card whose loss leaves the fewest points loose, and after his knock lays
// out the melds of his hand's best arrangement. Every answer goes through the game's own meld
// search; the search's buffer and the hand's deadwood are kept as they stood, and nothing here
// draws from the random generator (the computer seat's play is seeded).

// The game the player plays: Gin Rummy runs as Rommé's variant, so the running game's id is
// Rommé's while its table is played.
int32_t playedGame() {
    const int32_t game = gameid::running();
    return game == gameid::kRomme && cg.gs.romme.variantGinRummy != 0 ? int32_t(gameid::kGinRummy) : game;
}

std::string handKey(const THand& hand) {
    std::string key;
    for (int32_t i = 1; i <= hand.anz; ++i)
        key += std::to_string(hand.k[i].suit) + "." + std::to_string(hand.k[i].rank) + ",";
    return key;
}

// The cards of one arrangement of the hand's melds that leave the fewest raw points loose, by the
// game's own search (as its best arrangement does it); `laid` gets the first new meld of that
// arrangement (ids: positions in the hand).
THand ginLoose(THand hand, THand* laid = nullptr) {
    const rommeki::TZugbuffer kept = rommeki::Zugbuffer;
    const bool keptMode = rommeki::searchMode;
    skat_1::handNumber(hand);
    rommeki::searchMode = true;
    rommeki::searchMelds(hand, 8);
    THand loose = hand;
    int32_t least = romme::meldPoints(hand, true, false);
    if (laid) *laid = THand();
    for (int32_t p = 1; p <= rommeki::Zugbuffer.count; ++p) {
        const rommeki::TMovePlan& plan = rommeki::Zugbuffer.plans[p];
        if (plan.count < 1 || !rommeki::mayLayOut(hand, plan.moves[1].cards, "test")) continue;
        THand rest;
        for (int32_t i = 1; i <= hand.anz; ++i) {
            bool used = false;
            for (int32_t m = 1; m <= plan.count && !used; ++m)
                for (int32_t j = 1; j <= plan.moves[m].cards.anz && !used; ++j)
                    used = plan.moves[m].cards.k[j].id == hand.k[i].id;
            if (!used) skat_1::handaddk(rest, hand.k[i]);
        }
        const int32_t points = romme::meldPoints(rest, true, false);
        if (points >= least) continue;
        loose = rest, least = points;
        if (!laid) continue;
        *laid = THand();
        for (int32_t m = 1; m <= plan.count && laid->anz == 0; ++m)
            if (plan.moves[m].kind == 0) *laid = plan.moves[m].cards;
    }
    rommeki::searchMode = keptMode;
    rommeki::Zugbuffer = kept;
    return loose;
}

// The player's discards: of the cards the game lets go, the one whose loss leaves the fewest points
// loose; of equal ones the game's own choice (the card least likely to complete a meld).
std::vector<int32_t> ginDiscards() {
    static std::string lastKey;
    static std::vector<int32_t> last;
    const THand hand = romme::recordList(spieler[1]);
    const std::string key = handKey(hand) + "|" + std::to_string(cg.gs.romme.knocked);
    if (key == lastKey) return last;
    int32_t least = 1 << 30;
    THand ties;
    for (int32_t at = 1; at <= hand.anz; ++at) {
        TCardCode card = spieler[1].k[at].code();
        if (!glu::mayPlayCard(card)) continue;
        THand without = hand;
        skat_1::handRemoveAt(without, at);
        const int32_t points = romme::meldPoints(ginLoose(without), true, false);
        if (points > least) continue;
        if (points < least) least = points, ties = THand();
        card.id = static_cast<int16_t>(at);
        skat_1::handaddk(ties, card);
    }
    last.clear();
    if (ties.anz > 0) {
        const TCardCode chosen = ties.anz == 1 ? ties.k[1] : rommeki::chooseDiscard(ties);
        if (chosen.id >= 1 && chosen.id <= hand.anz) last.push_back(chosen.id);
    }
    lastKey = key;
    return last;
}

// The player's draw: the discard pile's top card when it lies in a meld of his hand's best
// arrangement with it, or when, kept for a card of the hand, it leaves fewer points loose; else the
// stock (at the first upcard: the pass).
int32_t ginDraw() {
    const int32_t discard = spieler[pileDiscard13].count;
    if (discard < 1) return pileStock;
    static std::string lastKey;
    static int32_t last = pileStock;
    THand hand = romme::recordList(spieler[1]);
    const TCardCode top = spieler[pileDiscard13].k[discard].code();
    const std::string key = std::to_string(top.suit) + "." + std::to_string(top.rank) + "|" + handKey(hand);
    if (key == lastKey) return last;
    const int32_t now = romme::meldPoints(ginLoose(hand), true, false);
    skat_1::handaddk(hand, top);
    const THand loose = ginLoose(hand);
    bool takes = true;
    for (int32_t i = 1; i <= loose.anz; ++i)
        takes = takes && loose.k[i].id != hand.anz;
    for (int32_t i = 1; i < hand.anz && !takes; ++i) {
        THand kept = hand;
        skat_1::handRemoveAt(kept, i);
        takes = romme::meldPoints(ginLoose(kept), true, false) < now;
    }
    last = takes ? int32_t(pileDiscard13) : int32_t(pileStock);
    lastKey = key;
    return last;
}

// After his knock the player lays out his hand's melds one by one: the hand positions of the
// first meld of its best arrangement; empty when no meld is left to lay.
std::vector<int32_t> ginMeldToLay() {
    static std::string lastKey;
    static std::vector<int32_t> last;
    const THand hand = romme::recordList(spieler[1]);
    const std::string key = handKey(hand);
    if (key == lastKey) return last;
    THand meld;
    ginLoose(hand, &meld);
    last.clear();
    for (int32_t j = 1; j <= meld.anz; ++j)
        last.push_back(meld.k[j].id);
    lastKey = key;
    return last;
}

// The bar's answers the player gives in Gin Rummy: the first upcard is taken by a click on its
// pile, or passed when it does not meld; in the lay-out after his knock a meld is laid once all
// its cards are raised, the lay-out is finished once no meld is left, and never begun again.
bool ginGivesAnswer(int32_t value) {
    if (playedGame() != gameid::kGinRummy) return true;
    const int32_t pending = cg.gs.bl.pendingDecision;
    if (pending == 77) return value == 43 && ginDraw() != pileDiscard13;
    if (pending != romme::kDecisionKnockLayOut) return true;
    const std::vector<int32_t> meld = ginMeldToLay();
    int32_t raisedOfMeld = 0;
    for (const int32_t i : meld)
        raisedOfMeld += i >= 1 && i <= spieler[1].count && raised(1, i);
    if (value == romme::kDecisionLayOut)
        return !meld.empty() && raisedOfMeld == static_cast<int32_t>(meld.size()) && raisedCount(1) == raisedOfMeld;
    if (value == 0) return meld.empty() && raisedCount(1) == 0;
    return false;
}

// The hand positions of one new meld that the game's own search (the one its computer players
// play by) finds in the player's hand; empty when it finds none. The search's buffer is the
// computer players': it is kept as it stood.
std::vector<int32_t> meldInHand() {
    std::vector<int32_t> slots;
    const int32_t game = playedGame();
    if (game == gameid::kGinRummy) return ginMeldToLay();
    if (game == gameid::kRomme) {
        const rommeki::TZugbuffer kept = rommeki::Zugbuffer;
        rommeki::quickMelds(romme::recordList(spieler[1]));
        for (int32_t p = 1; p <= rommeki::Zugbuffer.count && slots.empty(); ++p) {
            const rommeki::TMovePlan& plan = rommeki::Zugbuffer.plans[p];
            if (plan.count < 1 || plan.moves[1].kind != 0) continue;
            for (int32_t j = 1; j <= plan.moves[1].cards.anz; ++j)
                slots.push_back(plan.moves[1].cards.k[j].id);
        }
        rommeki::Zugbuffer = kept;
    } else if (game == gameid::kCanasta) {
        THand hand;
        for (int32_t i = 1; i <= spieler[1].count; ++i) {
            TCardCode c = spieler[1].k[i].code();
            c.id = static_cast<int16_t>(i);
            skat_1::handaddk(hand, c);
        }
        const TCanastaState& s = cg.gs.can;
        TCanastaMovePlan plan;
        if (canasta::needsFirstMeld(1))
            canasta::Minzug2(1, hand, s.Kartenzwang, plan);
        else
            canasta::Maximalpunktzahl(1, hand, s.Kartenzwang, plan, false);
        // The pile's top card the player owes goes first: "Fertig" waits for it.
        for (int32_t e = 1; e <= plan.count && slots.empty() && s.Kartenzwang.rank != 0; ++e) {
            bool owed = false;
            for (int32_t j = 1; j <= plan.entries[e].cards.count; ++j)
                owed = owed || (plan.entries[e].cards.k[j].rank == s.Kartenzwang.rank &&
                                plan.entries[e].cards.k[j].suit == s.Kartenzwang.suit);
            for (int32_t j = 1; j <= plan.entries[e].cards.count && owed; ++j)
                slots.push_back(plan.entries[e].cards.k[j].id);
        }
        for (int32_t e = 1; e <= plan.count && slots.empty(); ++e) {
            if (plan.entries[e].target != 0) continue;
            for (int32_t j = 1; j <= plan.entries[e].cards.count; ++j)
                slots.push_back(plan.entries[e].cards.k[j].id);
        }
        // No new meld: the cards the search lays off onto a meld of the side.
        for (int32_t e = 1; e <= plan.count && slots.empty(); ++e)
            for (int32_t j = 1; j <= plan.entries[e].cards.count && plan.entries[e].target != 0; ++j)
                slots.push_back(plan.entries[e].cards.k[j].id);
    }
    return slots;
}

// Canasta's meld table cards a click lays the raised cards off onto: the top card of each meld
// of the player's side that takes them all; none while no card stands raised.
std::vector<int32_t> layOffTargets() {
    std::vector<int32_t> slots;
    if (gameid::running() != gameid::kCanasta || !cg.multiSelect) return slots;
    const THand raisedCards = canasta::selectedCards();
    if (raisedCards.anz == 0) return slots;
    THand rows;
    k12.getTeamRows(1, rows);
    for (int32_t i = 1; i <= rows.anz; ++i) {
        const int32_t row = rows.k[i].id;
        if (row < 1 || row > Tk12Container::kRows || k12.rows[row].count < 1) continue;
        const int32_t top = k12.rows[row].k[k12.rows[row].count].id;
        if (top >= 1 && top <= spieler[pileTrick].count && k12.canLayOff(raisedCards, row)) slots.push_back(top);
    }
    return slots;
}

// Hearts passes three cards: each card not raised yet is offered while fewer than three stand
// raised, so the pass button is reached with the three the rule asks for.
std::vector<int32_t> cardsToPass() {
    std::vector<int32_t> slots;
    if (raisedCount(1) >= 3) return slots;
    for (int32_t i = 1; i <= spieler[1].count; ++i)
        if (!raised(1, i)) slots.push_back(i);
    return slots;
}

// The hand cards offered to raise: of a meld game the cards of one meld the game finds (while
// no other card stands raised), of Go Fish one card for the rank asked, of Hearts the three to
// pass, of any other game each.
std::vector<int32_t> cardsToRaise() {
    std::vector<int32_t> slots;
    const int32_t game = playedGame();
    if (game == gameid::kRomme || game == gameid::kGinRummy || game == gameid::kCanasta) {
        const std::vector<int32_t> meld = meldInHand();
        bool stray = false;
        for (int32_t i = 1; i <= spieler[1].count; ++i)
            stray = stray || (raised(1, i) && std::find(meld.begin(), meld.end(), i) == meld.end());
        if (stray) return slots;
        for (const int32_t i : meld)
            if (i >= 1 && i <= spieler[1].count && !raised(1, i)) slots.push_back(i);
        return slots;
    }
    if (game == gameid::kGoFish && raisedCount(1) > 0) return slots;
    if (game == gameid::kHearts) return cardsToPass();
    for (int32_t i = 1; i <= spieler[1].count; ++i)
        slots.push_back(i);
    return slots;
}

// The stake buttons of Blackjack and "17 und 4" and Poker's raise steps stand on the bar apart
// from its answers: "bet/<button>@x,y;" for each the bar shows enabled, at its middle.
std::string stakeOffers(TOZKApplication& app) {
    const int32_t game = playedGame();
    const int32_t bar = tablepanels::di_ingamedialog;
    if ((game != gameid::kBlackjack && game != gameid::kPoker) || !shownDialog(app, bar)) return "";
    std::ostringstream o;
    for (int32_t i = 1; i <= 4; ++i) {
        const int32_t e = tablepanels::barBetButtons[i];
        if (e <= 0 || !app.isElementVisible(bar, e) || !app.isElementEnabled(bar, e)) continue;
        const std::vector<int> r = TraceFields{{{"r", elementRect(app, bar, e)}}}.numbers("r");
        if (r.size() == 4) o << "bet/" << i << "@" << (r[0] + r[2]) / 2 << "," << (r[1] + r[3]) / 2 << ";";
    }
    return o.str();
}

// What the game offers the player now: "kind/what@x,y,x,y,..;" for every legal move, kind card
// (a hand card the game takes), raise (a hand card into the selection), draw (pile:slot) or bar
// (value:caption) or bet (a stake or raise step, 1..4). Empty while it is not the player's to
// move.
std::string offersOf(TOZKApplication& app) {
    const TBlender& bl = cg.gs.bl;
    if (gameMode != 1 || cg.gs.akspieler != 1 || turnState != 1 || glu::moveQueueCount != 0) return "";
    std::ostringstream o;
    const int32_t game = playedGame();
    const int32_t bar = tablepanels::di_ingamedialog;
    // Go Fish asks for the rank of a raised card: a seat asked with none raised is only noted, and
    // the question waits for its card.
    const bool askWaitsForACard =
        game == gameid::kGoFish && bl.pendingDecision == gofish::kDecisionAsk && raisedCount(1) == 0;
    if (shownDialog(app, bar) && bl.choiceCount > 0 && !askWaitsForACard) {
        const std::vector<int32_t> buttons = tablepanels::barButtons(bl.choiceCount);
        for (int32_t slot = 1; slot <= bl.choiceCount && slot <= static_cast<int32_t>(buttons.size());
             ++slot) {
            const int32_t e = buttons[static_cast<size_t>(slot - 1)];
            if (!app.isElementVisible(bar, e) || !app.isElementEnabled(bar, e)) continue;
            if (!ginGivesAnswer(bl.choiceValues[slot])) continue;
            const std::vector<int> r = TraceFields{{{"r", elementRect(app, bar, e)}}}.numbers("r");
            if (r.size() != 4) continue;
            std::string caption = app.getCaptionText(bar, e);
            for (char& c : caption)
                if (c == ' ' || c == ';' || c == '@' || c == '=') c = '_';
            o << "bar/" << bl.choiceValues[slot] << ":" << caption << "@" << (r[0] + r[2]) / 2 << ","
              << (r[1] + r[3]) / 2 << ";";
        }
    }
    o << stakeOffers(app);
    // Old Maid's draw is a click on a card of the hand the rule lets the player draw from (any
    // other hand that holds cards, or the previous one's), never on the own hand.
    const bool oldMaidDraw =
        game == gameid::kOldMaid && bl.pendingDecision != oldmaid::kDecisionPair && bl.mayPlayCard;
    const bool cards = (cg.multiSelect || bl.mayPlayCard) && !oldMaidDraw;
    std::vector<int32_t> piles;
    const std::vector<int32_t> layOffs = layOffTargets();
    if (oldMaidDraw) {
        for (int32_t seat = 2; seat <= cg.playerCount; ++seat)
            if (spieler[seat].count > 0 &&
                (cg.gs.oldmaid.drawFromAny || seat == gameentry::running().previousSeatWithCards()))
                piles.push_back(seat);
    } else if (bl.mayDraw) {
        // The meld games' pile 12 is the meld table: a click there lays raised cards off onto a
        // meld, which the cases do not make yet.
        const bool meldTable =
            game == gameid::kRomme || game == gameid::kGinRummy || game == gameid::kCanasta;
        for (const int32_t p : {bl.drawPile, bl.drawPile2})
            if (p >= 1 && p <= kPileCount && spieler[p].count > 0 && p != 1 &&
                !(meldTable && p == pileTrick && layOffs.empty()))
                piles.push_back(p);
    }
    if (!cards && piles.empty()) return o.str();
    const int w = app.clientWidth, h = app.clientHeight;
    std::vector<DrawnCard> hand;
    std::vector<std::vector<DrawnCard>> drawnPiles;
    std::vector<DrawnCard> reference;
    {
        testsupport::TableProjection projection(w, h);
        // The walk of the cards draws the name plates after the last card of its first sweep, still
        // under that card's name: the pile's own points are only the cards'.
        const drawseam::Services services = drawseam::get();
        drawseam::Services noPlates = services;
        noPlates.drawNamePlates = nullptr;
        drawseam::set(noPlates);
        auto drawnOf = [&](int32_t pile) {
            std::vector<DrawnCard> out;
            for (const auto& c : projection.namedCardPoints(pile)) {
                const int32_t name = c.name;
                DrawnCard d;
                d.pile = name >= 2000 ? name / 200 : name / 100;
                d.slot = name >= 2000 ? name % 200 : name % 100;
                d.hull = c.points;
                out.push_back(std::move(d));
            }
            return out;
        };
        hand = drawnOf(1);
        for (const int32_t p : piles)
            drawnPiles.push_back(drawnOf(p));
        // The stock's cards tell how many points a card sends of its own when the hand holds a
        // single card and no pile is offered beside it.
        if (pileStock != 1 && spieler[pileStock].count > 0) reference = drawnOf(pileStock);
        drawseam::set(services);
    }
    // The projection left the camera computed only: the frame loads it into GL again.
    glu::registerTableDrawing();
    // What the frame draws after a pile's top card (its marks, the next pile when the piles are
    // drawn together) goes under the card's name too: every card sends the same number of points
    // first, as many as the smallest name holds, and only those are the card's.
    // Only a card with another drawn after it in its pile shows the count alone; the count found
    // so is kept for the frames where every pile holds a single card (a last card of a hand).
    static size_t known = 0;
    size_t each = 0;
    auto fewest = [&](const std::vector<DrawnCard>& cs) {
        for (size_t k = 0; k + 1 < cs.size(); ++k)
            if (cs[k].hull.size() >= 4 && (each == 0 || cs[k].hull.size() < each)) each = cs[k].hull.size();
    };
    fewest(hand);
    fewest(reference);
    for (const auto& d : drawnPiles)
        fewest(d);
    if (each > 0) known = known == 0 ? each : std::min(known, each);
    each = known;
    auto ownPoints = [&](std::vector<DrawnCard>& cs) {
        for (DrawnCard& c : cs) {
            if (each > 0 && c.hull.size() > each) c.hull.resize(each);
            c.hull = hullOf(c.hull);
        }
    };
    ownPoints(hand);
    for (auto& d : drawnPiles)
        ownPoints(d);
    auto points = [](const std::vector<ClickPoint>& ps) {
        std::string t;
        for (const ClickPoint& p : ps)
            t += (t.empty() ? "" : ",") + std::to_string(p.x) + "," + std::to_string(p.y);
        return t;
    };
    const std::vector<int32_t> raisable = cg.multiSelect ? cardsToRaise() : std::vector<int32_t>();
    const std::vector<int32_t> ginDiscard =
        game == gameid::kGinRummy && !cg.multiSelect && cards ? ginDiscards() : std::vector<int32_t>();
    if (cards)
        for (size_t k = 0; k < hand.size(); ++k) {
            const int32_t slot = hand[k].slot;
            if (hand[k].pile != 1 || slot < 1 || slot > spieler[1].count) continue;
            if (!cg.multiSelect && !glu::mayPlayCard(spieler[1].k[slot].code())) continue;
            if (cg.multiSelect && std::find(raisable.begin(), raisable.end(), slot) == raisable.end())
                continue;
            if (!ginDiscard.empty() &&
                std::find(ginDiscard.begin(), ginDiscard.end(), slot) == ginDiscard.end())
                continue;
            // War's hand is a stack face down: a player turns it by its top card. A last card
            // alone gives no other card's outline to tell its own points from the marks drawn
            // after it: it is turned at the bar.
            if (game == gameid::kWar && (slot != spieler[1].count || spieler[1].count < 2)) continue;
            const std::vector<ClickPoint> at = uncoveredPoints(hand, k, w, h);
            if (!at.empty()) o << (cg.multiSelect ? "raise/" : "card/") << slot << "@" << points(at) << ";";
        }
    for (size_t n = 0; n < piles.size(); ++n) {
        const std::vector<DrawnCard>& drawn = drawnPiles[n];
        // A table pile is drawn from its top card; a seat's hand (Old Maid's) from any card.
        const bool seat = piles[n] <= 6;
        const bool meldTable = piles[n] == pileTrick && !layOffs.empty();
        for (size_t k = 0; k < drawn.size(); ++k) {
            if (drawn[k].pile != piles[n]) continue;
            if (meldTable && std::find(layOffs.begin(), layOffs.end(), drawn[k].slot) == layOffs.end()) continue;
            if (!seat && !meldTable && drawn[k].slot != spieler[piles[n]].count) continue;
            // Gin Rummy's player draws from the one pile he chooses (ginDraw).
            if (game == gameid::kGinRummy && piles[n] != ginDraw()) continue;
            const std::vector<ClickPoint> at = uncoveredPoints(drawn, k, w, h);
            if (!at.empty()) o << "draw/" << piles[n] << ":" << drawn[k].slot << "@" << points(at) << ";";
        }
    }
    return o.str();
}

// A stake or raise step changes only the amount the bar offers (its caption stays when a step
// is clamped back to where it stood).
std::string stakeSignature() {
    return std::to_string(cg.gs.blackjack.currentBet) + "/" + std::to_string(cg.gs.poker.proposedRaise);
}

// What changes when the game takes a move: the hands and piles, the raised cards, the decision.
std::string moveSignature(TOZKApplication& app) {
    std::ostringstream o;
    const TBlender& bl = cg.gs.bl;
    o << cg.gs.gamesPlayed << "/" << bl.pendingDecision << "/" << bl.choiceCount << "/" << cg.gs.akspieler
      << "/" << int(turnState) << "/";
    for (int32_t p = 1; p <= kPileCount; ++p)
        o << spieler[p].count << ",";
    for (int32_t i = 1; i <= spieler[1].count; ++i)
        o << int(spieler[1].k[i].suit) << "." << int(spieler[1].k[i].rank) << (raised(1, i) ? "^" : "")
          << (swapchoice::isChosen(1, i) ? "*" : "") << ",";
    // The half of a Schwimmen exchange chosen first stays raised until its pair is complete: the
    // hover may have raised it already, so only the choice tells the click was taken.
    for (int32_t i = 1; i <= spieler[pileTrick].count; ++i)
        o << (swapchoice::isChosen(pileTrick, i) ? "*" : "");
    // A Doppelkopf announcement changes nothing but the next announcement's word on the bar.
    const int32_t bar = tablepanels::di_ingamedialog;
    if (shownDialog(app, bar))
        for (const int32_t e : tablepanels::barButtons(bl.choiceCount))
            if (app.isElementVisible(bar, e)) o << app.getCaptionText(bar, e) << "|";
    o << stakeSignature();
    return std::to_string(std::hash<std::string>()(o.str()));
}

// Picks the list entry of the dialog's list element that reads `text`; false when it has none.
bool chooseEntry(TOZKApplication& app, int32_t d, int32_t e, const std::string& text) {
    if (!app.isElement(d, e)) return false;
    for (int32_t n = 1; n <= app.element(d, e)->Stringscount; ++n)
        if (app.getListEntry(d, e, n) == text) {
            app.setTopIndex(d, e, n);
            return true;
        }
    return false;
}

// The shortest match of a game: the fewest seats the rules offer, and one game or round wherever
// a list of the dialog offers it.
void shortestMatch(TOZKApplication& app, int32_t d, int32_t game) {
    if (const int32_t seats = rulesdialogs::tabs[game].playerCountList; seats > 0)
        app.setTopIndex(d, seats, 1);
    for (int32_t e = 1; e <= app.diags.dialogs[d].count; ++e)
        if (!chooseEntry(app, d, e, "1 Runde")) chooseEntry(app, d, e, "1 Spiel");
}

// Seeds the generator once, at the first frame of the table, for a case whose computer seats
// play the same hand in every run.
void seedThePlay() {
    static bool seeded = false;
    if (seeded || !childGame.seededPlay || gameMode != 1) return;
    rng::setSeed(childGame.seed);
    seeded = true;
}

// What Canasta's meld decision hangs on, for the messages of a case that stands still.
std::string canastaFields() {
    if (gameid::running() != gameid::kCanasta) return "";
    const TCanastaState& s = cg.gs.can;
    std::ostringstream o;
    o << " can=owed:" << int(s.Kartenzwang.suit) << "." << int(s.Kartenzwang.rank)
      << ",forced:" << int(s.spielmit2zwang.rank) << ",laid:" << s.laidPoints << ",min:" << s.firstMeldMinimum
      << ",hist:" << s.hcount << ",first:" << int(canasta::needsFirstMeld(1)) << ",held:" << spieler[1].count
      << ",canasta:" << int(canasta::teamHasCanasta(1)) << ",drew:" << s.drewFrom << ",step:" << cg.gs.stepCounter;
    return o.str();
}

// The line of the table-driven cases: the table's line, the frame, the decision, the offers.
std::string offerLine(TOZKApplication& app) {
    ++childFrames;
    static bool ruled = false;
    const int32_t rules = catalog::dia_regeln[childGame.game];
    if (!ruled && shownDialog(app, rules)) {
        // The quickest pace the display options offer, as a player in a hurry chooses it: the
        // test reads no bubble, and the game's step waits for no card's flight.
        app.setTopIndex(catalog::di_anzeige, catalog::anzeige.cardSpeed, 6);
        app.setTopIndex(catalog::di_anzeige, catalog::anzeige.bubbleTime, 1);
        shortestMatch(app, rules, childGame.game);
        if (childGame.rules) childGame.rules(app, rules);
        ruled = true;
    }
    // Seeded anew at every frame the rules stand: the deal does not depend on how many frames
    // the pointer took to reach "Starten".
    if (shownDialog(app, rules)) rng::setSeed(childGame.seed);
    seedThePlay();
    std::ostringstream o;
    o << tableLine(app) << " frame=" << childFrames << " dec=" << cg.gs.bl.pendingDecision
      << " sig=" << moveSignature(app) << canastaFields();
    // The way to the game: its button on the start screen, then as the table line shows it.
    const int32_t current = app.currentDialog;
    if (current == catalog::di_start && shownDialog(app, current) &&
        catalog::startGameButtons[childGame.game] > 0)
        o << " go="
          << elementRect(app, current, catalog::startGameButtons[childGame.game] + childGame.startButton);
    else if (current == rules && shownDialog(app, current))
        o << " go=" << elementRect(app, current, 2);
    else if ((current == catalog::di_hauptmenue || current == catalog::di_neuesspiel) &&
             shownDialog(app, current))
        o << " go="
          << elementRect(app, current,
                         current == catalog::di_hauptmenue ? catalog::mainMenuTiles[2]
                                                           : captioned(app, current, "Einzelspiel"));
    const std::string offers = offersOf(app);
    if (!offers.empty()) o << " offers=" << offers;
    return o.str();
}

// --- The test side of the cases ---------------------------------------------------------------------

// One offer of the child's line.
struct Offer {
    std::string key;  // kind/what
    std::vector<ClickPoint> at;
};

std::vector<Offer> offersIn(const TraceFields& t) {
    std::vector<Offer> out;
    for (const std::string& item : t.list("offers")) {
        const size_t at = item.find('@');
        if (at == std::string::npos) continue;
        Offer o{item.substr(0, at), {}};
        const std::vector<int> n = TraceFields{{{"p", item.substr(at + 1)}}}.numbers("p");
        for (size_t k = 0; k + 1 < n.size(); k += 2)
            o.at.push_back({n[k], n[k + 1]});
        if (!o.at.empty()) out.push_back(o);
    }
    return out;
}

// A move kind of a game: what a player calls it, and the offers that make it (by their start).
struct MoveKind {
    std::string name;
    std::vector<std::string> offers;
    // A move that ends the hand (a knock): made only once the other kinds are.
    bool ends = false;
    // A move made before the other kinds of its decision: a stake stepped before the bet goes, or
    // a move the game offers beside a card only now and then (a Weis in the first trick, the trump
    // exchange), taken the first time it stands, before a card is played past it.
    bool first = false;
    bool makes(const std::string& key) const {
        return std::any_of(offers.begin(), offers.end(),
                           [&](const std::string& o) { return key.rfind(o, 0) == 0; });
    }
};

struct PlayCase {
    const char* name;
    int32_t game;
    std::vector<MoveKind> kinds;
    // The rules beyond the shortest match (the fewest seats, one game or round).
    std::function<void(TOZKApplication&, int32_t)> rules;
    uint32_t seed = 1;
    // A fault of the game that keeps the case from being played by clicks today.
    const char* knownFault = nullptr;
    // The computer seats' play seeded too (see ChildGame).
    bool seededPlay = false;
    // Which of the game's buttons side by side on the start screen starts it (Poker's limits).
    int32_t startButton = 0;
    // The hands the case may play while a kind is still to be made: a Hold'em hand ends when the
    // computer folds to the player's raise, before the player could fold.
    int32_t hands = 1;
};

// The points the table's newest line offers for the move; none when it offers it no more.
std::vector<ClickPoint> pointsOffered(const TraceFields& t, const std::string& key) {
    for (const Offer& o : offersIn(t))
        if (o.key == key) return o.at;
    return {};
}

// The offers to lay raised cards off onto a meld on the table (pile 12).
std::vector<Offer> layOffsIn(const std::vector<Offer>& offers) {
    std::vector<Offer> out;
    for (const Offer& o : offers)
        if (o.key.rfind("draw/12:", 0) == 0) out.push_back(o);
    return out;
}

// The case has its result: the first hand's, or that of the first hand by which every kind is
// made where the case may play on.
bool handsOver(const PlayCase& game, std::map<std::string, int>& made, int played) {
    if (played < 1) return false;
    bool all = true;
    for (const MoveKind& k : game.kinds)
        all = all && made[k.name] > 0;
    return all || played >= game.hands;
}

// Of the offers, those of a kind made first when there are such (a stake set before the bet goes).
std::vector<Offer> firstMoves(const PlayCase& game, const std::vector<Offer>& offers) {
    std::vector<Offer> first;
    for (const Offer& o : offers)
        if (std::any_of(game.kinds.begin(), game.kinds.end(),
                        [&](const MoveKind& k) { return k.first && k.makes(o.key); }))
            first.push_back(o);
    return first.empty() ? offers : first;
}

std::ostream& operator<<(std::ostream& o, const PlayCase& c) {
    return o << c.name;
}

const std::vector<PlayCase>& playCases() {
    // Closing waits for the exchange: a closed stock offers no trump card to take.
    static const std::vector<MoveKind> playExchangeClose = {{"play a card", {"card/"}},
                                                            {"exchange the trump card", {"bar/105:"}, false, true},
                                                            {"close the talon", {"bar/104:"}, true}};
    static const std::vector<MoveKind> stakeAndDraw = {{"step the stake", {"bet/"}, false, true},
                                                       {"place the bet", {"bar/0:"}},
                                                       {"draw a card", {"bar/75:"}},
                                                       {"stand", {"bar/37:"}, true}};
    static const std::vector<MoveKind> holdemWithSteps = {{"step the raise", {"bet/"}, false, true},
                                                          {"check or call", {"bar/42:", "bar/99:"}},
                                                          {"raise", {"bar/100:"}},
                                                          {"fold", {"bar/43:"}, true}};
    static const std::vector<PlayCase> cases = {
        {"ZibZib",
         gameid::kZibZib,
         {{"play a card", {"card/"}}, {"draw from the stock", {"draw/11:"}}},
         nullptr,
         1},
        {
            "Schwimmen",
            gameid::kSchwimmen,
            {{"keep or take new cards", {"bar/69:", "bar/0:"}},
             {"swap a card", {"card/", "raise/"}},
             {"take a table card", {"draw/"}},
             {"push", {"bar/72:"}},
             {"knock", {"bar/71:"}, true}},
            [](TOZKApplication& app, int32_t d) {
                // The player deals: the dealer's choice of new cards is his.
                chooseEntry(app, d, catalog::schwimmenRules.dealer, "Spieler 1");
            },
            2,
        },
        {"Romme",
         gameid::kRomme,
         {{"draw from the stock", {"draw/11:"}},
          {"take the discard", {"draw/13:"}},
          {"raise cards into a meld", {"raise/"}},
          {"lay a meld", {"bar/79:"}},
          {"discard", {"card/"}}},
         [](TOZKApplication& app, int32_t d) {
             // Any meld may open: the player lays the first one the game's search finds.
             chooseEntry(app, d, catalog::rommeRules.firstMeld, "0 Punkte");
         },
         1},
        {
            "GinRummy",
            gameid::kGinRummy,
            // The player knocks: the lay-off is the other seat's then, not his.
            {{"draw from the stock", {"draw/11:"}},
             {"take the discard", {"draw/13:"}},
             {"discard", {"card/"}},
             {"knock", {"bar/71:"}, true},
             {"raise a meld after the knock", {"raise/"}, true},
             {"lay out a meld", {"bar/79:"}, true},
             {"finish the lay-out", {"bar/0:"}, true}},
            [](TOZKApplication& app, int32_t d) {
                // A beginner at the other seat lets a knock wait, so the player's hand comes under
                // the limit first.
                app.setTopIndex(d, rulesdialogs::tabs[gameid::kGinRummy].difficultyList, 1);
            },
            1,
            nullptr,
            true,
        },
        {"Canasta",
         gameid::kCanasta,
         {{"draw from the stock", {"draw/11:"}},
          {"take the discard pile", {"draw/13:"}},
          {"raise cards into a meld", {"raise/"}},
          {"lay a meld", {"bar/82:"}},
          {"lay off", {"draw/12:"}},
          {"discard", {"card/"}}},
         [](TOZKApplication& app, int32_t d) {
             // Two cards a draw: the stock runs out in half the turns.
             chooseEntry(app, d, catalog::canastaRules.drawCards, "2 Karten");
         },
         1,
         "Canasta: seeded at the table, two runs made every move kind by the 32nd move (draw, take the pile, "
         "meld, lay off, discard) but reached no result: once the player owed the taken pile's top card (a "
         "nine, two of them in the hand with three twos) and laid and took back (\"Neu beginnen\") for 15000 "
         "frames without laying it (more than 15 min); once, after taking an open pile, he owed its top card "
         "(an ace, holding a second ace and a two) and the game's own search found no meld for it: no card to "
         "raise was offered and the bar had no button enabled (nothing raised, nothing to take back, "
         "\"Fertig\" waiting for the owed card), 490 s; the forced meld's single card is mended "
         "(CanastaFlow.AClickDuringTheFrozenPilesForcedMeld..., the pointer's per-frame selection)",
         true},
        {"GoFish",
         gameid::kGoFish,
         {{"raise a card to ask for", {"raise/"}},
          {"ask a seat", {"bar/2:"}},
          {"say go fish", {"bar/119:"}},
          {"hand cards over", {"bar/120:", "bar/123:"}},
          {"draw from the stock", {"draw/11:", "bar/121:"}}},
         [](TOZKApplication& app, int32_t d) {
             // Pairs make books quickly, and the game ends with the first empty hand.
             app.setChecked(d, catalog::goFishRules.pairs, 1);
             chooseEntry(app, d, catalog::goFishRules.emptyHand, "Spiel ist beendet");
             gofish::readOptionsFrom(gofishrules::valuesOf(app, d));
         },
         1},
        {"War",
         gameid::kWar,
         {{"turn the top card", {"bar/124:", "draw/"}}, {"confirm a war's end", {"bar/37:"}}},
         [](TOZKApplication& app, int32_t d) {
             // Won at three wars, with jokers: the game stays short and still has its wars.
             app.setChecked(d, catalog::warRules.threeWars, 1);
             gameoptions::change(gameid::kWar, catalog::warRules.threeWars, 0);
             app.setChecked(d, catalog::warRules.jokerWar, 1);
         },
         1},
        {"OldMaid",
         gameid::kOldMaid,
         {{"draw from a hand", {"draw/"}}, {"lay down a pair", {"bar/123:"}}},
         nullptr,
         // The first seed's deal lets the player's hand run out by its pairs before he draws.
         2},
        {"Hearts",
         gameid::kHearts,
         {{"raise a card to pass", {"raise/"}}, {"pass three cards", {"bar/116:"}}, {"play a card", {"card/"}}},
         nullptr,
         1},
        {"Schafkopf",
         gameid::kSchafkopf,
         {{"bid or go on", {"bar/93:", "bar/37:"}}, {"play a card", {"card/"}}},
         [](TOZKApplication& app, int32_t d) {
             // When every seat goes on, the cards are thrown in before the player's first card:
             // three games to play let the next deal bring a game.
             chooseEntry(app, d, catalog::schafkopfRules.games, "3 Spiele");
         },
         1,
         nullptr,
         false,
         0,
         3},
        {"Doppelkopf",
         gameid::kDoppelkopf,
         {{"say healthy or a reservation", {"bar/66:", "bar/84:", "bar/126:"}},
          {"announce Re or say none", {"bar/89:", "bar/0:"}},
          {"play a card", {"card/"}}},
         [](TOZKApplication& app, int32_t d) {
             // The computer seats' play differs from run to run, and a hand can end before the
             // player's first card (a refused poverty, five nines thrown in): without those, and
             // with three games to play, the kinds are made in one of them.
             app.setChecked(d, catalog::dokoRules.throwIn, 0);
             app.setChecked(d, catalog::dokoRules.poverty, 0);
             chooseEntry(app, d, catalog::dokoRules.games, "3 Spiele");
         },
         1,
         nullptr,
         false,
         0,
         3},
        {"Skat",
         gameid::kSkat,
         // The seed's deal has the player hold 18 and pass at 20: he defends, so the game choice
         // is the declarer's at the other seat.
         {{"hold or pass", {"bar/41:", "bar/42:", "bar/43:"}}, {"play a card", {"card/"}}},
         nullptr,
         1},
        {"SkatDeclarer",
         gameid::kSkat,
         // The seed's deal wins the player the auction at 18: he takes up the skat, lays two cards
         // down and names the game.
         {{"bid or pass", {"bar/41:", "bar/42:", "bar/43:"}},
          {"take up the skat", {"bar/51:"}},
          {"lay the skat down", {"bar/53:"}},
          {"choose the game", {"bar/1:", "bar/2:", "bar/3:", "bar/4:", "bar/10:", "bar/11:"}},
          {"play a card", {"card/"}}},
         nullptr,
         11},
        {"Schnapsen",
         gameid::kSchnapsen,
         playExchangeClose,
         [](TOZKApplication& app, int32_t d) {
             app.setChecked(d, catalog::schnapsenRules.closing, 1);
             app.setChecked(d, catalog::schnapsenRules.trumpExchange, 1);
         },
         // The eleventh seed's deal brings the player the trump Jack while he leads; the computer's
         // play still differs now and then from run to run, so the Bummerl's next games may bring
         // what the first did not.
         11,
         nullptr,
         true,
         0,
         3},
        {"Sechsundsechzig",
         gameid::kSechsundsechzig,
         // The trump exchange comes in some runs only (the computer varies a card): Schnapsen's
         // case makes it at the same bar button.
         {{"play a card", {"card/"}}, {"close the talon", {"bar/104:"}, true}},
         [](TOZKApplication& app, int32_t d) {
             app.setChecked(d, catalog::sechsundsechzigRules.closing, 1);
             app.setChecked(d, catalog::sechsundsechzigRules.trumpExchange, 1);
         },
         // The first seed's deal brings the player the trump nine while he leads, after four tricks;
         // as in Schnapsen, the Bummerl's next games may bring it when the first does not.
         1,
         nullptr,
         true,
         0,
         3},
        {"Jass",
         gameid::kJass,
         {{"choose trump",
           {"bar/1:", "bar/2:", "bar/3:", "bar/4:", "bar/15:", "bar/16:", "bar/17:", "bar/18:", "bar/19:"}},
          {"announce a Weis", {"bar/20:", "bar/50:", "bar/100:", "bar/150:", "bar/200:"}, false, true},
          {"play a card", {"card/"}}},
         [](TOZKApplication& app, int32_t d) { app.setChecked(d, catalog::jassRules.withMelds, 1); },
         // The third seed's deal lets the player choose trump and hold four Aces to announce.
         3},
        // The casino games: one hand against the dealer (one seat beside him, one round); Hold'em
        // heads-up in each limit to the pot of the first hand by which every kind is made (three
        // at most). The stake and the raise are stepped by their buttons on the bar before the bet
        // or raise goes; standing and folding end the player's hand and come last.
        {"Blackjack",
         gameid::kBlackjack,
         stakeAndDraw,
         nullptr,
         // The first seeds' deals bust the player's hand at his first card: no stand is left.
         3},
        {"SiebzehnUndVier",
         gameid::kSiebzehnUndVier,
         stakeAndDraw,
         nullptr,
         // The first seed's deal busts the player's hand at his first card.
         2},
        {"HoldemNoLimit",
         gameid::kPoker,
         holdemWithSteps,
         nullptr,
         1,
         nullptr,
         false,
         0,
         3},
        {"HoldemPotLimit",
         gameid::kPoker,
         holdemWithSteps,
         nullptr,
         1,
         nullptr,
         false,
         1,
         3},
        {"HoldemSplitLimit",
         gameid::kPoker,
         // The split limit bets fixed steps: no raise to step.
         {{"check or call", {"bar/42:", "bar/99:"}}, {"raise", {"bar/100:"}}, {"fold", {"bar/43:"}, true}},
         nullptr,
         1,
         nullptr,
         false,
         2,
         3},
    };
    return cases;
}

class ProgramClickPlay : public ::testing::TestWithParam<PlayCase> {
protected:
    Display display{true};
    testsupport::TempDir home;
    std::string settings;
    ChildProgram<TraceFields> program{display.name(), home / "table.txt"};
    TraceFields& table = program.table;
    std::string pictures;
    Window window;  // 640 x 480, or the one ZZ_PLAY_WINDOW names

    void SetUp() override {
        if (!hasXdotool()) GTEST_SKIP() << "xdotool or netpbm missing";
        if (GetParam().knownFault) GTEST_SKIP() << GetParam().knownFault;
        ASSERT_FALSE(display.name().empty()) << "no X server";
        ASSERT_TRUE(seedSettings(home, settings));
        if (window.w != 640 || window.h != 480) {
            ASSERT_TRUE(chooseWindow(settings, window));
        }
        childGame.game = GetParam().game;
        childGame.rules = GetParam().rules;
        childGame.seed = GetParam().seed;
        childGame.seededPlay = GetParam().seededPlay;
        childGame.startButton = GetParam().startButton;
        const char* keep = std::getenv("ZZ_SCREENSHOTS");
        pictures = keep && *keep ? std::string(keep) : home.path();
        ASSERT_TRUE(program.start(home.path(), home / "program.log", offerLine));
    }
    void TearDown() override { program.stop(); }

    bool until(const std::function<bool()>& done, int seconds) { return program.until(done, seconds); }
    void picture(const std::string& name) {
        Picture pic;
        EXPECT_TRUE(photograph(display.name(), pictures, std::string(GetParam().name) + "-" + name, pic,
                               window.w, window.h))
            << "no picture " << name;
    }
};

TEST_P(ProgramClickPlay, EveryMoveKindIsMadeByClicksToTheResult) {
    const PlayCase& game = GetParam();
    const auto started = std::chrono::steady_clock::now();
    auto since = [&] {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
                .count());
    };
    ASSERT_TRUE(until([&] { return table.has("go"); }, 120)) << "no start screen";
    program.xdotool("mousemove 320 240");
    ASSERT_TRUE(until([&] { return program.pointer() == std::make_pair(320, 240); }, 60))
        << "the pointer never came";
    // The game's button on the start screen, "Erweitertes Spiel", "Einzelspiel", "Starten".
    for (int step = 0; step < 8 && table.get("mode") == 0; ++step) {
        ASSERT_TRUE(until([&] { return table.has("go") || table.get("mode") != 0; }, 120))
            << "lost on the way to the game";
        if (table.get("mode") != 0) break;
        const std::string before = table.text("go");
        ASSERT_TRUE(program.clickAt(table.rect("go"))) << "the pointer never reached " << before;
        ASSERT_TRUE(until([&] { return table.text("go") != before || table.get("mode") != 0; }, 60))
            << "the click on " << before << " was not taken";
    }
    ASSERT_TRUE(until([&] { return table.get("mode") == 1; }, 120))
        << "the game never started: " << program.newestLine;
    std::printf("%s: the table after %lld s\n", game.name, since());

    std::mt19937 pick(game.seed);
    std::map<std::string, int> made;  // moves made per kind name
    std::set<std::string> pictured;
    int moves = 0;
    bool result = false;
    std::string lastKind;
    auto over = [&] { return handsOver(game, made, table.get("games")); };
    for (int step = 0; step < 3000 && !result; ++step) {
        // The player's to move (an offer that stands for a few frames), a box or the score list.
        std::string offers;
        int stableFrom = 0;
        ASSERT_TRUE(until(
            [&] {
                if (over() || table.has("box") || table.has("list")) return true;
                // The offers, not their points: a card that bobs moves them every frame.
                std::string now;
                for (const Offer& o : offersIn(table))
                    now += o.key + ";";
                if (now != offers) offers = now, stableFrom = table.get("frame");
                return !offers.empty() && table.get("frame") >= stableFrom + 3;
            },
            240))
            << "the table never came back to the player; it holds: " << program.newestLine;
        if (over()) {
            result = true;
            break;
        }
        if (table.has("box") || table.has("list")) {
            const std::string key = table.has("box") ? "box" : "list";
            const std::string before = table.text(key);
            ASSERT_TRUE(program.clickAt(table.rect(key)));
            ASSERT_TRUE(until([&] { return table.text(key) != before || over(); }, 60))
                << key << " stays: " << before;
            continue;
        }
        // One offer: of the kinds not yet made when there are such, else any.
        const std::vector<Offer> all = offersIn(table);
        ASSERT_FALSE(all.empty()) << program.newestLine;
        // The table once as the player sees it at his first draw.
        if (std::any_of(all.begin(), all.end(), [](const Offer& o) { return o.key.rfind("draw/", 0) == 0; }) &&
            pictured.insert("at the draw").second)
            picture(std::to_string(moves + 1) + "-at-the-draw");
        // A move that ends the hand waits for the other kinds; then the kinds not yet made come first.
        bool othersMade = true;
        for (const MoveKind& k : game.kinds)
            othersMade = othersMade && (k.ends || made[k.name] > 0);
        auto ending = [&](const Offer& o) {
            return std::any_of(game.kinds.begin(), game.kinds.end(),
                               [&](const MoveKind& k) { return k.ends && k.makes(o.key); });
        };
        std::vector<Offer> fresh, open;
        for (const Offer& o : all) {
            if (!othersMade && ending(o)) continue;
            open.push_back(o);
            for (const MoveKind& k : game.kinds)
                if (k.makes(o.key) && made[k.name] == 0) fresh.push_back(o);
        }
        std::vector<Offer> from = !fresh.empty() ? firstMoves(game, fresh) : !open.empty() ? open : all;
        // A card just raised is followed by the rest of its set (the child offers to raise only
        // the cards of one meld, or one card to ask for), then answered at the bar when it offers
        // an answer, as a player lays or asks once he has chosen his cards.
        std::vector<Offer> raises;
        for (const Offer& o : all)
            if (o.key.rfind("raise/", 0) == 0) raises.push_back(o);
        if (lastKind == "raise" && !raises.empty()) {
            from = raises;
        } else if (lastKind == "raise" && !layOffsIn(all).empty()) {
            from = layOffsIn(all);
        } else if (lastKind == "raise") {
            std::vector<Offer> answers;
            for (const Offer& o : from)
                if (o.key.rfind("bar/", 0) == 0) answers.push_back(o);
            for (const Offer& o : all)
                if (answers.empty() && o.key.rfind("bar/", 0) == 0 && !(!othersMade && ending(o)))
                    answers.push_back(o);
            if (!answers.empty()) from = answers;
        }
        const Offer chosen = from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(pick)];
        const std::string signature = table.text("sig");
        // The table's hit test finds the offered card or pile under the pointer (the bar has none).
        const std::string kind = chosen.key.substr(0, chosen.key.find('/'));
        lastKind = kind;
        const std::string what = chosen.key.substr(chosen.key.find('/') + 1);
        auto found = [&] {
            const std::vector<int> p = table.numbers("pick");
            if (p.size() != 2) return false;
            if (kind == "card" || kind == "raise") return p[0] == std::atoi(what.c_str());
            if (kind == "draw") return p[1] == std::atoi(what.c_str());
            return true;
        };
        bool there = false;
        ClickPoint at;
        // A narrow strip of a card in a full hand may lie elsewhere by the time the pointer comes
        // (the cards bob): the points the newest line offers for the same move are tried next.
        for (int round = 0; round < 3 && !there; ++round) {
            const std::vector<ClickPoint> points = round == 0 ? chosen.at : pointsOffered(table, chosen.key);
            for (const ClickPoint& c : points) {
                ASSERT_TRUE(program.moveTo(c.x, c.y))
                    << "the program never saw the pointer reach " << c.x << "," << c.y;
                if (found()) {
                    there = true, at = c;
                    break;
                }
            }
        }
        if (!there && table.text("sig") != signature)
            continue;  // the table moved on while the pointer travelled
        if (!there) picture(std::to_string(moves + 1) + "-not-found");
        ASSERT_TRUE(there) << chosen.key
                           << ": the table's hit test does not find it at the offered points; it holds "
                           << program.newestLine;
        const std::string offersBefore = table.text("offers");
        ASSERT_TRUE(program.xdotool("click 1"));
        // Taken within a few frames: a card leaves or rises, a pile shrinks, the decision moves on.
        const int clicked = table.get("frame");
        until([&] { return table.text("sig") != signature || table.get("frame") >= clicked + 90; }, 120);
        if (table.text("sig") == signature) picture(std::to_string(moves + 1) + "-not-taken");
        ASSERT_NE(table.text("sig"), signature) << "the click on " << chosen.key << " at " << at.x << ","
                                                << at.y << " was not taken in 90 frames; offered were "
                                                << offersBefore << "; the table holds " << program.newestLine;
        ++moves;
        for (const MoveKind& k : game.kinds)
            if (k.makes(chosen.key)) {
                if (made[k.name]++ == 0 && pictured.insert(k.name).second) {
                    std::string n = k.name;
                    std::replace(n.begin(), n.end(), ' ', '-');
                    std::replace(n.begin(), n.end(), '\'', '-');
                    picture(std::to_string(moves) + "-after-" + n);
                }
            }
    }
    picture("result");
    EXPECT_TRUE(result) << "no result after " << moves << " moves; the table holds " << program.newestLine;
    for (const MoveKind& k : game.kinds)
        EXPECT_GT(made[k.name], 0) << game.name << ": no move of the kind \"" << k.name << "\" was made in "
                                   << moves << " moves";
    std::printf("%s: %d moves to the result in %lld s\n", game.name, moves, since());
}

INSTANTIATE_TEST_SUITE_P(EveryGame, ProgramClickPlay, ::testing::ValuesIn(playCases()),
                         [](const ::testing::TestParamInfo<PlayCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
