#include "controller/results/highscores.h"

#include <cstdlib>
#include <memory>

#include "controller/results/resultsheet.h"
#include "controller/shellseam.h"
#include "core/base/bytes.h"
#include "core/base/errlog.h"
#include "core/base/gameid.h"
#include "core/base/msgbox.h"
#include "core/base/numeric.h"
#include "core/base/textseam.h"
#include "core/table/gameentry.h"
#include "core/table/tableview.h"
#include "framework/ozkframework.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace central {

namespace {

struct Range {
    int32_t high, low;  // place 1 gets high, place 10 low
};

// Per game: tables 1, 2 and 3. Schnapsen, poker, Jass and the variant ids 10 and 11 have no range
// of their own in the game's rules; they get ranges of the same kind as their neighbours'.
constexpr Range kRanges[19][3] = {
    {{400, 50}, {1000, 100}, {400, 50}},            // 0 Zib-Zib
    {{500, 10}, {500, 10}, {1000, 100}},            // 1 Skat
    {{20, 1}, {20, 1}, {20, 1}},                    // 2 Schwimmen
    {{500, 100}, {1000, 200}, {500, 100}},          // 3 Rommé
    {{6000, 2500}, {6000, 2500}, {9000, 5000}},     // 4 Canasta
    {{99, 2}, {99, 2}, {99, 2}},                    // 5 Doppelkopf
    {{99, 2}, {99, 2}, {99, 2}},                    // 6 Schafkopf
    {{20, 1}, {20, 1}, {20, 1}},                    // 7 Schnapsen
    {{20000, 2000}, {20000, 2000}, {20000, 2000}},  // 8 poker
    {{15000, 3000}, {25000, 4000}, {30000, 5000}},  // 9 Blackjack
    {{20, 1}, {20, 1}, {20, 1}},                    // 10 Sechsundsechzig
    {{15000, 3000}, {25000, 4000}, {30000, 5000}},  // 11 17 und 4
    {{5000, 1000}, {5000, 1000}, {5000, 1000}},     // 12 Jass
    {{40, 100}, {40, 100}, {40, 100}},              // 13 Hearts
    {{110, 20}, {110, 20}, {110, 20}},              // 14 Gin Rummy
    {{25, 1}, {25, 1}, {25, 1}},                    // 15 War
    {{50, 3}, {50, 3}, {50, 3}},                    // 16 Go Fish
    {{11, 2}, {11, 2}, {11, 2}},                    // 17 Old Maid
    {{0, 0}, {0, 0}, {0, 0}},                       // 18 no game
};

}  // namespace

int32_t defaultHighscore(int32_t game, int32_t table, int32_t place) {
    if (game < 0 || game > 18) return 0;
    // 1. The range; the columns are tested as table 2 and 3, every other table takes the first.
    const int32_t column = table == 2 ? 1 : table == 3 ? 2 : 0;
    const double H = kRanges[game][column].high, L = kRanges[game][column].low;
    // 2. The straight line from H down to L.
    const double k = place;
    const int32_t r = numeric::round32((k - 1) / 9 * L + (10 - k) / 9 * H);
    // 3. A little unevenness, more for wider ranges.
    constexpr int32_t S = 123987;
    const int32_t d = std::abs(static_cast<int32_t>(H - L));
    const int32_t t3 = table == 3 ? 1 : 0;
    const int32_t ki = place;
    auto mod = [](int32_t m) { return m > 0 ? S % m : 0; };
    int32_t score = r;
    if (d > 1000)
        score = numeric::round32((r + mod(23 * ki + 3 * t3)) / 10.0) * 10;
    else if (d > 100)
        score = numeric::round32((r + mod(7 * ki + t3)) / 5.0) * 5;
    else if (d > 50)
        score = r + mod((7 * ki) % 13 + 1);
    else if (d >= 25)
        score = r + mod((3 * ki) % 7 + 1);
    else if (d >= 15)
        score = r + mod((3 * ki) % 2 + 1);
    // 4. Doppelkopf and Schafkopf count smaller in their first two tables.
    if (game == gameid::kDoppelkopf || game == gameid::kSchafkopf) {
        if (table == 1) score /= 5;
        if (table == 2) score /= 3;
    }
    return score;
}

}  // namespace central

