#include "controller/panels/tablepanels.h"

#include "controller/sound/speech.h"
#include "core/base/gameid.h"
#include "core/table/glu_hooks.h"
#include "framework/ozkframework.h"

namespace tablepanels {

int32_t di_ipanel = 0;
Arr1<int32_t, 8> hudStackIcons = {};
Arr1<int32_t, 2> hudTrickPictures = {};
Arr1<int32_t, 5> hudBackPictures = {};
Arr1<int32_t, 3> hudFPictures = {};
Arr1<int32_t, 11> hudPlateA = {};
Arr1<int32_t, 11> hudPlateB = {};
Arr1<int32_t, 11> hudPlateText = {};
int32_t hudCornerMarker = 0;
Arr1<int32_t, 6> hudSeatIcons = {};
int32_t hudDivider = 0;
int32_t hudArrowLabel = 0;
Arr1<int32_t, 6> hudBetSpots = {};
Arr1<int32_t, 6> hudChipPanels = {};
HudPictures hudPictures;

int32_t di_ingamedialog = 0;
int32_t barInfoLabel = 0;
Arr1<int32_t, 4> barBetButtons = {};

namespace {

// The element numbers of the bar's sets, by button count (built in this order).
struct BarButton {
    int32_t x;
    int32_t width;
    const char* caption;
};

const BarButton kContinue[] = {{65, 160, "!Weiter"}};
const BarButton kYesNo[] = {{20, 120, "Ja"}, {160, 120, "Nein"}};
const BarButton kThree[] = {{-50, 120, "1"}, {80, 120, "2"}, {210, 120, "3"}};
const BarButton kSuits[] = {{0, 75, "Kreuz"}, {80, 75, "Pik"}, {160, 75, "Herz"}, {240, 75, "Karo"}};
const BarButton kQuestion[] = {{-250, 85, "?"}};
const BarButton kGames[] = {{-160, 87, "Kein Spiel"}, {-70, 87, "Kreuz"}, {20, 87, "Pik"},  {110, 87, "Herz"},
                            {200, 87, "Karo"},        {290, 87, "Grand"}, {380, 87, "Null"}};
const BarButton kFive[] = {
    {-110, 105, "1"}, {0, 105, "2"}, {110, 105, "3"}, {220, 105, "4"}, {330, 105, "5"}};
const BarButton kSix[] = {{-180, 105, "1"}, {-70, 105, "2"}, {40, 105, "3"},
                          {150, 105, "4"},  {260, 105, "5"}, {370, 105, "6"}};

// The first element of each group, as built (fixed by the build order).
constexpr int32_t kFirstContinue = 1, kFirstYesNo = 2, kFirstThree = 4, kFirstSuits = 7, kFrontElement = 11,
                  kFirstGames = 12, kFirstFive = 19, kFirstSix = 24, kLastAnswer = 29;

template <size_t N>
void addBarButtons(TOZKFramework& app, const BarButton (&set)[N]) {
    for (const BarButton& b : set)
        app.createElement(ekButton, b.x, 0, b.caption, b.width, 40, 0.02f, 1);
}

std::vector<int32_t> run(int32_t first, int32_t n) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < n; ++i)
        out.push_back(di_ingamedialog ? first + i : 0);
    return out;
}

}  // namespace

std::vector<int32_t> infoIcons() {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= 5; ++i)
        out.push_back(hudBackPictures[i]);
    for (int32_t i = 1; i <= 3; ++i)
        out.push_back(hudFPictures[i]);
    out.push_back(hudTrickPictures[1]);
    out.push_back(hudTrickPictures[2]);
    return out;
}

std::vector<int32_t> barButtons(int32_t n) {
    switch (n) {
        case 1:
            return run(kFirstContinue, 1);
        case 2:
            return run(kFirstYesNo, 2);
        case 3:
            return run(kFirstThree, 3);
        case 4:
            return run(kFirstSuits, 4);
        case 5:
            return run(kFirstFive, 5);
        case 6:
            return run(kFirstSix, 6);
        case 7:
            return run(kFirstGames, 7);
        case 8: {
            std::vector<int32_t> out = run(kFirstGames, 7);
            out.push_back(di_ingamedialog ? kFrontElement : 0);
            return out;
        }
        default:
            return {};
    }
}

