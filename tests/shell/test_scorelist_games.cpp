// The score list of every game at every seat count its rules offer, in German and English, in a
// 4:3 and a 16:9 window, as the renderer draws it with the program's fonts: opened from the
// corner bar during the first game and shown after two booked results. Every seat is named once,
// cleanly (a name's own list marks never show); every cell of both tables is drawn once, on its
// own line, inside its table and clear of its neighbours (a text too long for its cell is
// shortened there, never run on down its column); every row that shows points has its label; a
// game's description of ordinary length shows whole; the "Spiel n von m" line stands centred under
// the table, clear of the button, and counts the game on the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "card_games.h"
#include "controller/results/resultseam.h"
#include "controller/save/saveareas.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "drawn_box.h"
#include "drawn_lines.h"
#include "framework/draw_elements.h"
#include "framework/ui.h"
#include "games/casino/blackjack.h"
#include "games/casino/poker.h"
#include "games/casino/pokerchips_table.h"
#include "platform/glrecorder.h"
#include "scorelist_fixture.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/screens.h"
#include "shell/menus.h"
#include "shell/rulescommands.h"
#include "shell/rulesdialogs.h"
#include "shell/skatrules.h"
#include "shell/tableclicks.h"
#include "support/programs.h"
#include "text_only_painter.h"

namespace {

using drawelements::TTextCall;

// The seats' names as the controller holds them, and as the list must show them: a leading "^" or
// "!" and a "#" are the list's own marks, not the player's.
struct SeatName {
    const char* held;
    const char* shown;
};
const SeatName kNames[7] = {{"", ""},           {"Ada", "Ada"},       {"^Lara", "Lara"},
                            {"!Tim#2", "Tim2"}, {"Robbie", "Robbie"}, {"Kitty", "Kitty"},
                            {"Wotan", "Wotan"}};

// A description of ordinary length (a real Skat game's), and one no column holds.
const std::string kUsualText = "Mit 2, Spiel 3 mal Grand ergibt 72.";
const std::string kLongText =
    "Gewonnen 1 - Keine 90 2 - Keine 60 3 - Keine 30 4 - Schwarz 5 - Gegen die Alten 6 - Karlchen 7";

bool chipGame(int32_t game) {
    return game == gameid::kPoker || game == gameid::kBlackjack || game == gameid::kSiebzehnUndVier;
}
// The games whose lists are a grid of the games (the others rank the seats): after a result, and
// in the score sheet.
bool gridAfterResult(int32_t game) {
    return !chipGame(game) && game != gameid::kZibZib;
}
bool gridSheet(int32_t game) {
    return gridAfterResult(game);
}

class ScoreListGames : public scorelisttest::ScoreListTest, public ::testing::WithParamInterface<int32_t> {
protected:
    std::vector<DrawnLine> lines;
    struct Placed {
        int32_t e;
        double x, y;
    };
    std::vector<Placed> placed;  // where each element was drawn
    int32_t target = 0;

    void beforeBuild() override {
        cardgames::registerAll();
        pokerchips::install();
        poker::registerRoles();
        blackjack::registerRoles();
    }
    void TearDown() override {
        ui::resetSkin();
        skatrules::uninstall();
        cardgames::uninstall();
        scorelisttest::ScoreListTest::TearDown();
        pokerchips::uninstall();
        saveareas::unregisterAll();
    }

    // The program as it starts in a language, its dialogs fitted to a 4:3 window; texts go to the
    // recording table through the program's own fonts.
    void startProgram(const std::string& language) {
        namespace fs = std::filesystem;
        const fs::path to = fs::path(dir.path()) / "data" / "local" / language;
        fs::create_directories(to);
        for (const char* name : {"fragments.txt", "messages.txt", "c_dialogs.txt"})
            fs::copy_file(fs::path(testsupport::sourceDir()) / "data" / "local" / language / name, to / name,
                          fs::copy_options::overwrite_existing);
        ui::resetSkin();
        const std::string skin = testsupport::sourceDir() + "/data/openzk/";
        ASSERT_TRUE(ui::loadSkinConfig(skin + "config.txt", nullptr));
        ASSERT_TRUE(ui::createFontWidths(skin + "f.cwi", dir / "settings", nullptr));
        startAsTheProgram(language);
        connect();
        for (int f = 0; f < ui::kConfiguredFonts; ++f)
            ui::skin().fonts[f].fontTexture = 10 + f;
        app->texFont = 20;
        useWindow(false);
        app->drawParts.drawElement = [this](int32_t d, int32_t e, int32_t x, int32_t y, float alpha) {
            if (d != target) return;
            placed.push_back({e, static_cast<double>(x), static_cast<double>(y)});
            LinePainter painter(*app, rec, e, lines, {5, 11});
            const TOZKDialog& dl = *app->dialog(d);
            drawelements::TElementPlace place{
                d, e, static_cast<float>(x), static_cast<float>(y), alpha, x - dl.x - app->element(d, e)->x};
            drawelements::drawElement(*app, painter, place);
        };
    }

