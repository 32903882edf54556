// The card design as textures: cutting the sheets into cards, the short deck of the German
// games, the design's own or the common second sheet, blank faces for a missing sheet or joker
// picture (reported by name, loading goes on), card backs and the chip sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/errlog.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/draw/glu_cardtextures.h"
#include "core/table/envparam.h"
#include "framework/ozkapp.h"
#include "platform/fakewindow.h"
#include "platform/files.h"
#include "platform/glrecorder.h"
#include "platform/image.h"
#include "shell/cardtextures.h"
#include "support/running_game.h"
#include "support/tempdir.h"

namespace {

constexpr int kCellW = 8, kCellH = 10;

// A sheet of columns x rows cells, each one flat colour: red by column, green by row, blue the
// sheet's own mark.
platform::Image sheet(int columns, int rows, int blue) {
    platform::Image img;
    img.width = columns * kCellW;
    img.height = rows * kCellH;
    img.rgb.resize(static_cast<size_t>(img.width) * img.height * 3);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const int rowFromTop = (img.height - 1 - y) / kCellH;  // rows are stored bottom first
            uint8_t* p = &img.rgb[(static_cast<size_t>(y) * img.width + x) * 3];
            p[0] = static_cast<uint8_t>(x / kCellW * 60);
            p[1] = static_cast<uint8_t>(rowFromTop * 30);
            p[2] = static_cast<uint8_t>(blue);
        }
    return img;
}

platform::Image flat(int w, int h) {
    platform::Image img;
    img.width = w;
    img.height = h;
    img.rgb.assign(static_cast<size_t>(w) * h * 3, 128);
    return img;
}

class CardTextures : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    platform::FakeWindowSystem ws;
    gl::Recorder rec;
    std::vector<std::string> errors;
    std::unique_ptr<TOZKApplication> app;

    void write(const std::string& name, const platform::Image& img) {
        const std::string path = dir / name;
        files::makeDirs(std::filesystem::path(path).parent_path().string());
        ASSERT_TRUE(platform::writeJpeg(path, img, 95, nullptr)) << name;
    }
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        write("data/bilder/1/kb0.dat", sheet(4, 8, 0));
        // The French design's four-colour sheet.
        write("data/bilder/1/kb0t.dat", sheet(4, 8, 30));
        write("data/bilder/1/kbp.dat", sheet(4, 5, 100));
        write("data/bilder/1/j0.dat", sheet(1, 1, 200));
        write("data/bilder/1/s0.jpg", flat(4, 4));
        write("data/bilder/1/h0.jpg", flat(6, 6));
        write("data/bilder/1/h1.jpg", flat(10, 6));
        write("data/bilder/1/hr1.jpg", flat(12, 6));
        for (const char* chip : {"chips", "chips_", "chipk", "_echips", "_echipk"})
            write(std::string("data/bilder/1/") + chip + ".jpg",
                  flat(static_cast<int>(std::string(chip).size()) * 2, 2));
        for (const char* hud : {"1", "2", "1t"})
            for (int s = 1; s <= 4; ++s)
                write("data/bilder/f" + std::string(1, hud[0]) + std::to_string(s) + (hud + 1) + ".jpg", flat(2, 2));
        app = std::make_unique<TOZKApplication>(ws);
        app->baseFolder = dir.path();
        // After the application, which sets its own log.
        errlog::setSink([this](const std::string& l) { errors.push_back(l); });
        app->appopt.textureDetail = 1;
        envParam = TEnvParam();
        envParam.deck = 1;
        envParam.cardBack = 2;
        glu::cardFaceTextures = {};
        // Ids an earlier test's recorder handed out would be loaded into again here, over this
        // recorder's own textures of the same number.
        cardtextures::cardBacks = {};
        cardtextures::cardBacks2 = {};
        cardtextures::chipTextures = {};
        cardtextures::centsChipTextures = {};
        cardtextures::currentChipTextures = {};
        cardtextures::centsChipsLoaded = cardtextures::chipsLoaded = 0;
        cardtextures::centsChipsContext = cardtextures::chipsContext = 0;
        cardtextures::centsMode = nullptr;
        cardtextures::shadowTexture = 0;
    }
    void TearDown() override {
        app.reset();
        errlog::setSink(nullptr);
        envParam = TEnvParam();
        glu::cardFaceTextures = {};
        glu::cardBackTexture = glu::cardBlankTexture = 0;
        cardtextures::centsMode = nullptr;
        for (int q = 1; q <= 4; ++q)
            for (int n = 1; n <= 14; ++n)
                cardtextures::cardImages[q][n] = platform::Image();
        unsetenv("XDG_CONFIG_HOME");
    }
    // The colour in the middle of a cut card.
    static std::array<int, 3> middle(const platform::Image& img) {
        const size_t p = (static_cast<size_t>(img.height / 2) * img.width + img.width / 2) * 3;
        return {img.rgb[p], img.rgb[p + 1], img.rgb[p + 2]};
    }
    std::array<int, 2> size(int32_t texture) const {
        auto it = rec.textureSizes.find(static_cast<GLuint>(texture));
        return it == rec.textureSizes.end() ? std::array<int, 2>{0, 0} : it->second;
    }
};

