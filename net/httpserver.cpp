#include "net/httpserver.h"

#include <exception>
#include <stdexcept>
#include <thread>

#include "controller/central.h"
#include "core/base/msgbox.h"
#include "core/base/textseam.h"
#include "framework/ozkapp.h"
#include "net/netglue.h"
#include "net/netz.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/socket.h"

namespace {

LobbyServices services;

bool runFrame() {
    if (services.runFrame) return services.runFrame();
    if (TOZKFramework* app = ozk::instance()) return app->runFrame(1) && !app->isQuitRequested();
    // No frames to run: the sockets still get their events, and the wait does not spin.
    platform::pollSockets();
    platform::sleepMs(5);
    return true;
}

int32_t showMessage(int32_t number) {
    if (services.showMessage) return services.showMessage(number);
    if (TOZKFramework* app = ozk::instance()) return app->showMessageById(number, "", "", "", "");
    return 0;
}

int32_t lobbyBox(const std::string& text, const std::string& caption, int32_t kind) {
    if (services.messageBox) return services.messageBox(text, caption, kind);
    return msgbox::messageBox(text, caption, kind);
}

bool isLobbyPanel() { return services.isLobbyPanel ? services.isLobbyPanel() : cg.lobbyPanel != 0; }

void closeStatus() {
    if (services.closeStatus) services.closeStatus();
}

void setStatusLineX() {
    if (TNetz* s = netz::session()) s->setStatusLine("x");
}

// A number field as the lists write them: an optional sign and digits within int32; empty reads 0.
bool readNumber(const std::string& text, int32_t& value) {
    if (text.empty()) {
        value = 0;
        return true;
    }
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i >= text.size() || text.size() - i > 10) return false;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int32_t>(v);
    return true;
}

bool isLetter(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

// The list-server port of a listed port; a port with no successor reaches nobody.
int32_t listServerPort(int32_t listedPort) { return listedPort >= 0 && listedPort < 65535 ? listedPort + 1 : 0; }

const char* const kStateNames[] = {"isNotConnected", "",          "isConnecting",       "isWelcome", "isConnected",
                                   "isInRoom",       "isInGame",  "isDirectConnecting", "isListing", "isError"};

THTTPServer* theClient = nullptr;
std::atomic<int32_t> workers{0};
THTTPServer::WorkerStarter workerStarter;

}  // namespace

void THTTPServer::setServices(const LobbyServices& s) { services = s; }

int32_t THTTPServer::workersRunning() { return workers.load(); }

void THTTPServer::setWorkerStarter(WorkerStarter starter) { workerStarter = std::move(starter); }

THTTPServer::THTTPServer(bool single, const std::string& listBase, const std::string& firstArgument) {
    // 1. The list address of the configured base, in the program's language.
    if (!listBase.empty()) listAddress = listBase + textseam::language() + "/server.php";
    // 2. The command line's overrides.
    if (const size_t at = firstArgument.find("serverlist:"); at != std::string::npos) {
        listAddress = firstArgument.substr(at + 11);
    } else if (const size_t at2 = firstArgument.find("server:"); at2 != std::string::npos) {
        listAddress = firstArgument.substr(at2 + 7);
        directMode = 1;
    }
    // 3. The slots. The web client's global start belongs on this (the main) thread.
    singleSlot = single ? 1 : 0;
    for (int32_t s = 1; s <= kSlots; ++s) tickets_[s] = std::make_shared<std::atomic<int32_t>>(0);
    platform::httpStart();
}

THTTPServer::~THTTPServer() {
    if (theClient == this) theClient = nullptr;
}

int32_t THTTPServer::slotIndex(int32_t slot) const {
    if (singleSlot || slot < 1 || slot > kSlots) return 1;
    return slot;
}

std::string THTTPServer::querySuffix() const {
    std::string id;
    netgame::getGameId(id);
    return "&LOCAL=" + std::string(textseam::language() == "de" ? "1" : "2") + "&IDF=" + id;
}

void THTTPServer::execute(std::shared_ptr<RequestBlock> block) {
    try {
        if (block->kind == 3) {
            TPseudoNMHttp client;
            client.port = block->listPort;
            client.get(block->url, block->playerName, block->gameId);
            block->answer = client.resultText;
            if (client.done && !client.failed)
                block->done.store(true, std::memory_order_release);
            else
                block->failed.store(true, std::memory_order_release);
        } else {
            std::string body;
            if (platform::httpGet(block->url, kConnectMs, kReadMs, body, nullptr, kHttpTotalMs)) {
                block->answer = std::move(body);
                block->done.store(true, std::memory_order_release);
            } else {
                block->failed.store(true, std::memory_order_release);
            }
        }
    } catch (...) {
        block->failed.store(true, std::memory_order_release);
    }
    block->slotTickets->fetch_sub(1);
    workers.fetch_sub(1);
}