    void useWindow(bool wide) {
        app->clientWidth = wide ? 1280 : 640, app->clientHeight = wide ? 720 : 480;
        app->aspect = wide ? 16.0 / 9.0 : 4.0 / 3.0;
        app->aspect169 = wide ? 1 : 0;
        app->screenAspect = app->aspect;
        app->refitDialogs();
    }

    // A match of `game` chosen on the start screen and started from its rules dialog with the
    // seat count's entry `entry` of its list (0: the game has no list), the seats named.
    void startMatch(int32_t game, int32_t entry) {
        rng::setSeed(5);
        ASSERT_NE(catalog::startGameButtons[game], 0);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_start, catalog::startGameButtons[game]));
        menus::onMainMenu(*app, catalog::mainMenuTiles[2]);
        ASSERT_TRUE(menus::onMenuDialog(*app, catalog::di_neuesspiel, 3));
        const int32_t rules = catalog::dia_regeln[game];
        if (entry > 0) choose(rules, rulesdialogs::tabs[game].playerCountList, entry);
        ASSERT_TRUE(rulescommands::onRulesDialog(*app, rules, 2));
        ASSERT_EQ(gameMode, 1);
        ASSERT_EQ(cg.gameType, game == gameid::kGinRummy          ? gameid::kRomme
                               : game == gameid::kSechsundsechzig ? gameid::kSchnapsen
                               : game == gameid::kSiebzehnUndVier ? gameid::kBlackjack
                                                                  : game);
        ASSERT_GE(cg.playerCount, 1);
        ASSERT_LE(cg.playerCount, 6);
        for (int32_t s = 1; s <= cg.playerCount; ++s)
            cg.playerNames[s].set(kNames[s].held);
    }

    // The score list as drawn now, its fades run out.
    void drawList() {
        target = Unit1::di_spielliste;
        for (int i = 0; i < 2; ++i) {
            app->updateFades();
            clock.advance(400);
            app->updateFades();
            lines.clear();
            placed.clear();
            app->drawDialogs(0);
        }
    }
    std::vector<DrawnLine> linesOf(int32_t e) const {
        std::vector<DrawnLine> out;
        for (const DrawnLine& l : lines)
            if (l.e == e) out.push_back(l);
        return out;
    }

    TGameResult result(const std::string& text) {
        TGameResult r;
        r.winner = 2;
        for (int32_t s = 1; s <= cg.playerCount; ++s)
            r.points[s] = s == 2 ? 24 * (cg.playerCount - 1) : -24;
        r.text = text;
        return r;
    }

    // Every check of the list as it stands; `what` says which list it is.
    void checkList(const std::string& what, bool grid);
    void checkTable(int32_t e, const std::string& what);
    void checkCaptionClearOfTheButton();
    void checkGameCount(int32_t expected);
};

// The cell texts as the list shows them, "!" and "^" taken off.
std::string shownCell(std::string cell) {
    if (!cell.empty() && cell[0] == '!') cell.erase(0, 1);
    if (!cell.empty() && cell[0] == '^') cell.erase(0, 1);
    return cell;
}

// A drawn line is its cell's text, or the text shortened with "..".
bool showsCell(const std::string& line, const std::string& cell) {
    if (line == cell) return true;
    return line.size() >= 3 && line.compare(line.size() - 2, 2, "..") == 0 &&
           cell.compare(0, line.size() - 2, line, 0, line.size() - 2) == 0;
}

