// The network record: every record the program writes survives the wire byte for byte, the
// fields sit where peers expect them, bad bytes are refused or cut to their field, and the fresh
// record, the sender tag and the diagnostic text read as the session's messages show them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "net/lobbycs.h"
#include "net/netrecord.h"

namespace {

TNetzRecord make(uint8_t kind, uint8_t sub, uint8_t side, uint8_t dest) {
    TNetzRecord r;
    netrecord::initRecord(r, "<Anna>");
    r.kind = kind;
    r.sub = sub;
    r.side = side;
    r.destination = dest;
    return r;
}

// Every record of the session's field table, filled as its writer fills it.
std::vector<std::pair<std::string, TNetzRecord>> writtenRecords() {
    std::vector<std::pair<std::string, TNetzRecord>> out;
    auto add = [&](const char* name, TNetzRecord r) { out.emplace_back(name, r); };
    TNetzRecord r = make(CHATMSG, 2, nsClient, ndHost);
    r.set(8, 3);
    r.text.set("Guten Abend, Grüße an alle");
    r.tag.set("Anna");
    add("CHATMSG", r);
    r = make(JOINREQ, 0, nsClient, ndHost);
    r.set(8, 0), r.set(11, 2), r.set(17, 1);
    r.number1 = -1, r.number2 = 7;
    r.text.set("Anna"), r.tag.set("skata");
    add("JOINREQ", r);
    r = make(JOINRESP, 1, nsHost, ndSeat);
    r.set(8, 3);
    r.text.set("Teilnahme erfolgreich, Spielernr.:3"), r.tag.set("skata");
    add("JOINRESP", r);
    r = make(CGINPUT, 2, nsClient, ndAllButOrigin);
    r.set(17, 12);
    r.number1 = 5, r.number2 = 3;
    r.text.set(std::string("002") + char(40) + char(1) + char(74) + char(253));
    add("CGINPUT", r);
    r = make(STATUSPUSH, k_GAMESTART, nsClient, ndAll);
    r.number1 = 3000;
    add("_GAMESTART", r);
    r = make(STATUSPUSH, k_DISCONECT, nsClient, ndAll);
    r.number1 = 4;
    add("_DISCONECT", r);
    r = make(INFOPUSH, k_SPIELINFO, nsHost, ndAll);
    r.set(9, 1);
    r.text.set(std::string(184, 'R'));
    r.tag.set("Sonderregeln 12345");
    add("_SPIELINFO", r);
    r = make(INFOPUSH, k_PLAYERINFO, nsClient, ndHost);
    r.set(8, 2), r.set(9, 5), r.set(10, 7), r.set(17, 1);
    r.text.set("Bernd"), r.tag.set("192.168.100.200");
    add("_PLAYERINFO", r);
    r = make(INFOPUSH, k_STAPEL, nsClient, ndAllButOrigin);
    r.number1 = 11;
    r.text.set("003" + std::string{char(16), char(31), char(74)});
    add("_STAPEL", r);
    r = make(INFOPUSH, k_TL, nsClient, ndAll);
    r.set(8, 3);
    r.number1 = 150;
    add("_TL", r);
    r = make(INFOPUSH, k_KICK, nsHost, ndSeat);
    r.number1 = 5;
    add("_KICK", r);
    r = make(INFOPUSH, k_UNIINFO, nsHost, ndReply);
    r.set(8, 1);
    r.number1 = 6;
    r.text.set("1;2;3;4"), r.tag.set("Hans");
    add("_UNIINFO", r);
    r = make(INFOPUSH, k_CHECKSUM, nsClient, ndAll);
    r.set(8, 2);
    r.text.set("0a1b2c3d");
    add("_CHECKSUM", r);
    r = make(INFOPUSH, k_BLOCKMSG, nsClient, ndAll);
    r.text.set("BLOCKMSG");
    add("_BLOCKMSG", r);
    r = make(SYNCHRONIZE, k_STATE, nsClient, ndHost);
    for (int s = 0; s <= 8; ++s) r.set(8 + s, s == 0 ? 0 : 9);
    r.set(10, 1), r.set(19, 1);
    r.number1 = 2, r.number2 = 99;
    r.text.set("cs-2");
    add("_STATE", r);
    r = make(REFRESH, 1, nsRefresh, ndHost);
    r.set(11, 3), r.set(12, 4), r.set(13, 1), r.set(14, 2);
    r.text.set("REFRESHMSG");
    add("REFRESH", r);
    TNetzRecord list;
    lobbycs::initRecord(list);
    list.kind = LISTREQUEST;
    list.sub = 4;
    list.text.set("skata!param");
    add("list-server request", list);
    return out;
}

TEST(NetRecord, EveryWrittenRecordRoundTripsByteForByte) {
    for (const auto& [name, record] : writtenRecords()) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> wire = netrecord::encode(record);
        ASSERT_EQ(wire.size(), 244u);
        TNetzRecord back;
        ASSERT_TRUE(netrecord::decode(wire.data(), wire.size(), back));
        EXPECT_EQ(netrecord::encode(back), wire);
        EXPECT_EQ(back.kind, record.kind);
        EXPECT_EQ(back.sub, record.sub);
        EXPECT_EQ(back.number1, record.number1);
        EXPECT_EQ(back.number2, record.number2);
        EXPECT_EQ(back.text.str(), record.text.str());
        EXPECT_EQ(back.tag.str(), record.tag.str());
        EXPECT_TRUE(back.goodMagics());
    }
}

