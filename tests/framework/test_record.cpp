// The raw dialog record: byte layout, round trip, and loading only records that are sound.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/dialogrecord.h"
#include "ozk_fixture.h"

namespace {

using ozktest::FrameworkTest;

class RecordTest : public FrameworkTest {
protected:
    int32_t d = 0, list = 0, box = 0;

    void SetUp() override {
        FrameworkTest::SetUp();
        d = app->createDialog(120, 80, 500, 300, 0, "Tischpanel", 1, 3, "", 1);
        box = app->addLabel(ekCheckBox, 20, 40, "Hinweise");
        list = app->createElement(ekList, 20, 80, "Liste", 200, 128, 0, 1);
        app->_addstring(list, "eins", 0);
        app->_addstring(list, "zwei", 0);
        app->setChecked(d, box, 1);
        app->setSecondText(d, box, "Zeigt Hinweise");
        el(d, list).drawCallback = [](int32_t, int32_t, int32_t, int32_t) {};
    }
    static uint16_t u16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
};

TEST_F(RecordTest, TheLayoutHasItsFixedOffsets) {
    std::vector<uint8_t> b = dialogrecord::encode(dlg(d));
    ASSERT_EQ(b.size(), 52664u);
    EXPECT_EQ(b[0], 1);            // used
    EXPECT_EQ(u16(b, 2), 120);     // x
    EXPECT_EQ(u16(b, 4), 80);      // top
    EXPECT_EQ(u16(b, 52512), 6);   // count: the title, the box, the list and its three children
    EXPECT_EQ(b[52524], 10);       // name length
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[52525]), 10), "Tischpanel");
    EXPECT_EQ(u16(b, 52522), 0xFFFF);  // parent -1
    const size_t e2 = 32 + (box - 1) * 320;
    EXPECT_EQ(b[e2], ekCheckBox);
    EXPECT_EQ(b[e2 + 116], 1);  // checked
    EXPECT_EQ(b[e2 + 8], 8);    // caption length
    const size_t e3 = 32 + (list - 1) * 320;
    EXPECT_EQ(u16(b, e3 + 264), 2);  // Stringscount
    EXPECT_EQ(b[e3 + 254], 3);       // linkCount
    EXPECT_EQ(b[e3 + 142], list + 1);
    // The draw callback is never written.
    for (size_t i = 280; i < 288; ++i) EXPECT_EQ(b[e3 + i], 0);
}

TEST_F(RecordTest, ARecordRoundTripsByteForByte) {
    const std::string path = dir / "game._zib";
    const std::vector<uint8_t> before = dialogrecord::encode(dlg(d));
    ASSERT_TRUE(app->saveDialogRecord(d, path));
    files::Bytes onDisk;
    ASSERT_TRUE(files::readFile(path, onDisk));
    EXPECT_EQ(onDisk, before);
    // Change the live dialog, load the record back: every byte as it was.
    app->setChecked(d, box, 0);
    el(d, list).TopIndex = 7;
    dlg(d).x = 3;
    ASSERT_TRUE(app->loadDialogRecord(d, path));
    EXPECT_EQ(dialogrecord::encode(dlg(d)), before);
    EXPECT_EQ(app->isChecked(d, box), 1);
    EXPECT_TRUE(static_cast<bool>(el(d, list).drawCallback));
    EXPECT_EQ(app->getListEntry(d, list, 2), "zwei");
}

TEST_F(RecordTest, ABadRecordChangesNothing) {
    const std::string path = dir / "game._zib";
    ASSERT_TRUE(app->saveDialogRecord(d, path));
    files::Bytes good;
    ASSERT_TRUE(files::readFile(path, good));
    const size_t e3 = 32 + (list - 1) * 320;
    struct Case {
        const char* what;
        std::function<void(files::Bytes&)> spoil;
    };
    const Case cases[] = {
        {"cut short", [](files::Bytes& b) { b.resize(52663); }},
        {"one byte more", [](files::Bytes& b) { b.push_back(0); }},
        {"165 elements", [](files::Bytes& b) { b[52512] = 165; }},
        {"113 links", [e3](files::Bytes& b) { b[e3 + 254] = 113; }},
        {"a link past the count", [e3](files::Bytes& b) { b[e3 + 142] = 40; }},
        {"an owner past the count", [e3](files::Bytes& b) { b[e3 + 140] = 99; }},
        {"an unknown kind", [e3](files::Bytes& b) { b[e3] = 20; }},
        {"a caption of 27", [e3](files::Bytes& b) { b[e3 + 8] = 27; }},
        {"a name of 101", [](files::Bytes& b) { b[52524] = 101; }},
        {"a parent that is no dialog", [](files::Bytes& b) { b[52522] = 200; b[52523] = 0; }},
        {"a focus outside", [](files::Bytes& b) { b[52514] = 50; }},
    };
    app->setChecked(d, box, 0);
    const std::vector<uint8_t> live = dialogrecord::encode(dlg(d));
    for (const Case& c : cases) {
        files::Bytes bad = good;
        c.spoil(bad);
        ASSERT_TRUE(files::writeFileAtomic(path, bad));
        std::string error;
        EXPECT_FALSE(app->loadDialogRecord(d, path, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(dialogrecord::encode(dlg(d)), live) << c.what;
    }
    EXPECT_FALSE(app->loadDialogRecord(d, dir / "missing._zib"));
}

TEST_F(RecordTest, TheLiveStringBlocksAreKept) {
    const std::string path = dir / "game._zib";
    ASSERT_TRUE(app->saveDialogRecord(d, path));
    files::Bytes b;
    ASSERT_TRUE(files::readFile(path, b));
    // A record that points its list at another block and claims a huge capacity.
    const size_t e3 = 32 + (list - 1) * 320;
    b[e3 + 256] = 0;
    b[e3 + 257] = 0;
    b[e3 + 260] = 0xFF;
    b[e3 + 261] = 0x7F;
    ASSERT_TRUE(files::writeFileAtomic(path, b));
    const int32_t handle = el(d, list).containerHandle;
    ASSERT_TRUE(app->loadDialogRecord(d, path));
    EXPECT_EQ(el(d, list).containerHandle, handle);
    EXPECT_EQ(el(d, list).capacity, 200);
    EXPECT_EQ(app->getListEntry(d, list, 1), "eins");
}

}  // namespace
