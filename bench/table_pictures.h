// What the program's start loads for drawing a table, for the tests and benches that draw one
// without running that start: the card design and backs, the chips when asked, the portraits, and
// the table's drawing answers from the application. The skin's fonts and surfaces stay with the
// caller, since some make them earlier, with their own dialogs.
#pragma once
#include <cstdint>
#include <string>

#include "core/table/tableview_portraits.h"
#include "framework/ozkapp.h"
#include "shell/cardtextures.h"
#include "shell/tabledrawing.h"

namespace tablepictures {

inline void load(TOZKApplication& app, bool chips = false) {
    cardtextures::kbladen(app);
    cardtextures::lkb(app);
    if (chips) cardtextures::pk_loadchips(app);
    tableview::loadPortraits([&app](const std::string& file) {
        int32_t id = 0;
        app.loadTexture(id, file, false, "", false, false);
        return id;
    });
    tabledrawing::registerServices(app);
}

}  // namespace tablepictures
