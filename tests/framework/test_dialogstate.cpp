// Dialog-state files: every option is a dialog's saved state.
#include <gtest/gtest.h>

#include "ozk_fixture.h"
#include "support/running_game.h"

namespace {

using ozktest::FrameworkTest;

class StateTest : public FrameworkTest {
protected:
    int32_t d = 0, box = 0, option = 0, edit = 0, hor = 0, list = 0, hidden = 0, label = 0;
    std::string name;

    void SetUp() override {
        FrameworkTest::SetUp();
        d = app->createDialog(10, 10, 500, 400, 1, "Optionen", 1, 0, "", 1);
        box = app->addLabel(ekCheckBox, 10, 40, "Ton");
        option = app->addLabel(ekCheckBox, 10, 80, "Musik");
        edit = app->createElement(ekEdit, 10, 120, "Spieler", 200, 0, 0, 1);
        hor = app->createElement(ekHorList, 10, 160, "HorList3", 200, 25, 0, 1);
        for (const char* s : {"Leicht", "Mittel", "Schwer"}) app->_addstring(hor, s, 0);
        list = app->createElement(ekList, 10, 200, "Liste", 200, 128, 0, 1);
        for (const char* s : {"a", "b", "c", "d"}) app->_addstring(list, s, 0);
        hidden = app->addLabel(ekButton, 300, 40, "Extra");
        label = app->createElement(ekLabel, 300, 80, "Hinweis", -1, -1, 1, 1);
        name = "\\data\\settings\\di_" + std::to_string(d) + ".dco";
    }
    std::string stateFile() { return readFile(app->settingsFolder + "/di_" + std::to_string(d) + ".dco"); }
    void setOptions() {
        app->setChecked(d, box, 1);
        app->setElementEnabled(d, box, 0);
        app->setCaption(d, edit, "Jörg", 0);
        app->setTopIndex(d, hor, 3);
        app->setSelIndex(d, list, 2);
        app->setTopIndex(d, list, 1);
        app->setElementVisible(d, hidden, 0);
    }
    void clearOptions() {
        app->setChecked(d, box, 0);
        app->setElementEnabled(d, box, 1);
        app->setCaption(d, edit, "Spieler", 0);
        app->setTopIndex(d, hor, 1);
        app->setSelIndex(d, list, 0);
        app->setTopIndex(d, list, 0);
        app->setElementVisible(d, hidden, 1);
    }
    void expectOptions() {
        EXPECT_EQ(app->isChecked(d, box), 1);
        EXPECT_EQ(app->isElementEnabled(d, box), 0);
        EXPECT_EQ(app->getCaptionText(d, edit), "Jörg");
        EXPECT_EQ(el(d, hor).TopIndex, 3);
        EXPECT_EQ(el(d, list).SelIndex, 2);
        EXPECT_EQ(el(d, list).TopIndex, 1);
        EXPECT_EQ(el(d, hidden).visible, 0);
    }
};

TEST_F(StateTest, AStateFileRestoresEveryOption) {
    setOptions();
    ASSERT_TRUE(app->writeDialogState(d, name));
    const std::string file = stateFile();
    EXPECT_EQ(file.rfind("*|" + std::to_string(d) + "|>|1|1|1|Optionen|0|0|0|1|0||", 0), 0u) << file;
    EXPECT_NE(file.find("|Jörg|"), std::string::npos);
    EXPECT_NE(file.find("|4|a<b<c<d<|"), std::string::npos);
    clearOptions();
    app->setCaption(d, box, "Geändert", 0);
    app->readDialogState(d, name, 0);
    expectOptions();
    EXPECT_EQ(app->getCaptionText(d, box), "Geändert");  // captions other than edits stay the program's
    EXPECT_EQ(app->getListEntry(d, list, 1), "a");
    const std::string index = readFile(app->settingsFolder + "/indexes.txt");
    EXPECT_NE(index.find("di_" + std::to_string(d) + ".dco <= Optionen\r\n"), std::string::npos);
}

TEST_F(StateTest, FieldsThatNeverComeBack) {
    el(d, label).TopIndex = 1;
    app->writeDialogState(d, name);
    el(d, label).TopIndex = 0;
    el(d, list).Stringscount = 0;
    app->readDialogState(d, name, 0);
    EXPECT_EQ(el(d, label).TopIndex, 0);  // a label's flag is the program's
    EXPECT_EQ(el(d, list).Stringscount, 0);  // list contents too

    // An edit text longer than 26 characters is stored as its marker and comes back as that.
    el(d, edit).visibleRows = 40;
    app->setCaption(d, edit, "Ein sehr langer Spielername mit Zusatz", 0);
    app->writeDialogState(d, name);
    app->readDialogState(d, name, 0);
    EXPECT_EQ(el(d, edit).caption.str(), "@scon");
}

TEST_F(StateTest, OnlyTheChosenPageIsApplied) {
    el(d, box).page = 2;
    el(d, option).page = 1;
    setOptions();
    app->setChecked(d, option, 1);
    app->writeDialogState(d, name);
    clearOptions();
    app->setChecked(d, option, 0);
    app->readDialogState(d, name, 2);
    EXPECT_EQ(app->isChecked(d, box), 1);
    EXPECT_EQ(app->isChecked(d, option), 0);
    EXPECT_EQ(app->getCaptionText(d, edit), "Spieler");
}

TEST_F(StateTest, AnOlderFileFillsTheFirstElements) {
    setOptions();
    app->writeDialogState(d, name);
    clearOptions();
    app->setCurrentDialog(d);
    const int32_t added = app->addLabel(ekCheckBox, 300, 200, "Neu");
    app->setChecked(d, added, 1);
    app->readDialogState(d, name, 0);
    expectOptions();
    EXPECT_EQ(app->isChecked(d, added), 1);
    EXPECT_TRUE(logLines.empty()) << "a file of fewer elements is no damage";
}

TEST_F(StateTest, SeparatorsInTextsCannotBreakTheFile) {
    app->setCaption(d, edit, "A|B<C>D", 0);
    app->setCurrentDialog(d);
    app->_addstring(list, "x|y", 0);
    app->setChecked(d, box, 1);
    app->setTopIndex(d, hor, 2);
    ASSERT_TRUE(app->writeDialogState(d, name));
    app->setChecked(d, box, 0);
    app->setTopIndex(d, hor, 1);
    app->readDialogState(d, name, 0);
    EXPECT_EQ(app->getCaptionText(d, edit), "ABCD");
    EXPECT_EQ(app->isChecked(d, box), 1);
    EXPECT_EQ(el(d, hor).TopIndex, 2);
}

TEST_F(StateTest, ACutOrBadFileKeepsWhatWasApplied) {
    setOptions();
    app->writeDialogState(d, name);
    const std::string good = stateFile();
    const std::string path = app->settingsFolder + "/di_" + std::to_string(d) + ".dco";
    // Cut inside the record of the edit field (element 4): elements 1 to 3 come back.
    const size_t editRecord = good.find(">|" + std::to_string(edit) + "|");
    struct Case {
        const char* what;
        std::string text;
        bool boxBack, editBack;
    };
    std::string badNumber = good;
    badNumber.replace(good.find("|0|0|", good.find(">|" + std::to_string(box) + "|")), 5, "|0|0|x");
    const Case cases[] = {
        {"cut", good.substr(0, editRecord + 9), true, false},
        {"a number that is none", badNumber, false, false},
        {"empty", "", false, false},
        {"no records", "*|12|", false, false},
        {"a string count that lies", good.substr(0, good.find("|4|a<") + 1) + "9999|a<b<", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(files::writeTextAtomic(path, c.text));
        clearOptions();
        logLines.clear();
        app->readDialogState(d, name, 0);
        EXPECT_EQ(app->isChecked(d, box), c.boxBack ? 1 : 0);
        EXPECT_EQ(app->getCaptionText(d, edit), c.editBack ? "Jörg" : "Spieler");
        EXPECT_EQ(el(d, hidden).visible, 1);
        // The fallback is not silent: one line of the error log names the file.
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("di_" + std::to_string(d) + ".dco"), std::string::npos) << logLines[0];
    }
}

TEST_F(StateTest, EveryFileIsSavedOnItsOwn) {
    const int32_t d2 = app->createDialog(10, 10, 100, 100, 1, "Zwei", 1, 0, "", 1);
    const int32_t d3 = app->createDialog(10, 10, 100, 100, 1, "Drei", 1, 0, "", 1);
    const std::string f1 = app->settingsFolder + "/di_" + std::to_string(d) + ".dco";
    const std::string f2 = app->settingsFolder + "/di_" + std::to_string(d2) + ".dco";
    const std::string f3 = app->settingsFolder + "/di_" + std::to_string(d3) + ".dco";
    ASSERT_TRUE(files::writeTextAtomic(f1, "old one"));
    ASSERT_TRUE(files::writeTextAtomic(app->settingsFolder + "/indexes.txt", "stale line\r\n"));
    files::setFaultHook([&](const std::string& stage, const std::string& path) { return stage == "temp" && path == f1; });
    app->saveAllDialogs();
    files::setFaultHook(nullptr);
    EXPECT_EQ(readFile(f1), "old one");  // the failed file keeps its previous state
    EXPECT_EQ(readFile(f2).rfind("*|" + std::to_string(d2) + "|", 0), 0u);
    EXPECT_EQ(readFile(f3).rfind("*|" + std::to_string(d3) + "|", 0), 0u);
    // One message for the save: in the program's language, the file by its name, then why; the log
    // has the same words and where the file is.
    const std::string told = "Die Einstellungen in \"di_" + std::to_string(d) +
                             ".dco\" können nicht gespeichert werden. Die Datei kann nicht geschrieben werden.";
    EXPECT_EQ(app->getCaptionText(app->errorDialog, app->errorText), told);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0].rfind(told + " [" + f1 + ": ", 0), 0u) << logLines[0];
    // The index lists the files written in this run only.
    const std::string index = readFile(app->settingsFolder + "/indexes.txt");
    EXPECT_EQ(index.find("stale"), std::string::npos);
    EXPECT_NE(index.find("<= Drei"), std::string::npos);
}