std::string THTTPServer::request(const std::string& url, int32_t checkId, int32_t slot, const std::string& statusText) {
    // 1. Counted in; the session's status line shows the lobby at work.
    ++total;
    if (slot == 0) slot = 1;
    const int32_t s = slotIndex(slot);
    setStatusLineX();
    // 2. A list server listens on its port + 1.
    if (serverKind == 3) listClients[s].port = listServerPort(port);
    // 3., 4. A fresh request block: the worker shares it and nothing else.
    done = failed = 0;
    auto block = std::make_shared<RequestBlock>();
    block->url = url;
    block->kind = serverKind;
    block->listPort = listClients[s].port;
    if (TNetz* session = netz::session()) block->playerName = session->ownPlayerName;
    netgame::getGameId(block->gameId);
    std::shared_ptr<std::atomic<int32_t>> tickets = tickets_[s];
    block->slotTickets = tickets;
    const uint32_t start = platform::ticks();
    // 5. The slot: wait while others hold it (slot 3 never waits), at most kSlotWaitMs.
    ++waiting;
    bool gaveUp = false;
    int32_t own = 0;
    auto waitForSlot = [&] {
        if (slot == 3) return;
        while (tickets->load() > own && platform::ticks() - start < kSlotWaitMs) {
            if (!runFrame() || state == lsClosing) {
                gaveUp = true;
                return;
            }
        }
    };
    waitForSlot();
    if (!gaveUp) {
        own += 2;
        if (tickets->fetch_add(2) + 2 != own) waitForSlot();
        if (gaveUp) tickets->fetch_sub(2);
    }
    // 6. The worker starts, or never does.
    bool started = false;
    if (!gaveUp) {
        try {
            workers.fetch_add(1);
            if (workerStarter) {
                started = workerStarter([block] { execute(block); });
                if (!started) throw std::runtime_error("the worker did not start");
            } else {
                std::thread(execute, block).detach();
                started = true;
            }
        } catch (const std::exception&) {
            workers.fetch_sub(1);
            tickets->fetch_sub(1);  // the worker's share: it never ran
        }
    }
    if (!started) block->failed.store(true);
    --waiting;
    ++running;
    // 7. The status panel shows what the lobby is doing.
    if (!statusText.empty()) showStatus(statusText);
    // 8. Frames until the answer (at least kMinWaitMs), a failure or the time-out.
    const uint32_t limit = block->kind == 3 ? kListServerMs : kHttpTotalMs;
    bool quit = false;
    while (started) {
        const uint32_t spent = platform::ticks() - start;
        const bool over = block->done.load(std::memory_order_acquire) || block->failed.load(std::memory_order_acquire);
        if ((spent >= kMinWaitMs && over) || spent >= limit) break;
        if (!runFrame()) {
            quit = true;
            break;
        }
        if (state == lsClosing && (slot == 1 || slot == 2)) {
            quit = true;
            break;
        }
    }
    done = block->done.load(std::memory_order_acquire) && !quit ? 1 : 0;
    failed = !done ? 1 : 0;
    // 9. The panel closes again unless the lobby panel shows it.
    if (!statusText.empty() && !isLobbyPanel()) closeStatus();
    // 10. Only a finished worker's answer is read; a late one stays in its own block.
    std::string answer = done ? block->answer : std::string();
    // 11. The check id.
    if (done && checkId != 0) {
        // A kind-0 list server may give its server list as plain lines without the check id.
        if (checkId == lcGetServerList && serverKind == 0 && answer.size() >= 21 && answer.back() != '#' &&
            answer[1] != '|') {
            std::string lines;
            for (char c : answer)
                if (c != '\r') lines += c == '\n' ? '#' : c;
            answer = "1|" + lines + "#";
        }
        const size_t bar = answer.substr(0, 9).find('|');
        const std::string prefix = bar == std::string::npos ? answer.substr(0, 9) : answer.substr(0, bar);
        int32_t got = 0;
        const bool good = bar != std::string::npos && !prefix.empty() && readNumber(prefix, got) && got == checkId;
        if (good) {
            answer.erase(0, bar + 1);
        } else if (state == lsNotConnected || state == lsClosing || state == lsError) {
            // 12. Quietly failed while nobody looks at the lobby.
            done = 0;
            failed = 1;
        } else {
            msgbox::messageBox("HttpRequest-CheckID Error: wanted=" + std::to_string(checkId) + ", received=" + prefix +
                               "\r" + "Threads (waiting,running,sum): " + std::to_string(waiting) + "," +
                               std::to_string(running) + "," + std::to_string(total));
        }
    }
    // 13. Counted out; the request's own ticket back (its worker gives back the other one).
    if (!done) answer.clear();
    --total;
    --running;
    // The own share goes back whether or not the worker could start (it gave back its share
    // then), so a failed start does not keep the slot busy for every later request.
    if (!gaveUp) tickets->fetch_sub(1);
    return answer;
}