void ScoreListGames::checkTable(int32_t e, const std::string& what) {
    SCOPED_TRACE(what + ", table element " + std::to_string(e));
    const int32_t d = Unit1::di_spielliste;
    const TOZKElement& el = *app->element(d, e);
    const size_t cols = static_cast<size_t>(std::max<int32_t>(0, el.pressPointer));
    ASSERT_GE(cols, 2u);
    const std::vector<std::string> all = cells(d, e);
    ASSERT_FALSE(all.empty()) << "the table holds no cells";
    ASSERT_EQ(all.size() % cols, 0u) << "its rows are not whole";
    // Every row on screen (the list shows its newest rows).
    const size_t first = static_cast<size_t>(el.TopIndex) * cols;
    const size_t last = first + (static_cast<size_t>(el.visibleRows) + 1) * cols;
    std::vector<std::string> expected;
    for (size_t n = 0; n < all.size(); ++n) {
        if (n >= cols && (n < first + cols || n >= last)) continue;  // out of sight (the titles stay)
        const std::string shown = shownCell(all[n]);
        if (!shown.empty()) expected.push_back(shown);
    }
    const std::vector<DrawnLine> drawn = linesOf(e);
    ASSERT_FALSE(drawn.empty()) << "nothing drawn";
    // Each drawn line is one cell's text on its own line; each cell is drawn once.
    std::vector<bool> used(expected.size());
    for (const DrawnLine& l : drawn) {
        if (l.text == "|") continue;  // the mark under a two-line heading
        EXPECT_NE(l.text.substr(0, 1), "^") << "\"" << l.text << "\" shows the list's mark";
        EXPECT_NE(l.text.substr(0, 1), "!") << "\"" << l.text << "\" shows the list's mark";
        bool found = false;
        for (size_t k = 0; k < expected.size() && !found; ++k)
            if (!used[k] && showsCell(l.text, expected[k])) used[k] = found = true;
        EXPECT_TRUE(found) << "\"" << l.text << "\" is no cell of the table: a cell ran on";
    }
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_TRUE(used[k]) << "the cell \"" << expected[k] << "\" is not drawn";
    // Inside the table's box, and clear of the other texts on the same line.
    const auto box = std::find_if(placed.begin(), placed.end(), [&](const Placed& p) { return p.e == e; });
    ASSERT_NE(box, placed.end()) << "the table is not drawn";
    // The table's box as the list drawing lays it down.
    const double boxLeft = box->x - 1, boxRight = box->x + el.width + 4 / (app->getAspect() * 3 / 4) + 1;
    for (const DrawnLine& l : drawn) {
        EXPECT_GE(l.x0, boxLeft) << "\"" << l.text << "\" sticks out of the table on the left";
        EXPECT_LE(l.x1, boxRight) << "\"" << l.text << "\" sticks out of the table on the right";
        // The headings stand above the box; every row under them starts inside it.
        if (l.y > box->y) {
            EXPECT_LT(l.y, box->y + el.height) << "\"" << l.text << "\" stands below the table";
        }
        for (const DrawnLine& o : drawn) {
            if (&o == &l || std::abs(o.y - l.y) > 1) continue;
            const bool overlap = l.x0 < o.x1 - 0.5 && o.x0 < l.x1 - 0.5;
            EXPECT_FALSE(overlap) << "\"" << l.text << "\" " << l.x0 << ".." << l.x1 << " runs into \""
                                  << o.text << "\" " << o.x0 << ".." << o.x1;
        }
    }
    // A row that shows anything beside its first and last cell is labelled by one of them.
    for (size_t row = 1; row * cols < all.size(); ++row) {
        bool shows = false;
        for (size_t j = 1; j + 1 < cols; ++j)
            shows = shows || !shownCell(all[row * cols + j]).empty();
        if (!shows) continue;
        const bool labelled =
            !shownCell(all[row * cols]).empty() || !shownCell(all[row * cols + cols - 1]).empty();
        EXPECT_TRUE(labelled) << "row " << row << " shows points but has no label";
    }
}

void ScoreListGames::checkList(const std::string& what, bool grid) {
    SCOPED_TRACE(what);
    const int32_t d = Unit1::di_spielliste;
    const catalog::ScoreListElements& s = catalog::spielliste;
    ASSERT_TRUE(shown(d));
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "16:9" : "4:3");
        useWindow(wide);
        drawList();
        checkTable(s.list, what);
        if (grid) checkTable(s.grid, what);
        // Every seat named once in each table that names them, and nowhere with a mark.
        const int32_t game = cg.gameType;
        for (const int32_t e : grid ? std::vector<int32_t>{s.list, s.grid} : std::vector<int32_t>{s.list}) {
            for (int32_t seat = 1; seat <= cg.playerCount; ++seat) {
                if (game == gameid::kBlackjack && seat == cg.gs.blackjack.dealerSeat) continue;
                const std::string name = kNames[seat].shown;
                int32_t found = 0;
                for (const DrawnLine& l : linesOf(e)) {
                    // Jass names its two teams, each a pair of names.
                    const std::string text = l.text;
                    if (game == gameid::kJass) {
                        found += text.find(name.substr(0, 3)) != std::string::npos;
                    } else {
                        found += showsCell(text, name) && text.size() >= std::min<size_t>(name.size(), 4);
                    }
                }
                EXPECT_EQ(found, 1) << "seat " << seat << " \"" << name << "\" in table element " << e;
            }
        }
        checkCaptionClearOfTheButton();
    }
    useWindow(false);
}

