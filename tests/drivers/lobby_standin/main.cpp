// A stand-in for the internet lobby's servers, for the lobby client's tests. On 127.0.0.1 only:
// an HTTP endpoint on a port the system hands out, and a list server (records) on that port + 1.
//   lobby_standin <scenario file>
// prints "port <N>" once both listen, then one line per request it takes:
//   "GET <path and query>"                 an HTTP request
//   "LIST <sub> <byte +11> <text>|<tag>"  a list-server request record
// and ends when its standard input closes.
//
// Scenario lines (blank lines and lines starting with "#" are skipped):
//   http <path or *> <ACTION or *> <mode> <answer>
//   list <ACTION or *> <mode> <end sub> <entry>#<entry>...   (an entry "text^tag" carries its
//                                                             tail in the tag, first number 65)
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
                close(c->fd);
                c->fd = -1;
                continue;
            }
            if (c->done) continue;
            c->in.append(buf, static_cast<size_t>(n));
            if (c->http)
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