TEST(NetRecord, FieldsLieAtTheirOffsetsLittleEndianAndUnusedBytesAreZero) {
    TNetzRecord r;
    netrecord::initRecord(r, "<Bo>");
    r.kind = CGINPUT, r.side = nsHost, r.destination = ndSeat, r.sub = 7;
    for (int o = 8; o <= 25; ++o) r.set(o, static_cast<uint8_t>(o));
    r.spare[0] = 0xAA, r.spare[1] = 0xBB;  // whatever memory held, the wire gets zeros
    r.number1 = 0x01020304, r.number2 = -2;
    r.text.set("Ä\xff");
    const std::vector<uint8_t> w = netrecord::encode(r);
    EXPECT_EQ(std::vector<uint8_t>(w.begin(), w.begin() + 8), (std::vector<uint8_t>{0x39, 0x30, 0, 0, 3, 4, 2, 7}));
    for (int o = 8; o <= 25; ++o) EXPECT_EQ(w[o], o);
    EXPECT_EQ(w[26], 0);
    EXPECT_EQ(w[27], 0);
    EXPECT_EQ(std::vector<uint8_t>(w.begin() + 28, w.begin() + 36), (std::vector<uint8_t>{4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF}));
    // The text in CP1252 bytes: "Ä" is one byte, 196.
    EXPECT_EQ(w[36], 2);
    EXPECT_EQ(w[37], 196);
    EXPECT_EQ(w[38], 255);
    for (int o = 39; o < 221; ++o) ASSERT_EQ(w[o], 0) << "offset " << o;
    EXPECT_EQ(w[221], 4);
    EXPECT_EQ(std::string(w.begin() + 222, w.begin() + 226), "<Bo>");
    for (int o = 226; o < 240; ++o) ASSERT_EQ(w[o], 0) << "offset " << o;
    EXPECT_EQ(std::vector<uint8_t>(w.begin() + 240, w.end()), (std::vector<uint8_t>{0x31, 0xD4, 0, 0}));
}

TEST(NetRecord, ShortInputIsRefusedWithItsReason) {
    const std::vector<uint8_t> whole = netrecord::encode(TNetzRecord());
    for (size_t size : {size_t(0), size_t(1), size_t(36), size_t(243)}) {
        TNetzRecord r;
        r.number1 = 77;
        std::string why;
        EXPECT_FALSE(netrecord::decode(whole.data(), size, r, &why)) << size;
        EXPECT_NE(why.find("244"), std::string::npos) << why;
        EXPECT_EQ(r.number1, 77) << "a refused record leaves the target as it was";
    }
}

TEST(NetRecord, LengthBytesAboveTheirFieldsAreCutAndNothingOutsideIsRead) {
    struct Case {
        uint8_t textLength, tagLength;
        size_t text, tag;
    };
    for (const Case& c : {Case{185, 19, 184, 18}, Case{255, 255, 184, 18}, Case{184, 18, 184, 18}, Case{0, 0, 0, 0}}) {
        std::vector<uint8_t> w = netrecord::encode(TNetzRecord());
        std::fill(w.begin() + 37, w.begin() + 221, 'x');
        std::fill(w.begin() + 222, w.begin() + 240, 'y');
        w[36] = c.textLength;
        w[221] = c.tagLength;
        TNetzRecord r;
        ASSERT_TRUE(netrecord::decode(w.data(), w.size(), r));
        EXPECT_EQ(r.text.str(), std::string(c.text, 'x'));
        EXPECT_EQ(r.tag.str(), std::string(c.tag, 'y'));
    }
}