struct CellCase {
    int suit, slot;
    int red, green, blue;  // column * 60, row * 30, the sheet's mark
};

TEST_F(CardTextures, SheetsAreCutSuitOneRightmostHighestRankOnTop) {
    testsupport::RunningGame game(gameid::kZibZib);
    cardtextures::kbladen(*app);
    EXPECT_FLOAT_EQ(cardtextures::cellWidth, kCellW);
    EXPECT_FLOAT_EQ(cardtextures::cellHeight, kCellH);
    const CellCase cases[] = {
        {1, 8, 180, 0, 0},      // Kreuz Ace: column 3, row 0 of sheet 1
        {1, 1, 180, 210, 0},    // Kreuz 7: row 7
        {4, 4, 0, 120, 0},      // Karo Jack: column 0, row 4
        {2, 9, 120, 120, 100},  // Pik 2: sheet 2, row 4
        {3, 13, 60, 0, 100},    // Herz 6: sheet 2, row 0
        {1, 14, 0, 0, 200},     // the joker picture's top left cell
    };
    for (const CellCase& k : cases) {
        const platform::Image& card = cardtextures::cardImages[k.suit][k.slot];
        ASSERT_EQ(card.width, kCellW) << k.suit << "/" << k.slot;
        ASSERT_EQ(card.height, kCellH);
        const auto c = middle(card);
        EXPECT_NEAR(c[0], k.red, 12) << k.suit << "/" << k.slot;
        EXPECT_NEAR(c[1], k.green, 12) << k.suit << "/" << k.slot;
        EXPECT_NEAR(c[2], k.blue, 12) << k.suit << "/" << k.slot;
    }
    EXPECT_EQ(cardtextures::cardImages[2][14].width, 0) << "one joker, for suit 1";
    EXPECT_EQ(glu::cardWidth, 178);
    EXPECT_EQ(glu::cardHeight, 290);
    EXPECT_TRUE(errors.empty());
}

TEST_F(CardTextures, TexturesFacesBacksAndTheChosenBack) {
    testsupport::RunningGame game(gameid::kZibZib);
    cardtextures::kbladen(*app);
    cardtextures::lkb(*app);
    for (int q = 1; q <= 4; ++q)
        for (int n = 1; n <= 13; ++n) {
            EXPECT_NE(glu::cardFaceTextures[q][n], 0) << q << "/" << n;
            EXPECT_NE(glu::cardFaceTextures[q][n], glu::cardBlankTexture) << q << "/" << n;
            EXPECT_EQ(size(glu::cardFaceTextures[q][n]), (std::array<int, 2>{kCellW, kCellH}));
            EXPECT_EQ(cardtextures::cardImages[q][n].width, 0) << "the picture is freed";
        }
    for (int q = 2; q <= 4; ++q)
        EXPECT_EQ(glu::cardFaceTextures[q][14], glu::cardFaceTextures[1][14]);
    EXPECT_EQ(size(glu::cardBlankTexture), (std::array<int, 2>{4, 4}));
    EXPECT_EQ(size(glu::cardBackTexture), (std::array<int, 2>{10, 6})) << "back 2 is h1.jpg";
    EXPECT_EQ(size(cardtextures::cardBacks2[2]), (std::array<int, 2>{12, 6}));
    EXPECT_EQ(cardtextures::cardBacks2[1], 0) << "no second picture";
    EXPECT_EQ(cardtextures::cardBacks[3], 0) << "no such back";
}

