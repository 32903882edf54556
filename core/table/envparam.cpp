#include "core/table/envparam.h"

#include <cstddef>
#include <iterator>

#include "core/base/errlog.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/draw/glu_background.h"
#include "core/table/tableview.h"
#include "platform/files.h"
#include "platform/paths.h"

TEnvParam envParam;

namespace envparam {

namespace {

// Flight speed and the two delays by setting 1..6 (index 0 unused).
const int32_t kSteps[7] = {0, 4, 9, 16, 22, 30, 50};
const int32_t kShortDelay[7] = {0, 900, 600, 420, 180, 90, 20};
const int32_t kLongDelay[7] = {0, 2800, 1700, 950, 620, 400, 50};
// A completed trick stays readable by speed: the slowest waits for the player's click.
const int32_t kTrickHold[7] = {0, kHoldUntilClick, 2500, 1500, 1000, 600, 250};

// v x num / den, rounded. The product is formed exactly and divided once, so a value that is
// mathematically a half stays a half and goes to the even neighbour.
int32_t scaled(int32_t v, int32_t num, int32_t den) {
    return numeric::round32(static_cast<double>(static_cast<int64_t>(v) * num) / den);
}

bool inSettingRange(int32_t v) {
    return v >= 1 && v <= 6;
}

}  // namespace

int32_t trickHoldForSpeed(int32_t speed) {
    return inSettingRange(speed) ? kTrickHold[speed] : 0;
}

bool deriveTiming(int32_t speed, int32_t displayTime, int32_t gameId, bool fastPlay, Timing& out) {
    if (!inSettingRange(speed) || !inSettingRange(displayTime)) return false;

    // Flight speed: the base, times 1.1, times 1.5. Fast play makes flights end in one frame.
    int32_t steps = kSteps[speed];
    if (fastPlay) {
        if (speed == 1) steps = 2;
        if (speed == 5) steps = 50;
        if (speed == 6) steps = 10000000;
    }
    steps = scaled(steps, 11, 10);
    steps = scaled(steps, 3, 2);

    // The two delays by display time.
    int32_t shortDelay = fastPlay ? 0 : kShortDelay[displayTime];
    int32_t longDelay = fastPlay ? 0 : kLongDelay[displayTime];

    // The games that need more (or less) time to read the table.
    switch (gameId) {
        case gameid::kSchwimmen:
            longDelay = scaled(longDelay, 1, 2);
            break;
        case gameid::kPoker:
            if (displayTime == 4) {
                shortDelay = scaled(shortDelay, 33, 20);
                longDelay = scaled(longDelay, 33, 20);
            }
            shortDelay = scaled(shortDelay, 29, 20);
            longDelay = scaled(longDelay, 29, 20);
            break;
        case gameid::kBlackjack:
            shortDelay = scaled(shortDelay, 3, 2);
            longDelay = scaled(longDelay, 3, 2);
            break;
        case gameid::kJass:
        case gameid::kGoFish:
            shortDelay = scaled(shortDelay, 3, 2);
            longDelay = scaled(longDelay, 2, 1);
            break;
        default:
            break;
    }
    longDelay = scaled(longDelay, 3, 2);

    out.animationSteps = steps;
    out.shortDelay = shortDelay;
    out.longDelay = longDelay;
    // Fast play has nobody watching the table: tricks go at once.
    out.trickHold = fastPlay ? 0 : kTrickHold[speed];
    return true;
}

bool applyTiming(TEnvParam& p, int32_t speed, int32_t displayTime, int32_t gameId, bool fastPlay,
                 int32_t roomMinimum) {
    // A relay server's minimum cannot ask for more than the fastest setting there is.
    int32_t minimum = numeric::clampTo<int32_t>(roomMinimum, 0, 6);
    if (inSettingRange(speed) && speed < minimum) speed = minimum;
    if (inSettingRange(displayTime) && displayTime < minimum) displayTime = minimum;
    Timing t;
    if (!deriveTiming(speed, displayTime, gameId, fastPlay, t)) {
        errlog::line("settings: speed " + std::to_string(speed) + " or display time " +
                     std::to_string(displayTime) + " outside 1..6; the table keeps its timing");
        return false;
    }
    p.speed = speed;
    p.displayTime = displayTime;
    p.animationSteps = t.animationSteps;
    p.shortDelay = t.shortDelay;
    p.longDelay = t.longDelay;
    p.trickHold = t.trickHold;
    return true;
}

float cardScaleFor(int32_t cardSize) {
    switch (cardSize) {
        case 1:
            return 0.7f;
        case 2:
            return 0.85f;
        default:
            return 1.0f;
    }
}

void setChipScale(TEnvParam& p, float cardScale) {
    p.chipScale = 0.46f * (cardScale + 1.0f);
}

std::string environmentFolder(int32_t graphicsSet, int32_t env) {
    std::string folder = "\\";
    folder += std::to_string(graphicsSet);
    folder += "\\env";
    folder += std::to_string(env);
    return folder;
}

int readParamText(TEnvParam& p, const std::string& text) {
    struct Key {
        const char* name;
        int32_t TEnvParam::*field;
    };
    static const Key keys[] = {
        {"rund=", &TEnvParam::rund},
        {"reflection=", &TEnvParam::reflection},
        {"tbreite=", &TEnvParam::tbreite},
        {"thoehe=", &TEnvParam::thoehe},
        {"kbreite=", &TEnvParam::kbreite},
        {"bbreite=", &TEnvParam::bbreite},
        {"bhoehe=", &TEnvParam::bhoehe},
        {"blight=", &TEnvParam::blight},
        {"wbreite=", &TEnvParam::wbreite},
        {"whoehe=", &TEnvParam::whoehe},
        {"wlight=", &TEnvParam::wlight},
        {"gray=", &TEnvParam::gray},
        {"transparenz=", &TEnvParam::transparenz},
        {"ref_weg=", &TEnvParam::ref_weg},
    };
    static_assert(std::size(keys) == kParamValues);
    int read = 0;
    size_t from = 0;
    for (const Key& key : keys) {
        size_t at = text.find(key.name, from);
        if (at == std::string::npos) continue;
        size_t valueAt = at + std::char_traits<char>::length(key.name);
        from = valueAt + 2 < text.size() ? valueAt + 2 : text.size();
        // The two characters after the key; blanks and line ends around the digits are allowed
        // ("5\r" from a one-digit value at a line end).
        std::string v = text.substr(valueAt, 2);
        size_t b = v.find_first_not_of(" \t\r\n");
        size_t e = v.find_last_not_of(" \t\r\n");
        if (b == std::string::npos) continue;
        v = v.substr(b, e - b + 1);
        bool negative = v[0] == '-';
        size_t digits = negative ? 1 : 0;
        if (digits >= v.size()) continue;
        int32_t value = 0;
        bool number = true;
        for (size_t i = digits; i < v.size(); ++i) {
            if (v[i] < '0' || v[i] > '9') {
                number = false;
                break;
            }
            value = value * 10 + (v[i] - '0');
        }
        if (!number) continue;
        p.*key.field = negative ? -value : value;
        ++read;
    }
    return read;
}

bool loadParamFile(TEnvParam& p) {
    std::string source = paths::resolve("\\data\\bilder" + p.tableFolder + "\\param.txt");
    std::string text, error;
    if (!files::readText(source, text, &error)) {
        errlog::line("param.txt: " + error);
        return false;
    }
    // The settings folder keeps a copy of the environment's parameters; the values come from
    // the text just read, so a copy that cannot be written never leaves another table's values.
    std::string copy = paths::join(tableview::getAppDataFolder(), "param.txt");
    if (!files::writeTextAtomic(copy, text, &error)) errlog::line("param.txt copy: " + error);
    // A damaged file (cut, emptied, overwritten) leaves the missing values as the table had them:
    // the error log names the file, so that a table that looks wrong can be traced to it.
    const int read = readParamText(p, text);
    if (read < kParamValues)
        errlog::line("param.txt: " + std::to_string(read) + " of the table's " +
                     std::to_string(kParamValues) + " values read, the others kept as they were (" + source +
                     ")");
    p.paramLoaded = 1;
    glu::setBackgroundGrey(p.gray);
    return true;
}

bool isTopView() {
    return envParam.view == 1;
}

bool isSideView() {
    return envParam.view == 2;
}

}  // namespace envparam
