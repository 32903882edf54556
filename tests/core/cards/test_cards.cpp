// Card records, pile ids, the pile/list bridge and the byte images of the card lists.
#include <gtest/gtest.h>

#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "support/cardtext.h"
#include "support/recording_msgbox.h"

using testsupport::card;
using testsupport::hand;
using testsupport::names;

namespace {

TEST(Cards, CodeLayoutAndEquality) {
    TCardCode c = skat_1::makeCard(7, 3);  // the 10 of Herz
    EXPECT_EQ(c.raw(), 7u + 256u * 3u);
    EXPECT_EQ(c.id, 0);
    // makeCard keeps the low bytes of its arguments.
    EXPECT_EQ(skat_1::makeCard(0x107, 0x203).raw(), c.raw());
    TCardCode inHand = card("H7#5");
    EXPECT_TRUE(equalCard(c, inHand));
    EXPECT_FALSE(sameCard(c, inHand));
    EXPECT_EQ(TCardCode::fromRaw(inHand.raw()), inHand);
    EXPECT_EQ(TCardCode::fromRaw(0xFFFF0801u).id, -1);
}

TEST(Cards, PileIdsAddressTableAndDisplayCopy) {
    EXPECT_EQ(pileRecord(12), &spieler[12]);
    EXPECT_EQ(pileRecord(-12), &spielerView[12]);
    EXPECT_EQ(pileRecord(1), &spieler[1]);
    for (int bad : {0, 21, -21, 1000}) EXPECT_EQ(pileRecord(bad), nullptr) << bad;
}

TEST(Cards, TheCardRecordsFirstFourBytesAreItsCode) {
    TCard k;
    k.setCode(card("P8#9"));
    EXPECT_EQ(k.rank, 8);
    EXPECT_EQ(k.suit, 2);
    EXPECT_EQ(k.slot, 9);
    EXPECT_EQ(k.code(), card("P8#9"));
}

TEST(Cards, RebuildAndWriteMoveOnlyTheCodes) {
    TSpieler& p = spieler[13];
    p = TSpieler{};
    p.id = 13;
    const char* faces[] = {"K1", "P2", "H3", "C4"};
    for (int i = 1; i <= 4; ++i) {
        p.k[i].setCode(card(faces[i - 1]));
        p.k[i].slot = 77;  // stale; rebuild renumbers
        p.k[i].pose.x = 10.0f * i;
        p.k[i].cardId = 100 + i;
        p.k[i].flight.progress = 0.25f * i;
    }
    p.count = 4;
    skat::rebuildHandList(13);
    EXPECT_EQ(names(p.hand, true), "K1#1 P2#2 H3#3 C4#4");
    EXPECT_EQ(p.extra.pileId, 13);

    // Reverse the list and write it back: faces change places, everything else stays put.
    THand rev;
    for (int i = 4; i >= 1; --i) skat_1::handaddk(rev, p.hand.k[i]);
    p.hand = rev;
    skat::writeHandList(13);
    EXPECT_EQ(p.count, 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(p.k[i].code(), rev.k[i]);
        EXPECT_EQ(p.k[i].pose.x, 10.0f * i);
        EXPECT_EQ(p.k[i].cardId, 100 + i);
        EXPECT_EQ(p.k[i].flight.progress, 0.25f * i);
    }
    p = TSpieler{};
}

TEST(Cards, BridgeRefusesPilesOutsideTheTable) {
    testsupport::RecordingMsgBox boxes;
    skat::rebuildHandList(0);
    skat::writeHandList(21);
    EXPECT_EQ(boxes.count(), 2u);
}

TEST(Cards, ListImagesRoundTripAtTheirSizes) {
    THand h = hand("K1#1 P14#2 C13#3");
    h.tag = 4;
    h.gameBytes1[87] = 0xAB;
    h.gameBytes2[0] = 0xCD;
    h.markers[5] = 3;
    h.markerRows[5][2] = 9;
    THand64 h64;
    skat_1::handToHand64(h, h64);
    THand25 h25;
    skat_1::handToHand25(h, h25);

    std::vector<uint8_t> out;
    bytes::Writer w(out);
    cards::encode(w, h);
    EXPECT_EQ(out.size(), 930u);
    cards::encode(w, h64);
    EXPECT_EQ(out.size(), 930u + 260u);
    cards::encode(w, h25);
    EXPECT_EQ(out.size(), 930u + 260u + 52u);
    // The count of a THand sits right after its 200 codes.
    EXPECT_EQ(out[800], 3);
    EXPECT_EQ(out[801], 0);

    bytes::Reader r(out);
    THand h2;
    THand64 h64b;
    THand25 h25b;
    cards::decode(r, h2);
    cards::decode(r, h64b);
    cards::decode(r, h25b);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.left(), 0u);

    std::vector<uint8_t> again;
    bytes::Writer w2(again);
    cards::encode(w2, h2);
    cards::encode(w2, h64b);
    cards::encode(w2, h25b);
    EXPECT_EQ(again, out);
}

TEST(Cards, DecodingRefusesCountsBeyondCapacityAndKeepsTheList) {
    struct Case {
        const char* what;
        size_t size;
        size_t countOffset;
        int count;
    };
    const Case cases[] = {
        {"THand 201", 930, 800, 201},
        {"THand -1", 930, 800, -1},
        {"THand64 65", 260, 256, 65},
        {"THand25 26", 52, 50, 26},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> img(c.size, 0);
        img[c.countOffset] = static_cast<uint8_t>(c.count & 0xFF);
        if (c.size != 52) img[c.countOffset + 1] = static_cast<uint8_t>((c.count >> 8) & 0xFF);
        bytes::Reader r(img);
        bool ok;
        if (c.size == 930) {
            THand h = hand("K1");
            cards::decode(r, h);
            EXPECT_EQ(names(h), "K1") << c.what;
        } else if (c.size == 260) {
            THand64 h;
            h.count = 1;
            cards::decode(r, h);
            EXPECT_EQ(h.count, 1) << c.what;
        } else {
            THand25 h;
            h.count = 1;
            cards::decode(r, h);
            EXPECT_EQ(h.count, 1) << c.what;
        }
        ok = r.ok();
        EXPECT_FALSE(ok) << c.what;
    }
    // A short image is refused too.
    std::vector<uint8_t> shortImg(929, 0);
    bytes::Reader r(shortImg);
    THand h;
    cards::decode(r, h);
    EXPECT_FALSE(r.ok());
}

}  // namespace