TEST(NetRecord, GarbageDecodesWithinItsFieldsAndKeepsItsMagicsForTheReceiverToJudge) {
    std::mt19937 random(46);
    for (int i = 0; i < 2000; ++i) {
        std::vector<uint8_t> w(244);
        for (auto& b : w) b = static_cast<uint8_t>(random());
        TNetzRecord r;
        ASSERT_TRUE(netrecord::decode(w.data(), w.size(), r));
        ASSERT_LE(r.text.str().size(), 184u);
        ASSERT_LE(r.tag.str().size(), 18u);
        ASSERT_LE(netrecord::recordDebugText(r).size(), 255u);
        const bool magics = w[0] == 0x39 && w[1] == 0x30 && w[2] == 0 && w[3] == 0 && w[240] == 0x31 &&
                            w[241] == 0xD4 && w[242] == 0 && w[243] == 0;
        ASSERT_EQ(r.goodMagics(), magics);
    }
    // A good first magic with a wrong second one is not a session record.
    std::vector<uint8_t> w = netrecord::encode(TNetzRecord());
    w[243] = 1;
    TNetzRecord r;
    ASSERT_TRUE(netrecord::decode(w.data(), w.size(), r));
    EXPECT_EQ(r.magic1, kRecordMagic1);
    EXPECT_FALSE(r.goodMagics());
}

TEST(NetRecord, AFreshRecord) {
    TNetzRecord r;
    r.kind = CHATMSG, r.number1 = 9;
    netrecord::initRecord(r, "<Anna>");
    EXPECT_EQ(r.magic1, 12345);
    EXPECT_EQ(r.magic2, 54321);
    EXPECT_EQ(r.kind, EMPTY);
    EXPECT_EQ(r.side, nsClient);
    EXPECT_EQ(r.destination, 5);
    EXPECT_EQ(r.sub, 0);
    for (int o = 8; o <= 25; ++o) EXPECT_EQ(r.at(o), 0);
    EXPECT_EQ(r.number1, 0);
    EXPECT_EQ(r.number2, 0);
    EXPECT_TRUE(r.text.empty());
    EXPECT_EQ(r.tag.str(), "<Anna>");
    TNetzRecord list;
    lobbycs::initRecord(list);
    EXPECT_EQ(list.tag.str(), "<empty>");
    EXPECT_EQ(list.kind, EMPTY);
}

TEST(NetRecord, SenderTag) {
    struct Case {
        int32_t seat;
        std::string name, tag;
    };
    const std::string twenty = "Abcdefghijklmnopqrst";
    for (const Case& c : {Case{0, "Anna", "<empty>"}, Case{9, "Anna", "<empty>"}, Case{-1, "Anna", "<empty>"},
                          Case{3, "Anna", "<Anna>"}, Case{1, "", "<>"},
                          Case{2, twenty.substr(0, 16), "<" + twenty.substr(0, 16) + ">"},
                          Case{2, twenty.substr(0, 17), "<" + twenty.substr(0, 17)},
                          Case{8, twenty, "<" + twenty.substr(0, 17)}}) {
        EXPECT_EQ(netrecord::senderTag(c.seat, c.name), c.tag) << c.seat << " " << c.name;
    }
}

TEST(NetRecord, DiagnosticTextOfEveryKind) {
    struct Case {
        uint8_t kind;
        std::string name;
    };
    for (const Case& c : {Case{0, "CHATMSG"}, Case{1, "JOINREQ"}, Case{2, "JOINRESP"}, Case{3, "CGINPUT[]"},
                          Case{4, "STATUSREQ"}, Case{5, "STATUSRESP"}, Case{6, "STATUSPUSH"}, Case{7, "INFOPUSH"},
                          Case{8, "SYNCHRONIZE"}, Case{9, "REFRESH"}, Case{10, "TRANSFERERROR"},
                          Case{11, "EMPTY"}, Case{12, "TRANSFERERROR"}, Case{255, "TRANSFERERROR"}}) {
        TNetzRecord r;
        netrecord::initRecord(r, "");
        r.kind = c.kind;
        r.sub = 0;
        r.set(8, 1), r.set(9, 1);
        r.number1 = -5, r.number2 = 2147483647;
        EXPECT_EQ(netrecord::recordDebugText(r), c.name + ",  z\xb0:257,  i\xb0:-5,  i^:2147483647") << int(c.kind);
    }
    TNetzRecord r;
    netrecord::initRecord(r, "<Anna>");
    r.kind = CHATMSG;
    r.text.set("Hallo");
    EXPECT_EQ(netrecord::recordDebugText(r), "CHATMSG,  z\xb0:0,  i\xb0:0,  i^:0,  s:Hallo,  sht:<Anna>");
    r.text.set("");
    EXPECT_EQ(netrecord::recordDebugText(r), "CHATMSG,  z\xb0:0,  i\xb0:0,  i^:0,  sht:<Anna>");
    // Everything at its longest: the text ends at 255 characters.
    r.set(8, 0), r.set(11, 0x80);
    r.number1 = r.number2 = -2147483647 - 1;
    r.text.set(std::string(184, 's'));
    r.tag.set(std::string(18, 't'));
    const std::string longest = netrecord::recordDebugText(r);
    EXPECT_EQ(longest.size(), 255u);
    EXPECT_EQ(longest.substr(0, 58), "CHATMSG,  z\xb0:-2147483648,  i\xb0:-2147483648,  i^:-2147483648");
    EXPECT_EQ(longest.substr(longest.size() - 8), ",  sht:t");
}

