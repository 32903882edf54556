// A stand-in for the internet lobby's servers, for the lobby client's tests. On 127.0.0.1 only:
// an HTTP endpoint on a port the system hands out, and a list server (records) on that port + 1.
//   lobby_standin <scenario file>
// prints "port <N>" once both listen, then one line per request it takes:
//   "GET <path and query>"                 an HTTP request
//   "LIST <sub> <byte +11> <text>|<tag>"  a list-server request record
//   "JOIN <game> <seat> <name>"            a player seated by the relay
//   "REFUSED <game> <result>"              a JOINREQ the relay turned down
//   "START <game>" / "LEFT <game> <seat>"  a relayed game began; a seated player went
//   "DROPPED <game> <seat> <why>"          a record the relay did not pass on
// and ends when its standard input closes.
//
// The relay of relayed games listens on the HTTP port too: a connection whose first bytes are a
// record's magic is a player. A JOINREQ with game number -1 opens a game (numbered 1, 2, ...)
// and takes seat 1; another number takes that game's first free seat (result 2 when there is none
// or no such game, 3 once it started). After every seat given, every seat of the game gets a
// _SPIELINFO with byte +8 = 7 whose rules string is the game's last one with the seats the relay
// holds as clients. Records are passed on as a host does: a record for the host (destination 4)
// goes on as the host relays it (CGINPUT, _STATE and _TL to all but the sender, chat and the other
// info records to all); a record for all from the game's lowest seat (the acting host) to every
// other seat, from any other seat nowhere; _KICK to the seat it names. Records count only from
// the seat they speak for, by the connection they came on (mayPass): the host's kinds and
// records to one seat only from the acting host, a seat's own records only from that seat. A seat
// that goes is reported as _DISCONECT once the game runs, else with a new _SPIELINFO.
//
// Scenario lines (blank lines and lines starting with "#" are skipped):
//   http <path or *> <ACTION or *> <mode> <answer>
//   list <ACTION or *> <mode> <end sub> <entry>#<entry>...   (an entry "text^tag" carries its
//                                                             tail in the tag, first number 65)
//   relay <when> <what> ...   when: join<N> (a game's N-th seat was given), start (its
//     _GAMESTART passed); what: refresh <+11> <+12> <+13> <+14> <+15> <+17> (a REFRESH to every
//     seat), kick <seat> <+17> (the relay's kick text), message <magic> <text>|<tag> (a message
//     record of first magic 12342..12344 to every seat)
// Modes: answer (at once), stall (never; the connection stays open), hold (kept until the next
// request comes, then sent before that one is answered); list only: noend (the entries, no END),
// badmagic (a record with wrong magics after the entries), pieces (every record in bytes of 7),
// many<N> (the first entry N times). Several lines for one request are taken in turn, the last
// one again and again. In answers "$PORT" is the HTTP port, "\n" a line feed, "\r" a carriage
// return; every other byte goes out as it stands.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "net/netrecord.h"

namespace {

struct Rule {
    bool http = true;
    std::string path, action, mode, answer;
    int sub = 0;
    bool used = false;
};

std::vector<Rule> rules;
int httpPort = 0;

// What the relay does when a game reaches a point.
struct RelayRule {
    std::string when, what;
    std::vector<std::string> args;
    std::string rest;  // message: the text after the magic
};
std::vector<RelayRule> relayRules;

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

std::string expand(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 5, "$PORT") == 0) {
            out += std::to_string(httpPort);
            i += 4;
        } else if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 'r')) {
            out += text[i + 1] == 'n' ? '\n' : '\r';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool loadScenario(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        Rule r;
        auto word = [&line]() {
            const size_t sp = line.find(' ');
            std::string w = line.substr(0, sp);
            line.erase(0, sp == std::string::npos ? line.size() : sp + 1);
            return w;
        };
        const std::string where = word();
        if (where == "relay") {
            RelayRule rr;
            rr.when = word();
            rr.what = word();
            if (rr.what == "message") {
                rr.args.push_back(word());
                rr.rest = line;
            } else {
                while (!line.empty()) rr.args.push_back(word());
            }
            relayRules.push_back(rr);
            continue;
        }
        r.http = where == "http";
        if (r.http) r.path = word();
        r.action = upper(word());
        r.mode = word();
        if (!r.http) r.sub = std::atoi(word().c_str());
        r.answer = line;
        rules.push_back(r);
    }
    return true;
}

