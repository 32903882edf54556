// TCG.saveGame and TCG.loadGame. A save writes every file to a temporary name and renames them
// only when all were written, companions first and the record last, so a failure anywhere
// leaves the previous save whole. A load reads and checks the record, the info panel's record
// and the card-AI state before it changes anything, then puts the game back in a fixed order.
#include "controller/save/savegame.h"

#include <cmath>
#include <memory>

#include "controller/cardailist.h"
#include "controller/central.h"
#include "controller/gamevariant.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/save/savename.h"
#include "controller/save/saverecord.h"
#include "controller/save/saveseam.h"
#include "controller/save/statecheck.h"
#include "core/base/chipseam.h"
#include "core/base/filetext.h"
#include "core/base/msgbox.h"
#include "core/cards/cards.h"
#include "core/moves/cardai.h"
#include "core/moves/glu_flight.h"
#include "core/moves/glu_moves.h"
#include "core/table/tableview_labels.h"
#include "framework/dialogrecord.h"
#include "framework/ozkframework.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

// The info panel's dialog when the framework and the panel exist (headless runs have neither,
// and then a save has no "._" companion and a load needs none).
bool hasPanel() {
    TOZKFramework* app = panelui::app();
    return app && tablepanels::di_ipanel != 0 && app->isDialog(tablepanels::di_ipanel);
}

// The running game's card-AI object as far as it keeps state.
TAbstractCardAIImpl* cardAIFor(int32_t gameType) {
    return dynamic_cast<TAbstractCardAIImpl*>(cardai::getCardAIByType(gameType));
}

// A record holds where each card lies, never a flight: a card still in the air would stay at its
// source after a load and the arrival the game waits for would never come. So the save lands the
// cards in flight first and delivers their arrivals as the next frame would; the game takes the
// same steps from there, only its animations end early.
void landCardsInFlight(TCG& c) {
    glu::landFlights();
    TDoneMove done;
    while (glu::moveQueueCount == 0 && glu::popNewestDoneMove(done))
        c.cardArrived(done.fromPile, done.fromIndex);
}

// The loaded table has nothing in flight: the flights and moves of the game shown before are
// gone with it. An arrival that a record of an earlier build still awaits (saved with its card
// in the air) can come from no flight now, so it is delivered.
void settleLoadedTable(TCG& c) {
    for (int32_t id = 1; id <= kPileCount; ++id)
        for (TSpieler* p : {&spieler[id], &spielerView[id]})
            for (TCard& card : p->k)
                card.flight.active = 0;
    glu::clearMoves();
    if (c.gs.bl.awaitArrival != 0) c.cardArrived(c.gs.bl.arrivalPile, c.gs.bl.arrivalIndex);
}

// A numbered message of the framework's message file with "%1" filled in; without the
// framework's texts the number and the name stand for it.
int showMessage(int32_t id, const std::string& name) {
    std::string text, title;
    int kind = id == 7 ? msgbox::kKindYesNo : msgbox::kKindOk;
    if (TOZKFramework* app = panelui::app()) {
        const TOZKMessageRec rec = app->getMessage(id);
        if (rec.id == id) {
            title = TOZKFramework::substitute(rec.title.str(), name, "", "", "");
            text = rec.text.str();
            const size_t at = text.find("%1");
            if (at != std::string::npos) text.replace(at, 2, name);
            kind = rec.kind;
        }
    }
    if (text.empty()) text = "(" + std::to_string(id) + ") " + name;
    return msgbox::messageBox(text, title, kind);
}

// A save or load that did not happen: the player reads what failed and why in their own words,
// with no folder beyond the file's name; the error log also keeps the path and the exact cause.
// The box carries a title of its own: it would otherwise keep the one of the box before it.
void report(const std::string& text, const std::string& path, const std::string& detail, bool toUser,
            const std::string& title) {
    filetext::log(text, path, detail);
    if (toUser) msgbox::messageBox(text, title);
}

// The name of a save as the player knows it: the typed name, or the file's own name.
std::string shownName(const std::string& name) {
    const std::string bare = filetext::nameOf(name);
    return "\"" + (bare.empty() ? name : bare) + "\"";
}

std::string noName() {
    return filetext::say("Das ist kein Name für einen Spielstand.", "That is no name for a saved game.");
}