int32_t firstAnswerElement() {
    return kFirstContinue;
}

int32_t lastAnswerElement() {
    return kLastAnswer;
}

int32_t choiceOfElement(int32_t n, int32_t element) {
    std::vector<int32_t> set = barButtons(n);
    for (size_t k = 0; k < set.size(); ++k)
        if (set[k] == element && element != 0) return static_cast<int32_t>(k) + 1;
    return 0;
}

int32_t buildIpanel(TOZKFramework& app, const TextureLoader& texture) {
    auto picture = [&](const std::string& name) { return texture ? texture(name) : 0; };
    const int32_t d = app.createDialog(0, 0, 0, 600, 0, "#ipanel", 0, 0, "", 2);
    di_ipanel = d;
    app.shellDialogs.di_ipanel = d;
    // The panel spans the screen from its top: the squeeze of a wide window only scales it and
    // keeps its bottom icons on the window's bottom edge. Taken for a centred dialog it would slide
    // 19 units down, and the direction marker at the bottom left with it, half out of the window.
    if (TOZKDialog* dl = app.dialog(d)) dl->colour[0] = 77.0f;

    // The picture slots.
    const int32_t layout[9] = {0, 100, 80, 60, 40, 30, 20, 10, 10};
    for (int32_t i = 1; i <= 8; ++i)
        hudStackIcons[i] =
            app.addButton(ekText, 56, 580 - 50 * i, 50, 50, erNoFocus, " ", "", layout[i], 40, 20, 5, 1.3f);
    for (int32_t i = 1; i <= 2; ++i) {
        hudTrickPictures[i] = app.addButton(ekText, 56, 536, 20, 60, erNoFocus, " ", "", 100, 0, 0, 0, 1);
        hudPictures.arrows[i] = picture("\\data\\bilder\\r" + std::to_string(i) + ".jpg");
        app.setElementParams(d, hudTrickPictures[i], hudPictures.arrows[i], -1, -1);
    }
    for (int32_t i = 1; i <= 5; ++i)
        hudBackPictures[i] = app.addButton(ekText, 56, 470, 20, 60, erNoFocus, " ", "", 0, 0, 0, 0, 1);
    for (int32_t i = 1; i <= 3; ++i) {
        hudFPictures[i] = app.addButton(ekText, 56, 470, 20, 60, erNoFocus, " ", "", 0, 0, 0, 0, 1);
        hudPictures.fPictures[i] = picture("\\data\\bilder\\f1" + std::to_string(9 + i) + ".jpg");
        app.setElementParams(d, hudFPictures[i], hudPictures.fPictures[i], -1, -1);
    }
    // Three labels per seat, all invisible.
    for (int32_t s = 1; s <= 11; ++s) {
        hudPlateA[s] = app.addLabel(ekFourSlotLabel, 20, 20, "");
        hudPlateB[s] = app.addLabel(ekFourSlotLabel, 20, 20, "");
        hudPlateText[s] = app.addLabel(ekLabel, 20, 20, "");
        for (int32_t e : {hudPlateA[s], hudPlateB[s], hudPlateText[s]})
            app.setElementVisible(d, e, 0);
    }
    // The marker buttons: the hit elements of the hand cards and piles.
    for (int32_t j = 0; j <= 54; ++j)
        glu::hudElements[j + 1] = app.createElement(ekButton, 20 + 20 * j, 20, "_", 10, 10, 0.02f, 1);
    hudCornerMarker = app.createElement(ekButton, 3, 20, "_", 10, 10, 0.02f, 1);
    for (int32_t k = 1; k <= 6; ++k) {
        hudSeatIcons[k] = app.createElement(ekButton, 20 + 20 * k, 50, "_", 10, 10, 0.02f, 1);
        app.setElementVisible(d, hudSeatIcons[k], 0);
    }
    hudDivider = app.addLabel(ekLabel, -2, 250, std::string(61, '-'));
    app.setElementParams(d, hudDivider, 124, -1, -1);
    app.addLabel(ekLabel, 0, 0, "");
    hudArrowLabel = app.createElement(ekLabel, 5, 550, std::string(1, static_cast<char>(19)), 10, 10, 0, 1);
    // The chip games' per-seat hover marks: captionless, they draw nothing themselves; their fades
    // drive the bet spot's highlight, the seat's money label and the lift of its best five.
    for (int32_t s = 1; s <= 6; ++s) {
        hudBetSpots[s] = app.addLabel(ekLabel, 0, 0, "");
        hudChipPanels[s] = app.addLabel(ekLabel, 0, 0, "");
        app.setElementVisible(d, hudBetSpots[s], 0);
        app.setElementVisible(d, hudChipPanels[s], 0);
    }

    hudPictures.turn = picture("\\data\\bilder\\dran.jpg");
    hudPictures.draw = picture("\\data\\bilder\\ziehen.jpg");
    hudPictures.skip = picture("\\data\\bilder\\aussetz.jpg");
    // A seat's status line is its first label; its marker is its seat icon (six seats have one).
    speech::hudDialog = d;
    for (int32_t s = 1; s <= 10; ++s) {
        speech::bubbleElements[s] = hudPlateA[s];
        speech::markerElements[s] = s <= 6 ? hudSeatIcons[s] : 0;
    }
    return d;
}

