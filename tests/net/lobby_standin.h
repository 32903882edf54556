// The lobby stand-in (tests/drivers/lobby_standin) as a test runs it: started on a scenario, its
// port read back, the requests it took collected by a reader thread, stopped by closing its input.
// Also a lobby fixture: services that record the screens' calls and a frame that only lets time
// pass, NO_PROXY for 127.0.0.1, a recording message box.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/httpserver.h"
#include "net/netz.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "tests/support/recording_msgbox.h"
#include "tests/support/scoped_env.h"
#include "tests/support/tempdir.h"
#include "tests/support/wait_for.h"

extern char** environ;

namespace lobbytest {

class StandIn {
public:
    explicit StandIn(const std::string& scenario) {
        const std::string file = dir_ / "scenario.txt";
        std::ofstream(file, std::ios::binary) << scenario;
        const std::string exe =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "lobby_standin").string();
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        std::string arg0 = exe, arg1 = file;
        char* argv[] = {arg0.data(), arg1.data(), nullptr};
        if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        in_ = toChild[1];
        fcntl(in_, F_SETFD, FD_CLOEXEC);
        out_ = fromChild[0];
        reader_ = std::thread([this] { readLines(); });
        testsupport::waitFor([this] { return port_ != 0 || ended_; });
    }
    ~StandIn() { stop(); }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    // The HTTP port (0 when the stand-in did not start); the list server listens on port + 1.
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The request lines so far ("GET ..." and "LIST ...").
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> hold(lock_);
        return requests_;
    }
    bool waitForRequests(size_t n) const {
        return testsupport::waitFor([this, n] { return requests().size() >= n; });
    }
    void stop() {
        if (in_ >= 0) close(in_);
        in_ = -1;
        if (reader_.joinable()) reader_.join();
        if (pid_ > 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        if (out_ >= 0) close(out_);
        out_ = -1;
    }

private:
    void readLines() {
        std::string line;
        char ch;
        while (read(out_, &ch, 1) == 1) {
            if (ch != '\n') {
                line += ch;
                continue;
            }
            if (line.rfind("port ", 0) == 0) {
                port_ = std::atoi(line.c_str() + 5);
            } else {
                std::lock_guard<std::mutex> hold(lock_);
                requests_.push_back(line);
            }
            line.clear();
        }
        ended_ = true;
    }

    testsupport::TempDir dir_;
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::thread reader_;
    std::atomic<int> port_{0};
    std::atomic<bool> ended_{false};
    mutable std::mutex lock_;
    std::vector<std::string> requests_;
};

// What the lobby showed and asked while a test ran it.
struct Screens {
    std::vector<int32_t> messages;  // numbered messages
    std::vector<std::string> boxes;  // "caption: text"
    std::vector<std::string> status;  // status panel texts; "-" when it closed
    std::vector<std::string> help, links;
    int32_t welcomes = 0;
    int32_t messageAnswer = 0, boxAnswer = 0;
};

// The lobby with recording services. Frames let 1 ms of real time pass and, with a fake clock,
// move it on by `step` ms; `onFrame` runs inside every frame.
class LobbyFixture {
public:
    LobbyFixture() {
        env_.set("NO_PROXY", "127.0.0.1");
        env_.set("no_proxy", "127.0.0.1");
        env_.set("http_proxy", nullptr);
        env_.set("HTTP_PROXY", nullptr);
        LobbyServices& s = services;
        s.runFrame = [this] {
            ++frames;
            // Real time passes too: the stand-in and the workers run on it.
            if (fake) fake->advance(step);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            platform::pollSockets();
            if (onFrame) onFrame();
            return true;
        };
        s.showMessage = [this](int32_t n) {
            screens.messages.push_back(n);
            return screens.messageAnswer;
        };
        s.messageBox = [this](const std::string& text, const std::string& caption, int32_t) {
            screens.boxes.push_back(caption + ": " + text);
            return screens.boxAnswer;
        };
        s.showStatus = [this](const std::string& text) { screens.status.push_back(text); };
        s.closeStatus = [this] { screens.status.push_back("-"); };
        s.isLobbyPanel = [] { return false; };
        s.showHelp = [this](const std::string& topic) { screens.help.push_back(topic); };
        s.openLinkAndQuit = [this](const std::string& address) { screens.links.push_back(address); };
        s.showWelcome = [this] { ++screens.welcomes; };
        THTTPServer::setServices(s);
        netz::createSession();
    }
    ~LobbyFixture() {
        THTTPServer::setServices(LobbyServices());
        netz::freeSession();
        if (fake) platform::setClock(nullptr);
    }
    // Puts a fake clock behind the program's clock (frames then move it on by `step`).
    void useFakeClock(uint32_t stepMs) {
        fakeClock_ = std::make_unique<platform::FakeClock>(1000);
        fake = fakeClock_.get();
        step = stepMs;
        platform::setClock(fake);
    }

    Screens screens;
    // What the fixture set; a test adds its own entries and sets them again.
    LobbyServices services;
    testsupport::RecordingMsgBox boxes;  // the system messages (check-id errors)
    std::function<void()> onFrame;
    platform::FakeClock* fake = nullptr;
    uint32_t step = 0;
    int64_t frames = 0;

private:
    testsupport::ScopedEnv env_;
    std::unique_ptr<platform::FakeClock> fakeClock_;
};

}  // namespace lobbytest
