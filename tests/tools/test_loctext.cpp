// The localisation tool's sources: several files per data file, dialogs named by their variables.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "framework/ozkapp.h"
#include "platform/files.h"
#include "support/tempdir.h"
#include "tools/loctext/dialognames.h"
#include "tools/loctext/headless.h"
#include "tools/loctext/sources.h"

namespace {

using loctext::joinSources;
using loctext::Source;

loctext::DialogResolver fakeCatalogue() {
    return [](const std::string& name, int32_t& number, std::string* why) {
        static const std::map<std::string, int32_t> known = {{"di_anzeige", 12},
                                                             {"dia_regeln[gtSkat]", 9},
                                                             {"dia_regeln[gtDoppelkopf]", 20},
                                                             {"di_dokoRegeln", 40}};
        auto it = known.find(name);
        if (it == known.end()) {
            if (why) *why = "no such dialog";
            return false;
        }
        number = it->second;
        return true;
    };
}

TEST(LoctextSources, DialogNamesBecomeNumbersAndEmptyFieldsStayWithinTheirFile) {
    struct Case {
        std::vector<Source> sources;
        bool ok;
        std::string joined;  // or the start of the error
    } cases[] = {
        {{{"a", "// note\n12#Zurück#Back\n"}, {"b", "di_anzeige#Anzeige#Display\n#_Hoch#High\n"}},
         true,
         "// note\n12#Zurück#Back\n12#Anzeige#Display\n#_Hoch#High\n"},
        {{{"a", "dia_regeln[gtSkat]#Reizen#Bidding\r\n"}}, true, "9#Reizen#Bidding\n"},
        {{{"a", "7#Zurück#Back\n"}, {"b", "#Starten#Start\n"}},
         false,
         "b line 1: the first record names no dialog"},
        // The Doppelkopf rules' caption records again for its network copy, at the end.
        {{{"a", "dia_regeln[gtDoppelkopf]#Regeln#Rules\n#_Ja#Yes\ndi_anzeige#Hoch#High\n20#Extra#Extra\n"}},
         true,
         "20#Regeln#Rules\n#_Ja#Yes\n12#Hoch#High\n20#Extra#Extra\n40#Regeln#Rules\n#Extra#Extra\n"},
        {{{"a", "\n// x\ndi_nirgends#Los#Go\n"}},
         false,
         "a line 3: the dialog name di_nirgends does not resolve"},
    };
    for (const Case& c : cases) {
        std::string out, error;
        EXPECT_EQ(joinSources("c_dialogs.txt", c.sources, fakeCatalogue(), out, &error), c.ok) << error;
        if (c.ok)
            EXPECT_EQ(out, c.joined);
        else
            EXPECT_EQ(error.rfind(c.joined, 0), 0u) << error;
    }
}

TEST(LoctextSources, PatternsOfEveryFileGoAheadOfTheOtherFragments) {
    const std::vector<Source> sources = {{"a", "f_a#1#A#A\nf_b#2#B#B\n"},
                                         {"b", "// numbers\nf_c#3#C#C\n*spiele#4#% Spiele#% games\n"},
                                         {"c", "*punkte#5#% Punkte#% points\nf_d#6#D#D\n"}};
    std::string out, error;
    ASSERT_TRUE(joinSources("fragments.txt", sources, nullptr, out, &error)) << error;
    EXPECT_EQ(out,
              "*spiele#4#% Spiele#% games\n*punkte#5#% Punkte#% points\n"
              "f_a#1#A#A\nf_b#2#B#B\n// numbers\nf_c#3#C#C\nf_d#6#D#D\n");
    // A key or a message number given twice names both places.
    const struct {
        const char* name;
        std::vector<Source> sources;
        const char* error;
    } twice[] = {
        {"fragments.txt",
         {{"a", "f_a#1#A#A\n"}, {"b", "// x\nf_a#2#B#B\n"}},
         "b line 2: the key f_a is also in a line 1"},
        {"messages.txt",
         {{"a", "mb_ok#7#T#X#T#X\nmb_ok#7#U#Y#U#Y\n"}},
         "a line 2: the message 7 is also in a line 1"},
    };
    for (const auto& c : twice) {
        EXPECT_FALSE(joinSources(c.name, c.sources, nullptr, out, &error));
        EXPECT_EQ(error, c.error);
    }
    // Elsewhere a leading "*" is just text, and names are left alone outside the dialogs' file.
    ASSERT_TRUE(joinSources("messages.txt", {{"m", "mb_ok#1#*T#X#*T#X\n"}}, nullptr, out, &error));
    EXPECT_EQ(out, "mb_ok#1#*T#X#*T#X\n");
}

TEST(LoctextSources, TheSingleFileComesFirstThenTheFolderInNameOrder) {
    testsupport::TempDir root;
    ASSERT_TRUE(files::makeDirs(root / "tools/loctext/texts/messages"));
    ASSERT_TRUE(files::writeTextAtomic(root / "tools/loctext/texts/messages.txt", "mb_ok#1#A#A#A#A\n"));
    ASSERT_TRUE(files::writeTextAtomic(root / "tools/loctext/texts/messages/second.txt", "mb_ok#3#C#C#C#C\n"));
    ASSERT_TRUE(files::writeTextAtomic(root / "tools/loctext/texts/messages/first.txt", "mb_ok#2#B#B#B#B\n"));
    ASSERT_TRUE(files::writeTextAtomic(root / "tools/loctext/texts/messages/notes.md", "not a source\n"));
    std::string out, error;
    ASSERT_TRUE(loctext::readSources(root.path(), "messages.txt", nullptr, out, &error)) << error;
    EXPECT_EQ(out, "mb_ok#1#A#A#A#A\nmb_ok#2#B#B#B#B\nmb_ok#3#C#C#C#C\n");
    // A data file without a folder reads its single file alone; a missing single file is an error.
    ASSERT_TRUE(files::writeTextAtomic(root / "tools/loctext/texts/c_dialogs.txt", "7#Los#Go\n"));
    ASSERT_TRUE(loctext::readSources(root.path(), "c_dialogs.txt", nullptr, out, &error)) << error;
    EXPECT_EQ(out, "7#Los#Go\n");
    EXPECT_FALSE(loctext::readSources(root.path(), "fragments.txt", nullptr, out, &error));
}

TEST(LoctextSources, RulesDialogIndexesByGameTypeOrNumber) {
    const struct {
        const char* name;
        int32_t index;
    } cases[] = {{"dia_regeln[gtZibZib]", 0}, {"dia_regeln[gtSkat]", 1}, {"dia_regeln[gtOldMaid]", 17},
                 {"dia_regeln[17]", 17},      {"dia_regeln[18]", -1},    {"dia_regeln[gtFoo]", -1},
                 {"dia_regeln[]", -1},        {"di_anzeige", -1},        {"dia_regeln[1", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(loctext::rulesIndex(c.name), c.index) << c.name;
}

// The names the texts use for dialogs are those of the built catalogue: each a dialog of its own,
// and every dialog of the catalogue reachable by a name (the framework's small panels aside).
TEST(LoctextNames, EveryBuiltDialogHasOneName) {
    loctext::HeadlessCatalogue built;
    TOZKApplication& app = built.app();
    EXPECT_EQ(loctext::dialogNumber(app, "dia_regeln[gtZibZib]"), app.shellDialogs.dia_regeln0);
    EXPECT_EQ(loctext::dialogNumber(app, "dia_regeln[0]"), app.shellDialogs.dia_regeln0);
    EXPECT_EQ(loctext::dialogNumber(app, "di_zzRegeln"), app.shellDialogs.di_zzRegeln);
    EXPECT_EQ(loctext::dialogNumber(app, "di_ozkgrafik"), app.di_ozkgrafik);
    EXPECT_EQ(loctext::dialogNumber(app, "di_nirgends"), 0);
    std::map<int32_t, std::string> named;
    for (const std::string& name : loctext::dialogNames()) {
        const int32_t d = loctext::dialogNumber(app, name);
        if (d == 0) continue;  // not built (yet)
        auto [it, fresh] = named.emplace(d, name);
        EXPECT_TRUE(fresh) << name << " and " << it->second << " are both dialog " << d;
    }
    const std::set<int32_t> unnamed = {app.firstPanel, app.tooltipPanel, app.infoPanel};
    for (int32_t d = 1; d <= app.diags.count; ++d) {
        if (!unnamed.count(d)) {
            EXPECT_TRUE(named.count(d))
                << "dialog " << d << " (" << app.dialog(d)->name.str() << ") has no name";
        }
    }
}

}  // namespace
