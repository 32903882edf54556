// The real program in the internet lobby, driven with the mouse on an X server of the test's own,
// against the lobby stand-in on 127.0.0.1 (its address given with "serverlist:"): the new-game
// menu's "Internetspiel" greets on the welcome, its "OK" lists the rooms, "Raum betreten" the
// room's games, "Teilnehmen" fails on a dead host with its box, "Eigenes Spiel" announces and
// hosts the own game (closing the window there asks first, and "Nein" keeps it), and "Abbruch"
// and "Zurück" walk back to the start, withdrawing the game and leaving the server; then the
// quick start's "Internet Game" hosts its own game by itself. Closing the window over the failed
// join's box ends the program. The listed games' hosts are loopback addresses where nothing
// listens. The program also joins a relayed game a net_peer opened at the stand-in relay and plays
// it with the peer, and asks for the private area's games under its password. Runs with
// ZZ_PLAY_GAME set, as the other mouse-driven tests do;
// ZZ_SCREENSHOTS=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "program_driver.h"
#include "support/scoped_env.h"
#include "tests/net/lobby_standin.h"

extern char** environ;

namespace {

using namespace programtest;

const char* const kScenario =
    "http /list.php GET_SERVERLIST answer 1|http://127.0.0.1:$PORT/g1|1|25|1233|Erster Server/ZK#\n"
    "http /g1 GET_STATE answer 5|OK\n"
    "http /g1 GET_STATE2 answer 12|Heute ist der Server offen.\n"
    "http /g1 GET_ROOMLIST answer 2|Lobby|1|0|0|Alle Spiele|Alle#Profis|2|0|0|Nur fuer Profis|Profi#\n"
    "http /g1 GET_GAMELIST answer 3|127.0.0.5|11|0|0|Spiel A#127.0.0.6|12|0|0|Spiel B#\n"
    "http /g1 CREATE answer 6|OK\n"
    "http /g1 CLOSE answer 7|OK\n"
    "http /g1 IPREFRESH answer OK\n";

// Where things are in the 640 x 480 window.
constexpr int kQuickStartTileX = 200, kQuickStartTileY = 160;  // main menu "Neues Spiel"
constexpr int kModeRightX = 430, kModeRightY = 256;            // the mode list's right arrow
constexpr int kStartX = 373, kStartY = 308;                    // "Starten"
constexpr int kWelcomeOkX = 368, kWelcomeOkY = 293;
constexpr int kFirstRowX = 130, kFirstRowY = 120;
constexpr int kButton1X = 158, kButton2X = 305, kButtonsY = 305;
constexpr int kBackX = 305, kBackY = 350;
constexpr int kExtendedTileX = 310, kExtendedTileY = 160;     // main menu " Erweitertes Spiel"
constexpr int kInternetEntryX = 314, kInternetEntryY = 199;   // new-game menu "Internetspiel"
constexpr int kNewGameBackX = 314, kNewGameBackY = 328;
constexpr int kBoxOkX = 303, kBoxOkY = 270;                   // a message box's "OK"
constexpr int kAbbruchX = 214, kAbbruchY = 366;               // the session screen's "Abbruch"
constexpr int kPrivateBoxX = 129, kPrivateBoxY = 251;         // the welcome's "Privater Bereich"
constexpr int kPasswordX = 373, kPasswordY = 252;             // and its password field

bool startEnabled(const Picture& p) { return buttonFace(p, 330, 300, 420, 316) > 450; }
bool welcomeShown(const Picture& p) { return buttonFace(p, 330, 285, 410, 300) > 450; }
bool ownGameButtonShown(const Picture& p) { return buttonFace(p, 255, 297, 355, 313) > 450; }
bool sessionScreenShown(const Picture& p) { return buttonFace(p, 175, 358, 255, 374) > 450; }
// The question before the program ends a network game: "Ja" and "Nein".
constexpr int kQuitNoX = 399, kQuitNoY = 282;
bool quitQuestion(const Picture& p) { return buttonFace(p, 230, 272, 304, 281) > 400 && buttonFace(p, 362, 272, 436, 281) > 400; }
bool joinFailedBox(const Picture& p) { return buttonFace(p, 262, 262, 345, 279) > 200 && !ownGameButtonShown(p); }

class ProgramLobby : public ::testing::Test {
protected:
    std::unique_ptr<MouseSession> session;  // only when the test runs: it starts an X server
    testsupport::ScopedEnv env;
    std::string folder;
    Picture pic;

