// Laying out the decision bar, the help hint of a decision and the icons of the info panel.
#include <string>

#include "controller/central.h"
#include "controller/helptopics.h"
#include "controller/panels/barlayout.h"
#include "controller/panels/panelui.h"
#include "controller/panels/tablepanels.h"
#include "controller/shellseam.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/moves/randommove.h"
#include "core/table/decisionfacts.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"
#include "core/table/glu_layout.h"
#include "framework/ozkframework.h"
#include "platform/clock.h"

using namespace gameid;

namespace barlayout {

int32_t margin(int32_t game, bool canastaMustLay) {
    switch (game) {
        case kRomme:
            return 3;
        case kBlackjack:
            return -23;
        case kHearts:
            return 81;
        case kOldMaid:
            return -3;
        case kCanasta:
            return canastaMustLay ? 195 : 135;
        default:
            return 43;
    }
}

int32_t top(int32_t game) {
    // War's stack lies on the table in front of the player, not held up: the bar stays below it.
    // Elsewhere the bar ends above the hand: the held hand stands alike in every game
    // (glu::heldCardScale), its top at the same row at every window shape.
    switch (game) {
        case kWar:
            return 560;
        case kPoker:
            return kPokerBarTop;
        case kBlackjack:
            return kBlackjackBarTop;
        default:
            return kHeldHandBarTop;
    }
}

float baseWidth(int32_t game, int32_t n) {
    switch (n) {
        case 1:
            return game == kOldMaid ? 185.0f : 200.0f;
        case 2:
            return 170;
        case 3:
            return 153;
        case 4:
            return 141;
        case 5:
            return 129;
        case 6:
            return 122;
        default:
            return 115;
    }
}

std::vector<Button> geometry(int32_t game, int32_t n, float aspect, bool canastaMustLay) {
    std::vector<Button> out;
    if (n < 1) return out;
    const double m = game == kBlackjack && n >= 2 ? kBlackjackPlayMargin : margin(game, canastaMustLay);
    const double gap = 6;
    double w = baseWidth(game, n);
    // A row that would reach the right edge is narrowed.
    if (m + 400 + n * w / 2 + (n - 1) * gap / 2 >= 800) {
        w = (800 - 2.8 * m) / n;
        w = w * w / (w + (n - 1) * gap / n);
    }
    const int32_t shift = game == kCanasta                              ? 130
                          : game == kZibZib                             ? 40
                          : (game == kDoppelkopf || game == kSchafkopf) ? 55
                                                                        : 0;
    for (int32_t j = 0; j < n; ++j) {
        const double f = 2 * j - n;
        Button b;
        b.virtualX = numeric::round32(f * w / 2 + (f - 1) * gap / 2 + m);
        b.x = numeric::round32(b.virtualX * static_cast<double>(aspect)) - shift;
        b.width = numeric::round32(w);
        out.push_back(b);
    }
    return out;
}

}  // namespace barlayout

namespace {

const gameentry::Roles& roles() {
    return gameentry::of(cg.gameType);
}

int32_t fact(int32_t f, int32_t arg = 0) {
    return roles().decisionFact(f, arg);
}

bool canastaMustLay() {
    return cg.gameType == kCanasta && fact(decisionfacts::kCanastaMustLay) != 0;
}

}  // namespace

