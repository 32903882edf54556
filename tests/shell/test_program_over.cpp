// A box opened over the table covers it, in every game: the real program on an X server of the
// test's own walks several games of different families (each started from the start screen with
// the mouse), and over each running table opens the main menu, the save screen and its
// confirmation, the help box and the score list. Inside each box's rectangle the screen shows the
// box as it looks over an empty table: no card, fan, plate, portrait or chip comes through it.
//
// The empty table is the program's own: the child draws, on the test's word, the table's empty
// backdrop over everything the table drew before the boxes are drawn, and the test compares the
// two pictures inside the box. That the table had something under the box is seen the same way
// before the box opens. The games follow one another in one process: between two games the child
// ends the game as the in-game menu's end-game entry does and shows the start screen.
//
// ZZ_SCREENSHOTS=<folder> keeps the pictures: <game>-<box>.png over the table, <game>-<box>-empty.png
// over the empty table.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/panels/tablepanels.h"
#include "core/base/gameid.h"
#include "core/cards/cards.h"
#include "core/draw/glu_frame.h"
#include "core/moves/glu_moves.h"
#include "framework/ozkapp.h"
#include "program_child.h"
#include "program_driver.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"
#include "shell/menus.h"

namespace {

using namespace programtest;

// --- The child ------------------------------------------------------------------------------------

// The corner bar's buttons in the order the catalogue adds them.
enum CornerButton : int32_t { kMenu = 1, kHelp, kLastTrick, kChat, kNames, kSave, kScoreList };

// What the test asks of the child, a line each in its command file: "game <id>" (whose start
// button to name), "empty 1" and "empty 0" (the empty table over the table, or not), "back" (the
// game ends, the start screen shows).
struct Commands {
    std::string file;
    std::streamoff read = 0;
    int32_t game = 0;
    bool empty = false;
    int emptyFrames = 0;  // frames drawn since the empty table was asked for
};
Commands commands;

void readCommands(TOZKApplication& app) {
    std::ifstream in(commands.file);
    if (!in) return;
    in.seekg(commands.read);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break;
        commands.read = in.tellg();
        if (line.rfind("game ", 0) == 0) commands.game = std::atoi(line.c_str() + 5);
        if (line == "empty 1") commands.empty = true, commands.emptyFrames = 0;
        if (line == "empty 0") commands.empty = false, commands.emptyFrames = 0;
        if (line == "back" && gameMode != 0) {
            menus::endGame(app);
            app.showDialog(catalog::di_start);
        }
    }
}

// Frames a dialog has stood at full strength, and the table at rest.
int steadyFrames = 0, restFrames = 0;
std::string lastScreen, lastTable;

bool cardsFly() {
    if (glu::moveQueueCount != 0) return true;
    for (int32_t p = 1; p <= 20; ++p)
        for (int32_t i = 1; i <= spieler[p].count && i <= 200; ++i)
            if (spieler[p].k[i].flight.active) return true;
    return false;
}

// The human is to act: a decision the bar offers, or a card to play or draw.
bool humanToAct(TOZKApplication& app) {
    const int32_t bar = tablepanels::di_ingamedialog;
    if (shownDialog(app, bar))
        for (int32_t e = 1; e <= app.diags.dialogs[bar].count; ++e) {
            const TOZKElement& el = app.diags.dialogs[bar].elements[e];
            if (el.visible && el.enabled && (el.kind == ekButton || el.kind == ekText)) return true;
        }
    const TBlender& bl = cg.gs.bl;
    return cg.gs.akspieler == 1 && (bl.mayPlayCard || bl.mayDraw);
}

std::string boxText(const TOZKWindowBox& b) {
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", static_cast<int>(std::lround(b.left)),
                  static_cast<int>(std::lround(b.top)), static_cast<int>(std::lround(b.right)),
                  static_cast<int>(std::lround(b.bottom)));
    return text;
}