// Why a companion file of a save cannot be used.
std::string companion(const std::string& path, bool missing) {
    return filetext::say("Die Datei ", "The file ") + filetext::quoted(path) +
           (missing ? filetext::say(", die zu ihm gehört, fehlt.", " that belongs to it is missing.")
                    : filetext::say(", die zu ihm gehört, ist beschädigt.", " that belongs to it is damaged."));
}

// A saved record of the info panel is the panel's own: its name and element count as the panel
// has them, a size that is no less than nothing and colours that are numbers. A damaged byte
// elsewhere may still pass each value's own range.
bool panelRecordFits(const TOZKDialog& saved, const TOZKDialog& panel, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "the info panel's record: " + why;
        return false;
    };
    if (saved.name.str() != panel.name.str()) return fail("it names the dialog \"" + saved.name.str() + "\"");
    if (saved.count != panel.count)
        return fail(std::to_string(saved.count) + " elements, the panel has " + std::to_string(panel.count));
    if (saved.width < 0 || saved.height < 0) return fail("a negative size");
    for (float c : saved.colour)
        if (!std::isfinite(c)) return fail("a colour that is no number");
    return true;
}

enum class SaveOutcome { saved, declined, failed };

// The files of one save on their way: each written to its temporary name, renamed together.
struct PendingFile {
    std::string temp;
    std::string target;
};

void discardAll(const std::vector<PendingFile>& pending) {
    for (const PendingFile& p : pending)
        files::discardTemp(p.temp);
}

SaveOutcome saveFiles(TCG& c, const std::string& fileName, const std::string& displayName, bool silent,
                      bool programPath, std::string& error, std::string& why) {
    // The path: a typed name inside the save folder, or the program's own path.
    std::string base;
    const savename::Source source = programPath ? savename::Source::program : savename::Source::typed;
    if (!savename::basePath(fileName, source, base, &error)) {
        why = noName();
        return SaveOutcome::failed;
    }

    // The table as it stands once the cards in the air have landed, and the chips with them: a
    // chip game's state already counts the money its chips are still carrying, and a record holds
    // only chips that lie in their stacks.
    landCardsInFlight(c);
    chipseam::landAll();

    // What the record carries beyond the live gs: the meld table, the seats' avatars and the
    // hand lists some games keep in their own units.
    saveseam::meldToCopy(c.gs.meldCopy);
    for (int s = 1; s <= 6; ++s)
        c.gs.seatSettings[s][1] = c.avatars[s];
    saveseam::unitHandsToState(c.gameType);

    const savename::Files names = savename::files(base, gameCodes[c.gameType].str());
    if (files::exists(names.record) && !silent && showMessage(7, displayName) != msgbox::kYes)
        return SaveOutcome::declined;

    // Assemble the record and the panel's record in memory.
    for (int s = 1; s <= 20; ++s)
        central::seatCardsToCards(c.seats[s], spieler[s]);
    c.savedTurnState = turnState;
    uint8_t chips[saverecord::kChipBytes];
    saveseam::packChipCounts(chips);
    files::Bytes record;
    if (!saverecord::encode(saverecord::headOf(c), c.gs, chips, record, &error)) {
        why = filetext::reason(files::Failure::other, true);
        return SaveOutcome::failed;
    }

    // Every file to its temporary name: the companions first, the record last.
    std::vector<PendingFile> pending;
    auto stage = [&](const std::string& target, const files::Bytes& data) {
        PendingFile p{std::string(), target};
        if (!files::writeTemp(target, data, p.temp, &error)) {
            why = filetext::reason(files::lastFailure(), true);
            return false;
        }
        pending.push_back(p);
        return true;
    };
    if (hasPanel() &&
        !stage(names.dialog, dialogrecord::encode(panelui::app()->diags.dialogs[tablepanels::di_ipanel]))) {
        discardAll(pending);
        return SaveOutcome::failed;
    }
    bool cardAIWritten = false;
    if (TAbstractCardAIImpl* ai = cardAIFor(c.gameType)) {
        PendingFile p{names.cardAI + ".tmp" + std::to_string(pending.size()), names.cardAI};
        files::removeFile(p.temp);
        if (!ai->saveState(p.temp)) {
            files::discardTemp(p.temp);
            discardAll(pending);
            error = "the computer player's state could not be saved";
            why = filetext::say("Der Zustand der Computerspieler kann nicht gespeichert werden.",
                                "The computer players' state cannot be saved.");
            return SaveOutcome::failed;
        }
        if (files::exists(p.temp)) {
            pending.push_back(p);
            cardAIWritten = true;
        }
    }
    if (!stage(names.record, record)) {
        discardAll(pending);
        return SaveOutcome::failed;
    }

    // All written: rename in the same order.
    for (size_t i = 0; i < pending.size(); ++i) {
        if (!files::commitTemp(pending[i].temp, pending[i].target, &error)) {
            why = filetext::reason(files::lastFailure(), true);
            for (size_t j = i; j < pending.size(); ++j)
                files::discardTemp(pending[j].temp);
            return SaveOutcome::failed;
        }
    }
    // A state file of an earlier save under this name would not belong to this record.
    if (!cardAIWritten) files::removeFile(names.cardAI);

    if (!silent) showMessage(8, saveseam::saveNameCaption(displayName));
    return SaveOutcome::saved;
}

}  // namespace

