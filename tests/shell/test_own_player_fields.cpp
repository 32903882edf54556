// The player's name fields of the quick start and of every rules dialog: the name they hold before
// he types one, a name typed into one of them arriving in the others as far as each takes it, and
// a typed name surviving the program's restart.
#include <gtest/gtest.h>

#include <string>

#include "menu_fixture.h"
#include "shell/ownplayer.h"

namespace {

class OwnPlayerFieldsTest : public menutest::ShellTest {
protected:
    testsupport::ScopedEnv env;

    void writeAccount(const std::string& registryName) {
        const std::string key = tableview::getAppDataFolder() + "/registry.txt";
        if (registryName.empty())
            files::removeFile(key);
        else
            files::writeTextAtomic(key, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\derudud\\kartenspiele\\161]\r\nUsername=" +
                                            registryName + "\r\n");
    }
    // Every field that asks for his name, with what it shows.
    std::vector<std::pair<ownplayer::Field, std::string>> fields() {
        std::vector<std::pair<ownplayer::Field, std::string>> out;
        for (const ownplayer::Field& f : ownplayer::nameFields(*app))
            out.emplace_back(f, caption(f.dialog, f.element));
        return out;
    }
    // A click into the field, its text rubbed out and `name` typed, key by key.
    void typeName(const ownplayer::Field& f, const std::string& name) {
        app->diags.keyboardDialog = f.dialog;
        app->diags.dialogs[f.dialog].activeElement = static_cast<int16_t>(f.element);
        app->element(f.dialog, f.element)->SelIndex = static_cast<int16_t>(caption(f.dialog, f.element).size());
        while (!caption(f.dialog, f.element).empty()) app->charTyped(8);
        for (char c : name) {
            app->charTyped(static_cast<uint8_t>(c));
            ownplayer::followChange(*app, f.dialog, 0);  // what the dispatcher does with a typed key
        }
    }
};

TEST_F(OwnPlayerFieldsTest, BeforeHeTypesANameEveryFieldHoldsHisAccountsName) {
    struct Case {
        const char* registryName;  // "": no key file
        const char* systemName;
        const char* expected;
    };
    const Case cases[] = {
        {"Ada", "zoe", "Ada"},  // the key file's name comes first
        {"", "zoe", "zoe"},     // else the system's
        {"", "maximiliane.habsburg2", "maximiliane.habsburg"},  // as much as the quick start takes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        writeAccount(c.registryName);
        env.set("USER", c.systemName);
        cg.playerNames[1].set("");  // a program just started has seated nobody yet
        restart();
        const auto shown = fields();
        ASSERT_EQ(shown.size(), 19u) << "the quick start's and the eighteen rules dialogs' name fields";
        for (const auto& [f, text] : shown)
            EXPECT_EQ(text, c.expected) << "dialog " << f.dialog;
        EXPECT_EQ(cg.playerNames[1].str(), c.expected);
    }
}

TEST_F(OwnPlayerFieldsTest, ANameTypedInOneFieldIsInEveryOtherAsFarAsItTakesItAndOutlivesARestart) {
    writeAccount("Ada");
    restart();
    const std::vector<ownplayer::Field> all = ownplayer::nameFields(*app);
    ASSERT_EQ(all.size(), 19u);
    const ownplayer::Field quick = all.front();
    ASSERT_EQ(quick.dialog, catalog::di_neuesspiel2);
    const ownplayer::Field schnapsen{catalog::dia_regeln[gameid::kSchnapsen], rulesdialogs::tabs[gameid::kSchnapsen].nameEdit};
    ASSERT_NE(schnapsen.element, 0);

    // 24 characters: the rules dialogs take them all, the quick start its 20.
    const std::string longName = "Bartholomew Q. Smythe-Ox";
    ASSERT_EQ(longName.size(), 24u);
    typeName(schnapsen, longName);
    for (const auto& [f, text] : fields())
        EXPECT_EQ(text, f.dialog == quick.dialog ? longName.substr(0, 20) : longName) << "dialog " << f.dialog;

    typeName(quick, "Quinn");
    for (const auto& [f, text] : fields())
        EXPECT_EQ(text, "Quinn") << "dialog " << f.dialog;

    // The program ends (its dialogs saved) and starts again: his name is still his, not the account's.
    app->saveAllDialogs();
    restart();
    for (const auto& [f, text] : fields())
        EXPECT_EQ(text, "Quinn") << "dialog " << f.dialog;
}

}  // namespace