// The line: which screen shows, whether its box stands at full strength, where the box lies on
// the window, and where the buttons the test presses next are.
std::string overLine(TOZKApplication& app) {
    readCommands(app);
    if (commands.empty) {
        // The table's empty backdrop over all the table drew this frame; the boxes come after.
        if (mainstep::tableDrawn()) glu::coverTable(1);
        ++commands.emptyFrames;
    }
    const int32_t cur = app.currentDialog, bar = catalog::di_cornerbar;
    const int32_t rules = catalog::dia_regeln[cg.gameType <= 17 ? cg.gameType : 0];
    std::string screen = "other";
    int32_t d = 0;
    std::vector<std::pair<std::string, std::string>> targets;
    auto current = [&](int32_t dialog) { return dialog != 0 && cur == dialog && shownDialog(app, dialog); };
    if (current(catalog::di_start)) {
        screen = "start", d = cur;
        targets.push_back({"next", elementRect(app, d, catalog::startGameButtons[commands.game])});
    } else if (current(app.messageDialog)) {
        screen = "box", d = cur;
        targets.push_back({"ok", elementRect(app, d, app.messageCentre)});
    } else if (current(catalog::di_hauptmenue)) {
        screen = gameMode == 0 ? "main" : "menu", d = cur;
        targets.push_back({"next", elementRect(app, d, catalog::mainMenuTiles[2])});
        targets.push_back({"resume", elementRect(app, d, catalog::mainMenuTiles[3])});
    } else if (current(catalog::di_neuesspiel)) {
        screen = "newgame", d = cur;
        targets.push_back({"next", elementRect(app, d, captioned(app, d, "Einzelspiel"))});
    } else if (current(rules)) {
        screen = "rules", d = cur;
        targets.push_back({"next", elementRect(app, d, 2)});
    } else if (current(catalog::di_speichern)) {
        screen = "save", d = cur;
        targets.push_back({"ok", elementRect(app, d, catalog::speichern.ok)});
    } else if (current(Unit1::di_spielliste)) {
        screen = "list", d = cur;
        targets.push_back({"close", elementRect(app, d, catalog::spielliste.button)});
    } else if (gameMode == 1 && shownDialog(app, catalog::di_helppanel)) {
        screen = "help", d = catalog::di_helppanel;
        targets.push_back({"close", elementRect(app, d, catalog::helpPanelButton)});
    } else if (gameMode == 1) {
        screen = "table";
        for (const auto& [name, e] : {std::pair<const char*, int32_t>{"menu", kMenu}, {"save", kSave},
                                      {"help", kHelp}, {"list", kScoreList}})
            if (app.isElementVisible(bar, e) && app.diags.dialogs[bar].elements[e].enabled)
                targets.push_back({name, elementRect(app, bar, e)});
    }
    // A box stands when it has been drawn at full strength for a few frames; the table rests when
    // the human is to act and nothing has moved for half a second.
    if (screen != lastScreen) steadyFrames = 0;
    lastScreen = screen;
    const TOZKDialog* dl = d != 0 ? &app.diags.dialogs[d] : nullptr;
    // Its elements settled too: none fading, none under the pointer.
    bool settled = dl && dl->fade.alpha >= 1 && dl->fade.mode == 0;
    for (int32_t e = 1; settled && e <= dl->count; ++e)
        settled = dl->elements[e].fade.mode == 0 && dl->elements[e].mouseState == 0;
    steadyFrames = settled ? steadyFrames + 1 : 0;
    std::ostringstream table;
    for (int32_t p = 1; p <= 20; ++p)
        table << spieler[p].count << ",";
    table << cg.gs.akspieler << "," << int(cg.gs.phase);
    const bool resting = screen == "table" && humanToAct(app) && !cardsFly() && table.str() == lastTable;
    lastTable = table.str();
    restFrames = resting ? restFrames + 1 : 0;

    std::ostringstream o;
    o << pointerFields(app) << " game=" << int(cg.gameType) << " want=" << commands.game << " screen=" << screen
      << " steady=" << (steadyFrames >= 4 ? 1 : 0) << " rest=" << (restFrames >= 30 ? 1 : 0)
      << " empty=" << (commands.empty ? std::min(commands.emptyFrames, 4) : 0);
    if (d != 0) o << " box=" << boxText(app.dialogOnWindow(d));
    for (const auto& [name, rect] : targets)
        if (!rect.empty()) o << " " << name << "=" << rect;
    return o.str();
}

// --- The test -------------------------------------------------------------------------------------

class ProgramOver : public ::testing::Test {
protected:
    Display display{true};
    testsupport::TempDir home;
    std::string settings;
    ChildProgram<> program{display.name(), home / "screen.txt"};
    TraceFields& table = program.table;
    std::string commandFile = home / "commands.txt";
    int width = 640, height = 480;

    void SetUp() override {
        if (!hasXdotool()) GTEST_SKIP() << "xdotool or netpbm missing";
        ASSERT_FALSE(display.name().empty()) << "no X server";
        ASSERT_TRUE(seedSettings(home, settings));
        ASSERT_TRUE(files::writeTextAtomic(commandFile, ""));
        commands = Commands();
        commands.file = commandFile;
        ASSERT_TRUE(program.start(home.path(), home / "program.log", overLine));
    }
    void TearDown() override { program.stop(); }

    void command(const std::string& line) {
        std::ofstream out(commandFile, std::ios::app);
        out << line << "\n";
    }
    bool on(const std::string& screen) const { return table.text("screen") == screen; }
    bool until(const std::function<bool()>& done, int seconds) { return program.until(done, seconds); }
    // The pointer off every box, where it lights nothing the pictures compare.
    void pointerAside() { program.xdotool("mousemove 4 " + std::to_string(height - 4)); }
    Picture picture(const std::string& name) {
        Picture pic;
        EXPECT_TRUE(photograph(display.name(), home.path(), name, pic, width, height)) << name;
        return pic;
    }
    // The screen as it shows now, and with the table emptied under whatever boxes show.
    void pictures(const std::string& name, Picture& shown, Picture& empty) {
        shown = picture(name);
        command("empty 1");
        EXPECT_TRUE(until([&] { return table.get("empty") >= 4; }, 60)) << name << ": no empty table";
        empty = picture(name + "-empty");
        command("empty 0");
        EXPECT_TRUE(until([&] { return table.get("empty") == 0; }, 60)) << name;
    }
    // Clicks the target of the screen, until the screen moves on from `screen`.
    bool press(const std::string& screen, const std::string& target, int seconds = 60) {
        return until([&] { return on(screen) && table.has(target); }, seconds) &&
               program.clickAt(table.rect(target)) && until([&] { return !on(screen); }, seconds);
    }
};

