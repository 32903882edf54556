#include "net/NetworkServicesX.h"

#include <algorithm>
#include <cstdio>

#include "platform/socket.h"

namespace NetworkServicesX {

int32_t lanScanCounter = 0;

namespace {

bool listed(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

bool beginsWithDigit(const std::string& text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

// a.b.c.d of a dotted IPv4 address.
bool parseDotted(const std::string& text, int32_t parts[4]) {
    int consumed = 0;
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (std::sscanf(text.c_str(), "%3u.%3u.%3u.%3u%n", &a, &b, &c, &d, &consumed) != 4) return false;
    if (static_cast<size_t>(consumed) != text.size() || a > 255 || b > 255 || c > 255 || d > 255) return false;
    parts[0] = static_cast<int32_t>(a);
    parts[1] = static_cast<int32_t>(b);
    parts[2] = static_cast<int32_t>(c);
    parts[3] = static_cast<int32_t>(d);
    return true;
}

// A last byte wrapped into 1..255.
int32_t wrapped(int32_t v) {
    if (v <= 0) return v + 255;
    if (v >= 256) return v - 255;
    return v;
}

}  // namespace

bool enumNetworkServers(std::vector<std::string>&) { return false; }

bool addContextNeighbours(std::vector<std::string>&) { return true; }

void resolveNamesToAddresses(std::vector<std::string>& list) {
    for (std::string& entry : list) {
        if (beginsWithDigit(entry)) continue;
        std::string name = entry;
        if (name.rfind("\\\\", 0) == 0) name.erase(0, 2);
        std::string address;
        lookupAddress(name, address);
        if (!address.empty()) entry = address;
    }
    std::string own;
    getLocalAddress(own);
    if (!own.empty()) list.erase(std::remove(list.begin(), list.end(), own), list.end());
}

std::vector<std::string> subnetNeighbours(const std::string& ownAddress) {
    std::vector<std::string> out;
    int32_t p[4];
    if (!parseDotted(ownAddress, p)) return out;
    const std::string net = std::to_string(p[0]) + "." + std::to_string(p[1]) + "." + std::to_string(p[2]) + ".";
    for (int32_t k = 0; k <= 31; ++k) {
        out.push_back(net + std::to_string(wrapped(p[3] + 32 - k)));
        out.push_back(net + std::to_string(wrapped(p[3] - 32 + k)));
    }
    return out;
}

void addSubnetNeighbours(std::vector<std::string>& list) {
    ++lanScanCounter;
    std::string own;
    getLocalAddress(own);
    for (const std::string& a : subnetNeighbours(own))
        if (!listed(list, a)) list.push_back(a);
}

void getLocalAddress(std::string& text) {
    text.clear();
    const std::vector<std::string> mine = platform::interfaceAddresses();
    // The name first, as the machine names itself; but only an address this machine really has.
    std::string name = platform::localHostName();
    if (name.size() > 64) name.resize(64);
    const std::vector<std::string> named = platform::resolveHostAll(name);
    for (auto it = named.rbegin(); it != named.rend() && text.empty(); ++it)
        if (listed(mine, *it)) text = *it;
    if (text.empty() && !mine.empty()) text = mine.front();
}

void getHostNameOf(const std::string& address, std::string& name) { name = platform::reverseName(address); }

void lookupAddress(const std::string& name, std::string& address) {
    const std::vector<std::string> all = platform::resolveHostAll(name);
    address = all.empty() ? std::string() : all.back();
}

}  // namespace NetworkServicesX