bool TCG::saveGame(const std::string& fileName, const std::string& displayName, bool silent,
                   bool programPath, bool* written) {
    std::string error, why;
    const SaveOutcome outcome = saveFiles(*this, fileName, displayName, silent, programPath, error, why);
    if (written) *written = outcome == SaveOutcome::saved;
    if (outcome == SaveOutcome::failed)
        report(filetext::say("Das Spiel kann nicht als ", "The game cannot be saved as ") + shownName(fileName) +
                   filetext::say(" gespeichert werden. ", ". ") + why,
               fileName, error, !silent, filetext::say("Spiel speichern", "Save game"));
    return outcome == SaveOutcome::failed;
}

bool TCG::loadGame(const std::string& fileName, bool programPath) {
    std::string error;
    std::string path = fileName;
    auto refuse = [&](const std::string& why) {
        report(filetext::say("Der Spielstand ", "The saved game ") + shownName(fileName) +
                   filetext::say(" kann nicht geladen werden. ", " cannot be loaded. ") + why,
               path, error, true, filetext::say("Spiel laden", "Load game"));
        return false;
    };

    // 1. The names, from the code of the game the player chose (the list the file comes from).
    std::string base;
    if (!savename::basePath(fileName, programPath ? savename::Source::program : savename::Source::typed, base,
                            &error))
        return refuse(noName());
    const std::string listedCode = gameCodes[gameType].str();
    const savename::Files names = savename::files(base, listedCode);
    const uint8_t tutorial = gs.tutorialActive;

    // 2. Everything is read and checked before anything of the running game changes: a refused
    // load leaves the game on the table as it was, its computer players included.
    const saverecord::Layout layout = saverecord::layoutFor(gameType, tutorial != 0);
    files::Bytes data;
    path = names.record;
    if (!files::readFile(names.record, data, &error)) return refuse(filetext::reason(files::lastFailure(), false));
    saverecord::Head head;
    auto staged = std::make_unique<TGameState>();
    uint8_t chips[saverecord::kChipBytes];
    if (!saverecord::decode(data, layout, head, *staged, chips, &error)) return refuse(filetext::damaged());
    // The file must hold the game its name says: a variant's save carries its base game's type
    // with the variant's flag, and Poker's its limit.
    const std::string fileCode = central::saveCode(head.gameType, *staged);
    if (!central::sameGameCode(fileCode, listedCode)) {
        error = "the file holds a game of code " + fileCode + ", its name says " + listedCode;
        return refuse(filetext::say("Der Spielstand gehört zu einem anderen Spiel.",
                                    "The saved game belongs to another game."));
    }
    // Chip counts no save of ours can hold would leave the table short of money.
    if (!saveseam::checkChipCounts(chips, &error)) return refuse(filetext::damaged());
    // Each value in its range can still make a table no game reaches: a card twice, a seat beyond
    // the table, money from nowhere. A tutorial's snapshots are the program's own and lay out
    // tables of their own making, so they are not held to a game's course.
    if (!tutorial) {
        const statecheck::Loaded loaded{*staged, &head.seats[0], head.playerCount, head.gameType, chips};
        if (!statecheck::validateAreas(loaded, &error)) return refuse(filetext::damaged());
    }

    // The info panel's record must be there and sound outside a tutorial.
    const bool readPanel = !tutorial && hasPanel();
    if (readPanel) {
        files::Bytes panel;
        path = names.dialog;
        if (!files::readFile(names.dialog, panel, &error))
            return refuse(companion(names.dialog, files::lastFailure() == files::Failure::missing));
        auto scratch = std::make_unique<TOZKDialog>();
        if (!dialogrecord::decode(panel, panelui::app()->diags.count, *scratch, &error))
            return refuse(companion(names.dialog, false));
        // Each value in range is not enough: the record must be this panel's, shaped as it is.
        if (!panelRecordFits(*scratch, panelui::app()->diags.dialogs[tablepanels::di_ipanel], &error))
            return refuse(companion(names.dialog, false));
    }
    // The computer players' state is tried on an object of its own; a missing file is no error.
    const bool cardAIState = files::exists(names.cardAI);
    if (cardAIState) {
        std::unique_ptr<ICardAI> trial = central::makeCardAI(head.gameType);
        auto* ai = dynamic_cast<TAbstractCardAIImpl*>(trial.get());
        path = names.cardAI;
        const bool sound = !ai || ai->loadState(names.cardAI);
        if (trial) trial->cleanUp();
        if (!sound) {
            error = "the computer player's state is damaged";
            return refuse(companion(names.cardAI, false));
        }
    }

    // 3. From here on the load is taken: the head, gs and the chip counts.
    gameType = head.gameType;
    seats = head.seats;
    savedTurnState = head.savedTurnState;
    playerCount = head.playerCount;
    pickFrame = head.pickFrame;
    pointerKey = head.pointerKey;
    mousePosKey = head.mousePosKey;
    gs = *staged;
    gs.tutorialActive = tutorial;
    savegame::rebaseTicks(gs, platform::ticks());
    // The table's announcement belonged to the game that ran before.
    tableview::clearBubble();
    // The loaded game's names: a variant's saves are named by its own code again.
    central::applyVariantNames(*this);
    // The loaded game's computer players, made for its seats, with what they knew when it was
    // saved; the running game's go with it.
    releaseCardAIs();
    if (std::unique_ptr<ICardAI> made = central::makeCardAI(gameType)) {
        if (auto* ai = dynamic_cast<TAbstractCardAIImpl*>(made.get())) {
            if (!cardAIState || !ai->loadState(names.cardAI)) ai->clearState();
        }
        cardailist::add(std::move(made));
    }

    // 4. The table records and their display copies.
    for (int s = 1; s <= 20; ++s) {
        central::cardsToSeatCards(seats[s], spieler[s]);
        central::cardsToSeatCards(seats[s], spielerView[s]);
    }
    settleLoadedTable(*this);
    // 5. The info panel as it was saved (its record was checked above).
    if (readPanel) panelui::app()->loadDialogRecord(tablepanels::di_ipanel, names.dialog);
    // 6. Avatars and names of the seats.
    for (int s = 1; s <= 6; ++s) {
        avatars[s] = gs.seatSettings[s][1];
        playerNames[s] = gs.zibzib.seatNames[s];
        gs.seatTexts[s].name.set(gs.zibzib.seatNames[s].str());
    }
    // 7. The meld table.
    saveseam::meldFromCopy(gs.meldCopy);
    if (gs.meldsDirty) saveseam::meldWritePositions();
    // 8. The chip stacks.
    saveseam::afterLoadChips(chips);
    // 9. The hand lists of the games that keep them in their own units.
    saveseam::unitHandsFromState(gameType);
    // 10. The decision bar laid out as it was, then the loaded state over whatever that changed.
    turnState = savedTurnState;
    layoutLoadedBlender();
    // 11. The table's player count.
    ::playerCount = playerCount;
    // 12. A game saved with its result on screen shows it again without booking it twice.
    if (gs.phase == 5) {
        gs.bl.choicesShown = 0;
        panelui::hideDialog(tablepanels::di_ingamedialog);
        saveseam::hideResultDialogs();
        TGameResult again;
        again.skip = 1;
        showGameResult(again, true);
    }
    // 13. Schwimmen's step that waited for the load.
    if (gameType == gameid::kSchwimmen && gs.stepCounter == 31) gs.stepCounter = 32;
    return true;
}

namespace savegame {

void autosave() {
    cg.saveGame(kAutosaveName, kAutosaveName, true);
}

void rebaseTicks(TGameState& gs, uint32_t now) {
    gs.lastStepTick = now;
    for (int i = 0; i <= 10; ++i)
        if (gs.bl.bubbles[i].startTick != 0) gs.bl.bubbles[i].startTick = now;
}

}  // namespace savegame
