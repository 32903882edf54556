// Random answers through the lobby's readers: server, room and game lists as parseList takes
// them, and list-server answer streams as the list-server client assembles them (whole and broken
// records, wrong magics, over-long length bytes, end records anywhere, any piece sizes). Opt-in and
// seeded: a long run belongs under the sanitizers, not in every test run.
//   ZZ_LOBBY_RANDOM=<answers> [ZZ_LOBBY_SEED=<seed>] tests/test_net --gtest_filter='LobbyRandom.*'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "net/httpserver.h"
#include "net/lobbycs.h"
#include "net/pseudohttp.h"
#include "platform/fakesocket.h"

namespace {

class Answers {
public:
    explicit Answers(uint32_t seed) : rng_(seed) {}

    uint32_t below(uint32_t n) { return n == 0 ? 0 : std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_); }
    bool chance(uint32_t percent) { return below(100) < percent; }
    char anyByte() { return static_cast<char>(below(256)); }

    // A field as lists carry them: mostly plausible, now and then anything.
    std::string field(bool numeric) {
        static const char* const good[] = {"", "0", "+7", "-12", "2147483647", "-2147483648", "00012"};
        static const char* const bad[] = {"-", "+", "2147483648", "-2147483649", "99999999999", "1a", " 1"};
        if (numeric && chance(98)) {
            if (chance(80)) return std::to_string(static_cast<int32_t>(rng_()) % (chance(50) ? 100 : 100000));
            if (chance(85)) return good[below(sizeof good / sizeof good[0])];
            return bad[below(sizeof bad / sizeof bad[0])];
        }
        std::string s;
        const uint32_t length = chance(10) ? below(400) : below(30);
        for (uint32_t i = 0; i < length; ++i) {
            const uint32_t pick = below(20);
            s += pick == 0 ? anyByte() : pick == 1 ? '~' : pick == 2 ? ':' : static_cast<char>('a' + below(26));
        }
        return s;
    }

    // A list answer's payload: entries of up to eight fields, delimiters now and then doubled or
    // missing, or bytes of any kind.
    std::string listAnswer() {
        if (chance(10)) {
            std::string s;
            for (uint32_t i = below(600); i > 0; --i) s += chance(20) ? (chance(50) ? '|' : '#') : anyByte();
            return s;
        }
        std::string s;
        const uint32_t entries = chance(5) ? 150 + below(150) : below(12);
        for (uint32_t e = 0; e < entries; ++e) {
            const uint32_t fields = below(9);
            for (uint32_t f = 0; f < fields; ++f) {
                if (f > 0) s += chance(97) ? "|" : "||";
                s += field(f >= 1 && f <= 3);
            }
            if (e + 1 < entries || chance(70)) s += chance(97) ? "#" : "##";
        }
        return s;
    }

    // One 244-byte block of a list-server answer stream.
    std::vector<uint8_t> block(bool end) {
        TNetzRecord r;
        lobbycs::initRecord(r);
        if (end) {
            r.text.set("END");
            r.sub = static_cast<uint8_t>(below(256));
            return netrecord::encode(r);
        }
        const uint32_t pick = below(100);
        if (pick < 45) {
            // A proper entry record; a first number of 65 or more carries a tail in the tag.
            r.text.set(field(false));
            r.tag.set(field(false));
            r.number1 = chance(50) ? 65 + static_cast<int32_t>(below(100)) : static_cast<int32_t>(rng_());
            return netrecord::encode(r);
        }
        // Bytes of any kind, length bytes too, with a session record's magics or, rarely, without.
        std::vector<uint8_t> bytes(TNetzRecord::kBytes);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(below(256));
        if (pick < 97) {
            const std::vector<uint8_t> fresh = netrecord::encode(r);
            std::copy(fresh.begin(), fresh.begin() + 4, bytes.begin());
            std::copy(fresh.end() - 4, fresh.end(), bytes.end() - 4);
        }
        return bytes;
    }