TEST(NetRecord, DiagnosticTextOfTheRecordsThatHaveTheirOwn) {
    struct Case {
        uint8_t kind, sub;
        std::string text;
    };
    const std::string long12 = "Regeln;1;2;3;4;5;6";
    for (const Case& c : {
             Case{INFOPUSH, k_CHECKSUM, "_CHECKSUM: " + long12 + " (<Anna>, 258)"},
             Case{INFOPUSH, k_BLOCKMSG, "_BLOCKMSG"},
             Case{INFOPUSH, k_PLAYERINFO, "_PLAYERINFO: " + long12 + " <Anna>"},
             Case{INFOPUSH, k_SPIELINFO, "_SPIELINFO: Regeln;1;2;3.."},
             Case{STATUSPUSH, k_GAMESTART, "_GAMESTART: Regeln;1;2;3.."},
             Case{SYNCHRONIZE, k_STATE, "_STATE(1): 1 alls:FALSE cs:" + long12},
             Case{INFOPUSH, k_STAPEL, "_STAPEL(1): Regeln;1;2;3.."},
             Case{INFOPUSH, k_TL, "_TL:258"},
             Case{INFOPUSH, k_KICK, "_KICK:258"},
             Case{INFOPUSH, k_UNIINFO, "_UNIINFO:Regeln;1;2;3.."},
             Case{STATUSPUSH, k_DISCONECT, "_DISCONECT(1)"},
             // Sub-kinds without a text of their own print as their kind.
             Case{INFOPUSH, 4, "INFOPUSH,  z\xb0:258,  i\xb0:1,  i^:0,  s:" + long12 + ",  sht:<Anna>"},
             Case{SYNCHRONIZE, 0, "SYNCHRONIZE,  z\xb0:258,  i\xb0:1,  i^:0,  s:" + long12 + ",  sht:<Anna>"},
         }) {
        TNetzRecord r;
        netrecord::initRecord(r, "<Anna>");
        r.kind = c.kind, r.sub = c.sub;
        r.set(8, 2), r.set(9, 1);
        r.number1 = 1;
        r.text.set(long12);
        EXPECT_EQ(netrecord::recordDebugText(r), c.text) << int(c.kind) << "/" << int(c.sub);
    }
}

TEST(NetRecord, TheStateTextReadsTheBytesOfTheSeatInItsFirstNumber) {
    struct Case {
        int32_t seat;
        std::string text;
    };
    for (const Case& c : {Case{2, "_STATE(2): 1 alls:FALSE cs:cs"}, Case{3, "_STATE(3): 9 alls:TRUE cs:cs"},
                          Case{0, "_STATE(0): 0 alls:FALSE cs:cs"}, Case{8, "_STATE(8): 9 alls:TRUE cs:cs"},
                          // A seat from the wire outside the record's bytes reads nothing.
                          Case{9, "_STATE(9): ? alls:FALSE cs:cs"}, Case{-1, "_STATE(-1): ? alls:FALSE cs:cs"},
                          Case{1000000, "_STATE(1000000): ? alls:FALSE cs:cs"}}) {
        TNetzRecord r;
        netrecord::initRecord(r, "<X>");
        r.kind = SYNCHRONIZE, r.sub = k_STATE;
        // As seat 2 writes it with round-ended flag 1 and go-on flag 0; seats 3.. say go on.
        const uint8_t state[9] = {0, 9, 1, 9, 9, 9, 9, 9, 9};
        for (int s = 0; s <= 8; ++s) r.set(8 + s, state[s]), r.set(17 + s, s >= 3 ? 1 : 0);
        r.number1 = c.seat;
        r.text.set("cs");
        EXPECT_EQ(netrecord::recordDebugText(r), c.text);
    }
}

}  // namespace
