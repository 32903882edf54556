// The music worker (TMPThread, the controller's musicThread) and the AI thread object.
//
// Opening and starting a music file can block, so the main thread never does it: it sets a
// request flag here and the worker serves one request per pass, in a fixed order of priority,
// calling back into the sound container. Request fields are written before their flag is set
// (the flag last) and the worker clears a flag before it acts on it. The worker sleeps 30 ms
// between passes while a tutorial runs, else 100 ms.
//
// Usage: create, attach(container), start(); the container's requests arrive through the public
// flags; terminate() ends and joins the worker (the destructor does it too).
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class TSoundContainer;

// A part of a media file to play: from and to in thousandths of its length.
struct TMusicSection {
    int32_t from = 0;
    int32_t to = 0;
    std::string name;
    uint8_t flag = 0;  // passed on as playSection's reopen
};

class TMPThread {
public:
    TMPThread();
    ~TMPThread();
    TMPThread(const TMPThread&) = delete;
    TMPThread& operator=(const TMPThread&) = delete;

    // The container the worker serves (nullptr: none; the passes only sleep).
    void attach(TSoundContainer* container);
    TSoundContainer* container() const { return container_.load(); }
    // Starts the worker thread.
    void start();
    // Asks the worker to end and waits for it.
    void terminate();
    // Asks the worker to end without waiting (terminate() joins it later).
    void requestStop() { stop_.store(true); }
    bool running() const { return thread_.joinable(); }

    // Fills section 1 (2) and then sets its request.
    void requestSection(const std::string& name, int32_t from, uint8_t flag, int32_t to);
    void requestSection2(const std::string& name, int32_t from, uint8_t flag, int32_t to);
    // Sets the reopen file and then the reopen request.
    void requestReopen(const std::string& file);

    // One pass of the worker: serves the first request that applies (tests call it directly).
    void servePass();

    // The requests.
    std::atomic<uint8_t> nextTrackRequest{0};
    std::atomic<uint8_t> stopAtEndRequest{0};
    std::atomic<uint8_t> sectionRequest1{0};
    std::atomic<uint8_t> sectionRequest2{0};
    std::atomic<int32_t> volumeRequest{-1};  // -1: none
    std::atomic<uint8_t> closeRequest{0};
    std::atomic<uint8_t> createRequest{0};
    std::atomic<uint8_t> playing{0};  // the worker started the player and expects it to play
    std::atomic<uint8_t> pauseRequest{0};
    std::atomic<uint8_t> resumeRequest{0};
    std::atomic<uint8_t> reopenRequest{0};
    // The worker runs at lowered priority after a pause until the next resume. The mixer plays
    // the music on its own audio thread, so this only says how eagerly the worker is served.
    std::atomic<bool> lowPriority{false};
    // A tutorial runs (the main thread copies it in every frame): the worker passes more often.
    std::atomic<bool> tutorialRunning{false};

    TMusicSection section(int which) const;
    std::string reopenFile() const;

private:
    void execute();

    std::atomic<TSoundContainer*> container_{nullptr};
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;  // the sections and the reopen file
    TMusicSection section1_, section2_;
    std::string reopenFile_;
};

// The AI thread object: its work routine clears its mailbox and ends at once. Nothing uses it
// after start-up, so the program keeps only the object and never starts a thread for it.
class TAIThread {
public:
    void execute();
    int32_t requestKind = 0;
    int32_t answer = 0;
    uint8_t pending = 0;
    uint8_t ready = 0;
};
