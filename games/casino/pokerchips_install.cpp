// The chip table joins the card core, the table drawing and the saved games.
#include <memory>

#include "controller/save/saveseam.h"
#include "core/base/chipseam.h"
#include "core/draw/drawseam.h"
#include "games/casino/pokerchips_anim.h"
#include "games/casino/pokerchips_draw.h"
#include "games/casino/pokerchips_table.h"

namespace pokerchips {

namespace {

std::unique_ptr<tAnimationHandler> handler;

// The picking names what lies under the pointer in every game; only a chip game's names are stacks.
void hover(int32_t object) {
    if (!isChipGame()) return;
    if (tAnimationHandler* h = animator()) h->setHover(object, false);
}

void packCounts(uint8_t (&counts)[256]) {
    packChipCounts(counts);
}

bool checkCounts(const uint8_t (&counts)[256], std::string* why) {
    return checkChipCounts(counts, why);
}

void restoreCounts(const uint8_t (&counts)[256]) {
    restoreChipCounts(counts);
}

}  // namespace

void install() {
    if (!handler) handler = std::make_unique<tAnimationHandler>();
    setAnimator(handler.get());
    chipseam::setChipAnimation(handler.get());
    drawseam::Services d = drawseam::get();
    d.isChipGame = isChipGame;
    d.setHover = hover;
    drawseam::set(d);
    installDrawing();
    saveseam::Services s = saveseam::services();
    s.packChipCounts = packCounts;
    s.checkChipCounts = checkCounts;
    s.afterLoadChips = restoreCounts;
    saveseam::setServices(s);
}

void uninstall() {
    if (!handler) return;
    chipseam::setChipAnimation(nullptr);
    setAnimator(nullptr);
    drawseam::Services d = drawseam::get();
    d.isChipGame = nullptr;
    d.setHover = nullptr;
    drawseam::set(d);
    uninstallDrawing();
    saveseam::Services s = saveseam::services();
    s.packChipCounts = nullptr;
    s.checkChipCounts = nullptr;
    s.afterLoadChips = nullptr;
    saveseam::setServices(s);
    handler.reset();
}

}  // namespace pokerchips
