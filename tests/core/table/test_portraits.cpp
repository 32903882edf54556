// Opponent portraits and default names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/base/textseam.h"
#include "core/table/tableview_portraits.h"
#include "tests/support/tempdir.h"

namespace {

std::string fragment(const std::string& key, const std::string&, const std::string&, const std::string&,
                     const std::string&) {
    return key == "f_avatar_zufaellig" ? "Zufall" : "";
}

TEST(DefaultNames, EveryAvatarAndVariant) {
    textseam::setFragmentLookup(&fragment);
    struct Row {
        int32_t avatar, variant;
        const char* name;
    } rows[] = {
        {1, 0, "Tanja"},  {2, 0, "John"},   {9, 0, "Stella"}, {7, 0, "Robbie"},   {1, 1, "Lucy"},
        {8, 1, "Ragnar"}, {9, 2, "Rosa"},   {3, 2, "Carmen"}, {2, 3, "Bob"},      {4, 4, "Jack"},
        {8, 5, "Leo"},    {1, 3, "Nora"},   {5, 5, "Emma"},   {7, 1, "Robbie 2"}, {7, 4, "Robbie 5"},
        {0, 0, "Zufall"}, {0, 1, "Zufall"}, {0, 2, "Zufall"}, {0, 6, "Zufall"},   {0, 3, "Nora"},
        {10, 4, "Lena"},  {3, 6, "Lara"},   {6, -1, "Kitty"},
    };
    for (const Row& r : rows) {
        std::string name = "old";
        tableview::defaultPlayerName(r.avatar, r.variant, name);
        EXPECT_EQ(name, r.name) << "avatar " << r.avatar << " variant " << r.variant;
    }
    textseam::setFragmentLookup(nullptr);
}

TEST(Portraits, JpegFirstThenBitmapAndTheRegistrationOrder) {
    testsupport::TempDir dir;
    const auto folder = std::filesystem::path(dir.path()) / "data" / "bilder" / "npc";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "11.jpg") << "x";
    std::ofstream(folder / "52.bmp") << "x";
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);

    EXPECT_EQ(tableview::portraitFileName(1, 1), "\\data\\bilder\\npc\\11.jpg");
    EXPECT_EQ(tableview::portraitFileName(5, 2), "\\data\\bilder\\npc\\52.bmp");
    // Neither file: the bitmap's name, and the registration decides.
    EXPECT_EQ(tableview::portraitFileName(4, 3), "\\data\\bilder\\npc\\43.bmp");

    std::vector<std::string> names;
    tableview::loadPortraits([&](const std::string& file) {
        names.push_back(std::filesystem::path(file).filename().string());
        return static_cast<int32_t>(names.size());
    });
    ASSERT_EQ(chdir(old), 0);
    ASSERT_EQ(names.size(), 27u);
    EXPECT_EQ(names[0], "11.jpg");
    EXPECT_EQ(names[1], "21.bmp");  // the avatar runs in the inner loop
    EXPECT_EQ(names[9 + 4], "52.bmp");
    EXPECT_EQ(tableview::portraits[2][1], 2);
    EXPECT_EQ(tableview::portraits[1][2], 10);
    EXPECT_EQ(tableview::portraits[9][3], 27);
}

TEST(Portraits, AnAvatarOutsideOneToNineDrawsAvatarOne) {
    for (int32_t a = 1; a <= 9; ++a)
        for (int32_t p = 1; p <= 3; ++p)
            tableview::portraits[a][p] = a * 10 + p;
    EXPECT_EQ(tableview::portraitTexture(4, 3), 43);
    for (int32_t avatar : {0, 10, -1, 255}) {
        EXPECT_EQ(tableview::portraitAvatar(avatar), 1) << avatar;
        EXPECT_EQ(tableview::portraitTexture(avatar, 2), 12) << avatar;
    }
    EXPECT_EQ(tableview::portraitTexture(9, 0), 91);  // no such picture: the neutral face
    tableview::portraits = {};
}

}  // namespace
