// Writes Skat's rule files "buben.txt", "karten.txt", "kartenf.txt" and the computer players'
// characters "ch.txt" into a data folder's "oldsk" folder, from the values below. The hand
// evaluator sums the values of the cards a hand holds: the Jacks (buben.txt, hand and skat), every card of hand and skat (karten.txt) and
// the cards of each suit tried as trump (kartenf.txt, the hand alone). The values are of the
// order of the card points, so that a strong Grand hand comes to a strength well above 140 and a
// hand without Jacks and high cards stays below the first bid.
// Usage: skatrules <data folder>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"

namespace {

struct Record {
    int rank;    // 1..8 = 7, 8, 9, Jack, Queen, King, 10, Ace
    int suit;    // 0 every card of the rank, 1..4 Kreuz..Karo, 5 the trump suit being tried
    int points;  // -128..127
    const char* what;
};

struct RuleFile {
    const char* name;
    const char* about;
    std::vector<Record> records;
};

const RuleFile kFiles[] = {
    {"buben.txt",
     "The Jacks of hand and skat. The evaluator halves the sum (B) and weighs it six times in the\n"
     "jack value and two thirds of it in the Grand value: the higher Jacks count more, since they\n"
     "decide the matadors and take the trump tricks.",
     {{4, 1, 20, "Kreuz Jack"}, {4, 2, 16, "Pik Jack"}, {4, 3, 14, "Herz Jack"}, {4, 4, 12, "Karo Jack"}}},
    {"karten.txt",
     "The high cards of hand and skat, once per card held (K): Aces and 10s take the points of a\n"
     "game, a King or Queen helps a little.",
     {{8, 0, 8, "every Ace"}, {7, 0, 6, "every 10"}, {6, 0, 2, "every King"}, {5, 0, 1, "every Queen"}}},
    {"kartenf.txt",
     "The cards of the suit tried as trump (suit 5), in the hand alone: the evaluator adds three\n"
     "for every card of the suit and these values for its high cards; a long trump suit with its\n"
     "Ace and 10 makes a suit game.",
     {{8, 5, 7, "trump Ace"},
      {7, 5, 5, "trump 10"},
      {6, 5, 3, "trump King"},
      {5, 5, 2, "trump Queen"},
      {3, 5, 1, "trump 9"},
      {2, 5, 1, "trump 8"},
      {1, 5, 1, "trump 7"}}},
};

std::string textOf(const RuleFile& f) {
    std::string t = std::string("Zib Zib - Skat rules: ") + f.name + "\n\n" + f.about +
                    "\n\nRecords after the data mark: #type(rank,suit)points#, type 1 used.\n"
                    "Ranks 1..8 = 7, 8, 9, Jack, Queen, King, 10, Ace; suits 0 any, 1..4 Kreuz, Pik,\n"
                    "Herz, Karo, 5 the trump suit. At most 20 records are read.\n\n|data|\n";
    for (const Record& r : f.records)
        t += "#1(" + std::to_string(r.rank) + "," + std::to_string(r.suit) + ")" + std::to_string(r.points) + "#  " +
             r.what + "\n";
    return t;
}

// The computer players' characters, one record per strength (beginner, normal, pro), cautious to
// bold: the label, then reizen, reizenr, wahrs, wahr0, kont, wafe, krafe, each ended by a comma,
// the record by a semicolon. The label may hold anything but those two marks.
const char* const kCharacters =
    "Zib Zib Skat characters - label then reizen reizenr wahrs wahr0 kont wafe krafe\n"
    "vorsichtig,46,44,0,0,44,30,20,;\n"
    "ausgewogen,50,50,10,0,50,15,10,;\n"
    "mutig,54,56,25,0,56,6,5,;\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skatrules <data folder>\n");
        return 2;
    }
    const std::string folder = paths::join(argv[1], "oldsk");
    if (!files::makeDirs(folder)) {
        std::fprintf(stderr, "skatrules: cannot make %s\n", folder.c_str());
        return 1;
    }
    for (const RuleFile& f : kFiles) {
        const std::string path = paths::join(folder, f.name);
        const std::string text = textOf(f);
        std::string present, error;
        if (files::readText(path, present) && present == text) continue;
        if (!files::writeTextAtomic(path, text, &error)) {
            std::fprintf(stderr, "skatrules: %s\n", error.c_str());
            return 1;
        }
    }
    const std::string characters = paths::join(folder, "ch.txt");
    std::string present, error;
    if (!(files::readText(characters, present) && present == kCharacters) &&
        !files::writeTextAtomic(characters, kCharacters, &error)) {
        std::fprintf(stderr, "skatrules: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