namespace highscores {

namespace {

const char* const kDefaultNames[10] = {"Robbie", "Wotan", "Tim",    "Tanja", "Lara",
                                       "John",   "Lara",  "Stella", "Felix", "Jim"};

// A framework message by its number (title, text and kind from the message file; without the
// framework or the message, an empty box of the kind given).
int askMessage(int32_t id, int fallbackKind) {
    TOZKMessageRec rec;
    if (TOZKFramework* fw = ozk::instance()) rec = fw->getMessage(id);
    const int kind = rec.id == id ? rec.kind : fallbackKind;
    return msgbox::messageBox(rec.text.str(), rec.title.str(), kind);
}

// The table of the running poker variant: 1 No Limit, 2 Pot Limit, 3 Split Limit.
int32_t pokerTable(const TCG& c) {
    if (c.gs.poker.potLimit) return 2;
    if (c.gs.poker.splitLimit) return 3;
    return 1;
}

// The tables of the running game: Gin Rummy runs as Rommé but keeps tables of its own.
int32_t runningTables(const TCG& c) {
    if (c.gameType == gameid::kRomme && c.gs.romme.variantGinRummy) return gameid::kGinRummy;
    return c.gameType;
}

bool validGameTable(int32_t game, int32_t table) {
    return game >= 0 && game < kGames && table >= 1 && table <= kTables;
}

}  // namespace

std::string filePath() {
    return paths::join(tableview::getAppDataFolder(), "hs.dat");
}

std::vector<uint8_t> encode(const Tables& tables) {
    std::vector<uint8_t> out;
    out.reserve(kFileBytes);
    bytes::Writer w(out);
    for (int32_t g = 0; g < kGames; ++g)
        for (int32_t t = 1; t <= kTables; ++t)
            for (int32_t p = 1; p <= kPlaces; ++p) {
                const THighscoreEntry& e = tables[g][t][p];
                w.u8(e.place);
                w.zeros(3);
                w.i32(e.score);
                e.name.encode(w);
                w.u8(e.empty);
                w.zeros(2);
            }
    return out;
}

bool decode(const std::vector<uint8_t>& data, Tables& tables, std::string& error) {
    if (data.size() != static_cast<size_t>(kFileBytes)) {
        error = "size " + std::to_string(data.size()) + " instead of " + std::to_string(kFileBytes);
        return false;
    }
    // Into a copy first: a bad entry anywhere leaves the tables untouched.
    auto stagedCopy = std::make_unique<Tables>();
    Tables& staged = *stagedCopy;
    bytes::Reader r(data);
    for (int32_t g = 0; g < kGames; ++g)
        for (int32_t t = 1; t <= kTables; ++t)
            for (int32_t p = 1; p <= kPlaces; ++p) {
                THighscoreEntry& e = staged[g][t][p];
                e.place = r.u8();
                r.skip(3);
                e.score = r.i32();
                e.name.decode(r);
                e.empty = r.u8();
                r.skip(2);
                const std::string where = "game " + std::to_string(g) + " table " + std::to_string(t) +
                                          " place " + std::to_string(p);
                if (!r.ok()) {
                    error = where + ": " + r.error();
                    return false;
                }
                if (e.place > kPlaces) {
                    error = where + ": place number " + std::to_string(e.place);
                    return false;
                }
                if (e.empty > 1) {
                    error = where + ": empty flag " + std::to_string(e.empty);
                    return false;
                }
            }
    tables = staged;
    return true;
}

namespace {
// The file this run has read (or tried to read): tables that never met an existing file must not
// replace it, or the player's scores would be lost to the defaults.
std::string loadedPath;
// A damaged file found by the last load, not yet told to the player.
bool damagedToTell = false;
}  // namespace

bool saveHighscores(const TCG& c) {
    const std::string path = filePath();
    if (path != loadedPath && files::exists(path)) {
        errlog::line("hs.dat: not read in this run, so it is kept as it is");
        return false;
    }
    std::string error;
    if (files::writeFileAtomic(path, encode(c.highscores), &error)) return true;
    errlog::line("hs.dat: " + error);
    return false;
}

bool loadHighscores(TCG& c) {
    const std::string path = filePath();
    loadedPath = path;
    // 1. A missing file is made from the tables in memory first.
    if (!files::exists(path) && !saveHighscores(c)) return false;
    // 2. Read once, whole; a bad file changes nothing.
    files::Bytes data;
    std::string error;
    if (!files::readFile(path, data, &error)) {
        errlog::line("hs.dat: " + error);
        return false;
    }
    if (!decode(data, c.highscores, error)) {
        // The end of the run writes a fresh file over it: the player's old one is kept aside first.
        std::string kept;
        if (files::writeFileAtomic(path + ".damaged", data, &kept))
            kept = ", kept as hs.dat.damaged";
        else
            kept = ", not kept: " + kept;
        errlog::line("hs.dat: " + error + kept);
        damagedToTell = true;
        return false;
    }
    return true;
}

bool tellIfDamaged() {
    if (!damagedToTell) return false;
    damagedToTell = false;
    msgbox::messageBox(textseam::getFragment("f_highscore_beschaedigt"),
                       textseam::getFragment("f_highscore_beschaedigt_titel"));
    return true;
}

void resetTable(TCG& c, int32_t game, int32_t table) {
    if (!validGameTable(game, table)) return;
    const std::string emptyName = textseam::getFragment("f_highscore_leer");
    for (int32_t p = 1; p <= kPlaces; ++p) {
        THighscoreEntry& e = c.highscores[game][table][p];
        e = THighscoreEntry();
        e.place = static_cast<uint8_t>(p);
        e.empty = 1;
        e.name.set(emptyName);
        if (p <= 10) {
            e.empty = 0;
            e.name.set(kDefaultNames[p - 1]);
            e.score = central::defaultHighscore(game, table, p);
        }
    }
}

void resetHighscores(TCG& c, bool currentOnly) {
    // 1. Resetting the running game's tables asks first.
    if (currentOnly && askMessage(1, msgbox::kKindYesNo) != msgbox::kYes) return;
    // 2. The defaults.
    const int32_t running = runningTables(c);
    for (int32_t g = 0; g < kGames; ++g) {
        if (currentOnly && g != running) continue;
        for (int32_t t = 1; t <= kTables; ++t) {
            if (currentOnly && g == gameid::kPoker && t != pokerTable(c)) continue;
            resetTable(c, g, t);
        }
    }
    // 3. Confirmed, and the view shows the new tables.
    if (currentOnly) {
        askMessage(6, msgbox::kKindOk);
        shellseam::refreshHighscoreView();
    }
}

void highscoreLine(std::string& text) {
    text.clear();
    const gameentry::Roles& roles = gameentry::running();
    if (roles.highscoreText) text = roles.highscoreText();
}

namespace {

// Enters the score at place (1..10) of the table, the places below moving down, and saves.
int32_t enterAt(TCG& c, int32_t game, int32_t table, int32_t place, int32_t score) {
    Arr1<THighscoreEntry, 20>& places = c.highscores[game][table];
    // The places below move down by one; the tenth drops out.
    for (int32_t p = 10; p > place; --p) {
        places[p] = places[p - 1];
        places[p].place = static_cast<uint8_t>(p);
    }
    THighscoreEntry& e = places[place];
    e = THighscoreEntry();
    e.place = static_cast<uint8_t>(place);
    e.score = score;
    e.name.set(resultsheet::seatName(1).substr(0, 100));
    e.empty = 0;
    saveHighscores(c);
    return place;
}

}  // namespace

int32_t enterScore(TCG& c, int32_t game, int32_t table, int32_t score, bool lowWins) {
    if (!validGameTable(game, table) || score <= 0) return 0;
    const Arr1<THighscoreEntry, 20>& places = c.highscores[game][table];
    // The first of places 1..10 that the score reaches.
    int32_t place = 0;
    for (int32_t p = 1; p <= 10 && place == 0; ++p) {
        const int32_t stored = places[p].score;
        if (lowWins ? stored >= score : stored <= score) place = p;
    }
    if (place == 0) return 0;
    return enterAt(c, game, table, place, score);
}

int32_t enterLowScore(TCG& c, int32_t game, int32_t table, int32_t score) {
    if (!validGameTable(game, table) || score < 0) return 0;
    const Arr1<THighscoreEntry, 20>& places = c.highscores[game][table];
    int32_t place = 0;
    for (int32_t p = 1; p <= 10 && place == 0; ++p)
        if (places[p].empty != 0 || places[p].score >= score) place = p;
    if (place == 0) return 0;
    return enterAt(c, game, table, place, score);
}

std::string enteredText(int32_t place) {
    // One statement each: the fragments are looked up in the order they are read.
    std::string text = textseam::getFragment("f_dialog_hs_habenplatz");
    text += cg.placeText(place);
    text += textseam::getFragment("f_dialog_hs_platz");
    return text;
}

}  // namespace highscores