bool THTTPServer::nextField(bool numeric, std::string& field, bool& entryEnded) {
    const size_t at = parseText_.find_first_of("|#");
    if (at == std::string::npos) {
        field.swap(parseText_);
        parseText_.clear();
        entryEnded = true;
    } else {
        field = parseText_.substr(0, at);
        entryEnded = parseText_[at] == '#';
        parseText_.erase(0, at + 1);
    }
    if (numeric && field.empty()) field = "0";
    int32_t ignored = 0;
    return !numeric || readNumber(field, ignored);
}

void THTTPServer::parseList(TLobbyList& list, const std::string& answer) {
    list.count = 0;
    parseText_ = answer;
    // Every entry takes at least one character, and the list holds kMaxEntries.
    while (!parseText_.empty()) {
        if (list.count >= TLobbyList::kMaxEntries) break;
        TLobbyEntry& e = list.entries[list.count + 1];
        bool ended = false;
        std::string field;
        // The fields in answer order; those missing at the end keep what the entry held.
        for (int32_t f = 1; f <= 6 && !ended; ++f) {
            const bool numeric = f >= 2 && f <= 4;
            if (!nextField(numeric, field, ended)) {
                list.count = 0;
                list.valid = 0;
                parseText_.clear();
                return;
            }
            switch (f) {
                case 1: e.name = field.substr(0, TLobbyEntry::kNameChars); break;
                case 2: readNumber(field, e.first); break;
                case 3: readNumber(field, e.second); break;
                case 4:
                    readNumber(field, e.third);
                    e.thirdAsListed = e.third;
                    break;
                case 5: e.text = field.substr(0, TLobbyEntry::kTextChars); break;
                case 6: e.shortText = field.substr(0, TLobbyEntry::kShortChars); break;
            }
        }
        // Fields beyond the sixth are skipped.
        if (!ended) {
            const size_t hash = parseText_.find('#');
            parseText_.erase(0, hash == std::string::npos ? std::string::npos : hash + 1);
        }
        ++list.count;
    }
    parseText_.clear();
    list.valid = 1;
    list.tick = platform::ticks();
}

bool THTTPServer::isIdle() const {
    return tickets_[slotIndex(2)]->load() == 0 && waiting == 0 && running == 0 && total == 0;
}

void THTTPServer::getServerMessage(const std::string& address, std::string& text) {
    text = request(address + "?ACTION=GET_STATE2" + querySuffix(), lcGetState2, 1, "");
}

bool THTTPServer::checkState(const std::string& address, int32_t kind) {
    serverKind = kind;
    const std::string state2 = request(address + "?ACTION=GET_STATE", lcGetState, 1, "");
    if (state2 == "BANNED")
        if (TNetz* session = netz::session()) session->banned = 1;
    getServerMessage(address, serverMessage);
    if (!serverMessage.empty() && serverMessage[0] == '*') {
        serverMessage.erase(0, 1);
        return false;
    }
    return state2 == "OK";
}

void THTTPServer::getPublicAddress(const std::string& statusText, std::string& address) {
    address.clear();
    if (listAddress.empty()) return;
    address = request(listAddress + "?ACTION=GET_IP", lcGetIp, 1, statusText);
    if (!lobby::isPublicAddressText(address)) address.clear();
}