void TCG::layoutBlender(bool noOpen, int32_t mode) {
    TBlender& bl = gs.bl;
    const int32_t d = tablepanels::di_ingamedialog;
    const int32_t game = gameType;
    const int32_t seat = gs.akspieler;

    // 1. The tick the developer auto-play waits on.
    blenderTick = platform::ticks();

    // 2. The bar stands above the player's hand, outside poker with its buttons on one line.
    if (game != kPoker) {
        if (TOZKDialog* dl = panelui::dialog(d)) {
            dl->width = 0;
            dl->height = 0;
            dl->top = barlayout::top(game);
            for (int32_t e = 1; e <= dl->count; ++e)
                if (dl->elements[e].y == 10) dl->elements[e].y = 0;
        }
    } else if (TOZKDialog* dl = panelui::dialog(d)) {
        dl->top = barlayout::top(game);
    }

    // 3. Another seat's decision: kept as a snapshot, nothing shown.
    const uint8_t kind = seat >= 1 && seat <= 20 ? seats[seat].kind : static_cast<uint8_t>(kSeatLocalHuman);
    if (shellseam::devSkipBubbles() || kind != kSeatLocalHuman || gs.tutorialActive) {
        if (mode == 0) {
            gs.decisionSnapshot = static_cast<const TDecisionSnapshot&>(bl);
            gs.lastSeat = seat;
            bl.res_ii = 0;
        }
        return;
    }

    // 4. The local player may pick.
    if (mode != 1) {
        shellseam::selectFirstTableElement();
        turnState = 1;
    }

    // 5. The button set of the decision.
    const int32_t n = bl.choiceCount < 0 ? 0 : (bl.choiceCount > 8 ? 8 : bl.choiceCount);
    const std::vector<int32_t> set = tablepanels::barButtons(n);
    // A turn without answers (play or draw) still opens the bar for its question text; the
    // buttons of an earlier decision, or all of them as the bar was built, would lie over the
    // hand and answer nothing.
    if (mode != 1) panelui::setAllVisible(d, false);
    if (bl.choicesShown) {
        if (mode == 0) {
            for (size_t k = 0; k < set.size(); ++k) {
                panelui::setVisible(d, set[k], true);
                panelui::setCaption(d, set[k], bl.choiceTexts[static_cast<int32_t>(k) + 1].str());
            }
            if (n == 3 && bl.pendingDecision == 98)
                roles().decisionAction(decisionfacts::kPokerBarDisplay, 0);
            if (n == 4) {
                for (size_t k = 0; k < set.size(); ++k) {
                    bool enabled = true;
                    if (bl.pendingDecision == 98 && k >= 1)
                        enabled = fact(decisionfacts::kPokerActionAllowed, static_cast<int32_t>(k)) != 0;
                    panelui::setEnabled(d, set[k], enabled);
                }
            }
        }
    }

    // 6. The question text above the buttons.
    if (mode == 0 && !bl.choiceTexts[0].empty()) {
        // A leading "X" marks the line in the decision record (Canasta's first-meld count); it is
        // no part of what the player reads.
        std::string info = bl.choiceTexts[0].str();
        if (info.size() > 1 && info[0] == 'X') info.erase(0, 1);
        panelui::setCaption(d, tablepanels::barInfoLabel, info);
        panelui::setVisible(d, tablepanels::barInfoLabel, true);
        panelui::setEnabled(d, tablepanels::barInfoLabel, true);
    }

    // 7. The geometry of the buttons (mode 1 moves only the 3-button set).
    if (bl.choicesShown && (mode != 1 || n == 3)) {
        TOZKFramework* app = panelui::app();
        if (game == kRomme) {
            TOZKDialog* dl = panelui::dialog(d);
            TOZKElement* info = panelui::element(d, tablepanels::barInfoLabel);
            if (gs.romme.variantGinRummy && fact(decisionfacts::kGinBonusShown)) {
                if (dl) dl->x = 530;
                if (info) info->x = 41;
            } else {
                if (dl) dl->top = barlayout::top(game);
                if (info) info->x = -35;
            }
        }
        const std::vector<barlayout::Button> buttons =
            barlayout::geometry(game, n, appseam::aspect(), canastaMustLay());
        for (size_t k = 0; k < set.size() && k < buttons.size(); ++k) {
            TOZKElement* el = panelui::element(d, set[k]);
            if (!el) continue;
            el->x = static_cast<int16_t>(buttons[k].x);
            el->storedX = buttons[k].virtualX;
            el->width = buttons[k].width;
            el->storedWidth = buttons[k].width;
            // The caption takes the largest scale between 0.7 and 1.3 that its button holds: at
            // 0.7 alone the words and suit symbols of a 640 x 480 window are a few pixels high.
            app->fitCaptionScale(d, set[k], 0, 1.3f, 0.7f);
        }
        if (TOZKDialog* dl = panelui::dialog(d)) {
            if (game != kRomme || !(gs.romme.variantGinRummy && fact(decisionfacts::kGinBonusShown)))
                dl->x = 400;
            dl->storedX = 400;
            app->fitDialogsToAspect(0, d, 0);
        }
    }

    // 8. The bet panel of a chip decision.
    if (gtool::isChipDecision(bl.pendingDecision) && game != kSchnapsen) {
        roles().decisionAction(decisionfacts::kBetPanelLayout, game == kBlackjack ? 1 : 2);
    } else if (mode == 0) {
        for (int32_t i = 1; i <= 4; ++i)
            panelui::setVisible(d, tablepanels::barBetButtons[i], false);
    }

    // 8b. What this layout hid goes at once. A button of the decision before, answered by the
    // click that hid the bar a moment ago, would still fade out over this decision's bar: the
    // player would read an answer this decision does not give, and a click on it, no longer
    // shown, would be taken by nothing.
    if (mode != 1) panelui::dropHiddenAtOnce(d);

    // 9. The bar opens.
    if (!noOpen && mode != 1) panelui::openDialog(d);

    // 10. Rommé's texts and the hit elements of the hand.
    if (mode == 0) {
        if (game == kRomme) roles().decisionAction(decisionfacts::kRommeHudText, 0);
        central::refreshCardButtons();
    }
}