// The rule for a request: the first unused matching one, else the last matching one.
Rule* findRule(bool http, const std::string& path, const std::string& action) {
    Rule* last = nullptr;
    for (Rule& r : rules) {
        if (r.http != http) continue;
        if (http && r.path != "*" && r.path != path) continue;
        if (r.action != "*" && r.action != upper(action)) continue;
        if (!r.used) {
            r.used = true;
            return &r;
        }
        last = &r;
    }
    return last;
}

std::string queryValue(const std::string& query, const std::string& key) {
    size_t at = 0;
    while (at < query.size()) {
        size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(at, end - at);
        const size_t eq = pair.find('=');
        if (eq != std::string::npos && upper(pair.substr(0, eq)) == upper(key)) return pair.substr(eq + 1);
        at = end + 1;
    }
    return std::string();
}

int listenOn(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 16) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int portOf(int fd) {
    sockaddr_in a{};
    socklen_t n = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    return ntohs(a.sin_port);
}

void sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

struct Connection {
    int fd = -1;
    bool http = true;
    bool relay = false;  // a player of a relayed game (the first bytes were a record's magic)
    std::string in;
    bool done = false;  // answered or stalled: nothing more is read
    std::string held;   // a held answer (hold mode)
    bool holding = false;
};

std::string httpResponse(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

std::string recordBytes(const TNetzRecord& r) {
    const std::vector<uint8_t> b = netrecord::encode(r);
    return std::string(b.begin(), b.end());
}

TNetzRecord entryRecord(const std::string& entry) {
    TNetzRecord r;
    netrecord::initRecord(r, "<standin>");
    r.kind = LISTREQUEST;
    const size_t caret = entry.find('^');
    if (caret == std::string::npos) {
        r.text.set(entry);
        r.tag.set("");
    } else {
        r.text.set(entry.substr(0, caret));
        r.tag.set(entry.substr(caret + 1));
        r.number1 = 65;
    }
    return r;
}

// The records of a list-server answer.
std::string listAnswer(const Rule& rule) {
    std::vector<std::string> entries;
    std::string rest = rule.answer;
    while (!rest.empty()) {
        const size_t hash = rest.find('#');
        entries.push_back(rest.substr(0, hash));
        rest.erase(0, hash == std::string::npos ? rest.size() : hash + 1);
    }
    std::string out;
    if (rule.mode.rfind("many", 0) == 0 && !entries.empty()) {
        const int n = std::atoi(rule.mode.c_str() + 4);
        for (int i = 0; i < n; ++i) out += recordBytes(entryRecord(entries[0] + "_" + std::to_string(i + 1)));
    } else {
        for (const std::string& e : entries) out += recordBytes(entryRecord(e));
    }
    if (rule.mode == "badmagic") {
        TNetzRecord bad = entryRecord("bad");
        bad.magic2 = 4711;
        out += recordBytes(bad);
    }
    if (rule.mode != "noend") {
        TNetzRecord end = entryRecord("END");
        end.sub = static_cast<uint8_t>(rule.sub);
        out += recordBytes(end);
    }
    return out;
}

std::vector<Connection> connections;

// Every held answer goes out before the next request is answered.
void releaseHeld() {
    for (Connection& c : connections) {
        if (!c.holding) continue;
        sendAll(c.fd, c.held);
        shutdown(c.fd, SHUT_WR);
        c.holding = false;
    }
}

void takeHttp(Connection& c) {
    const size_t end = c.in.find("\r\n\r\n");
    if (end == std::string::npos) return;
    c.done = true;
    const size_t sp1 = c.in.find(' ');
    const size_t sp2 = c.in.find(' ', sp1 + 1);
    const std::string target = c.in.substr(sp1 + 1, sp2 - sp1 - 1);
    std::printf("GET %s\n", target.c_str());
    std::fflush(stdout);
    const size_t q = target.find('?');
    const std::string path = target.substr(0, q);
    const std::string query = q == std::string::npos ? std::string() : target.substr(q + 1);
    releaseHeld();
    Rule* rule = findRule(true, path, queryValue(query, "ACTION"));
    const std::string body = rule ? rule->answer : std::string();
    if (rule && rule->mode == "stall") return;
    if (rule && rule->mode == "hold") {
        c.held = httpResponse(body);
        c.holding = true;
        return;
    }
    sendAll(c.fd, httpResponse(body));
    shutdown(c.fd, SHUT_WR);
}

const char* const kActions[] = {"",        "GET_SERVERLIST", "GET_ROOMLIST", "GET_GAMELIST", "GET_IP",    "GET_STATE",
                                "CREATE",  "CLOSE",          "IPREFRESH",    "REBOOT",       "",          "ADDSERVER",
                                "GET_STATE2"};

void takeList(Connection& c) {
    if (c.in.size() < static_cast<size_t>(TNetzRecord::kBytes)) return;
    c.done = true;
    TNetzRecord r;
    netrecord::decode(reinterpret_cast<const uint8_t*>(c.in.data()), TNetzRecord::kBytes, r);
    std::printf("LIST %d %d %s|%s\n", r.sub, r.at(11), r.text.str().c_str(), r.tag.str().c_str());
    std::fflush(stdout);
    releaseHeld();
    const char* action = r.sub < sizeof kActions / sizeof kActions[0] ? kActions[r.sub] : "";
    Rule* rule = findRule(false, "", action);
    if (!rule || rule->mode == "stall") return;
    const std::string bytes = listAnswer(*rule);
    if (rule->mode == "hold") {
        c.held = bytes;
        c.holding = true;
        return;
    }
    if (rule->mode == "pieces") {
        for (size_t at = 0; at < bytes.size(); at += 7) {
            sendAll(c.fd, bytes.substr(at, 7));
            usleep(200);
        }
    } else {
        sendAll(c.fd, bytes);
    }
}


// --- The relay ---------------------------------------------------------------------------------

struct RelayGame {
    int seats[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};  // the connection of seats 1..8
    bool started = false;
    int seated = 0;        // seats given so far
    std::string rules;     // the last rules string a seat sent
    std::string names[9];  // the players' names as they joined
};
std::map<int, RelayGame> games;
int nextGame = 1;

// The game and seat of a player's connection (false: not seated).
bool seatOf(int fd, int& game, int& seat) {
    for (auto& [number, g] : games)
        for (int s = 1; s <= 8; ++s)
            if (g.seats[s] == fd) {
                game = number;
                seat = s;
                return true;
            }
    return false;
}

// The game's acting host: its lowest seat with a player.
int lowestSeat(const RelayGame& g) {
    for (int s = 1; s <= 8; ++s)
        if (g.seats[s] >= 0) return s;
    return 0;
}

void sendRecord(int fd, const TNetzRecord& r) {
    if (fd >= 0) sendAll(fd, recordBytes(r));
}

void toSeats(const RelayGame& g, const TNetzRecord& r, int skipFd) {
    for (int s = 1; s <= 8; ++s)
        if (g.seats[s] >= 0 && g.seats[s] != skipFd) sendRecord(g.seats[s], r);
}

TNetzRecord relayRecord() {
    TNetzRecord r;
    netrecord::initRecord(r, "<relay>");
    r.side = nsHost;
    r.destination = ndAll;
    return r;
}

// The game's rules string with the seats the relay holds as clients (type 2) and the others that
// were clients as open (type 4).
std::string seatedRules(const RelayGame& g) {
    std::string rules = g.rules;
    if (rules.size() < 32) {
        // No seat sent its rules yet: the first choice of every option, every seat open.
        rules = "11111111";
        for (int s = 1; s <= 8; ++s) rules += "410";
    }
    for (int s = 1; s <= 8; ++s) {
        char& type = rules[8 + (s - 1) * 3];
        if (g.seats[s] >= 0)
            type = '2';
        else if (type == '2')
            type = '4';
    }
    return rules;
}

void sendSeatInfo(const RelayGame& g) {
    TNetzRecord r = relayRecord();
    r.kind = INFOPUSH;
    r.sub = k_SPIELINFO;
    r.set(8, 7);
    r.text.set(seatedRules(g));
    toSeats(g, r, -1);
}

void fire(int number, const std::string& when) {
    RelayGame& g = games[number];
    for (const RelayRule& rule : relayRules) {
        if (rule.when != when) continue;
        auto arg = [&](size_t i) { return i < rule.args.size() ? std::atoi(rule.args[i].c_str()) : 0; };
        if (rule.what == "refresh") {
            TNetzRecord r = relayRecord();
            r.kind = REFRESH;
            r.side = nsRefresh;
            r.sub = 1;
            const int offsets[] = {11, 12, 13, 14, 15, 17};
            for (int i = 0; i < 6; ++i) r.set(offsets[i], static_cast<uint8_t>(arg(i)));
            r.text.set("REFRESHMSG");
            toSeats(g, r, -1);
        } else if (rule.what == "kick") {
            const int seat = arg(0);
            TNetzRecord r = relayRecord();
            r.kind = INFOPUSH;
            r.sub = k_KICK;
            r.destination = ndSeat;
            r.number1 = seat;
            r.set(17, static_cast<uint8_t>(arg(1)));
            r.text.set("You have been kicked from the server.");
            if (seat >= 1 && seat <= 8) sendRecord(g.seats[seat], r);
        } else if (rule.what == "message") {
            TNetzRecord r = relayRecord();
            r.magic1 = arg(0);
            const size_t bar = rule.rest.find('|');
            r.text.set(rule.rest.substr(0, bar));
            r.tag.set(bar == std::string::npos ? std::string() : rule.rest.substr(bar + 1));
            toSeats(g, r, -1);
        }
    }
}

void answerJoin(int fd, const TNetzRecord& request) {
    int number = request.number1, seat = 0, result = 2;
    if (number == -1) {
        number = nextGame++;
        games[number];
    }
    auto found = games.find(number);
    if (found != games.end() && found->second.started) {
        result = 3;
    } else if (found != games.end()) {
        for (int s = 1; s <= 8 && seat == 0; ++s)
            if (found->second.seats[s] < 0) seat = s;
        if (seat != 0) result = 1;
    }
    TNetzRecord r = relayRecord();
    r.kind = JOINRESP;
    r.destination = ndSeat;
    r.sub = static_cast<uint8_t>(result);
    r.set(8, static_cast<uint8_t>(seat));
    r.text.set(result == 1 ? "Teilnahme erfolgreich, Spielernr.:" + std::to_string(seat) : "Teilnahme nicht möglich.");
    r.tag.set(request.tag.str());
    sendRecord(fd, r);
    if (result != 1) {
        std::printf("REFUSED %d %d\n", number, result);
        std::fflush(stdout);
        return;
    }
    RelayGame& g = found->second;
    g.seats[seat] = fd;
    g.names[seat] = request.text.str();
    ++g.seated;
    std::printf("JOIN %d %d %s\n", number, seat, request.text.str().c_str());
    std::fflush(stdout);
    sendSeatInfo(g);
    fire(number, "join" + std::to_string(g.seated));
}

// Whether a seat may send the record, by the connection it came on: the game's acting host (its
// lowest seat) speaks as the host; any other seat only for itself (a chat line over a seat, its
// player info, turn timer, checksum and round state) and never one of the host's own kinds nor
// to one seat. A refusal is printed as "DROPPED <game> <seat> <why>".
bool mayPass(int number, const RelayGame& g, int seat, const TNetzRecord& r) {
    const bool acting = seat == lowestSeat(g);
    const char* why = nullptr;
    auto own = [&](int claimed) {
        if (claimed != seat && !(acting && r.kind == INFOPUSH && r.sub == k_TL)) why = "another seat";
    };
    if (r.destination == ndSeat && !acting) {
        why = "to one seat";
    } else {
        switch (r.kind) {
            case CGINPUT:
            case REFRESH:
                break;
            case CHATMSG:
                if (r.sub >= 2) own(r.at(8));
                break;
            case SYNCHRONIZE:
                if (r.sub == k_STATE) own(r.number1);
                break;
            case INFOPUSH:
                if (r.sub == k_PLAYERINFO || r.sub == k_TL || r.sub == k_CHECKSUM)
                    own(r.at(8));
                else if (!acting)
                    why = "a host's record";
                break;
            default:
                if (!acting) why = "a host's record";
                break;
        }
    }
    if (!why) return true;
    std::printf("DROPPED %d %d %s\n", number, seat, why);
    std::fflush(stdout);
    return false;
}

void relayOn(int fd, const TNetzRecord& r) {
    if (r.kind == JOINREQ) {
        int game = 0, seat = 0;
        if (!seatOf(fd, game, seat)) answerJoin(fd, r);
        return;
    }
    int number = 0, seat = 0;
    if (!seatOf(fd, number, seat)) return;
    RelayGame& g = games[number];
    if (!mayPass(number, g, seat, r)) return;
    TNetzRecord out = r;
    // A line before the game shows under the name its seat joined with.
    if (r.kind == CHATMSG && r.sub <= 1) out.tag.set(g.names[seat].substr(0, TNetzRecord::kTagChars));
    switch (r.destination) {
        case ndHost: {
            const bool passed = r.kind == CHATMSG || r.kind == CGINPUT || r.kind == INFOPUSH || r.kind == SYNCHRONIZE;
            if (!passed) return;
            const bool butOrigin = r.kind == CGINPUT || r.kind == SYNCHRONIZE || (r.kind == INFOPUSH && r.sub == k_TL);
            out.destination = butOrigin ? ndAllButOrigin : ndAll;
            toSeats(g, out, butOrigin ? fd : -1);
            return;
        }
        case ndAll:
        case ndAllButOrigin:
            // Only the acting host, the lowest seat, speaks to all as a host; from any other
            // seat such a record (its own game start, say) stays here as it would at a host.
            if (seat != lowestSeat(g)) return;
            if (r.kind == INFOPUSH && r.sub == k_SPIELINFO) g.rules = r.text.str();
            toSeats(g, out, fd);
            if (r.kind == STATUSPUSH && r.sub == k_GAMESTART && r.number1 == 0 && !g.started) {
                g.started = true;
                std::printf("START %d\n", number);
                std::fflush(stdout);
                fire(number, "start");
            }
            return;
        case ndSeat: {
            const int to = r.kind == INFOPUSH && r.sub == k_KICK ? r.number1 : r.at(8);
            if (to >= 1 && to <= 8) sendRecord(g.seats[to], out);
            return;
        }
        default:
            return;
    }
}

void relayRead(Connection& c) {
    while (c.in.size() >= static_cast<size_t>(TNetzRecord::kBytes)) {
        TNetzRecord r;
        netrecord::decode(reinterpret_cast<const uint8_t*>(c.in.data()), TNetzRecord::kBytes, r);
        c.in.erase(0, TNetzRecord::kBytes);
        if (r.magic1 != kRecordMagic1 || r.magic2 != kRecordMagic2) {
            c.in.clear();
            return;
        }
        relayOn(c.fd, r);
    }
}

void relayLeft(int fd) {
    int number = 0, seat = 0;
    if (!seatOf(fd, number, seat)) return;
    RelayGame& g = games[number];
    g.seats[seat] = -1;
    std::printf("LEFT %d %d\n", number, seat);
    std::fflush(stdout);
    if (g.started) {
        TNetzRecord r = relayRecord();
        r.kind = STATUSPUSH;
        r.sub = k_DISCONECT;
        r.number1 = seat;
        toSeats(g, r, -1);
    } else {
        sendSeatInfo(g);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !loadScenario(argv[1])) {
        std::fprintf(stderr, "usage: lobby_standin <scenario file>\n");
        return 2;
    }
    // Two neighbouring ports, as the system hands them out.
    int httpFd = -1, listFd = -1;
    for (int attempt = 0; attempt < 50 && listFd < 0; ++attempt) {
        if (httpFd >= 0) close(httpFd);
        httpFd = listenOn(0);
        if (httpFd < 0) continue;
        httpPort = portOf(httpFd);
        if (httpPort < 65535) listFd = listenOn(httpPort + 1);
    }
    if (listFd < 0) {
        std::fprintf(stderr, "no two neighbouring ports\n");
        return 3;
    }
    for (Rule& r : rules) r.answer = expand(r.answer);
    std::printf("port %d\n", httpPort);
    std::fflush(stdout);
    for (;;) {
        std::vector<pollfd> fds = {{STDIN_FILENO, POLLIN, 0}, {httpFd, POLLIN, 0}, {listFd, POLLIN, 0}};
        for (const Connection& c : connections) fds.push_back({c.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), 1000) < 0) continue;
        if (fds[0].revents) {
            char buf[64];
            if (read(STDIN_FILENO, buf, sizeof buf) <= 0) break;
        }
        for (int k = 1; k <= 2; ++k) {
            if (!(fds[k].revents & POLLIN)) continue;
            const int fd = accept(fds[k].fd, nullptr, nullptr);
            if (fd < 0) continue;
            Connection c;
            c.fd = fd;
            c.http = k == 1;
            connections.push_back(c);
        }
        for (size_t i = 3; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            Connection* c = nullptr;
            for (Connection& x : connections)
                if (x.fd == fds[i].fd) c = &x;
            if (!c) continue;
            char buf[4096];
            const ssize_t n = recv(c->fd, buf, sizeof buf, 0);
            if (n <= 0) {
                if (c->relay) relayLeft(c->fd);
                close(c->fd);
                c->fd = -1;
                continue;
            }
            if (c->done) continue;
            c->in.append(buf, static_cast<size_t>(n));
            // The relay shares the HTTP port: a record starts with its first magic.
            if (c->http && !c->relay && c->in.size() >= 4) {
                int32_t magic = 0;
                std::memcpy(&magic, c->in.data(), 4);
                c->relay = magic == kRecordMagic1;
            }
            if (c->relay)
                relayRead(*c);
            else if (c->http)
                takeHttp(*c);
            else
                takeList(*c);
        }
        std::vector<Connection> open;
        for (const Connection& c : connections)
            if (c.fd >= 0) open.push_back(c);
        connections.swap(open);
    }
    for (const Connection& c : connections) close(c.fd);
    close(httpFd);
    close(listFd);
    return 0;
}