// Every card face passes through a temporary picture in the settings folder on its way to its
// texture: none of them outlives its load, whether the write went through or failed at either stage.
TEST_F(CardTextures, NoTemporaryPictureOutlivesTheLoad) {
    testsupport::RunningGame game(gameid::kZibZib);
    const std::string settings = dir / "config/ZibZibDemo";
    // A picture left by a run that ended before it could clean up.
    ASSERT_TRUE(files::makeDirs(settings));
    ASSERT_TRUE(files::writeTextAtomic(settings + "/kb11.tmp", "stale"));
    struct Case {
        const char* failingStage;  // nullptr: every write goes through
        bool faces;
    } cases[] = {{nullptr, true}, {"temp", false}, {"rename", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingStage ? c.failingStage : "no fault");
        glu::cardFaceTextures = {};
        cardtextures::kbladen(*app);
        if (c.failingStage)
            files::setFaultHook([&](const std::string& stage, const std::string&) { return stage == c.failingStage; });
        cardtextures::lkb(*app);
        files::setFaultHook(nullptr);
        EXPECT_EQ(glu::cardFaceTextures[2][5] != glu::cardBlankTexture, c.faces);
        for (const std::string& name : files::listDir(settings))
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
}

TEST_F(CardTextures, ABackOutsideTheListShowsTheFirstBack) {
    testsupport::RunningGame game(gameid::kZibZib);
    for (int32_t back : {0, -3, 10}) {
        envParam.cardBack = back;
        cardtextures::kbladen(*app);
        cardtextures::lkb(*app);
        EXPECT_NE(glu::cardBackTexture, 0) << back;
        EXPECT_EQ(size(glu::cardBackTexture), (std::array<int, 2>{6, 6})) << back << ": h0.jpg";
    }
}

TEST_F(CardTextures, GermanGamesMakeOnlyTheThirtyTwoCards) {
    for (int g : {gameid::kSkat, gameid::kDoppelkopf, gameid::kSchafkopf}) {
        testsupport::RunningGame game(g);
        glu::cardFaceTextures = {};
        files::removeFile(dir / "data/bilder/1/kbp.dat");  // never asked for
        cardtextures::kbladen(*app);
        cardtextures::lkb(*app);
        for (int q = 1; q <= 4; ++q) {
            EXPECT_NE(glu::cardFaceTextures[q][8], 0);
            EXPECT_EQ(glu::cardFaceTextures[q][9], 0);
            EXPECT_EQ(glu::cardFaceTextures[q][14], 0);
        }
        EXPECT_TRUE(errors.empty()) << g;
    }
}

// The French design wears the colours the game's words name: the product game's suits are its
// colours, every other game shows the four-colour deck; the German design is the same everywhere. A game that needs other sheets than the
// loaded ones (or more cards) says so, so that the next options read loads them.
TEST_F(CardTextures, EachGameCutsTheSheetInTheColoursItsWordsName) {
    write("data/bilder/1/kb1.dat", sheet(4, 8, 90));
    struct Case {
        int game, deck;
        int mark;         // the blue mark of the sheet the cards come from
        const char* hud;  // the suit-1 picture of the HUD
    } cases[] = {
        {gameid::kZibZib, 1, 0, "f11.jpg"},      {gameid::kSkat, 1, 30, "f11t.jpg"},
        {gameid::kDoppelkopf, 1, 30, "f11t.jpg"}, {gameid::kSchafkopf, 1, 30, "f11t.jpg"},
        {gameid::kJass, 1, 30, "f11t.jpg"},       {gameid::kPoker, 1, 30, "f11t.jpg"},
        {gameid::kCanasta, 1, 30, "f11t.jpg"},    {gameid::kHearts, 1, 30, "f11t.jpg"},
        {gameid::kSchafkopf, 2, 90, "f21.jpg"},   {gameid::kZibZib, 2, 90, "f21.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.game) + " in design " + std::to_string(c.deck));
        testsupport::RunningGame game(c.game);
        envParam.deck = c.deck;
        cardtextures::kbladen(*app);
        EXPECT_NEAR(middle(cardtextures::cardImages[1][8])[2], c.mark, 12);
        EXPECT_NEAR(middle(cardtextures::cardImages[4][1])[2], c.mark, 12);
        const int32_t hud = cardtextures::suitTextures[1];
        const auto entry = std::find_if(app->customTextures.begin() + 1, app->customTextures.end(),
                                        [&](const auto& t) { return t.id == hud; });
        ASSERT_NE(entry, app->customTextures.end());
        EXPECT_EQ(entry->name, std::string("\\data\\bilder\\") + c.hud);
        EXPECT_TRUE(errors.empty());
        EXPECT_TRUE(cardtextures::cardsFitRunningGame());
    }
    // What the last load (Zib-Zib's German cards, all of them) serves.
    struct Fit {
        int game, deck;
        bool fits;
    } fits[] = {{gameid::kZibZib, 2, true}, {gameid::kSchafkopf, 2, true}, {gameid::kZibZib, 1, false}};
    for (const Fit& f : fits) {
        testsupport::RunningGame game(f.game);
        envParam.deck = f.deck;
        EXPECT_EQ(cardtextures::cardsFitRunningGame(), f.fits) << f.game << " in design " << f.deck;
    }
    {
        // The 32 cards of Skat's load do not serve a game that deals 2 to 6, nor the colour cards.
        testsupport::RunningGame skat(gameid::kSkat);
        envParam.deck = 1;
        cardtextures::kbladen(*app);
    }
    for (const Fit& f : {Fit{gameid::kDoppelkopf, 1, true}, Fit{gameid::kJass, 1, false}, Fit{gameid::kZibZib, 1, false}}) {
        testsupport::RunningGame game(f.game);
        EXPECT_EQ(cardtextures::cardsFitRunningGame(), f.fits) << f.game;
    }
}

TEST_F(CardTextures, ThirdDesignUsesItsOwnSheetsAndTheFirstDesignsSuits) {
    testsupport::RunningGame game(gameid::kZibZib);
    write("data/bilder/1/kb2.dat", sheet(4, 8, 50));
    write("data/bilder/1/kbp2.dat", sheet(4, 5, 150));
    files::removeFile(dir / "data/bilder/f21.jpg");  // would halt the loader if asked for
    envParam.deck = 3;
    cardtextures::kbladen(*app);
    EXPECT_NEAR(middle(cardtextures::cardImages[1][1])[2], 50, 12);
    EXPECT_NEAR(middle(cardtextures::cardImages[1][9])[2], 150, 12);
    ASSERT_GE(app->customTextures.size(), 5u);
    EXPECT_EQ(app->customTextures[1].name, "\\data\\bilder\\f11.jpg");
}

// The English program shows Jack and Queen as J and Q: its first design's sheet 1 is the one with
// the English indices; the German program keeps Bube and Dame, and the second sheet (2..6) is the
// same in both.
TEST_F(CardTextures, TheEnglishProgramLoadsTheEnglishIndices) {
    testsupport::RunningGame game(gameid::kZibZib);
    write("data/bilder/1/kbe0.dat", sheet(4, 8, 77));
    struct LanguageCase {
        bool english;
        int sheet1;  // the blue mark of the sheet the Jack comes from
    };
    for (const LanguageCase c : {LanguageCase{false, 0}, LanguageCase{true, 77}}) {
        SCOPED_TRACE(c.english ? "English" : "German");
        textseam::setLanguageSource(c.english ? textseam::LanguageSource([] { return std::string("en"); })
                                              : textseam::LanguageSource([] { return std::string("de"); }));
        cardtextures::kbladen(*app);
        textseam::setLanguageSource(nullptr);
        for (const int suit : {1, 4}) {
            EXPECT_NEAR(middle(cardtextures::cardImages[suit][4])[2], c.sheet1, 12) << "Jack of suit " << suit;
            EXPECT_NEAR(middle(cardtextures::cardImages[suit][5])[2], c.sheet1, 12) << "Queen of suit " << suit;
        }
        EXPECT_NEAR(middle(cardtextures::cardImages[1][9])[2], 100, 12) << "the 2 from sheet 2";
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(CardTextures, MissingSheetOrJokerIsReportedAndItsCardsAreBlank) {
    testsupport::RunningGame game(gameid::kZibZib);
    for (int round = 0; round < 2; ++round) {  // the first load and a reload
        errors.clear();
        files::removeFile(dir / "data/bilder/1/kb0.dat");
        files::removeFile(dir / "data/bilder/1/j0.dat");
        cardtextures::kbladen(*app);
        cardtextures::lkb(*app);
        // Told once: the reload meets the same fault while its box is still up.
        if (round == 0) {
            ASSERT_EQ(errors.size(), 1u);
            const std::string told = "Die Kartenbilder \"kb0.dat\", \"j0.dat\" fehlen oder sind beschädigt. Ihre "
                                     "Karten bleiben ohne Bild. Eine neue Installation der Programmdaten stellt sie "
                                     "wieder her.";
            EXPECT_EQ(app->getCaptionText(app->errorDialog, app->errorText), told);
            EXPECT_EQ(errors.back().rfind(told + " [", 0), 0u) << errors.back();
            EXPECT_NE(errors.back().find("\\data\\bilder\\1\\kb0.dat"), std::string::npos) << errors.back();
        }
        for (int q = 1; q <= 4; ++q) {
            for (int n = 1; n <= 8; ++n)
                EXPECT_EQ(glu::cardFaceTextures[q][n], glu::cardBlankTexture);
            EXPECT_EQ(glu::cardFaceTextures[q][14], glu::cardBlankTexture);
        }
        EXPECT_EQ(cardtextures::cellWidth, kCellW) << "sheet 2 cut in its own cells";
        EXPECT_NE(glu::cardFaceTextures[1][9], glu::cardBlankTexture);
        EXPECT_NE(glu::cardBackTexture, 0) << "the backs still load";
        write("data/bilder/1/kb0.dat", sheet(4, 8, 0));
        write("data/bilder/1/j0.dat", sheet(1, 1, 200));
    }
    errors.clear();
    cardtextures::kbladen(*app);
    cardtextures::lkb(*app);
    EXPECT_TRUE(errors.empty());
    EXPECT_NE(glu::cardFaceTextures[1][1], glu::cardBlankTexture) << "the faces come back with their sheet";
}

TEST_F(CardTextures, ChipSetsByMoneyDisplay) {
    bool cents = false;
    cardtextures::centsMode = [&cents] { return cents; };
    {
        testsupport::RunningGame game(gameid::kSkat);
        cardtextures::pk_loadchips(*app);
        EXPECT_EQ(cardtextures::chipsLoaded, 0) << "Skat has no chips";
    }
    testsupport::RunningGame game(gameid::kPoker);
    cardtextures::pk_loadchips(*app);
    // The pictures are told apart by their widths: two per letter of the name.
    auto widths = [this] {
        std::vector<int> w;
        for (int i = 1; i <= 3; ++i)
            w.push_back(size(cardtextures::currentChipTextures[i])[0]);
        return w;
    };
    EXPECT_EQ(widths(), (std::vector<int>{10, 10, 12})) << "chips, chipk, chips_";
    cents = true;
    cardtextures::pk_loadchips(*app);
    EXPECT_EQ(widths(), (std::vector<int>{14, 14, 14})) << "_echips, _echipk, _echips";
    const int loads = rec.count("TexImage2D") + rec.count("gluBuild2DMipmaps");
    cardtextures::pk_loadchips(*app);
    EXPECT_EQ(rec.count("TexImage2D") + rec.count("gluBuild2DMipmaps"), loads) << "each set loads once";
}

// A new GL context (full screen, or back to the window) starts without textures: the chip pictures
// of both money displays are loaded into it again, and once only.
TEST_F(CardTextures, ChipPicturesComeBackInANewContext) {
    bool cents = false;
    cardtextures::centsMode = [&cents] { return cents; };
    testsupport::RunningGame game(gameid::kPoker);
    app->glContextGeneration = 1;
    cardtextures::pk_loadchips2(*app);
    cardtextures::pk_loadchips(*app);
    ASSERT_EQ(size(cardtextures::currentChipTextures[1])[0], 10);
    // The new context: the recorder forgets every texture, as GL does.
    rec.textureSizes.clear();
    app->glContextGeneration = 2;
    cardtextures::pk_loadchips(*app);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NE(size(cardtextures::currentChipTextures[i])[0], 0) << "chip picture " << i;
    const int loads = rec.count("TexImage2D") + rec.count("gluBuild2DMipmaps");
    cardtextures::pk_loadchips(*app);
    EXPECT_EQ(rec.count("TexImage2D") + rec.count("gluBuild2DMipmaps"), loads) << "once per context";
    // The coins, loaded before the switch, come back when the money turns to cents.
    cents = true;
    cardtextures::pk_loadchips(*app);
    EXPECT_EQ(size(cardtextures::currentChipTextures[1])[0], 14);
    EXPECT_EQ(size(cardtextures::currentChipTextures[2])[0], 14);
    rec.textureSizes.clear();
    app->glContextGeneration = 3;
    cardtextures::pk_loadchips2(*app);
    EXPECT_NE(size(cardtextures::chipTextures[1])[0], 0) << "the start-up registration reloads too";
    EXPECT_NE(size(cardtextures::centsChipTextures[1])[0], 0);
}

}  // namespace
