// The error report, the shared shell services, the main form's objects and its shutdown order,
// and the program start's folders.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/results/resultseam.h"
#include "controller/sound/soundobjects.h"
#include "core/base/appseam.h"
#include "core/base/errlog.h"
#include "core/draw/drawseam.h"
#include "framework/ozkevents.h"
#include "framework/ui.h"
#include "platform/clock.h"
#include "platform/debuginfo.h"
#include "platform/fakewindow.h"
#include "platform/files.h"
#include "platform/glrecorder.h"
#include "platform/registry.h"
#include "shell/Unit1.h"
#include "shell/entry.h"
#include "shell/exceptions.h"
#include "shell/soundroles.h"
#include "shell/tavoshare.h"
#include "support/fake_audio.h"
#include "support/scoped_env.h"
#include "support/tempdir.h"
#include "support/wait_for.h"

namespace {

std::string sourceDir() {
    const char* s = std::getenv("ZZ_SOURCE_DIR");
    return s ? s : ".";
}

// Somewhere deep in the program a fault is thrown.
[[gnu::noinline]] void failDeep(int n) {
    if (n == 0) throw std::logic_error("deep fault");
    failDeep(n - 1);
    asm volatile("");  // keeps the recursion from becoming a loop
}

TEST(ErrorReport, TheBlockCarriesTypeMessageAddressAndCallStack) {
    testsupport::TempDir dir;
    exceptions::install();
    exceptions::setReportFile(dir / "errors.txt");
    std::string display;
    try {
        failDeep(3);
    } catch (const std::exception& e) {
        display = exceptions::writeErrorReport(e);
    }
    std::string log;
    ASSERT_TRUE(files::readText(dir / "errors.txt", log));
    EXPECT_EQ(log.rfind("\r\n\r\nERROR IN ", 0), 0u);
    EXPECT_NE(log.find(" " + std::string(62, '-') + "\r\n\r\nType: std::logic_error\r\nMessage: deep fault\r\n"),
              std::string::npos);
    // The place of the throw, from the program's own debug information.
    EXPECT_NE(log.find("Error address: Module test_shell_units Routine (anonymous namespace)::failDeep(int) Line "), std::string::npos) << log;
    EXPECT_NE(log.find("call stack - 0 : Module test_shell_units Routine (anonymous namespace)::failDeep(int) Line "), std::string::npos) << log;
    EXPECT_EQ(display.rfind("Type: std::logic_error\r\nMessage: deep fault\r\nError address: Module", 0), 0u);
    EXPECT_NE(display.find("\r\n\r\nDebug information written to errors.txt"), std::string::npos);
    // A second report takes its own stack: the first one was consumed.
    try {
        throw std::runtime_error("second");
    } catch (const std::exception& e) {
        exceptions::writeErrorReport(e, "more");
    }
    ASSERT_TRUE(files::readText(dir / "errors.txt", log));
    EXPECT_NE(log.find("Message: second\r\nAdditional: \r\nmore\r\n\r\nError address: "), std::string::npos);
    platform::setThrowHook(nullptr);
}

// Elsewhere a parser throws and swallows its own fault.
[[gnu::noinline]] void swallowedFault() {
    try {
        throw std::invalid_argument("swallowed");
    } catch (const std::invalid_argument&) {
    }
    asm volatile("");
}

// The last block of the log.
std::string lastBlock(const std::string& log) {
    const size_t at = log.rfind("ERROR IN ");
    return at == std::string::npos ? std::string() : log.substr(at);
}

// A fault the throw hook did not see, or whose place it lost to a later throw, is reported with
// the stack its handler captured and without an "Error address" line: the address is not known.
TEST(ErrorReport, AFaultWhosePlaceIsNotKnownGetsTheHandlersStackAndNoAddress) {
    testsupport::TempDir dir;
    exceptions::install();
    exceptions::setReportFile(dir / "errors.txt");
    struct Case {
        const char* what;
        void (*beforeRethrow)(const std::exception&);
    } cases[] = {
        {"a bare rethrow after a report", [](const std::exception& e) { exceptions::writeErrorReport(e); }},
        {"a rethrow after another fault was thrown and swallowed",
         [](const std::exception&) { swallowedFault(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string display;
        try {
            try {
                failDeep(2);
            } catch (const std::exception& e) {
                c.beforeRethrow(e);
                throw;
            }
        } catch (const std::exception& e) {
            // What the framework's handler does.
            exceptions::captureCallStack();
            display = exceptions::writeErrorReport(e);
        }
        std::string log;
        ASSERT_TRUE(files::readText(dir / "errors.txt", log));
        const std::string block = lastBlock(log);
        EXPECT_NE(block.find("Message: deep fault\r\n"), std::string::npos) << block;
        EXPECT_EQ(block.find("Error address"), std::string::npos) << block;
        EXPECT_EQ(block.find("swallowedFault"), std::string::npos) << block;
        EXPECT_NE(block.find("\r\n\r\ncall stack - 0 : Module test_shell_units Routine "), std::string::npos)
            << block;
        EXPECT_EQ(display.find("Error address"), std::string::npos) << display;
        EXPECT_NE(display.find("\r\n\r\nDebug information written to errors.txt"), std::string::npos);
    }
    // The hook's own fault is still reported with its place after that.
    try {
        failDeep(1);
    } catch (const std::exception& e) {
        exceptions::captureCallStack();
        exceptions::writeErrorReport(e);
    }
    std::string log;
    ASSERT_TRUE(files::readText(dir / "errors.txt", log));
    EXPECT_NE(lastBlock(log).find(
                  "Error address: Module test_shell_units Routine (anonymous namespace)::failDeep(int)"),
              std::string::npos)
        << lastBlock(log);
    platform::setThrowHook(nullptr);
}

TEST(ErrorReport, AddressTexts) {
    EXPECT_EQ(MemCheck::hex8(0x1A2B), "00001A2B");
    EXPECT_EQ(MemCheck::hex8(0xFFFFFFFFu), "FFFFFFFF");
    EXPECT_EQ(MemCheck::addressText(0), "");
    EXPECT_EQ(MemCheck::addressText(reinterpret_cast<uintptr_t>(&std::free)), "") << "a library has no text";
}

TEST(Tavoshare, RegistryRule) {
    struct Case {
        const char* raw;
        const char* clean;
    } cases[] = {{"de", "de"},
                 {"en more words", "en"},
                 {"abcdefghijklmnopqrstuvwxyzABCD", "abcdefghijklmnopqrstuv"},
                 {"J\xf6rg", "J\xf6rg"},
                 {"Ren\xe9", ""},
                 {"a.b", ""},
                 {"O'Neil", ""},
                 {"Max_Meier-2", "Max_Meier-2"}};
    for (const Case& c : cases) EXPECT_EQ(tavoshare::cleanRegistryText(c.raw), c.clean) << c.raw;
}

TEST(Tavoshare, RegistryValuesComeFromTheKeyFile) {
    testsupport::TempDir dir;
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    std::string v;
    tavoshare::readRegistryValue("language", 161, v);
    EXPECT_EQ(v, "") << "no key file: no values";
    tavoshare::tempFolder(v);
    EXPECT_EQ(v, "\\data\\");
    files::makeDirs(dir / "ZibZibDemo");
    files::writeTextAtomic(dir / "ZibZibDemo/registry.txt",
                           "; the program's registry\r\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\derudud\\kartenspiele\\161]\r\n"
                           "language=en us\r\n\"Username\"=\"Ren\xe9\"\r\n"
                           "CounterBase=http://127.0.0.1:9/\r\n"
                           "LobbyBase=http://127.0.0.1:8/lobby/\r\n"
                           "[hkey_current_user\\software\\DERUDUD\\kartenspiele\\161]\r\n"
                           "tempdir=/tmp/x\r\n");
    tavoshare::readRegistryValue("LANGUAGE", 161, v);
    EXPECT_EQ(v, "en");
    tavoshare::readRegistryValue("Username", 161, v);
    EXPECT_EQ(v, "");
    tavoshare::readRegistryValue("language", 162, v);
    EXPECT_EQ(v, "") << "another product's key";
    tavoshare::tempFolder(v);
    EXPECT_EQ(v, "/tmp/x");
    EXPECT_EQ(tavoshare::counterBase(), "http://127.0.0.1:9/");
    EXPECT_EQ(tavoshare::lobbyBase(), "http://127.0.0.1:8/lobby/");
    unsetenv("XDG_CONFIG_HOME");
}

// A key file too large to be one gives no values, and the start says so in the log, naming it.
TEST(Tavoshare, AKeyFileTooLargeIsReadAsNoValuesAndNamedInTheLog) {
    testsupport::TempDir dir;
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    std::vector<std::string> logged;
    errlog::setSink([&](const std::string& line) { logged.push_back(line); });
    files::makeDirs(dir / "ZibZibDemo");
    const std::string key = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\derudud\\kartenspiele\\161]\r\nlanguage=en\r\n";
    files::writeTextAtomic(dir / "ZibZibDemo/registry.txt", key);
    tavoshare::tellIfKeyFileTooLarge();
    EXPECT_TRUE(logged.empty()) << logged.front();
    std::string v;
    tavoshare::readRegistryValue("language", 161, v);
    EXPECT_EQ(v, "en");
    files::writeTextAtomic(dir / "ZibZibDemo/registry.txt",
                           key + std::string(static_cast<size_t>(platform::kMaxKeyFileBytes), ';'));
    tavoshare::readRegistryValue("language", 161, v);
    EXPECT_EQ(v, "");
    tavoshare::tellIfKeyFileTooLarge();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("registry.txt is larger than"), std::string::npos) << logged[0];
    errlog::setSink(nullptr);
    unsetenv("XDG_CONFIG_HOME");
}

TEST(MainForm, WomensNames) {
    testsupport::TempDir dir;
    files::makeDirs(dir / "data/help");
    files::writeTextAtomic(dir / "data/help/namecheck.txt", "INGRID#\r\nASTRID#GUDRUN");
    struct Case {
        const char* name;
        bool female;
    } cases[] = {{"Marie-Anne", true}, {"Julie", true}, {"Celine", true}, {"Ingrid", true},
                 {"Max", false},       {"Gudrun", false}, {"Astrid", false}, {"Hans-Lotte", false}};
    // "Astrid" follows a line break in the list, so the break is part of that entry.
    for (const Case& c : cases) EXPECT_EQ(Unit1::Tglapp::checkmaedel(c.name, dir.path()), c.female) << c.name;
    EXPECT_FALSE(Unit1::Tglapp::checkmaedel("Ingrid", dir / "nowhere")) << "no list: a man's name";
}

class MainFormTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    platform::FakeWindowSystem ws;
    platform::FakeClock clock{1000};
    gl::Recorder rec;
    std::vector<std::string> order;

    void SetUp() override {
        platform::setClock(&clock);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        files::makeDirs(dir / "config/ZibZibDemo");
        // The options of a machine that ran before: no first-start hardware test.
        std::string options;
        ASSERT_TRUE(files::readText(sourceDir() + "/data/openzk/ozkopt.dco", options));
        const size_t first = options.find("|first|");
        ASSERT_NE(first, std::string::npos);
        options.replace(first, 7, "|second|");
        ASSERT_TRUE(files::writeTextAtomic(dir / "config/ZibZibDemo/ozkopt.dco", options));
        ui::resetSkin();
        ui::loadSkinConfig(sourceDir() + "/data/openzk/config.txt", nullptr);
        Unit1::TFormRoles& r = Unit1::formRoles();
        r = Unit1::TFormRoles();
        auto note = [this](const char* what) { return [this, what] { order.push_back(what); }; };
        r.createMusicThread = note("create music");
        r.createSoundContainer = note("create sound");
        r.createNetSession = note("create net");
        r.createPokerCaseBase = [this](const std::string& f) { order.push_back("create poker " + f); };
        r.cleanUpCardAIs = note("card AIs");
        r.musicPlayerOpen = [] { return true; };
        r.stopMusicPlayer = note("stop music");
        r.requestMusicEnd = note("end music");
        r.joinMusicWorker = note("join music");
        r.freeSoundContainer = note("free sound");
        r.freeMeldTable = note("free meld");
        r.saveHighscores = note("save highscores");
        r.freePokerCaseBase = note("free poker");
    }
    void TearDown() override {
        Unit1::formRoles() = Unit1::TFormRoles();
        ui::resetSkin();
        platform::setClock(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
    int at(const std::string& what) const {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].rfind(what, 0) == 0) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(MainFormTest, ObjectsAreMadeAndFreedInTheirOrderAndTheWorkerIsJoinedFirst) {
    {
        Unit1::Tglapp form(ws, {});
        form.baseFolder = sourceDir();
        EXPECT_EQ(Unit1::glapp, &form);
        ASSERT_LT(at("create music"), at("create sound"));
        ASSERT_LT(at("create sound"), at("create net"));
        EXPECT_NE(order.back().find("brain.txt"), std::string::npos);
        order.clear();
    }
    const std::vector<std::string> expected = {"card AIs",   "stop music", "end music",  "save highscores",
                                               "free meld",  "join music", "free sound", "free poker"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(Unit1::glapp, nullptr);
}

// The form's end (the framework's shutdown event, then its destruction) takes back what the form
// lent to the card table: the drawing, the framework's frame rate and the result sheet. A table
// drawn after the form ended would otherwise reach a freed form.
TEST_F(MainFormTest, TheFormsServicesEndWithTheForm) {
    {
        Unit1::Tglapp form(ws, {});
        form.baseFolder = sourceDir();
        form.framesPerSecond = 42;
        form.texEnvironment = 7;
        ASSERT_TRUE(drawseam::get().backdropTexture) << "the form draws the table";
        EXPECT_EQ(drawseam::backdropTexture(), 7u);
        EXPECT_EQ(appseam::framesPerSecond(), 42.0f);
    }
    EXPECT_FALSE(drawseam::get().backdropTexture);
    EXPECT_EQ(drawseam::backdropTexture(), 0u);
    EXPECT_FALSE(appseam::currentFramework().framesPerSecond);
    EXPECT_EQ(appseam::framesPerSecond(), 0.0f);
    EXPECT_EQ(resultseam::setSheet(nullptr), nullptr) << "no result sheet of the ended form";
}

// The program's own sound objects through the form: the worker runs from the form's creation,
// the container is the program's sound, and the shutdown joins the worker before the container
// goes and takes the sound out again.
TEST_F(MainFormTest, TheProgramsSoundObjectsLiveFromCreationToShutdown) {
    Unit1::formRoles() = Unit1::TFormRoles();
    sound::setBaseFolder(sourceDir());
    soundroles::registerRoles();
    {
        Unit1::Tglapp form(ws, {});
        form.baseFolder = sourceDir();
        ASSERT_NE(cg.musicThread, nullptr);
        EXPECT_TRUE(cg.musicThread->running());
        ASSERT_NE(cg.aiThread, nullptr);
        EXPECT_NE(dynamic_cast<TSoundContainer*>(&sound::player()), nullptr)
            << "the container is the program's sound";
        EXPECT_EQ(dynamic_cast<TSoundContainer*>(&sound::player())->musicThread(), cg.musicThread);
        // Minimise and restore reach it without a fault.
        form.hooks.pauseMusic();
        form.hooks.resumeMusic();
    }
    EXPECT_EQ(dynamic_cast<TSoundContainer*>(&sound::player()), nullptr) << "silence after the shutdown";
    EXPECT_EQ(cg.musicThread, nullptr);
    sound::setBaseFolder("");
}

TEST_F(MainFormTest, TheCloseQuestionIsAskedOnlyInANetworkGame) {
    Unit1::Tglapp form(ws, {});
    EXPECT_TRUE(form.ccapp());
    bool network = true;
    Unit1::formRoles().isNetworkGame = [&] { return network; };
    form.forceQuit = 1;
    EXPECT_TRUE(form.ccapp()) << "a forced end never asks";
}

TEST_F(MainFormTest, AFaultInAFrameIsReportedWithItsCallStackAndEndsTheProgram) {
    exceptions::install();
    int frames = 0;
    Unit1::formRoles().dispatcher = [&](int32_t x, int32_t) {
        if (x == ecFrame && ++frames == 3) failDeep(2);
    };
    int32_t code = 0;
    {
        Unit1::Tglapp form(ws, {});
        form.baseFolder = sourceDir();
        ws.push(platform::EventType::Paint);
        code = form.run();
        EXPECT_EQ(form.forceQuit, 1);
        EXPECT_EQ(form.state, 3);
    }
    EXPECT_NE(code, 0);
    std::string log;
    ASSERT_TRUE(files::readText(dir / "config/ZibZibDemo/errors.txt", log));
    EXPECT_NE(log.find("ERROR IN "), std::string::npos);
    EXPECT_NE(log.find("Type: std::logic_error\r\nMessage: deep fault\r\nError address: Module test_shell_units"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("call stack - 0 : Module test_shell_units"), std::string::npos);
    // One message, through the platform's box (the framework's own is not trusted after a fault).
    ASSERT_EQ(ws.boxes.size(), 1u);
    EXPECT_NE(ws.boxes[0].first.find("deep fault"), std::string::npos);
    // The shutdown still ran its saves.
    EXPECT_TRUE(files::exists(dir / "config/ZibZibDemo/indexes.txt"));
    platform::setThrowHook(nullptr);
}

// A fault rethrown after it was reported once reaches the frame's handler unseen by the throw
// hook: its report has the handler's call stack and no address.
TEST_F(MainFormTest, ARethrownFaultIsReportedWithItsHandlersCallStack) {
    exceptions::install();
    int frames = 0;
    Unit1::formRoles().dispatcher = [&](int32_t x, int32_t) {
        if (x != ecFrame || ++frames != 3) return;
        try {
            failDeep(2);
        } catch (const std::exception& e) {
            exceptions::writeErrorReport(e);
            throw;
        }
    };
    {
        Unit1::Tglapp form(ws, {});
        form.baseFolder = sourceDir();
        ws.push(platform::EventType::Paint);
        form.run();
    }
    std::string log;
    ASSERT_TRUE(files::readText(dir / "config/ZibZibDemo/errors.txt", log));
    const std::string block = lastBlock(log);
    EXPECT_NE(block.find("Message: deep fault\r\n"), std::string::npos) << log;
    EXPECT_EQ(block.find("Error address"), std::string::npos) << block;
    EXPECT_NE(block.find("\r\n\r\ncall stack - 0 : Module "), std::string::npos) << block;
    EXPECT_NE(block.find(" Routine TOZKApplication::onException("), std::string::npos) << block;
    ASSERT_EQ(ws.boxes.size(), 1u);
    EXPECT_NE(ws.boxes[0].first.find("Debug information written to errors.txt"), std::string::npos);
    platform::setThrowHook(nullptr);
}

// The form with the sound objects' own roles, on a recording mixer, in a program folder without
// its sound folder.
class SoundRolesTest : public MainFormTest {
protected:
    testsupport::FakeAudio audio;
    void SetUp() override {
        MainFormTest::SetUp();
        Unit1::formRoles() = Unit1::TFormRoles();
        soundroles::registerRoles();
        soundobjects::setAudioSystem(&audio);
        sound::setBaseFolder(dir / "nosound");
    }
    void TearDown() override {
        sound::setBaseFolder("");
        soundobjects::setAudioSystem(nullptr);
        MainFormTest::TearDown();
    }
};

TEST_F(SoundRolesTest, TheFormMakesTheSoundAndTheShutdownEndsTheWorkerBeforeTheContainer) {
    TMPThread* worker = nullptr;
    {
        Unit1::Tglapp form(ws, {});
        worker = soundobjects::musicWorker();
        ASSERT_NE(worker, nullptr);
        EXPECT_TRUE(worker->running());
        EXPECT_EQ(cg.musicThread, worker);
        ASSERT_NE(soundobjects::voiceCodes(), nullptr);
        TSoundContainer* c = soundobjects::container();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(&sound::player(), static_cast<sound::Player*>(c));
        EXPECT_EQ(worker->container(), c);
        // No sound folder: one message per voice table, and the program runs on.
        ASSERT_EQ(ws.boxes.size(), 9u);
        EXPECT_NE(ws.boxes[0].first.find("dont exist!"), std::string::npos);
        EXPECT_NE(form.state, 3);

        // The music level of the framework's options: off, minimising asks nothing of the worker.
        ASSERT_TRUE(form.hooks.pauseMusic);
        form.appopt.musicVolume = 6;
        form.hooks.pauseMusic();
        EXPECT_EQ(worker->pauseRequest.load(), 0);
        // On, the worker pauses.
        form.appopt.musicVolume = 1;
        form.hooks.pauseMusic();
        EXPECT_TRUE(testsupport::waitFor([&] { return worker->lowPriority.load(); }));
    }
    EXPECT_EQ(soundobjects::musicWorker(), nullptr);
    EXPECT_EQ(soundobjects::container(), nullptr);
    EXPECT_EQ(soundobjects::voiceCodes(), nullptr);
    EXPECT_EQ(cg.musicThread, nullptr);
    EXPECT_FALSE(sound::player().playSample("up", 0, 90, 0, false));
}

// The music worker cannot show a box itself: what it posts is shown by the form's next frame.
TEST_F(SoundRolesTest, TheWorkersMessageIsShownByTheNextFrame) {
    static std::vector<std::string> shown;
    shown.clear();
    sound::Host h = sound::host();
    h.showMessageById = [](int32_t id, const std::string&) { shown.push_back(std::to_string(id)); };
    sound::setHost(h);
    {
        Unit1::Tglapp form(ws, {});
        form.appopt.musicVolume = 1;
        // No music folder: the worker fails to open the menu music and posts message 40.
        sound::player().playMenuMusic(false);
        testsupport::waitFor([&] {
            form.FormMouseWheelDown(ecFrame, -2);
            return !shown.empty();
        });
        ASSERT_EQ(shown, std::vector<std::string>{"40"});
        form.FormMouseWheelDown(ecFrame, -2);
        EXPECT_EQ(shown.size(), 1u) << "shown once";
    }
    h.showMessageById = nullptr;
    sound::setHost(h);
}

TEST(ProgramStart, UserFoldersAndDefaultFiles) {
    testsupport::TempDir dir;
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
    platform::FakeWindowSystem ws;
    // The program's folder is the current folder: the source folder here, which has no errors.txt.
    ASSERT_TRUE(entry::prepareUserFolders(ws));
    EXPECT_TRUE(files::isDirectory(dir / "share/ZibZibDemo/saves"));
    EXPECT_TRUE(files::exists(dir / "config/ZibZibDemo/ozkopt.dco"));
    EXPECT_TRUE(files::exists(dir / "config/ZibZibDemo/ozkgraph.dco"));
    EXPECT_FALSE(files::exists(dir / "config/ZibZibDemo/errors.txt"));
    // A second start copies nothing over a changed file.
    files::writeTextAtomic(dir / "config/ZibZibDemo/ozkopt.dco", "changed");
    ASSERT_TRUE(entry::prepareUserFolders(ws));
    std::string text;
    files::readText(dir / "config/ZibZibDemo/ozkopt.dco", text);
    EXPECT_EQ(text, "changed");
    // A settings folder that cannot be made: the two messages in the user's language (there is no
    // key file yet, so the locale says which), and the start goes on.
    files::writeTextAtomic(dir / "blocked", "a file, not a folder");
    setenv("XDG_CONFIG_HOME", (dir / "blocked").c_str(), 1);
    struct Case {
        const char* lang;
        const char* first;
    } cases[] = {{"de_DE.UTF-8", "Fehler: Speicherordner konnte nicht erstellt werden."},
                 {"en_US.UTF-8", "Error: Could not create save folder and setting files."}};
    for (const Case& c : cases) {
        testsupport::ScopedEnv locale;
        locale.locale(c.lang);
        ws.boxes.clear();
        EXPECT_FALSE(entry::prepareUserFolders(ws));
        ASSERT_EQ(ws.boxes.size(), 2u) << c.lang;
        EXPECT_EQ(ws.boxes[0].first.rfind(c.first, 0), 0u) << ws.boxes[0].first;
    }
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
}

TEST(ProgramStart, TheInstallSwitchSendsOneCounterRequestAndOpensNoWindow) {
    testsupport::TempDir dir;
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    // A counter of our own on this machine.
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
    listen(server, 4);
    std::vector<std::string> requests;
    // The counter answers until the program start has returned: no request can come after that.
    int stop[2];
    ASSERT_EQ(pipe(stop), 0);
    std::thread counter([&] {
        for (;;) {
            pollfd p[2] = {{server, POLLIN, 0}, {stop[0], POLLIN, 0}};
            const int patience = static_cast<int>(std::chrono::milliseconds(testsupport::kPatience).count());
            if (poll(p, 2, patience) <= 0) return;
            if (!(p[0].revents & POLLIN)) return;
            const int c = accept(server, nullptr, nullptr);
            char buf[2048];
            const ssize_t n = recv(c, buf, sizeof buf, 0);
            requests.emplace_back(buf, n > 0 ? static_cast<size_t>(n) : 0);
            const char answer[] = "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok";
            send(c, answer, sizeof answer - 1, MSG_NOSIGNAL);
            close(c);
        }
    });
    files::makeDirs(dir / "config/ZibZibDemo");
    files::writeTextAtomic(dir / "config/ZibZibDemo/registry.txt",
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\derudud\\kartenspiele\\161]\nCounterBase=http://127.0.0.1:" +
                               std::to_string(ntohs(addr.sin_port)) + "/\n");
    platform::FakeWindowSystem ws;
    EXPECT_EQ(entry::run({"/install"}, ws), 0);
    EXPECT_EQ(write(stop[1], "x", 1), 1);
    counter.join();
    close(server);
    close(stop[0]);
    close(stop[1]);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("GET /partner/index.php?ACTION=count&id=30061&noipcheck=1&caller=affid HTTP/", 0), 0u)
        << requests[0];
    EXPECT_FALSE(ws.hasWindow);
    unsetenv("XDG_CONFIG_HOME");
}

TEST(ProgramStart, TheUninstallSwitchEndsAtOnceAndTouchesNothing) {
    testsupport::TempDir dir;
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    platform::FakeWindowSystem ws;
    EXPECT_EQ(entry::run({"/uninstall"}, ws), 0);
    EXPECT_FALSE(files::exists(dir / "config"));
    EXPECT_FALSE(ws.hasWindow);
    unsetenv("XDG_CONFIG_HOME");
}

// A program folder without its skin configuration, or with one that lacks its numbers: one box
// in the user's language naming the file (and no folder of the machine), the same words in
// "errors.txt", a non-zero code, and no window.
TEST(ProgramStart, ABadSkinConfigurationEndsWithAMessageNamingTheFile) {
    struct Case {
        const char* lang;
        const char* content;  // nullptr: no file
        const char* text;
    } cases[] = {
        {"de_DE.UTF-8", nullptr,
         "Die Datei \"config.txt\" fehlt. Eine neue Installation der Programmdaten stellt sie wieder her. Das "
         "Programm wird beendet."},
        {"en_US.UTF-8", nullptr,
         "The file \"config.txt\" is missing. Reinstalling the program's data restores it. The program ends."},
        {"en_US.UTF-8", "window_color=",
         "The file \"config.txt\" is damaged. Reinstalling the program's data restores it. The program ends."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + (c.content ? " damaged" : " missing"));
        testsupport::TempDir dir;
        testsupport::ScopedEnv env;
        env.locale(c.lang);
        env.set("XDG_CONFIG_HOME", dir / "config");
        env.set("XDG_DATA_HOME", dir / "share");
        files::makeDirs(dir / "program/data/openzk");
        if (c.content) files::writeTextAtomic(dir / "program/data/openzk/config.txt", c.content);
        const std::string before = std::filesystem::current_path().string();
        std::filesystem::current_path(dir / "program");
        platform::FakeWindowSystem ws;
        const int code = entry::run({}, ws);
        std::filesystem::current_path(before);
        EXPECT_NE(code, 0);
        ASSERT_EQ(ws.boxes.size(), 1u);
        EXPECT_EQ(ws.boxes[0].first, c.text);
        EXPECT_FALSE(ws.hasWindow);
        std::string log;
        files::readText(dir / "config/ZibZibDemo/errors.txt", log);
        EXPECT_NE(log.find(c.text), std::string::npos) << log;
    }
}

}  // namespace
