// The result sheet: point texts, names, booking, win points, the lists and the end-of-match summary.
#include <gtest/gtest.h>

#include <vector>

#include "controller/central.h"
#include "controller/results/resultseam.h"
#include "controller/results/resultsheet.h"
#include "controller/sound/sound.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/cards/cards.h"
#include "core/table/tableview_labels.h"
#include "platform/clock.h"
#include "tests/support/recording_msgbox.h"
#include "tests/support/running_game.h"

namespace {

using testsupport::RunningGame;

// Fragments as their keys in angle brackets, "%1" filled after a colon.
std::string fragment(const std::string& key, const std::string& s1, const std::string& s2, const std::string&,
                     const std::string&) {
    std::string t = "<" + key;
    if (!s1.empty()) t += ":" + s1;
    if (!s2.empty()) t += "," + s2;
    return t + ">";
}

double charWidth(const std::string& text) {
    return static_cast<double>(text.size());
}

class EffectLog : public sound::SilentPlayer {
public:
    std::vector<int32_t> effects;
    void playEffect(int32_t code, int32_t, int32_t) override { effects.push_back(code); }
};

class ResultSheet : public ::testing::Test {
protected:
    void SetUp() override {
        cg = TCG();
        cg.playerCount = 3;
        const char* names[6] = {"Ann", "Ben", "Cem", "Dora", "Eva", "Finn"};
        for (int s = 1; s <= 6; ++s)
            cg.playerNames[s].set(names[s - 1]);
        textseam::setFragmentLookup(&fragment);
        resultsheet::Dialog d;
        d.textWidth = &charWidth;
        resultsheet::setDialog(d);
        resultsheet::setFacts({});
    }
    void TearDown() override {
        textseam::setFragmentLookup(nullptr);
        resultsheet::setDialog({});
        resultsheet::setFacts({});
        cg = TCG();
    }
    void totals(std::initializer_list<int32_t> t) {
        int32_t s = 1;
        for (int32_t v : t)
            cg.gs.seatTotals[s++] = v;
    }
    std::vector<int32_t> win() const {
        std::vector<int32_t> w;
        for (int32_t s = 1; s <= cg.playerCount; ++s)
            w.push_back(cg.gs.seatWinPoints[s]);
        return w;
    }
};

TEST_F(ResultSheet, PointTextsByGame) {
    struct Row {
        int game;
        bool gin;
        int32_t points;
        bool keepZero, plus;
        const char* text;
    } rows[] = {
        {gameid::kSkat, false, 0, false, false, ""},
        {gameid::kSkat, false, 0, true, false, "0"},
        {gameid::kSkat, false, 12, false, false, "+12"},
        {gameid::kSkat, false, -7, false, false, "-7"},
        {gameid::kRomme, true, 0, false, false, "0"},
        {gameid::kRomme, true, 5, false, false, "5"},
        {gameid::kRomme, true, 5, false, true, "+5"},
        {gameid::kRomme, true, -5, false, true, "-5"},
        {gameid::kSchnapsen, false, 3, false, false, "3"},
        {gameid::kWar, false, 0, false, false, "0"},
        {gameid::kPoker, false, 0, true, false, ""},
        {gameid::kPoker, false, 250, false, false, "+ 250"},
        {gameid::kBlackjack, false, -40, false, false, "-40"},
    };
    for (const Row& r : rows) {
        RunningGame game(r.game);
        cg.gs.romme.variantGinRummy = r.gin;
        EXPECT_EQ(resultsheet::signedPointsText(r.points, r.keepZero, r.plus), r.text)
            << "game " << r.game << " " << r.points;
    }
}

TEST_F(ResultSheet, LongNamesEndInTwoPointsWithoutABlankBeforeThem) {
    RunningGame game(gameid::kSkat);
    cg.playerNames[1].set("Maximilian von Hohenberg");  // 24 units; 208 / 11.5 lets 18 stand
    cg.playerNames[2].set("Anna");
    cg.playerNames[3].set("");
    EXPECT_EQ(resultsheet::seatName(1), "Maximilian von Ho..");
    EXPECT_EQ(resultsheet::seatName(2), "Anna");
    EXPECT_EQ(resultsheet::seatName(3), "<f_dialog_spieler..");  // "Spieler 3", cut too
    // Cut right after a blank: the blank goes.
    resultsheet::Dialog d;
    d.textWidth = [](const std::string& t) { return 1.1 * static_cast<double>(t.size()); };  // 16 stand
    resultsheet::setDialog(d);
    EXPECT_EQ(resultsheet::seatName(1), "Maximilian von..");
    // Not shortened: the name as it is.
    std::string text;
    resultsheet::seatNameFitted(1, false, "", false, 0, text);
    EXPECT_EQ(text, "Maximilian von Hohenberg");
    resultsheet::seatNameFitted(1, true, "Bo", false, 0, text);
    EXPECT_EQ(text, "Bo");
}

TEST_F(ResultSheet, WinPointsByGame) {
    {
        RunningGame game(gameid::kSkat);
        totals({30, -10, -20});
        resultsheet::recomputeWinPoints();
        EXPECT_EQ(win(), (std::vector<int32_t>{90, -30, -60}));
    }
    {
        RunningGame game(gameid::kZibZib);
        resultsheet::recomputeWinPoints();
        EXPECT_EQ(win(), (std::vector<int32_t>{50, 10, 0}));
        cg.gs.zibzib.options.positiveScoring = 1;
        resultsheet::recomputeWinPoints();
        EXPECT_EQ(win(), (std::vector<int32_t>{30, -10, -20}));
    }
    {
        RunningGame game(gameid::kPoker);
        static resultsheet::TBetSeatResult seats[4];
        seats[1].place = 1, seats[2].place = 3, seats[3].place = 0;
        resultsheet::Facts f;
        f.betSeat = [](int32_t s) { return &seats[s]; };
        f.lowestOpponentLevel = [] { return 2; };
        resultsheet::setFacts(f);
        cg.gs.gamesPlayed = 12;
        resultsheet::recomputeWinPoints();
        EXPECT_EQ(win(), (std::vector<int32_t>{62488, 42512, 62488}));
        // A match of more than 499 hands (blinds that never rise) counts as 499: the hands may
        // not run into the level's digit, nor the first place's code below its place.
        for (const int32_t hands : {499, 500, 1200}) {
            SCOPED_TRACE(hands);
            cg.gs.gamesPlayed = hands;
            resultsheet::recomputeWinPoints();
            EXPECT_EQ(win(), (std::vector<int32_t>{62001, 42999, 62001}));
        }
    }
}

TEST_F(ResultSheet, BookingCountsTheGameAndASkippedResultBooksNothing) {
    RunningGame game(gameid::kSkat);
    TGameResult r;
    r.points[1] = 18, r.points[2] = -5, r.points[3] = 0;
    r.text = "Grand";
    resultsheet::bookResult(r);
    EXPECT_EQ(cg.gs.gamesPlayed, 1);
    EXPECT_EQ(cg.gs.phase, 5);
    EXPECT_EQ(cg.scoreColumnText(1), "Grand");
    EXPECT_EQ(cg.gs.seatTotals[1], 18);
    EXPECT_EQ(cg.gs.seatTotals[2], -5);
    EXPECT_EQ(cg.gs.seatWinPoints[1], 18 + 5 + 18);

    r.skip = 1;
    r.points[1] = 100;
    resultsheet::bookResult(r);
    EXPECT_EQ(cg.gs.gamesPlayed, 1);
    EXPECT_EQ(cg.gs.seatTotals[1], 18);
    EXPECT_EQ(cg.scoreCell(2, 1), 0);
}

// At a game's end each portrait shows how its seat did in that game: by its points as booked. The
// seat that won a Poker pot smiles and those that paid into it look sad (every face cried before,
// the winner's too); Hearts counts penalties (the fewest did well), Old Maid takes points only
// from the seat left with the card. Costs under a millisecond.
TEST_F(ResultSheet, AtAGamesEndEachPortraitFollowsItsPointsOfTheGame) {
    platform::FakeClock clock{5000};
    platform::Clock* previousClock = platform::setClock(&clock);
    const ctlview::Binding previousView = ctlview::binding();
    ctlview::Binding view = previousView;
    view.phase = &cg.gs.phase;
    view.akspieler = &cg.gs.akspieler;
    ctlview::bind(view);
    resultsheet::install();
    struct Row {
        int game;
        int32_t points[4];
        bool scoredWell[4];
    } rows[] = {
        {gameid::kPoker, {0, 60, -40, -20}, {false, true, false, false}},
        {gameid::kPoker, {0, -20, 0, 20}, {false, false, false, true}},
        {gameid::kHearts, {0, 3, 0, 23}, {false, false, true, false}},
        {gameid::kOldMaid, {0, 0, -1, 0}, {false, true, false, true}},
        {gameid::kSkat, {0, -5, 0, 18}, {false, false, false, true}},
    };
    for (const Row& row : rows) {
        RunningGame game(row.game);
        cg.gs.gamesPlayed = 0;
        TGameResult r;
        for (int32_t s = 1; s <= 3; ++s) r.points[s] = row.points[s];
        resultsheet::bookResult(r);
        ASSERT_EQ(cg.gs.phase, 5);
        for (int32_t s = 1; s <= 3; ++s) {
            clock.advance(1000);  // the smoothing has reached its goal
            const float mood = tableview::seatMood(s);
            if (row.scoredWell[s])
                EXPECT_GT(mood, 0.5f) << "game " << row.game << ", seat " << s << " scored " << row.points[s];
            else
                EXPECT_LT(mood, -0.5f) << "game " << row.game << ", seat " << s << " scored " << row.points[s];
        }
    }
    resultsheet::uninstall();
    EXPECT_EQ(tableview::labelSource().seatScoredWell, nullptr);
    ctlview::bind(previousView);
    platform::setClock(previousClock);
}

TEST_F(ResultSheet, ApplauseWhenTheLocalSeatWins) {
    EffectLog log;
    sound::Player* previous = sound::setPlayer(&log);
    struct Row {
        int game;
        int32_t winner;
        size_t effects;
    } rows[] = {{gameid::kHearts, 1, 1}, {gameid::kOldMaid, 1, 0}, {gameid::kBlackjack, 1, 0},
                {gameid::kHearts, 0, 0}, {gameid::kHearts, 2, 0},  {gameid::kSkat, 1, 0}};
    for (const Row& row : rows) {
        RunningGame game(row.game);
        log.effects.clear();
        TGameResult r;
        r.winner = row.winner;
        r.skip = 1;
        resultsheet::bookResult(r);
        EXPECT_EQ(log.effects.size(), row.effects) << "game " << row.game << " winner " << row.winner;
        if (!log.effects.empty()) {
            EXPECT_EQ(log.effects[0], 17);
        }
    }
    sound::setPlayer(previous);
}

TEST_F(ResultSheet, TheGridShowsTheLastGamesOfTheRing) {
    RunningGame game(gameid::kSchwimmen);
    cg.gs.gamesPlayed = 250;
    for (int32_t d = 201; d <= 250; ++d)
        cg.setScoreCell(std::to_string(d), d, 1);
    resultsheet::Lists lists;
    resultsheet::buildScoreSheetLists(nullptr, lists);
    const size_t width = 3 + 2;
    // The name row, 50 games, an empty row.
    ASSERT_EQ(lists.history.size(), width * (1 + 50 + 1));
    EXPECT_EQ(lists.history[width], "!201.");
    EXPECT_EQ(lists.history[width + 1], "!+201");
    EXPECT_EQ(lists.history[width * 50], "!250.");
    EXPECT_EQ(lists.history[2], "!^Ben");  // even seats in the alternate style
    // Totals: names, sums, the win row, an empty row.
    ASSERT_EQ(lists.totals.size(), 24u);
    EXPECT_EQ(lists.totals[6 + 5], "<f_dialog_summe>");
}

TEST_F(ResultSheet, RankingListOfAChipGame) {
    RunningGame game(gameid::kPoker);
    static resultsheet::TBetSeatResult seats[4];
    for (auto& s : seats)
        s = {};
    resultsheet::Facts f;
    f.betSeat = [](int32_t s) { return &seats[s]; };
    f.chipSum = [](int32_t s) { return s == 1 ? 500 : s == 2 ? 900 : 500; };
    f.minimumStake = [] { return 20; };
    f.roundsLimit = [] { return 30; };
    resultsheet::setFacts(f);
    cg.gs.gamesPlayed = 4;
    cg.gs.phase = 5;  // the fourth game's result is booked and shows
    TGameResult r;
    r.points[2] = 400;
    resultsheet::Lists lists;
    resultsheet::buildResultLists(r, lists);
    ASSERT_EQ(lists.history.size(), 4u * 6);  // header, empty row, three seats, empty row
    // Seat 2 leads; seats 1 and 3 share the second place.
    EXPECT_EQ(lists.history[8], "!1.");
    EXPECT_EQ(lists.history[10], "!+ 400");
    EXPECT_EQ(lists.history[11], "!900");
    EXPECT_EQ(lists.history[12], "!2.");
    EXPECT_EQ(lists.history[16], "!2.");
    EXPECT_EQ(resultsheet::localPlace, 2);
    EXPECT_EQ(lists.historyThirdText, "39");  // seat 1 in the second row; nobody is out
    EXPECT_EQ(lists.caption, "<f_dialog_spiellisterunden1:4,30>\r");
    EXPECT_EQ(lists.continueCaption, "<f_dialog_weiter>");
}

TEST_F(ResultSheet, DoppelkopfPlacesShareAndSkip) {
    RunningGame game(gameid::kDoppelkopf);
    cg.playerCount = 4;
    totals({10, 30, 30, -70});
    resultsheet::recomputeWinPoints();
    const std::string text = resultsheet::standingsText();
    EXPECT_NE(text.find("\r1. Platz: Ben, +30"), std::string::npos) << text;
    EXPECT_NE(text.find("\r1. Platz: Cem, +30"), std::string::npos);
    EXPECT_NE(text.find("\r3. Platz: Ann, +10"), std::string::npos);
    EXPECT_EQ(text.find("Ben<f_dialog_und>Cem<f_dialog_gewinnen>."), 0u);
}

// The summary names the seats with the best deciding value when none passes the old start value.
TEST_F(ResultSheet, TheSummaryAlwaysHasWinners) {
    struct Row {
        int game;
        bool positive;
        std::vector<int32_t> totals;
        std::vector<int32_t> winners;
    } rows[] = {
        {gameid::kZibZib, false, {0, 0, 0}, {1, 2, 3}},  // all win points 0
        {gameid::kZibZib, true, {-4, -9, -4}, {1, 3}},   // positive scoring, nobody above 0
        {gameid::kZibZib, false, {-20, 5, -20}, {2}},   {gameid::kCanasta, false, {-300, -100, -100}, {2, 3}},
        {gameid::kHearts, false, {40, 12, 12}, {2, 3}},
    };
    for (const Row& row : rows) {
        RunningGame game(row.game);
        cg.gs.zibzib.options.positiveScoring = row.positive;
        totals({row.totals[0], row.totals[1], row.totals[2]});
        resultsheet::recomputeWinPoints();
        if (row.game == gameid::kHearts)
            for (int s = 1; s <= 3; ++s)
                cg.gs.seatWinPoints[s] = cg.gs.seatTotals[s];
        EXPECT_EQ(resultsheet::matchWinners(), row.winners) << "game " << row.game;
        const std::string text = resultsheet::standingsText();
        EXPECT_EQ(text.find("<f_dialog_spieler>0"), std::string::npos) << text;
    }
    RunningGame game(gameid::kZibZib);
    totals({0, 0, 0});
    resultsheet::recomputeWinPoints();
    EXPECT_EQ(resultsheet::standingsText().substr(0, 47), "Ann, Ben<f_dialog_und>Cem<f_dialog_gewinnen><f_");
}

TEST_F(ResultSheet, ZibZibSummaryAndScoreSheet) {
    RunningGame game(gameid::kZibZib);
    totals({30, -10, -20});
    resultsheet::recomputeWinPoints();
    EXPECT_EQ(resultsheet::standingsText(),
              "Ann<f_dialog_gewinnt><f_dialog_spielpunkte:+30> (+50 <f_dialog_gewinnpunkte>).\r\r"
              "<f_dialog_punktestände>\rAnn: +30<f_dialog_punkte> (+50 <f_dialog_gewinnpunkte>)"
              "\rBen: -10<f_dialog_punkte> (+10 <f_dialog_gewinnpunkte>)"
              "\rCem: -20<f_dialog_punkte> (0 <f_dialog_gewinnpunkte>)");
    resultsheet::Lists lists;
    resultsheet::buildScoreSheetLists(nullptr, lists);
    ASSERT_EQ(lists.history.size(), 4u * 6);
    EXPECT_EQ(lists.history[2], "!<f_dialog_strafpunkte>");
    EXPECT_EQ(lists.history[10], "!+30");
    EXPECT_EQ(lists.history[18], "!-20");
    EXPECT_EQ(lists.selectedRow, 1);
    EXPECT_FLOAT_EQ(lists.historyScale, 1.2f);
    EXPECT_EQ(lists.dialogTop, 120);
}

// The score list ranks every seat by its total, the local seat (Ann) too, wherever it falls; the
// local seat's row is the selected one.
TEST_F(ResultSheet, TheZibZibScoreListRanksTheLocalSeatByItsTotal) {
    RunningGame game(gameid::kZibZib);
    cg.playerCount = 4;
    const struct {
        std::initializer_list<int32_t> totals;
        std::vector<std::string> rows;  // place and name
        int32_t localRow;
    } cases[] = {
        {{-10, 0, -8, -11}, {"!1.", "Ben", "!2.", "Cem", "!3.", "Ann", "!4.", "Dora"}, 3},
        {{5, 0, -8, -11}, {"!1.", "Ann", "!2.", "Ben", "!3.", "Cem", "!4.", "Dora"}, 1},
        {{-20, 0, -8, -11}, {"!1.", "Ben", "!2.", "Cem", "!3.", "Dora", "!4.", "Ann"}, 4},
        {{-8, 0, -8, -11}, {"!1.", "Ben", "!2.", "Ann", "!2.", "Cem", "!4.", "Dora"}, 2},
    };
    for (const auto& c : cases) {
        totals(c.totals);
        resultsheet::Lists lists;
        resultsheet::buildScoreSheetLists(nullptr, lists);
        std::vector<std::string> rows;
        for (size_t r = 2; r < 6 && 4 * r + 1 < lists.history.size(); ++r) {
            rows.push_back(lists.history[4 * r]);
            rows.push_back(lists.history[4 * r + 1]);
        }
        EXPECT_EQ(rows, c.rows) << "Ann " << *c.totals.begin();
        EXPECT_EQ(lists.selectedRow, c.localRow) << "Ann " << *c.totals.begin();
    }
}

TEST_F(ResultSheet, InstalledSheetShowsTheZibZibBox) {
    RunningGame game(gameid::kZibZib);
    testsupport::RecordingMsgBox boxes;
    resultsheet::install();
    TGameResult r;
    r.winner = 2;
    r.points[1] = -12, r.points[3] = -3;
    r.text = "Lisa gewinnt";
    cg.showGameResult(r, false);
    resultsheet::uninstall();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "Lisa gewinnt");
    EXPECT_EQ(cg.gs.gamesPlayed, 1);
    EXPECT_EQ(cg.gs.seatWinPoints[2], 12);
}

}  // namespace

namespace {

TMatchTally pokerTally;

TEST_F(ResultSheet, APokerHandThatDoesNotCountEndsACompleteRunOfMatches) {
    central::createController();
    cg.playerCount = 2;
    playerCount = 2;
    RunningGame game(gameid::kPoker);
    resultsheet::Facts f;
    f.matchTally = [] { return &pokerTally; };
    resultsheet::setFacts(f);
    resultsheet::install();
    testsupport::RecordingMsgBox boxes;
    resultsummary::reset(pokerTally);
    TGameResult r;
    r.skip = 1;
    cg.showGameResult(r, false);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(pokerTally.rounds, 2);
    pokerTally.matches = 20;
    cg.showGameResult(r, false);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "Spielergebnis");
    EXPECT_EQ(pokerTally.matches, 1);
    EXPECT_EQ(pokerTally.rounds, 2);  // the new run's first round, then this one
    resultsheet::uninstall();
    playerCount = 0;
    central::releaseController();
}

}  // namespace