// Pixels inside a box (its rim left out) that differ by more than a shade, and its pixels.
struct Difference {
    int changed = 0, area = 0;
};
Difference inside(const Picture& a, const Picture& b, const Rect& box) {
    const int x0 = std::max(0, box.x0 + 4), y0 = std::max(0, box.y0 + 4);
    const int x1 = std::min(a.width, box.x1 - 4), y1 = std::min(a.height, box.y1 - 4);
    if (x1 <= x0 || y1 <= y0 || a.width != b.width || a.height != b.height) return {};
    return {changed(a, b, x0, y0, x1, y1), (x1 - x0) * (y1 - y0)};
}

TEST_F(ProgramOver, ABoxOverTheTableCoversItInEveryGame) {
    struct Game {
        const char* name;
        int32_t id;
    };
    const Game games[] = {
        {"zibzib", gameid::kZibZib},     {"skat", gameid::kSkat},   {"romme", gameid::kRomme},
        {"schnapsen", gameid::kSchnapsen}, {"hearts", gameid::kHearts}, {"poker", gameid::kPoker},
    };
    ASSERT_TRUE(until([&] { return on("start"); }, 180)) << "no start screen: " << program.newestLine;
    program.xdotool("mousemove " + std::to_string(width / 2) + " " + std::to_string(height / 2));
    ASSERT_TRUE(until([&] { return program.pointer() == std::make_pair(width / 2, height / 2); }, 60))
        << "the pointer never came";

    for (const Game& game : games) {
        SCOPED_TRACE(game.name);
        // From the start screen through the main menu, the new-game menu and the rules dialog.
        command("game " + std::to_string(game.id));
        ASSERT_TRUE(until([&] { return on("start") && table.get("want") == game.id; }, 120)) << program.newestLine;
        for (const char* screen : {"start", "main", "newgame", "rules"})
            ASSERT_TRUE(press(screen, "next", 120)) << "stuck on " << screen << ": " << program.newestLine;
        ASSERT_TRUE(until([&] { return on("table") && table.get("rest") == 1 && table.get("game") == game.id; }, 240))
            << "the table never came to rest: " << program.newestLine;
        pointerAside();
        Picture tableShown, tableEmpty;
        pictures(std::string(game.name) + "-table", tableShown, tableEmpty);

        // Each box: what opens it, its screen, and how it goes again.
        struct Box {
            const char* name;
            const char* opener;  // the table's target that opens it, or the screen before's
            const char* screen;
            const char* closer;
        };
        const Box boxes[] = {
            {"menu", "menu", "menu", "resume"},
            {"save", "save", "save", "ok"},
            {"saved", "", "box", "ok"},
            {"help", "help", "help", "close"},
            {"scores", "list", "list", "close"},
        };
        for (const Box& b : boxes) {
            SCOPED_TRACE(b.name);
            if (*b.opener) {
                ASSERT_TRUE(until([&] { return on("table") && table.has(b.opener); }, 120))
                    << "no way to open it: " << program.newestLine;
                ASSERT_TRUE(program.clickAt(table.rect(b.opener)));
            }
            ASSERT_TRUE(until([&] { return on(b.screen); }, 120)) << "it never opened: " << program.newestLine;
            pointerAside();
            ASSERT_TRUE(until([&] { return on(b.screen) && table.get("steady") == 1; }, 60))
                << "it never stood: " << program.newestLine;
            const Rect box = table.rect("box");
            ASSERT_FALSE(box.empty()) << program.newestLine;
            const std::string name = std::string(game.name) + "-" + b.name;
            Picture over, empty;
            pictures(name, over, empty);
            ASSERT_GT(over.width, 0);
            // The table held something where the box lies (seen before it opened)...
            const Difference held = inside(tableShown, tableEmpty, box);
            ASSERT_GT(held.area, 0);
            EXPECT_GT(held.changed, held.area / 50) << "nothing of the table lay under the box";
            // ... and nothing of it shows through the box.
            const Difference through = inside(over, empty, box);
            EXPECT_LT(through.changed, through.area / 200)
                << through.changed << " of " << through.area << " pixels of the table show through";
            ASSERT_TRUE(press(b.screen, b.closer)) << "it never closed: " << program.newestLine;
        }
        command("back");
        ASSERT_TRUE(until([&] { return on("start"); }, 120)) << "no way back: " << program.newestLine;
    }
}

}  // namespace