void TCG::refreshDecisionHelp() {
    if (gs.akspieler != 1 || gs.tutorialActive) return;
    const THelpChapter& chapter = rulesHelpContainer.getChapter(gs.bl.pendingDecision);
    const bool found = &chapter != &rulesHelpContainer.chapters[0];
    if (!found) {
        shellseam::setHelpButton(false);
        return;
    }
    if (envParam.autoHints)
        shellseam::showInnerHelp();
    else
        shellseam::setHelpButton(true);
}

void TCG::layoutGameIcons(bool refresh) {
    const int32_t game = gameType;
    if (game == kZibZib || game == kSchwimmen) {
        shellseam::placeStatusIcons();
        return;
    }
    const int32_t d = tablepanels::di_ipanel;
    const std::vector<int32_t> icons = tablepanels::infoIcons();
    auto place = [&](int32_t e, int32_t x, int32_t y, int32_t size) {
        TOZKElement* el = panelui::element(d, e);
        if (!el) return;
        el->x = static_cast<int16_t>(x);
        el->y = static_cast<int16_t>(y);
        if (!refresh) {
            el->width = size;
            el->height = size;
        }
    };
    for (size_t i = 0; i < icons.size(); ++i)
        place(icons[i], 16, i < 8 ? 470 : 530, 60);
    // The first four of the row and the three after the fifth show the shell's icons.
    for (int32_t i = 0; i < 4 && i < static_cast<int32_t>(icons.size()); ++i)
        panelui::setValue(d, icons[i], shellseam::iconPicture(i + 1));
    for (int32_t i = 5; i < 8 && i < static_cast<int32_t>(icons.size()); ++i)
        panelui::setValue(d, icons[i], shellseam::iconPicture(i));
    const bool narrow = !glu::isWideScreen();
    if (game == kSchafkopf && icons.size() >= 2) {
        place(icons[0], narrow ? 745 : 20, 535, 50);
        place(icons[1], narrow ? 745 : 75, 535, 50);
        if (!(gs.tutorialActive && refresh)) roles().decisionAction(decisionfacts::kSchafkopfPlayerPanels, 0);
    }
    if (game == kDoppelkopf) {
        const int32_t rows[5] = {535, 480, 425, 370, 315};
        for (int32_t r = 0; r < 5 && 2 * r + 1 < static_cast<int32_t>(icons.size()); ++r) {
            place(icons[2 * r], 20, rows[r], 50);
            place(icons[2 * r + 1], narrow ? 745 : 80, rows[r], 50);
        }
    }
    if (!refresh && panelui::app()) panelui::app()->refitDialogs();
}
