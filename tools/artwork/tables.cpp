// The table environments: "bilder\<level>\env<n>\param.txt" for the five tables and both detail
// levels, and the picture strip of the "Tisch" list, "bilder\hl_tische.bmp".
// The reader finds the fourteen keys only in this order and takes exactly the two characters
// after each "=", so every value is written with two digits. Of the values, the table drawing
// reads "reflection" (strength in hundredths), "gray" (shadow darkness and clear grey in
// hundredths) and "tbreite"/"thoehe" (texture repeats); it forces "rund" to 0 and "transparenz"
// to 100 every frame. The others are carried for the table code.
// The table choice picks only these values (the visible table is the backdrop picture of the
// background choice), so each strip picture shows a card with its shadow and reflection at
// that table's strengths.
#include <cstdio>
#include <string>

#include "tools/artwork/artwork.h"
#include "tools/artwork/path.h"

namespace artwork {

namespace {

struct TableParams {
    int rund, reflection, tbreite, thoehe, kbreite, bbreite, bhoehe, blight, wbreite, whoehe, wlight, gray,
        transparenz, ref_weg;
};

// Tables 1..5: from a soft look to strong shadows and reflections.
const TableParams kTables[5] = {
    {0, 10, 4, 4, 10, 10, 10, 50, 10, 10, 50, 20, 99, 10},
    {0, 20, 4, 4, 10, 10, 10, 50, 10, 10, 50, 28, 99, 10},
    {0, 35, 4, 4, 10, 10, 10, 50, 10, 10, 50, 35, 99, 10},
    {0, 50, 2, 2, 12, 12, 12, 55, 12, 12, 55, 42, 99, 12},
    {0, 65, 2, 2, 12, 12, 12, 60, 12, 12, 60, 50, 99, 12},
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

// A card lying on cloth, its reflection below it and its shadow beside it.
art::Canvas tablePicture(const TableParams& t, const art::Canvas& card) {
    using namespace art;
    constexpr int W = kListCellW, H = kListCellH;
    Canvas c(W, H);
    Path all;
    all.rect(0, 0, W, H);
    fill(c, all, radial({W * 0.5, H * 0.4}, W * 0.7, rgb(0x3A6A8A), rgb(0x142634)));
    const int ch = 70, cw = card.width() * ch / card.height();
    const Canvas small = card.resized(cw, ch);
    const int x = (W - cw) / 2, y = 8;
    Canvas shadow = small;
    shadow.tint({0, 0, 0, 1});
    shadow.blur(3);
    c.composite(shadow, x + 6, y + 5, static_cast<float>(t.gray) / 99.0f);
    // The reflection: the card turned over below its lower edge, fading out.
    Canvas mirror(cw, ch);
    for (int yy = 0; yy < ch; ++yy)
        for (int xx = 0; xx < cw; ++xx) {
            const float* p = small.at(xx, ch - 1 - yy);
            const float fade = 1.0f - static_cast<float>(yy) / (ch * 0.45f);
            if (fade <= 0) continue;
            float* q = mirror.at(xx, yy);
            for (int k = 0; k < 4; ++k) q[k] = p[k] * fade;
        }
    c.composite(mirror, x, y + ch, static_cast<float>(t.reflection) / 99.0f);
    c.composite(small, x, y);
    frameListCell(c);
    return c;
}

}  // namespace

void frameListCell(art::Canvas& cell) {
    art::Path frame;
    frame.rect(1, 1, cell.width() - 2, cell.height() - 2);
    art::fill(cell, frame.stroke(2), art::rgb(0xC8D6EE, 0.8f));
}

void makeTables(art::Output& out, Made& made) {
    art::Canvas strip(5 * kListCellW, kListCellH);
    // The ace of the second suit (Pik, red) stands for every card.
    const art::Canvas& card = made.cards[static_cast<size_t>(1 * 13 + 8 - 1)];
    for (int n = 0; n < 5; ++n) strip.composite(tablePicture(kTables[n], card), n * kListCellW, 0);
    out.bmp("bilder/hl_tische.bmp", strip, false);
    made.shell.push_back({"hl_tische", strip});

    for (int level = 1; level <= 2; ++level)
        for (int n = 1; n <= 5; ++n)
            out.text("bilder/" + std::to_string(level) + "/env" + std::to_string(n) + "/param.txt", paramText(kTables[n - 1]));
}

}  // namespace artwork