void THTTPServer::readServerList(int32_t mode) {
    if (mode != 1) return;
    // 1. A fresh start.
    if (TNetz* session = netz::session()) {
        session->banned = 0;
        session->ownPlayerName.clear();
    }
    ownGame = 0;
    state = lsConnecting;
    serverKind = 0;
    // 2. The list: one named list server, or the list address's (none without an address).
    std::string answer;
    if (directMode)
        answer = listAddress + "|3|9|60|" + listAddress + "|#";
    else if (!listAddress.empty())
        answer = request(listAddress + "?ACTION=GET_SERVERLIST", lcGetServerList, 1,
                         textseam::getFragment("f_verbindenhaupt"));
    // 3. The entries; "host:port" names become the host and the port.
    parseList(serverList, answer);
    for (int32_t i = 1; i <= serverList.count; ++i) {
        TLobbyEntry& e = serverList.entries[i];
        const size_t colon = e.name.find(':');
        if (e.name.rfind("http", 0) == 0 || colon == std::string::npos) continue;
        int32_t listed = 0;
        if (readNumber(e.name.substr(colon + 1), listed)) e.third = listed;
        e.name.erase(colon);
    }
    // 4., 5. The first usable entry.
    const TLobbyEntry* chosen = nullptr;
    for (int32_t i = 1; i <= serverList.count && !chosen; ++i) {
        const TLobbyEntry& e = serverList.entries[i];
        serverKind = e.first;
        refreshSeconds = e.second;
        if (serverKind <= 3) {
            const std::string shown = e.text.substr(0, e.text.find('/'));
            showStatus(textseam::getFragment("f_verbindenmit") + shown + "..");
        }
        port = e.third;
        if ((serverKind == 10 || serverKind == 20) && refreshSeconds > 10)
            chosen = &e;
        else if (serverKind > 3 || serverKind < 0)
            continue;
        else if (checkState(e.name, serverKind))
            chosen = &e;
    }
    if (chosen) {
        serverAddress = chosen->name;
        serverText = chosen->text;
        flagLetters.clear();
        if (const size_t slash = serverText.find('/'); slash != std::string::npos) {
            flagLetters = serverText.substr(slash + 1);
            serverText.erase(slash);
        }
        portDigit = chosen->thirdAsListed % 10;
        for (TPseudoNMHttp& c : listClients) c.port = listServerPort(port);
        refreshTick = platform::ticks();
        state = lsConnected;
    }
    // 6. The status panel's work is done.
    if (serverKind <= 3 && !isLobbyPanel()) closeStatus();
    // 7. Nothing usable: say why.
    if (!chosen) {
        if (serverKind <= 3) {
            TNetz* session = netz::session();
            if (session && session->banned) {
                closeStatus();
                if (showMessage(39) == msgbox::kYes && services.showHelp) services.showHelp("eula");
            } else if (!serverMessage.empty() && serverMessage[0] == '!') {
                lobbyBox(serverMessage.substr(1), textseam::getFragment("f_internetspiel"), msgbox::kKindOk);
            } else {
                showMessage(28);
                closeStatus();
            }
        }
        // A list of nothing but entries the program skips leaves the lobby idle too.
        state = lsNotConnected;
        return;
    }
    // 8. A message entry or a link entry.
    if (serverKind == 10) {
        state = lsNotConnected;
        lobbyBox(serverText, textseam::getFragment("f_internetspiel"), msgbox::kKindOk);
        return;
    }
    if (serverKind == 20) {
        state = lsNotConnected;
        if (lobbyBox(serverText, textseam::getFragment("f_internetspiel"), msgbox::kKindYesNo) == msgbox::kYes &&
            services.openLinkAndQuit)
            services.openLinkAndQuit(serverAddress);
        return;
    }
    // 9. A server: the welcome screen.
    previousState = lsConnected;
    state = lsWelcome;
    if (services.showWelcome) services.showWelcome();
}

void THTTPServer::poll() {
    // 1. The private-area elements follow their check box.
    if (services.syncPrivateArea) services.syncPrivateArea();
    // 2. The quiet refreshes, only while no request is under way.
    if (isIdle()) {
        setStatusLineX();
        if (state == lsConnected || state == lsInRoom || state == lsInGame) {
            const uint32_t now = platform::ticks();
            if (static_cast<int64_t>((now - refreshTick) / 1000) > refreshSeconds) {
                refreshTick = now;
                if (state == lsConnected) {
                    if (services.refreshRooms) services.refreshRooms();
                } else if (state == lsInRoom && services.isRelayed && services.isRelayed()) {
                    if (services.refreshGames) services.refreshGames();
                } else if (services.refreshPresence) {
                    services.refreshPresence();
                }
            }
        }
    }
    // 3. The lobby panel keeps its status panel and its room screen.
    if (isLobbyPanel()) {
        if ((state == lsInRoom || state == lsInGame) && services.keepStatusShown) services.keepStatusShown();
        if (state == lsInRoom && services.layoutLobbyScreen) services.layoutLobbyScreen(3);
    }
}

void THTTPServer::getStateName(std::string& text) const {
    text = state < sizeof kStateNames / sizeof kStateNames[0] ? kStateNames[state] : "";
}

namespace lobby {

const LobbyServices& services() { return ::services; }

int32_t showMessage(int32_t number) { return ::showMessage(number); }

THTTPServer* client() { return theClient; }

THTTPServer* createClient(bool singleSlot, const std::string& listBase, const std::string& firstArgument) {
    if (!theClient) theClient = new THTTPServer(singleSlot, listBase, firstArgument);
    return theClient;
}

void freeClient() {
    delete theClient;
    theClient = nullptr;
}

bool isPublicAddressText(const std::string& text) {
    if (text.size() < 4 || text.size() > 32) return false;
    int32_t dots = 0, digits = 0;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (isLetter(b)) return false;
        if (c == '.') ++dots;
        if (c >= '0' && c <= '9') ++digits;
    }
    return dots >= 3 && dots <= 16 && digits >= 3 && digits <= 20;
}

}  // namespace lobby

namespace netz {

void hideLobbyStatus() { closeStatus(); }

}  // namespace netz