TEST_F(StateTest, SavingAndLoadingAllSkipsWhatTheyMust) {
    const int32_t trick = app->createDialog(10, 10, 100, 100, 1, "Letzter Stich", 1, 0, "", 1);
    const int32_t start = app->createDialog(10, 10, 100, 100, 1, "Start", 1, 0, "", 1);
    app->shellDialogs.di_letzterstich = trick;
    app->shellDialogs.di_start = start;
    const std::string trickFile = app->settingsFolder + "/di_" + std::to_string(trick) + ".dco";
    ASSERT_TRUE(files::writeTextAtomic(trickFile, "previous"));
    {
        testsupport::RunningGame skat(gameid::kSkat);
        app->saveAllDialogs();
    }
    EXPECT_EQ(readFile(trickFile), "previous");
    app->saveAllDialogs();
    EXPECT_NE(readFile(trickFile), "previous");
    // The framework's own dialogs are not among them.
    EXPECT_FALSE(files::exists(app->settingsFolder + "/di_1.dco"));

    setOptions();
    app->saveAllDialogs();
    clearOptions();
    app->setCurrentDialog(start);
    const int32_t startBox = app->addLabel(ekCheckBox, 0, 0, "x");
    app->setChecked(start, startBox, 1);
    app->writeDialogState(start, "\\data\\settings\\di_" + std::to_string(start) + ".dco");
    app->setChecked(start, startBox, 0);
    app->loadAllDialogs();
    expectOptions();
    EXPECT_EQ(app->isChecked(start, startBox), 0);  // the start screen is not loaded
}

