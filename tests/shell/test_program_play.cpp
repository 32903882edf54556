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
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "controller/central.h"
#include "controller/tablepanels.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/moves/glu_moves.h"
#include "core/table/glu_hooks.h"
#include "core/table/glu_picking.h"
#include "framework/ozkapp.h"
#include "games/drawdiscard/zibzib.h"
#include "platform/window.h"
#include "program_child.h"
#include "program_driver.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/network.h"
#include "shell/catalog/screens.h"

namespace {

using namespace programtest;

// --- The child: the program, and the table as it stands after each step ----------------------------

// One line of what the table holds: key=value fields.
std::string tableLine(TOZKApplication& app) {
    std::ostringstream o;
    const TBlender& bl = cg.gs.bl;
    o << pointerFields(app) << " start=" << int(shownDialog(app, catalog::di_start)) << " games=" << cg.gs.gamesPlayed
      << " phase=" << int(cg.gs.phase) << " ak=" << cg.gs.akspieler << " turn=" << int(turnState)
      << " play=" << int(bl.mayPlayCard) << " draw=" << int(bl.mayDraw) << " queue=" << glu::moveQueueCount
      << " pick=" << glu::pickedObject << "," << glu::pickedPile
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
    if (current == catalog::di_start && shownDialog(app, current) && catalog::startGameButtons[gameid::kZibZib] > 0)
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
    const int index = 1 + static_cast<int>(std::count(graphics.begin() + list, graphics.begin() + found, '<'));
    graphics.replace(at, list - at, "|6|1|" + head[1].str() + "|640 x 480|0|0|0|" + std::to_string(index) + "|27|");
    return files::writeTextAtomic(settings + "/ozkgraph.dco", graphics);
}

// The mouse-driven match can be played in the windows of the shipped options' size list: the
// chosen entry is the size's place in the list, and the rest of the record stays as it was.
TEST(ProgramPlayWindow, TheShippedSizeListOffersTheWindowsTheMatchIsPlayedIn) {
    const struct {
        int w, h;
        const char* chosen;
    } cases[] = {{640, 480, "|0|0|0|1|27|640 x 480<"}, {800, 600, "|0|0|0|4|27|640 x 480<"},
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
        EXPECT_EQ(written.size(), shipped.size() + std::string(c.chosen).size() - std::string("|0|0|0|1|27|640 x 480<").size());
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
    void moveTo(int x, int y) { ASSERT_TRUE(program.moveTo(x, y)) << "the program never saw the pointer reach " << x << "," << y; }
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
            window.wide()
                ? std::vector<Place>{{"left", .211, .392, .258, .450},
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
                        (top == zibzib::sfSuitWish ? "wish" : "drawtwo") + "-" + std::to_string(++asked[top]));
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
            ASSERT_TRUE(until([&] { return !table.humansTurn() || (table.get("play") != 0 && anyLit()) || table.get("draw") != 0; }, 60))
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

}  // namespace