int32_t buildIngameDialog(TOZKFramework& app, int32_t runningGame) {
    const int32_t d = app.createDialog(290, 560, 0, 0, 0, "#ingamedialog", 1, 10, "", 2);
    di_ingamedialog = d;
    app.diags.dialogs[d].background = 0;  // the option dialogs' picture behind the bar
    addBarButtons(app, kContinue);
    addBarButtons(app, kYesNo);
    addBarButtons(app, kThree);
    addBarButtons(app, kSuits);
    addBarButtons(app, kQuestion);
    addBarButtons(app, kGames);
    addBarButtons(app, kFive);
    addBarButtons(app, kSix);
    // The bet buttons: made small, then set to 18 x 18.
    const uint8_t roles[4] = {28, 29, 16, 17};
    const int32_t ys[4] = {10, 28, 10, 28};
    for (int32_t i = 1; i <= 4; ++i) {
        const int32_t e = app.addButton(ekText, 100, ys[i - 1], 10, 10, roles[i - 1], "", "", 0, 0, 0, 0, 1);
        TOZKElement& el = app.diags.dialogs[d].elements[e];
        el.width = 18;
        el.height = 18;
        el.speed = 0.008f;
        barBetButtons[i] = e;
    }
    const bool wideText = runningGame == gameid::kRomme || runningGame == gameid::kDoppelkopf ||
                          runningGame == gameid::kSchafkopf || runningGame == gameid::kGinRummy;
    barInfoLabel = app.addLabel(ekLabel, wideText ? -25 : -10, -35, "text");
    app.setElementParams(d, barInfoLabel, 123, -1, -1);
    return d;
}

void reset() {
    di_ipanel = 0;
    di_ingamedialog = 0;
    hudStackIcons = {};
    hudTrickPictures = {};
    hudBackPictures = {};
    hudFPictures = {};
    hudPlateA = {};
    hudPlateB = {};
    hudPlateText = {};
    hudCornerMarker = 0;
    hudSeatIcons = {};
    hudDivider = 0;
    hudArrowLabel = 0;
    hudBetSpots = {};
    hudChipPanels = {};
    hudPictures = HudPictures();
    speech::hudDialog = 0;
    speech::bubbleElements = {};
    speech::markerElements = {};
    barInfoLabel = 0;
    barBetButtons = {};
    glu::hudElements = {};
}

}  // namespace tablepanels