TEST_F(StateTest, DefaultsAreCopiedOnceAndPeekingReadsWithoutADialog) {
    // A preset below the base folder is copied into the settings folder on first use.
    setOptions();
    // Written as the presets tool writes it: its output folder in place of the settings folder.
    app->settingsFolder = dir / "data/settings";
    ASSERT_TRUE(files::makeDirs(app->settingsFolder));
    ASSERT_TRUE(app->writeDialogState(d, "\\data\\settings\\di_77_def.dco"));
    app->settingsFolder = dir / "elsewhere";
    ASSERT_TRUE(files::makeDirs(app->settingsFolder));
    clearOptions();
    app->readDialogState(d, "\\data\\settings\\di_77_def.dco", 0);
    expectOptions();
    EXPECT_TRUE(files::exists(app->settingsFolder + "/di_77_def.dco"));
    // An existing copy is never overwritten by the preset.
    ASSERT_TRUE(files::writeTextAtomic(app->settingsFolder + "/di_77_def.dco", "*|1|"));
    clearOptions();
    app->readDialogState(d, "\\data\\settings\\di_77_def.dco", 0);
    EXPECT_EQ(app->isChecked(d, box), 0);

    TOZKElement scratch;
    scratch.kind = ekHorList;
    app->settingsFolder = dir / "settings";
    setOptions();
    app->writeDialogState(d, name);
    app->peekDialogState(d, hor, name, 0, scratch);
    EXPECT_EQ(scratch.TopIndex, 3);
}