    // A whole answer stream: entry blocks (more than an answer keeps, now and then), the end
    // record mostly last, sometimes early or missing, sometimes a broken tail.
    std::vector<uint8_t> stream() {
        std::vector<uint8_t> s;
        const uint32_t blocks = chance(5) ? 90 + below(40) : below(8);
        for (uint32_t i = 0; i < blocks; ++i) {
            const std::vector<uint8_t> b = block(chance(2));
            s.insert(s.end(), b.begin(), b.end());
        }
        if (chance(85)) {
            const std::vector<uint8_t> b = block(true);
            s.insert(s.end(), b.begin(), b.end());
        }
        for (uint32_t i = chance(10) ? below(300) : 0; i > 0; --i) s.push_back(static_cast<uint8_t>(below(256)));
        return s;
    }

private:
    std::mt19937 rng_;
};

void expectListWithinBounds(const TLobbyList& list) {
    ASSERT_GE(list.count, 0);
    ASSERT_LE(list.count, TLobbyList::kMaxEntries);
    if (!list.valid) {
        ASSERT_EQ(list.count, 0);
    }
    for (int32_t i = 1; i <= list.count; ++i) {
        const TLobbyEntry& e = list.entries[i];
        ASSERT_LE(e.name.size(), TLobbyEntry::kNameChars);
        ASSERT_LE(e.text.size(), TLobbyEntry::kTextChars);
        ASSERT_LE(e.shortText.size(), TLobbyEntry::kShortChars);
    }
}

TEST(LobbyRandom, ListsAndListServerAnswersOfAnyShape) {
    const char* count = std::getenv("ZZ_LOBBY_RANDOM");
    if (!count || std::atol(count) <= 0) GTEST_SKIP() << "opt-in: ZZ_LOBBY_RANDOM=<answers> [ZZ_LOBBY_SEED=<seed>]";
    const long answers = std::atol(count);
    const char* seedText = std::getenv("ZZ_LOBBY_SEED");
    const uint32_t seed = seedText ? static_cast<uint32_t>(std::strtoul(seedText, nullptr, 10)) : 1;
    Answers random(seed);
    THTTPServer lobby(false, "", "");
    TLobbyList list;
    long listsValid = 0, streamsDone = 0, streamsFailed = 0;
    for (long n = 0; n < answers; ++n) {
        // A list answer, into a list that still holds the previous one (missing fields keep it).
        lobby.parseList(list, random.listAnswer());
        expectListWithinBounds(list);
        if (HasFatalFailure()) break;
        listsValid += list.valid;

        // A list-server answer stream in pieces of any size, read as the socket's read events do.
        const std::vector<uint8_t> bytes = random.stream();
        platform::FakeStream stream;
        for (size_t at = 0; at < bytes.size();) {
            const size_t piece = std::min<size_t>(bytes.size() - at, 1 + random.below(random.chance(50) ? 16 : 700));
            stream.arrive(std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                               bytes.begin() + static_cast<std::ptrdiff_t>(at + piece)));
            at += piece;
        }
        TSimpleCS cs;
        // Every call takes at least one byte while bytes wait, so this ends.
        while (!cs.done && !cs.failed && stream.waiting() > 0) cs.takeRecords(stream);
        ASSERT_LE(static_cast<int32_t>(cs.answers.size()), TSimpleCS::kMaxAnswerRecords);
        ASSERT_FALSE(cs.done && cs.failed);
        if (!cs.done) {
            streamsFailed += cs.failed;
            continue;
        }
        ++streamsDone;
        cs.buildResult();
        const std::string lead = std::to_string(cs.leadingNumber) + "|";
        ASSERT_EQ(cs.resultText.compare(0, lead.size(), lead), 0) << cs.resultText.substr(0, 20);
        // The payload as the lobby reads a game list from it.
        lobby.parseList(list, cs.resultText.substr(lead.size()));
        expectListWithinBounds(list);
        if (HasFatalFailure()) break;
    }
    std::printf("[   INFO   ] seed %u: %ld answers, %ld lists valid, %ld streams ended, %ld failed\n", seed, answers,
                listsValid, streamsDone, streamsFailed);
}

}  // namespace