    void SetUp() override {
        if (const std::string off = mouseTestsOff(); !off.empty()) GTEST_SKIP() << off;
        session = std::make_unique<MouseSession>();
        ASSERT_EQ(session->problem(), "");
        folder = session->home / "shots";
        files::makeDirs(folder);
        // The program asks only the stand-in, never through a proxy.
        env.set("NO_PROXY", "127.0.0.1");
        env.set("no_proxy", "127.0.0.1");
        env.set("http_proxy", nullptr);
        env.set("HTTP_PROXY", nullptr);
    }
    bool look(const std::string& name, const std::function<bool(const Picture&)>& what, int seconds = 60) {
        return waitFor([&] { return photograph(session->x(), folder, name, pic) && what(pic); }, seconds);
    }
    // From the main menu: " Erweitertes Spiel", then its "Internetspiel". A press while the main
    // menu still fades in is lost: pressed again until the new-game menu shows.
    bool openInternetGame(const std::string& prefix) {
        const bool menu = waitFor(
            [&] {
                click(session->x(), kExtendedTileX, kExtendedTileY);
                return look(prefix + "_newgame", newGameMenu, 10);
            },
            60);
        if (menu) click(session->x(), kInternetEntryX, kInternetEntryY);
        return menu;
    }
};

TEST_F(ProgramLobby, WelcomeRoomsGamesAndTheOwnGame) {
    MouseSession& m = *session;
    lobbytest::StandIn standIn(kScenario);
    ASSERT_NE(standIn.port(), 0);
    auto sent = [&](const std::string& start) {
        return waitFor(
            [&] {
                for (const std::string& r : standIn.requests())
                    if (r.rfind(start, 0) == 0) return true;
                return false;
            },
            60);
    };
    Program program(m.x(), m.home.path(), m.home / "loading.ppm", m.home / "lobby.log", "de_DE.UTF-8",
                    {"serverlist:" + standIn.base() + "/list.php"});
    ASSERT_TRUE(reachZibZibMainMenu(m.x(), folder, "lobby_menu", pic, 120));

    // The new-game menu's "Internetspiel": every screen of the lobby.
    ASSERT_TRUE(openInternetGame("lobby"));
    // The server chosen: the welcome.
    ASSERT_TRUE(sent("GET /g1?ACTION=GET_STATE2&"));
    ASSERT_TRUE(look("lobby_welcome", welcomeShown));
    // Its "OK": the rooms.
    click(m.x(), kWelcomeOkX, kWelcomeOkY);
    ASSERT_TRUE(sent("GET /g1?ACTION=GET_ROOMLIST&"));
    ASSERT_TRUE(look("lobby_rooms", [](const Picture& p) { return !welcomeShown(p) && !ownGameButtonShown(p); }));
    // The first room: its games, each host asked and not answering.
    click(m.x(), kFirstRowX, kFirstRowY);
    click(m.x(), kButton1X, kButtonsY);
    ASSERT_TRUE(sent("GET /g1?ACTION=GET_GAMELIST&PARAM1=1&"));
    ASSERT_TRUE(look("lobby_games", ownGameButtonShown));
    // Joining the first listed game: nobody is there, the box says so, and its OK brings the
    // games back.
    click(m.x(), kButton1X, kButtonsY);
    ASSERT_TRUE(look("lobby_join_failed", joinFailedBox));
    click(m.x(), kBoxOkX, kBoxOkY);
    ASSERT_TRUE(look("lobby_games_after_join", ownGameButtonShown));
    // The own game is announced in the room, named on the host dialog and hosted.
    click(m.x(), kButton2X, kButtonsY);
    ASSERT_TRUE(sent("GET /g1?ACTION=CREATE&PARAM1=1"));
    ASSERT_TRUE(look("lobby_host_dialog", welcomeShown));
    click(m.x(), kWelcomeOkX, kWelcomeOkY);
    ASSERT_TRUE(look("lobby_own_game", sessionScreenShown));
    // Closing the window while the own game is hosted asks first; "Nein" keeps the game.
    program.terminate();
    ASSERT_TRUE(look("lobby_quit_question", quitQuestion));
    click(m.x(), kQuitNoX, kQuitNoY);
    ASSERT_TRUE(look("lobby_own_game_kept", sessionScreenShown));
    ASSERT_TRUE(program.running());
    // Abbruch: the game withdrawn, the games again; back: the rooms; back: the server left.
    click(m.x(), kAbbruchX, kAbbruchY);
    ASSERT_TRUE(sent("GET /g1?ACTION=CLOSE&PARAM1=1"));
    ASSERT_TRUE(look("lobby_games_again", ownGameButtonShown));
    click(m.x(), kBackX, kBackY);
    ASSERT_TRUE(look("lobby_rooms_again", [](const Picture& p) { return !ownGameButtonShown(p); }));
    click(m.x(), kBackX, kBackY);
    EXPECT_TRUE(waitFor(
        [&] {
            const auto all = standIn.requests();
            return std::find(all.begin(), all.end(), "GET /g1?ACTION=CLOSE") != all.end();
        },
        60));
    ASSERT_TRUE(look("lobby_left", newGameMenu));

    // The quick start's "Internet Game" finds its game by itself: no listed game has a free seat,
    // so the own one is announced and hosted.
    click(m.x(), kNewGameBackX, kNewGameBackY);
    ASSERT_TRUE(reachZibZibMainMenu(m.x(), folder, "lobby_menu_again", pic, 60));
    click(m.x(), kQuickStartTileX, kQuickStartTileY);
    ASSERT_TRUE(look("lobby_quickstart", [](const Picture& p) { return buttonFace(p, 190, 300, 300, 316) > 450; }));
    // Of the modes that start, "Internet Game" is the one after three that do not.
    int disabledInARow = 0;
    for (int turn = 0; turn < 10; ++turn) {
        click(m.x(), kModeRightX, kModeRightY);
        ASSERT_TRUE(photograph(m.x(), folder, "lobby_mode", pic));
        if (!startEnabled(pic)) {
            ++disabledInARow;
        } else if (disabledInARow >= 3) {
            break;
        } else {
            disabledInARow = 0;
        }
    }
    ASSERT_TRUE(startEnabled(pic));
    ASSERT_GE(disabledInARow, 3);
    const std::vector<std::string> before = standIn.requests();
    const auto creates = std::count(before.begin(), before.end(), "GET /g1?ACTION=CREATE&PARAM1=1");
    click(m.x(), kStartX, kStartY);
    EXPECT_TRUE(waitFor(
        [&] {
            const auto all = standIn.requests();
            return std::count(all.begin(), all.end(), "GET /g1?ACTION=CREATE&PARAM1=1") > creates;
        },
        60));
    ASSERT_TRUE(look("lobby_quick_own_game", sessionScreenShown));
    // Abbruch withdraws it again.
    const std::vector<std::string> hosting = standIn.requests();
    const auto closes = std::count(hosting.begin(), hosting.end(), "GET /g1?ACTION=CLOSE&PARAM1=1");
    click(m.x(), kAbbruchX, kAbbruchY);
    EXPECT_TRUE(waitFor(
        [&] {
            const auto all = standIn.requests();
            return std::count(all.begin(), all.end(), "GET /g1?ACTION=CLOSE&PARAM1=1") > closes;
        },
        60));
    // The server left with it: the quick start is back, and no game is joined again.
    EXPECT_TRUE(look("lobby_quick_left", [](const Picture& p) { return buttonFace(p, 190, 300, 300, 316) > 450; }));
    ASSERT_TRUE(program.running());
    program.terminate();
    EXPECT_TRUE(program.waitExit(60));
}

// Closing the window while the failed join's box (message 27) waits for its "OK": no game runs,
// so the program ends without asking.
TEST_F(ProgramLobby, ClosingTheWindowOverTheFailedJoinsBoxEndsTheProgram) {
    MouseSession& m = *session;
    lobbytest::StandIn standIn(kScenario);
    ASSERT_NE(standIn.port(), 0);
    Program program(m.x(), m.home.path(), m.home / "loading.ppm", m.home / "lobby.log", "de_DE.UTF-8",
                    {"serverlist:" + standIn.base() + "/list.php"});
    ASSERT_TRUE(reachZibZibMainMenu(m.x(), folder, "close_menu", pic, 120));
    ASSERT_TRUE(openInternetGame("close"));
    ASSERT_TRUE(look("close_welcome", welcomeShown));
    click(m.x(), kWelcomeOkX, kWelcomeOkY);
    ASSERT_TRUE(look("close_rooms", [](const Picture& p) { return !welcomeShown(p) && !ownGameButtonShown(p); }));
    click(m.x(), kFirstRowX, kFirstRowY);
    click(m.x(), kButton1X, kButtonsY);
    ASSERT_TRUE(look("close_games", ownGameButtonShown));
    click(m.x(), kButton1X, kButtonsY);
    ASSERT_TRUE(look("close_join_failed", joinFailedBox));
    program.terminate();
    EXPECT_TRUE(program.waitExit(60));
}

// A relay (kind 3, named with "server:"): its list server lists the game a net_peer opened there,
// and the program joins it as a person does: the welcome's "OK", the room, the game's row,
// "Teilnehmen". The peer sees the program seated and ready, counts down, and the two play the
// game, each letting the computer play its own seat; the peer's transcript tells how far it got.
const char* const kRelayScenario =
    "list GET_STATE answer 5 OK\n"
    "list GET_STATE2 answer 12 Willkommen am Relais\n"
    "list GET_ROOMLIST answer 2 Lounge|1|0|0|Alle Spiele|Alle\n"
    "list GET_GAMELIST answer 3 1|11|0|0|Annas Runde~Zib Zib~Anna\n";

// The net_peer beside the test programs, its output in a file; killed by its id when still there.
class Peer {
public:
    Peer(const std::vector<std::string>& args, const std::string& log) {
        std::vector<std::string> all = args;
        all.insert(all.begin(), (fs::read_symlink("/proc/self/exe").parent_path() / "net_peer").string());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawn(&pid_, all[0].c_str(), &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Peer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

private:
    pid_t pid_ = -1;
};

std::vector<std::string> fileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}
bool hasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

TEST_F(ProgramLobby, JoinsARelayedGameAndPlaysItWithThePeer) {
    MouseSession& m = *session;
    lobbytest::StandIn relay(kRelayScenario);
    ASSERT_NE(relay.port(), 0);
    const std::string server = "127.0.0.1:" + std::to_string(relay.port());
    const std::string transcript = m.home / "anna.txt", startFile = m.home / "start";
    Peer anna({"--relay", server, "--out", transcript, "--name", "Anna", "--players", "2", "--games", "1",
               "--start-file", startFile, "--max-seconds", "400"},
              m.home / "anna.log");
    auto relayHas = [&](const std::string& start, int seconds = 60) {
        return waitFor([&] { return hasLineStarting(relay.requests(), start); }, seconds);
    };
    ASSERT_TRUE(relayHas("JOIN 1 1 Anna"));

    Program program(m.x(), m.home.path(), m.home / "loading.ppm", m.home / "relay.log", "de_DE.UTF-8",
                    {"server:" + server});
    ASSERT_TRUE(reachZibZibMainMenu(m.x(), folder, "relay_menu", pic, 120));
    // The developer switch typed at the main menu: the computer plays the program's own seat.
    ASSERT_EQ(std::system(("DISPLAY=" + m.x() + " xdotool type --delay 120 MIRKA >/dev/null 2>&1").c_str()), 0);
    ASSERT_TRUE(openInternetGame("relay"));
    ASSERT_TRUE(relayHas("LIST 12 "));
    ASSERT_TRUE(look("relay_welcome", welcomeShown));
    click(m.x(), kWelcomeOkX, kWelcomeOkY);
    ASSERT_TRUE(relayHas("LIST 2 "));
    ASSERT_TRUE(look("relay_rooms", [](const Picture& p) { return !welcomeShown(p) && !ownGameButtonShown(p); }));
    click(m.x(), kFirstRowX, kFirstRowY);
    click(m.x(), kButton1X, kButtonsY);
    ASSERT_TRUE(relayHas("LIST 3 "));
    ASSERT_TRUE(look("relay_games", ownGameButtonShown));
    // "Teilnehmen" on Anna's game: the relay seats the program beside her.
    click(m.x(), kFirstRowX, kFirstRowY);
    click(m.x(), kButton1X, kButtonsY);
    ASSERT_TRUE(relayHas("JOIN 1 2 ")) << "the relay never seated the program";
    ASSERT_TRUE(look("relay_session", sessionScreenShown));
    // The same screen in a wide window.
    if (resize(m.x(), 1280, 720)) {
        EXPECT_TRUE(waitFor([&] { return photograph(m.x(), folder, "relay_session_1280", pic, 1280, 720) && drawnBeyond(pic); }, 60));
        EXPECT_TRUE(resize(m.x(), 640, 480));
    }
    // The peer, acting host, counts down once the program sits ready; both tables play.
    std::ofstream(startFile) << "go\n";
    EXPECT_TRUE(relayHas("START 1", 120)) << "the game never started";
    EXPECT_TRUE(waitFor([&] { return hasLineStarting(fileLines(transcript), "first turn 0"); }, 120));
    EXPECT_TRUE(waitFor([&] { return hasLineStarting(fileLines(transcript), "result 1 "); }, 300))
        << "the game did not reach its result; the peer's transcript:\n"
        << [&] {
               std::string all;
               for (const auto& l : fileLines(transcript)) all += "  " + l + "\n";
               return all;
           }();
    photograph(m.x(), folder, "relay_table", pic);
    program.terminate();
}

// The private area: "Privater Bereich" ticked on the welcome and a password typed; its "OK" goes
// straight into the one room, whose games are asked for under the password's tag ("!" and the
// password filled with blanks to ten characters), and the list's caption names the password.
TEST_F(ProgramLobby, ThePrivateAreaAsksForItsGamesUnderThePassword) {
    MouseSession& m = *session;
    lobbytest::StandIn standIn(kScenario);
    ASSERT_NE(standIn.port(), 0);
    Program program(m.x(), m.home.path(), m.home / "loading.ppm", m.home / "private.log", "de_DE.UTF-8",
                    {"serverlist:" + standIn.base() + "/list.php"});
    ASSERT_TRUE(reachZibZibMainMenu(m.x(), folder, "private_menu", pic, 120));
    ASSERT_TRUE(openInternetGame("private"));
    ASSERT_TRUE(look("private_welcome", welcomeShown));
    click(m.x(), kPrivateBoxX, kPrivateBoxY);
    click(m.x(), kPasswordX, kPasswordY);
    ASSERT_EQ(std::system(("DISPLAY=" + m.x() + " xdotool type --delay 120 geheim >/dev/null 2>&1").c_str()), 0);
    photograph(m.x(), folder, "private_welcome_typed", pic);
    click(m.x(), kWelcomeOkX, kWelcomeOkY);
    const std::string tagged = "GET /g1?ACTION=GET_GAMELIST&PARAM1=1!geheim%20%20%20%20&";
    EXPECT_TRUE(waitFor(
        [&] {
            const auto all = standIn.requests();
            return std::any_of(all.begin(), all.end(), [&](const std::string& r) { return r.rfind(tagged, 0) == 0; });
        },
        60))
        << "the game list was never asked for under the tag";
    ASSERT_TRUE(look("private_games", ownGameButtonShown));
    if (resize(m.x(), 1280, 720)) {
        EXPECT_TRUE(waitFor([&] { return photograph(m.x(), folder, "private_games_1280", pic, 1280, 720) && drawnBeyond(pic); }, 60));
        EXPECT_TRUE(resize(m.x(), 640, 480));
    }
    // The list once the probes' status panel has gone and nothing moves.
    Picture before = pic;
    waitFor(
        [&] {
            const bool same = photograph(m.x(), folder, "private_games_still", pic) && ownGameButtonShown(pic) &&
                              before.width == pic.width && changed(pic, before, 0, 0, 640, 480) < 50;
            before = pic;
            return same;
        },
        30);
    program.terminate();
    EXPECT_TRUE(program.waitExit(60));
}

}  // namespace