// The settings folder could not be made: the states live on in the dialogs for this run, nothing
// is written into the program's data folder, and the player hears of it once, not per file.
TEST_F(StateTest, WithoutASettingsFolderTheStatesStayInTheDialogsAndThePlayerIsToldOnce) {
    ASSERT_TRUE(files::makeDirs(dir / "data/settings"));
    ASSERT_TRUE(files::writeTextAtomic(dir / "data/settings/di_20_def.dco", "*|20|"));
    const std::vector<std::string> shipped = files::listDir(dir / "data/settings");
    app->settingsDialog = d;  // stands in for the options dialog
    app->di_ozkgrafik = app->createDialog(10, 10, 100, 100, 1, "Grafik/Sound", 1, 0, "", 1);
    app->settingsFolder = dir / "missing";
    setOptions();
    app->saveAllDialogs();
    app->writeDialogState(d, name);
    app->saveFrameworkOptions();
    app->saveAllDialogs();
    EXPECT_EQ(files::listDir(dir / "data/settings"), shipped);
    EXPECT_FALSE(files::exists(dir / "missing"));
    EXPECT_FALSE(files::exists(dir / "indexes.txt"));
    EXPECT_FALSE(files::exists(dir / "ozkopt.dco"));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "Der Einstellungsordner fehlt und kann nicht angelegt werden. Deine Einstellungen gelten, "
                           "bis das Programm endet, werden aber nicht gespeichert.");
    // What the player chose is still there for the rest of the run.
    app->loadAllDialogs();
    expectOptions();
}

TEST_F(StateTest, TheFrameworkOptionFiles) {
    app->settingsDialog = d;  // stands in for the options dialog
    const int32_t graphics = app->createDialog(10, 10, 100, 100, 1, "Grafik/Sound", 1, 0, "", 1);
    const int32_t g = app->addLabel(ekCheckBox, 0, 0, "Schatten");
    app->di_ozkgrafik = graphics;
    app->setChecked(graphics, g, 1);
    setOptions();
    app->saveFrameworkOptions();
    EXPECT_TRUE(files::exists(app->settingsFolder + "/ozkopt.dco"));
    EXPECT_TRUE(files::exists(app->settingsFolder + "/ozkgraph.dco"));
    clearOptions();
    app->setChecked(graphics, g, 0);
    app->loadFrameworkOptions();
    expectOptions();
    EXPECT_EQ(app->isChecked(graphics, g), 1);
    // A command-line graphics preset is not stored over the user's choice.
    app->graphicsPreset = 1;
    app->setChecked(graphics, g, 0);
    app->saveFrameworkOptions();
    app->loadFrameworkOptions();
    EXPECT_EQ(app->isChecked(graphics, g), 1);
}

}  // namespace