void ScoreListGames::checkCaptionClearOfTheButton() {
    const int32_t d = Unit1::di_spielliste;
    const catalog::ScoreListElements& s = catalog::spielliste;
    const drawnbox::Box button = drawnbox::drawnBox(*app, rec, d, s.button);
    ASSERT_FALSE(button.empty()) << "the button is not drawn";
    std::vector<drawnbox::Box> captions;
    for (const int32_t e : {s.info1, s.info2}) {
        const std::string caption = app->getCaptionText(d, e);
        if (caption.empty() || caption == "!") continue;
        const drawnbox::Box b = drawnbox::drawnBox(*app, rec, d, e);
        ASSERT_FALSE(b.empty()) << "the caption \"" << caption << "\" is not drawn";
        const bool onButton =
            b.left < button.right && button.left < b.right && b.top < button.bottom && button.top < b.bottom;
        EXPECT_FALSE(onButton) << "\"" << caption << "\" " << b.top << ".." << b.bottom
                               << " lies on the button " << button.top << ".." << button.bottom;
        // The line under the table stands centred in the dialog, as its title does, in a wide
        // window too.
        if (e == s.info1) {
            const drawnbox::Box title = drawnbox::drawnBox(*app, rec, d, 1);  // the dialog's title
            ASSERT_FALSE(title.empty()) << "the title is not drawn";
            const double off = (b.left + b.right) / 2 - (title.left + title.right) / 2;
            EXPECT_LT(std::abs(off), 0.07 * app->clientWidth)
                << "\"" << caption << "\" stands " << off << " pixels off the title's middle";
        }
        for (const drawnbox::Box& o : captions) {
            const bool overlap = b.left < o.right && o.left < b.right && b.top < o.bottom && o.top < b.bottom;
            EXPECT_FALSE(overlap) << "the two captions lie on each other";
        }
        captions.push_back(b);
    }
}

// The caption names the game on the table (or the last one booked) where it counts "Spiel n von m".
void ScoreListGames::checkGameCount(int32_t expected) {
    const std::string caption = app->getCaptionText(Unit1::di_spielliste, catalog::spielliste.info1);
    std::smatch m;
    if (!std::regex_search(caption, m, std::regex("(Spiel|Game) ([0-9]+) (von|of) "))) return;
    EXPECT_EQ(std::stoi(m[2].str()), expected) << "\"" << caption << "\"";
}

TEST_P(ScoreListGames, EverySeatNamedCleanlyEveryCellInItsColumnAndTheCaptionClearOfTheButton) {
    const int32_t game = GetParam();
    int32_t cases = 0;
    for (const std::string language : {"de", "en"}) {
        startProgram(language);
        ASSERT_FALSE(HasFatalFailure());
        const int32_t rules = catalog::dia_regeln[game];
        const int32_t countList = rulesdialogs::tabs[game].playerCountList;
        const int32_t entries = countList != 0 ? app->element(rules, countList)->Stringscount : 0;
        bool fresh = true;
        for (int32_t entry = entries > 0 ? 1 : 0; entry <= entries; ++entry) {
            // Each seat count on a program started afresh.
            if (!fresh) startProgram(language);
            fresh = false;
            ASSERT_FALSE(HasFatalFailure());
            startMatch(game, entry);
            ASSERT_FALSE(HasFatalFailure());
            ++cases;
            SCOPED_TRACE(language + ", " + std::to_string(cg.playerCount) + " seats");
            // 1. From the corner bar during the first game, opened in either window: the list
            // lays its lines out for the window it opens in.
            for (const bool wide : {false, true}) {
                useWindow(wide);
                tableclicks::cornerBar(*app, 7);
                checkGameCount(1);
                checkList(
                    wide ? "opened during the first game in a wide window" : "opened during the first game",
                    gridSheet(game));
                tableclicks::cornerBar(*app, 7);
            }
            // 2. After two results: the list the second one left.
            resultseam::showGameResult(result(kUsualText), false);
            resultseam::showGameResult(result(kLongText), false);
            ASSERT_EQ(cg.gs.gamesPlayed, 2);
            app->showDialog(Unit1::di_spielliste);
            checkGameCount(2);
            checkList("after two results", gridAfterResult(game));
            if (gridAfterResult(game)) {
                const std::vector<DrawnLine> rows = linesOf(catalog::spielliste.list);
                const bool whole = std::any_of(rows.begin(), rows.end(),
                                               [](const DrawnLine& l) { return l.text == kUsualText; });
                EXPECT_TRUE(whole) << "the description \"" << kUsualText << "\" is not shown whole";
            }
            // 3. The score sheet of the match so far, as the menu opens it.
            resultsheet::showScoreSheet(0, nullptr);
            app->showDialog(Unit1::di_spielliste);
            checkList("the score sheet after two results", gridSheet(game));
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_GT(cases, 0);
}

INSTANTIATE_TEST_SUITE_P(Games, ScoreListGames,
                         // Every game, by its id.
                         ::testing::Range<int32_t>(gameid::kZibZib, gameid::kGameCount),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return std::to_string(i.param); });

}  // namespace
