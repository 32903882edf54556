#include "shell/cardtextures.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "controller/panels/tablepanels.h"
#include "core/base/appseam.h"
#include "core/base/filetext.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/base/textseam.h"
#include "core/draw/glu_cardtextures.h"
#include "core/table/envparam.h"
#include "core/table/tableview.h"
#include "framework/ozkapp.h"
#include "games/skat_doko/skat.h"
#include "platform/files.h"
#include "shell/Unit1.h"
#include "shell/tavoshare.h"

namespace cardtextures {

Arr1<Arr1<platform::Image, 14>, 4> cardImages;
float cellWidth = 0, cellHeight = 0;
Arr1<int32_t, 9> cardBacks = {}, cardBacks2 = {};
int32_t shadowTexture = 0;
Arr1<int32_t, 4> suitTextures = {};
Arr1<int32_t, 2> centsChipTextures = {};
Arr1<int32_t, 3> chipTextures = {};
Arr1<int32_t, 3> currentChipTextures = {};
uint8_t centsChipsLoaded = 0, chipsLoaded = 0;
uint32_t centsChipsContext = 0, chipsContext = 0;
std::function<bool()> centsMode;
std::string lastMissing;

namespace {

// The sheets of this load that could not be read, by name, as the player reads them.
std::vector<std::string> missingNames;

// What the last kbladen cut: the design, its colours and whether it cut only the 32 cards.
struct LoadedCards {
    int32_t design = 0;  // 0: none yet
    std::string colours;
    bool shortDeck = false;
};
LoadedCards loaded;

// Skat, Doppelkopf and Schafkopf play with the 32 cards of ranks 7..Ace.
bool shortDeck() {
    const int32_t g = gameid::running();
    return g == gameid::kSkat || g == gameid::kDoppelkopf || g == gameid::kSchafkopf;
}

// The detail folder of the pictures: "\data\bilder\" L.
std::string detailFolder(const TOZKApplication& app) {
    return "\\data\\bilder\\" + std::to_string(std::clamp(app.appopt.textureDetail, 1, 2));
}

// A picture sheet by its data name; an empty picture (and the name noted) when it cannot be read.
platform::Image readSheet(const TOZKApplication& app, const std::string& name) {
    platform::Image sheet;
    std::string why;
    if (!files::exists(app.dataPath(name)) || !platform::readJpeg(app.dataPath(name), sheet, &why)) {
        if (!lastMissing.empty()) lastMissing += ", ";
        lastMissing += name;
        missingNames.push_back(filetext::quoted(name));
        return platform::Image();
    }
    return sheet;
}

// The cell (column, row from the top left, in cells of cellWidth x cellHeight) of a sheet as a
// picture of its own; empty when the sheet does not hold it.
platform::Image cutCell(const platform::Image& sheet, int32_t column, int32_t row) {
    platform::Image card;
    const int32_t w = static_cast<int32_t>(cellWidth), h = static_cast<int32_t>(cellHeight);
    const int32_t x0 = static_cast<int32_t>(static_cast<float>(column) * cellWidth);
    const int32_t top = static_cast<int32_t>(static_cast<float>(row) * cellHeight);
    if (w <= 0 || h <= 0 || x0 < 0 || top < 0 || x0 + w > sheet.width || top + h > sheet.height) return card;
    card.width = w;
    card.height = h;
    card.rgb.resize(static_cast<size_t>(w) * h * 3);
    // Rows are kept bottom first: the cell's lowest row is sheet row (height - top - h).
    const int32_t bottom = sheet.height - top - h;
    for (int32_t r = 0; r < h; ++r) {
        const uint8_t* src = sheet.rgb.data() + (static_cast<size_t>(bottom + r) * sheet.width + x0) * 3;
        std::copy(src, src + static_cast<size_t>(w) * 3, card.rgb.data() + static_cast<size_t>(r) * w * 3);
    }
    return card;
}

// The data name that reaches an absolute file from the base folder.
std::string nameBelowBase(const TOZKApplication& app, const std::string& path) {
    std::error_code ec;
    const std::filesystem::path base = app.baseFolder.empty() ? std::filesystem::current_path(ec)
                                                              : std::filesystem::absolute(app.baseFolder, ec);
    return std::filesystem::relative(path, base, ec).string();
}

bool fileThere(const TOZKApplication& app, const std::string& name) {
    return files::exists(app.dataPath(name));
}

}  // namespace

std::string colourSuffix(int32_t game, int32_t design) {
    return design != 1 || game == gameid::kZibZib ? "" : "t";
}

bool cardsFitRunningGame() {
    if (loaded.design == 0) return true;
    const int32_t d = envParam.deck == 0 ? 1 : envParam.deck;
    return loaded.design == d && loaded.colours == colourSuffix(gameid::running(), d) &&
           (!loaded.shortDeck || shortDeck());
}

void kbladen(TOZKApplication& app) {
    // 1. The design, in the colours the running game's words name.
    if (envParam.deck == 0) envParam.deck = 1;
    const int32_t d = envParam.deck;
    const std::string folder = detailFolder(app);
    const std::string colours = colourSuffix(gameid::running(), d);
    const std::string hudColours = colourSuffix(gameid::running(), d == 3 ? 1 : d);
    // 2. The suit pictures of the HUD (the third design shows the first one's), each the picture of
    // its suit's icon.
    for (int32_t s = 1; s <= 4; ++s) {
        app.registerTexture(suitTextures[s],
                            "\\data\\bilder\\f" + std::to_string(d == 3 ? 1 : d) + std::to_string(s) + hudColours + ".jpg",
                            false);
        tablepanels::hudPictures.suits[s] = suitTextures[s];
        const int32_t hud = tablepanels::di_ipanel;
        if (app.isDialog(hud) && app.isElement(hud, tablepanels::hudBackPictures[s]))
            app.setElementParams(hud, tablepanels::hudBackPictures[s], suitTextures[s], -1, -1);
    }
    // Skat's declarer wears the game's suit picture beside the plate: it follows the design.
    if (gameid::running() == gameid::kSkat && gameMode != 0) skat::updateSeatIcons();
    // 3. Sheet 1 and its cells.
    lastMissing.clear();
    missingNames.clear();
    app.drawLoadingScreen(22, 1);
    // The English program reads Jack and Queen as J and Q: the first design has a sheet with
    // those indices (a data folder without it keeps the German B and D).
    const std::string english = folder + "\\kbe0" + colours + ".dat";
    const bool englishIndices = d == 1 && textseam::isEnglish() && fileThere(app, english);
    platform::Image work =
        readSheet(app, englishIndices ? english : folder + "\\kb" + std::to_string(d - 1) + colours + ".dat");
    app.drawLoadingScreen(25, 1);
    app.drawLoadingScreen(30, 1);
    cellWidth = static_cast<float>(work.width) / 4;
    cellHeight = static_cast<float>(work.height) / 8;
    // 4. Three passes: ranks 7..Ace, ranks 2..6 from sheet 2, the joker.
    const int32_t lastSlot = shortDeck() ? 8 : 14;
    for (int32_t pass = 1; pass <= 3; ++pass)
        for (int32_t q = 1; q <= 4; ++q) {
            app.drawLoadingScreen(30 + 5 * pass + q, 1);
            const int32_t from = pass == 1 ? 1 : pass == 2 ? 9 : 14;
            const int32_t to = std::min(pass == 1 ? 8 : pass == 2 ? 13 : (q == 1 ? 14 : 0), lastSlot);
            for (int32_t j = from; j <= to; ++j) {
                glu::cardWidth = 178;
                glu::cardHeight = 290;
                if (q == 1 && j == 9) {
                    const std::string own = folder + "\\kbp" + std::to_string(d - 1) + colours + ".dat";
                    work = readSheet(app, fileThere(app, own) ? own : folder + "\\kbp.dat");
                    // Without sheet 1 the second sheet is cut in its own cells (5 rows).
                    if (cellWidth <= 0 && work.width > 0) {
                        cellWidth = static_cast<float>(work.width) / 4;
                        cellHeight = static_cast<float>(work.height) / 5;
                    }
                }
                if (q == 1 && j == 14) work = readSheet(app, folder + "\\j0.dat");
                if (j <= 8)
                    cardImages[q][j] = cutCell(work, 4 - q, 8 - j);
                else if (j <= 13)
                    cardImages[q][j] = cutCell(work, 4 - q, 13 - j);
                else
                    cardImages[q][j] = cutCell(work, 0, 0);
            }
        }
    loaded = {d, colours, lastSlot == 8};
    // 5. The work picture goes; a sheet that could not be read is told once, by name.
    work = platform::Image();
    if (!missingNames.empty()) {
        std::string names;
        for (const std::string& n : missingNames) names += (names.empty() ? "" : ", ") + n;
        const bool one = missingNames.size() == 1;
        const std::string text =
            (one ? app.inLanguage("Das Kartenbild " + names + " fehlt oder ist beschädigt. Seine Karten bleiben ohne Bild. ",
                                  "The card picture " + names + " is missing or damaged. Its cards stay blank. ")
                 : app.inLanguage("Die Kartenbilder " + names +
                                      " fehlen oder sind beschädigt. Ihre Karten bleiben ohne Bild. ",
                                  "The card pictures " + names + " are missing or damaged. Their cards stay blank. ")) +
            filetext::reinstall();
        app.reportFile(text, lastMissing, "");
    }
}

void lkb(TOZKApplication& app) {
    std::string temp;
    tavoshare::tempFolder(temp);
    files::makeDirs(app.dataPath(temp));
    const std::string folder = detailFolder(app);
    const std::string settings = tableview::getAppDataFolder();
    files::makeDirs(settings);
    // The blank face first: cards without a picture show it.
    app.loadTexture(shadowTexture, folder + "\\s0.jpg", false, "", true, false);
    glu::cardBlankTexture = shadowTexture;
    const int32_t lastSlot = shortDeck() ? 8 : 14;
    for (int32_t q = 1; q <= 4; ++q) {
        app.drawLoadingScreen(50 + 5 * q, 1);
        for (int32_t n = 1; n <= lastSlot; ++n) {
            int32_t& id = glu::cardFaceTextures[q][n];
            if (n == 14 && q > 1) {
                id = glu::cardFaceTextures[1][14];
                continue;
            }
            app.drawLoadingScreen(numeric::round32(n / 3.0) + 5 * q + 50, 1);
            platform::Image& image = cardImages[q][n];
            const std::string file = settings + "/kb" + std::to_string(q) + std::to_string(n) + ".tmp";
            std::string why;
            // The file only carries the picture into its texture and goes at once: not synced.
            const bool written = image.width > 0 && platform::writeJpeg(file, image, 90, &why, files::Sync::none);
            image = platform::Image();
            if (!written) {
                // A picture of this name from a run that ended early must not stand in for the card.
                files::removeFile(file);
                if (id != 0 && id != shadowTexture) app.deleteTexture(id);
                id = shadowTexture;
                continue;
            }
            if (id == shadowTexture) id = 0;  // a card that was blank gets a texture of its own again
            app.loadTexture(id, nameBelowBase(app, file), false, folder + "\\a.bmp", true, true);
            // The texture holds the picture now; the file was only its way there.
            files::removeFile(file);
        }
    }
    // The card backs and their second pictures.
    for (int32_t n = 1; n <= 9; ++n) {
        const std::string back = folder + "\\h" + std::to_string(n - 1) + ".jpg";
        if (fileThere(app, back)) app.loadTexture(cardBacks[n], back, false, folder + "\\ha.bmp", true, true);
        const std::string second = folder + "\\hr" + std::to_string(n - 1) + ".jpg";
        if (fileThere(app, second))
            app.loadTexture(cardBacks2[n], second, false, "", true, false);
        else
            cardBacks2[n] = 0;
    }
    // A back outside the list (settings never chosen, or a damaged file) would leave every
    // face-down card invisible: such a choice shows the first back.
    const int32_t chosen = envParam.cardBack >= 1 && envParam.cardBack <= 9 ? envParam.cardBack : 1;
    glu::cardBackTexture = cardBacks[chosen];
}

namespace {

// A set is there when it was loaded into the context the window has now.
bool chipSetThere(uint8_t loaded, uint32_t context, const TOZKApplication& app) {
    return loaded != 0 && context == app.glContextGeneration;
}

void loadCentsChips(TOZKApplication& app, const std::string& folder, bool registerOnly) {
    if (registerOnly && centsChipsLoaded == 0) {
        app.registerTexture(centsChipTextures[1], folder + "\\_echips.jpg", true);
        app.registerTexture(centsChipTextures[2], folder + "\\_echipk.jpg", true);
    } else {
        app.loadTexture(centsChipTextures[1], folder + "\\_echips.jpg", false, "", true, false);
        app.loadTexture(centsChipTextures[2], folder + "\\_echipk.jpg", false, "", true, false);
    }
    centsChipsLoaded = 1;
    centsChipsContext = app.glContextGeneration;
}

void loadChips(TOZKApplication& app, const std::string& folder, bool registerOnly) {
    if (registerOnly && chipsLoaded == 0) {
        app.registerTexture(chipTextures[1], folder + "\\chips.jpg", true);
        app.registerTexture(chipTextures[3], folder + "\\chipk.jpg", true);
        app.registerTexture(chipTextures[2], folder + "\\chips_.jpg", true);
    } else {
        app.loadTexture(chipTextures[1], folder + "\\chips.jpg", false, "", true, false);
        app.loadTexture(chipTextures[2], folder + "\\chips_.jpg", false, "", true, false);
        app.loadTexture(chipTextures[3], folder + "\\chipk.jpg", false, "", true, false);
    }
    chipsLoaded = 1;
    chipsContext = app.glContextGeneration;
}

}  // namespace

void pk_loadchips(TOZKApplication& app) {
    const int32_t g = gameid::running();
    if (g == gameid::kSkat || g == gameid::kCanasta) return;
    const std::string folder = detailFolder(app);
    if (centsMode && centsMode()) {
        if (!chipSetThere(centsChipsLoaded, centsChipsContext, app)) loadCentsChips(app, folder, false);
        currentChipTextures[1] = centsChipTextures[1];
        currentChipTextures[2] = centsChipTextures[2];
        currentChipTextures[3] = centsChipTextures[1];
    } else {
        if (!chipSetThere(chipsLoaded, chipsContext, app)) loadChips(app, folder, false);
        currentChipTextures[1] = chipTextures[1];
        currentChipTextures[2] = chipTextures[3];
        currentChipTextures[3] = chipTextures[2];
    }
}

bool chipPicturesChosen(const TOZKApplication& app) {
    if (centsMode && centsMode())
        return chipSetThere(centsChipsLoaded, centsChipsContext, app) && currentChipTextures[1] == centsChipTextures[1];
    return chipSetThere(chipsLoaded, chipsContext, app) && currentChipTextures[1] == chipTextures[1];
}

void pk_loadchips2(TOZKApplication& app) {
    const int32_t g = gameid::running();
    if (g == gameid::kSkat || g == gameid::kCanasta) return;
    const std::string folder = detailFolder(app);
    if (!chipSetThere(centsChipsLoaded, centsChipsContext, app)) loadCentsChips(app, folder, true);
    if (!chipSetThere(chipsLoaded, chipsContext, app)) loadChips(app, folder, true);
}

}  // namespace cardtextures

namespace Unit1 {

void Tglapp::kbladen() {
    cardtextures::kbladen(*this);
}
void Tglapp::lkb() {
    cardtextures::lkb(*this);
}
void Tglapp::qjladen() {}
void Tglapp::pk_loadchips() {
    cardtextures::pk_loadchips(*this);
}
void Tglapp::pk_loadchips2() {
    cardtextures::pk_loadchips2(*this);
}

}  // namespace Unit1
