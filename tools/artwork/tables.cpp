// The table environments: "bilder\<level>\env<n>\param.txt" for the five tables and both detail
// levels. The reader finds the fourteen keys only in this order and takes exactly the two
// characters after each "=", so every value is written with two digits.
// Of the values, the table drawing reads "reflection" (strength in hundredths), "gray" (shadow
// darkness and clear grey in hundredths) and "tbreite"/"thoehe" (texture repeats); it forces
// "rund" to 0 and "transparenz" to 100 every frame. The others are carried for the table code.
#include <cstdio>
#include <string>

#include "tools/artwork/artwork.h"

namespace artwork {

namespace {

struct TableParams {
    int rund, reflection, tbreite, thoehe, kbreite, bbreite, bhoehe, blight, wbreite, whoehe, wlight, gray,
        transparenz, ref_weg;
};

// Tables 1..5: a green cloth, a red cloth, a dark wooden table, a blue cloth, a light wooden one.
const TableParams kTables[5] = {
    {0, 30, 4, 4, 10, 10, 10, 50, 10, 10, 50, 35, 99, 10},
    {0, 25, 4, 4, 10, 10, 10, 50, 10, 10, 50, 30, 99, 10},
    {0, 40, 2, 2, 12, 12, 12, 45, 12, 12, 45, 40, 99, 12},
    {0, 20, 4, 4, 10, 10, 10, 55, 10, 10, 55, 25, 99, 10},
    {0, 35, 2, 2, 12, 12, 12, 60, 12, 12, 60, 30, 99, 12},
};

std::string paramText(const TableParams& t) {
    const std::pair<const char*, int> keys[] = {
        {"rund", t.rund},       {"reflection", t.reflection}, {"tbreite", t.tbreite}, {"thoehe", t.thoehe},
        {"kbreite", t.kbreite}, {"bbreite", t.bbreite},       {"bhoehe", t.bhoehe},   {"blight", t.blight},
        {"wbreite", t.wbreite}, {"whoehe", t.whoehe},         {"wlight", t.wlight},   {"gray", t.gray},
        {"transparenz", t.transparenz}, {"ref_weg", t.ref_weg},
    };
    std::string out;
    for (const auto& [key, value] : keys) {
        char two[8];
        std::snprintf(two, sizeof two, "%02d", value);
        out += std::string(key) + "=" + two + "\r\n";
    }
    return out;
}

}  // namespace

void makeEnvironments(art::Output& out) {
    for (int level = 1; level <= 2; ++level)
        for (int n = 1; n <= 5; ++n)
            out.text("bilder/" + std::to_string(level) + "/env" + std::to_string(n) + "/param.txt", paramText(kTables[n - 1]));
}

}  // namespace artwork
