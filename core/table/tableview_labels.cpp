#include "core/table/tableview_labels.h"

#include <algorithm>
#include <cmath>

#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/numeric.h"
#include "core/base/soundseam.h"
#include "core/base/textseam.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/table/envparam.h"
#include "core/table/glu_layout.h"
#include "core/table/tableview_portraits.h"
#include "platform/clock.h"

namespace tableview {

Arr1<TSeatLabel, 20> seatLabels = {};
TGlobalBubble globalBubble;

namespace {

LabelSource source;
NetStatus net;

const int32_t kEffectTurn = 33;
const int32_t kEffectEmotionBase = 50;

// The player's own label point on the virtual screen (seatLabelPos).
constexpr float kOwnLabelX = 540, kOwnLabelY = 442;

// The chip tables lay their chips and pots out around the seats' labels where they always stood.
bool chipTable() {
    const int32_t game = gameid::running();
    return game == gameid::kPoker || game == gameid::kBlackjack || game == gameid::kSiebzehnUndVier;
}

// Rommé's and Canasta's discard pile at five and six seats lies right of the middle, up to where
// the right-hand seat's portrait stands in a 16:10 window.
bool discardBesideTheRightSeat() {
    const int32_t game = gameid::running();
    return playerCount >= 5 && (game == gameid::kRomme || game == gameid::kCanasta);
}

// Where the player's own label stays at the window's bottom right corner: the chip tables.
bool ownLabelInTheCorner() {
    return chipTable();
}

// The games whose seats lay their cards out before them towards the table's middle, below their
// plates.
bool handsBeforeTheSeats() {
    const int32_t game = gameid::running();
    return game == gameid::kWar || game == gameid::kGoFish || game == gameid::kOldMaid;
}

// The screen layer's right edge on the virtual screen: the labels are drawn 639 to a scene unit
// from 0.635 left of the middle at the depth 1.5, under the framework's projection (the window's
// aspect, held between 5:4 and 2:1).
float screenRightEdge(double aspect) {
    aspect = std::clamp(aspect, 1.25, 2.0);
    return static_cast<float>(639 * (0.635 + drawseam::screenLayerHalfHeight() * aspect));
}
float screenRightEdge() {
    return screenRightEdge(appseam::windowAspect());
}

// The narrowest window the table was laid out for with room beside the side seats: 16:10.
constexpr double kRoomyAspect = 1.6;

// Room kept between the right-hand seat's portrait and the window's right edge.
constexpr float kRightEdgeRoom = 16;

int32_t nearest(double v) {
    return numeric::round32(v);
}
uint32_t since(uint32_t start) {
    return platform::ticks() - start;  // modulo 2^32
}
bool validSeat(int32_t seat) {
    return seat >= 1 && seat <= 20;
}

// The effect of a special-card function: skip, joker, suit wish, draw two, reverse, play again.
int32_t emotionEffect(int32_t code) {
    switch (code) {
        case 32:
            return 1;
        case 100:
            return 2;
        case 33:
            return 3;
        case 31:
            return 4;
        case 34:
            return 5;
        case 35:
            return 6;
        default:
            return 0;
    }
}

// The smoothing comes to rest next to its goal. Left alone, a mood fading to 0 shrinks by a factor
// a frame until the float runs out, some 40 s after a reaction, and one smoothed towards another
// goal steps its last bit to and fro for good: the portraits' drawing would change every frame
// (and their kept picture be taken anew) long after the window stopped showing a change. Within
// 2^-27 of 0 it lands on 0: the tint's quads leave every pixel as at 0 there (the darkening alpha
// is 0.5 in the float, the second face's too small to reach a level). Within four steps of the
// float of another goal it stays where it is: a value the smoothing came to, drawn as it was.
float settled(float previous, float next, float goal) {
    if (goal == 0) return std::fabs(next) <= std::ldexp(1.0f, -27) ? 0.0f : next;
    const float near = 4 * (std::nextafter(std::fabs(goal), 2.0f) - std::fabs(goal));
    return std::fabs(previous - goal) <= near ? previous : next;
}

// The top card of the discard pile, which the spin turns.
TCard* topDiscard() {
    TSpieler& pile = spieler[pileTrick];
    if (pile.count < 1 || pile.count > kMaxCards) return nullptr;
    return &pile.k[pile.count];
}

}  // namespace

void setLabelSource(const LabelSource& s) {
    source = s;
}
const LabelSource& labelSource() {
    return source;
}
void setNetStatus(const NetStatus& s) {
    net = s;
}
const NetStatus& netStatus() {
    return net;
}

// --- Moods ----------------------------------------------------------------------------------------

void setSpeaking(bool flag, int32_t seat) {
    if (seat == 0) seat = ctlview::akspieler();
    if (validSeat(seat)) seatLabels[seat].speaking = flag ? 1 : 0;
}

void setSeatMood(int32_t seat, int32_t code) {
    if (validSeat(seat)) seatLabels[seat].moodBias = static_cast<float>(code) * 0.9f;
}

namespace {

int32_t moodHolds = 0;
Arr1<bool, 20> moodHeld = {};
Arr1<float, 20> heldMood = {};

float steppedMood(int32_t seat);

}  // namespace

SeatMoodsHeld::SeatMoodsHeld() {
    if (moodHolds++ == 0) moodHeld = {};
}

SeatMoodsHeld::~SeatMoodsHeld() {
    if (--moodHolds == 0) moodHeld = {};
}

float seatMood(int32_t seat) {
    if (!validSeat(seat)) return 0;
    if (moodHolds == 0) return steppedMood(seat);
    if (!moodHeld[seat]) {
        heldMood[seat] = steppedMood(seat);
        moodHeld[seat] = true;
    }
    return heldMood[seat];
}

namespace {

float steppedMood(int32_t seat) {
    TSeatLabel& label = seatLabels[seat];
    // 1. The seat's own cards: few cards, a good mood.
    const int32_t own = spieler[seat].count;
    const int32_t h = own <= 1 ? 100 : own == 2 ? 80 : own == 3 ? 60 : own == 4 ? 30 : own <= 6 ? 0 : -30;
    // 2. Against the others.
    double f = 0;
    int32_t others = 0;
    for (int32_t s = 1; s <= playerCount && s <= 20; ++s) {
        if (s == seat) continue;
        f += own - spieler[s].count;
        ++others;
    }
    if (others > 0) f /= others;
    int32_t e = 0;
    if (f >= 2.5)
        e = -100;
    else if (f >= 1.8)
        e = -80;
    else if (f >= 1.2)
        e = -60;
    else if (f >= 0.6)
        e = -30;
    else if (f > -0.6)
        e = 0;
    else if (f > -1.2)
        e = 30;
    else if (f > -1.8)
        e = 60;
    else if (f > -2.5)
        e = 80;
    else
        e = 100;
    // 3. At the end of a game the score decides.
    double d = (h + e) / 2.0;
    const int32_t phase = ctlview::phase();
    if (phase == 5) d = source.seatScoredWell && source.seatScoredWell(seat) ? 100 : -100;
    // 4. Stepped.
    const double o = d / 100.0;
    double target;
    if (o < -0.7)
        target = -1;
    else if (o < -0.5)
        target = -0.93;
    else if (o < -0.3)
        target = -0.07;
    else if (o <= 0.3)
        target = 0;
    else if (o <= 0.5)
        target = 0.07;
    else if (o <= 0.7)
        target = 0.93;
    else
        target = 1;
    if (phase == 1 || phase == 3) target = 0;
    // 5. Smoothing over the time since the last update.
    const uint32_t now = platform::ticks();
    const float w = std::min(1.0f, 5.0f * static_cast<float>(now - label.moodTick) / 1000.0f);
    label.moodTick = now;
    label.mood = settled(label.mood, label.mood * (1 - w) + static_cast<float>(target) * w,
                         static_cast<float>(target));
    if (seat == ctlview::akspieler()) {
        if (label.moodBias != 0)
            label.shownMood =
                settled(label.shownMood, label.shownMood * (1 - w) + label.moodBias * w, label.moodBias);
    } else {
        label.shownMood = settled(label.shownMood, label.shownMood * (1 - w / 2), 0);
        label.moodBias = 0;
    }
    return label.mood + label.shownMood;
}

}  // namespace

PortraitBlend portraitBlend(int32_t avatar, float mood) {
    PortraitBlend p;
    p.avatar = portraitAvatar(avatar);
    if (p.avatar == 8) p.size *= 0.98f;
    float m = std::min(1.0f, std::max(-1.0f, mood));
    p.basePicture = kPortraitNeutral;
    p.overPicture = m >= 0 ? kPortraitHappy : kPortraitSad;
    float strength = std::fabs(m);
    // A strong mood: the face itself is the base and the neutral one fades over it.
    if (strength > 0.5f) {
        std::swap(p.basePicture, p.overPicture);
        strength = 1 - strength;
    }
    p.darken = std::min(0.5f, std::max(0.0f, 0.5f - strength));
    p.overAlpha = strength;
    return p;
}

float portraitGrey(int32_t seat, int32_t lastDiscardFunction) {
    const float alpha = bubbleAlpha();
    if (alpha <= 0 || bubbleText().empty()) return 1;
    int32_t hit = 0;
    if (lastDiscardFunction == 31 || lastDiscardFunction == 32)
        hit = relativeSeat(1);
    else if (lastDiscardFunction == 34)
        hit = relativeSeat(-1);
    return hit != 0 && hit == seat ? 1 - 0.7f * alpha : 1.0f;
}

// --- Places -------------------------------------------------------------------------------------

namespace {

// The label of a seat code at the running table size, where the design places it.
float codeLabelPos(int32_t code, int32_t vertical) {
    const bool middle = code >= 3 && code <= 5;
    // 1. Fractions down (u) and across (d) by seat code.
    static const double kDown[7] = {0.5, 0.95, 0.5, 0, 0, 0, 0.5};
    static const double kAcross[7] = {0, 0.96, 0, 0.15, 0.5, 0.85, 1};
    const int32_t row = code >= 1 && code <= 6 ? code : 0;
    double u = kDown[row], d = kAcross[row];
    // 2. Pulled in from the edges.
    if (middle) d -= 0.05;
    if (d < 0.3)
        d += 0.08;
    else if (d > 0.7)
        d -= 0.08;
    if (u < 0.3)
        u += 0.12;
    else if (u > 0.7)
        u -= 0.12;
    if (middle) {
        d += 0.05;
        if (code == 4) d -= 0.012;
        u += 0.03;
        if (code == 3) d -= 0.024;
    }
    // 3. The side seats of small tables sit higher.
    if ((playerCount == 3 || playerCount == 4) && (code == 2 || code == 6)) {
        u = 0.3448276;
        d = 0.9 * d + 0.05;
    }
    // 4.
    return static_cast<float>(vertical == 0 ? 770 * d : 580 * u + 20);
}

}  // namespace

RowPlace seatRowPlace(int32_t seat) {
    RowPlace place;
    place.code = seat == 1 ? 1 : glu::seatCode(seat);
    const bool row = handsBeforeTheSeats();
    // The chip tables lay their chips, pots and bar around the labels where they stand, and at
    // Rommé's and Canasta's large tables the discard pile lies where the seat would move in.
    if (chipTable() || discardBesideTheRightSeat() || playerCount < 3 ||
        (place.code != 6 && !(row && place.code >= 3)))
        return place;
    const float right = screenRightEdge() - kRightEdgeRoom - PortraitBlend{}.size;
    if (codeLabelPos(6, 0) <= right) return place;
    const int32_t code = place.code;
    if (!row) {
        // The right-hand seat moves in along its row.
        place.shift = right - codeLabelPos(6, 0);
        return place;
    }
    // Where the hands lie before the seats there is no room below the right-hand seat's portrait
    // for its hand beside the player's: the seat sits at the right end of the row across the
    // table, which closes up. At three and four seats the seat across keeps its place.
    if (playerCount <= 4) {
        if (code == 6) place = {4, right - codeLabelPos(4, 0)};
        return place;
    }
    // The row from its first seat's usual place to the right-hand seat's, the seats evenly apart.
    const float first = codeLabelPos(3, 0);
    // The row's seats from the left: code 3, 4 (six seats only), 5, and the right-hand seat.
    const int32_t inRow = playerCount >= 6 ? 4 : 3;
    const int32_t index = code == 3 ? 0 : code == 4 ? 1 : code == 5 ? inRow - 2 : inRow - 1;
    const float x = first + (right - first) * static_cast<float>(index) / static_cast<float>(inRow - 1);
    // The right-hand seat takes the place of the seat before it (code 5), which it follows.
    place.code = code == 6 ? 5 : code;
    place.shift = x - codeLabelPos(place.code, 0);
    return place;
}

float sideSeatInset() {
    const double aspect = appseam::windowAspect();
    // Hands laid before the seats lie towards the table's middle, well inside the window.
    if (aspect >= kRoomyAspect || handsBeforeTheSeats() || chipTable()) return 0;
    return screenRightEdge(kRoomyAspect) - screenRightEdge(aspect);
}

float seatLabelPos(int32_t seat, int32_t vertical) {
    // The player's own plate stands right of his held hand, low enough for the action bar above
    // it and its portrait wholly inside the narrowest window's bottom edge and right edge, left
    // of the right-hand seat's portrait.
    if (seat == 1 && !ownLabelInTheCorner()) return vertical == 0 ? kOwnLabelX : kOwnLabelY;
    const RowPlace place = seatRowPlace(seat);
    return codeLabelPos(place.code, vertical) + (vertical == 0 ? place.shift : 0.0f);
}

float plateRow(int32_t seat) {
    const float y = seatLabelPos(seat, 1);
    if (seat == 1 || chipTable() || handsBeforeTheSeats()) return y;
    // An opponent holds his cards up before the top of his portrait, as tall as the portrait in
    // the games of large cards: a plate there lay on them. At the portrait's foot it lies below
    // the cards' lowest corner in every game, at every window shape and card size.
    return y + PortraitBlend{}.size - kPlateHeight;
}

float seatDirection(int32_t seat) {
    const bool small = playerCount == 3 || playerCount == 4;
    switch (seat == 1 ? 1 : glu::seatCode(seat)) {
        case 2:
            return small ? 75 : 90;
        case 3:
            return 50;
        case 4:
            return 7;
        case 5:
            return -50;
        case 6:
            return small ? -75 : -90;
        default:
            return 173;
    }
}

int32_t seatAtAngle(float angle) {
    int32_t a = nearest(angle) % 360;
    if (a < 0) a += 360;
    if (a >= 180) a -= 360;
    int32_t best = 1;
    double bestDistance = 1e9;
    for (int32_t seat = 1; seat <= std::max(1, playerCount) && seat <= 20; ++seat) {
        const double direction = seat == 1 ? 180 : seatDirection(seat);
        double distance = std::fmod(std::fabs(a - direction), 360.0);
        if (distance > 180) distance = 360 - distance;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = seat;
        }
    }
    return best;
}

// --- The global bubble --------------------------------------------------------------------------

bool stepBubble(int32_t kind) {
    TGlobalBubble& b = globalBubble;
    // 1. The durations.
    const double shortDelay = envParam.shortDelay, longDelay = envParam.longDelay;
    if (kind == kBubbleAnnouncement || (b.state != kBubbleIdle && b.kind == kBubbleAnnouncement)) {
        b.wait = nearest(0.18 * shortDelay / 8 + 36);
        b.show = nearest(longDelay);
        b.fade = nearest(0.12 * shortDelay / 2 + 40);
    } else {
        b.wait = nearest(0.1 * shortDelay + 100);
        b.show = nearest(1.5 * longDelay + 2750);
        b.fade = nearest(0.1 * shortDelay + 200);
    }
    // 2. A start.
    if (kind >= 0 && b.state == kBubbleIdle) {
        b.state = kBubbleWaiting;
        b.start = platform::ticks();
        b.kind = kind;
    }
    // 3. On through the states.
    const int64_t elapsed = since(b.start);
    if (b.state == kBubbleWaiting && elapsed >= b.wait) {
        b.state = kBubbleShown;
        b.start = platform::ticks();
    } else if (b.state == kBubbleShown && elapsed >= b.show) {
        b.state = kBubbleFading;
        b.start = platform::ticks();
    } else if (b.state == kBubbleFading && (b.fade < 0 || elapsed >= b.fade)) {
        b.state = kBubbleIdle;
        b.kind = 0;
    }
    // 4. The spinning card turns four times and stops pointing at the picked seat.
    if (b.kind == kBubbleSpin && b.state == kBubbleShown) {
        const double e = b.show > 0 ? 1.0 - static_cast<double>(since(b.start)) / b.show : 0.0;
        b.spinFactor = static_cast<float>(1.0 - std::max(0.0, e) * std::max(0.0, e) * std::max(0.0, e));
        const int32_t target = source.spinTarget ? source.spinTarget() : 0;
        b.spinAngle = b.spinFactor * (1440.0f + seatDirection(target));
        if (TCard* top = topDiscard()) top->pose.c = b.spinAngle;
        const int32_t count = source.spinCount ? source.spinCount() : 0;
        b.sector = ((nearest((count + 28) * static_cast<double>(b.spinFactor)) % 7) + 7) % 7;
        if (b.sector != b.previousSector) {
            if (b.previousSector != -1)
                soundseam::playEffect(kEffectTurn, pileTrick, spieler[pileTrick].count);
            b.previousSector = b.sector;
        }
    }
    if (b.state == kBubbleIdle) b.sector = b.previousSector = -1;
    // 5.
    return b.state == kBubbleIdle;
}

void playEmotion(const std::string& text, int32_t code) {
    TGlobalBubble& b = globalBubble;
    b.text = text;
    b.functionCode = code;
    if (b.state <= kBubbleShown && b.functionCode != 0) {
        soundseam::playEffect(kEffectEmotionBase + emotionEffect(code), pileTrick, spieler[pileTrick].count);
        b.functionCode = 0;
    }
    stepBubble(kBubbleAnnouncement);
}

void clearBubble() {
    globalBubble = TGlobalBubble();
}

float bubbleAlpha() {
    const TGlobalBubble& b = globalBubble;
    if (b.text.empty()) return 0;
    double alpha = 1;
    if (b.state == kBubbleShown) alpha = b.wait > 0 ? static_cast<double>(since(b.start)) / b.wait : 1;
    if (b.state == kBubbleFading) alpha = b.fade > 0 ? 1 - static_cast<double>(since(b.start)) / b.fade : 0;
    return static_cast<float>(std::clamp(alpha, 0.0, 1.0));
}

std::string bubbleText() {
    const TGlobalBubble& b = globalBubble;
    const bool visible = b.state == kBubbleShown || b.state == kBubbleFading;
    return visible && b.kind == kBubbleAnnouncement ? b.text : std::string();
}

float spinAngle() {
    const TGlobalBubble& b = globalBubble;
    const bool visible = b.state == kBubbleShown || b.state == kBubbleFading;
    return visible && b.kind == kBubbleSpin ? b.spinAngle : -1.0f;
}

int32_t spinSector() {
    const TGlobalBubble& b = globalBubble;
    const bool visible = b.state == kBubbleShown || b.state == kBubbleFading;
    return visible && b.kind == kBubbleSpin ? b.sector : -1;
}

// --- Status lines -------------------------------------------------------------------------------

void seatStatusText(std::string& text, int32_t seat) {
    text.clear();
    if (!net.isNetworkGame || !net.isNetworkGame()) return;
    auto flag = [](bool (*f)()) { return f && f(); };
    auto seatFlag = [seat](bool (*f)(int32_t)) { return f && f(seat); };
    const int32_t state = net.seatState ? net.seatState(seat) : 0;
    const bool present = state == 1 || state == 2;
    const int32_t phase = ctlview::phase();
    // 2. Readiness marks between the games of a match.
    const bool confirmed = flag(net.confirmedNext);
    const bool readiness = flag(net.gameEnded) && (confirmed || flag(net.gameListShown));
    if (readiness) {
        if ((confirmed || phase == 5) && present) {
            const bool inPlay = seatFlag(net.isSeatInPlay), lost = seatFlag(net.isSeatLostInGame);
            if (inPlay && lost) {
                text = textseam::getFragment("f_ausgeschieden2");
            } else if (!inPlay && lost) {
                text = std::string(1, kGlyphOut);
            } else if (seat == 1) {
                text = textseam::getFragment("f_warte");
            } else {
                const int32_t value = net.seatValue ? net.seatValue(seat) : 0;
                text = std::string(1, value == 1 ? kGlyphReady : kGlyphWaiting);
                if (value != 1 && flag(net.debugFast)) text += " (" + std::to_string(value) + ")";
            }
        }
    } else if (seat == ctlview::akspieler() && present && (seat != 1 || flag(net.mayActAsSeatOne)) &&
               (!net.chipsIdle || net.chipsIdle()) && ctlview::subState() == 3) {
        // 1. The turn mark of the seat the game waits for.
        const int32_t game = gameid::running();
        const bool earlyPhase =
            game == gameid::kSchwimmen || game == gameid::kDoppelkopf || game == gameid::kSchafkopf;
        const bool waitingPhase = phase == 4 || (phase >= 6 && phase <= 9) || (earlyPhase && phase == 3);
        if (waitingPhase) {
            if (!flag(net.turnTimerOn) || flag(net.plainTurnMark)) {
                const std::string own = net.ownStatus ? net.ownStatus(seat) : std::string();
                if (own.empty() || own == "?") text = std::string(1, kGlyphWaiting);
            } else {
                const double left = net.turnTimeFraction ? net.turnTimeFraction() : 0;
                text = std::string(1, static_cast<char>(100 + nearest(std::clamp(left, 0.0, 1.0) * 100)));
            }
        }
    }
    // 3. A lost connection.
    if (seatFlag(net.isSeatLost)) {
        std::string own = net.ownStatus ? net.ownStatus(seat) : std::string();
        own.erase(std::remove(own.begin(), own.end(), '?'), own.end());
        if (seatFlag(net.ownStatusVisible) || seat == 1)
            text = std::string(1, kGlyphLost) + " " + own;
        else
            text = std::string(1, kGlyphLost);
    }
}

std::string plateName(const std::string& name, int32_t seat) {
    const bool network = net.isNetworkGame && net.isNetworkGame();
    if (network && net.isSeatLost && net.isSeatLost(seat)) return std::string(1, kGlyphLost) + " " + name;
    return name;
}

int32_t plateStyle(int32_t seat) {
    const int32_t sector = spinSector();
    if (sector >= 0) return seat == seatAtAngle(spinAngle()) ? 3 : 1;
    return seat == ctlview::akspieler() ? 3 : 1;
}

StatusLine statusLine(const std::string& own, const std::string& network, bool gameOverForSeatOne) {
    StatusLine line;
    line.text = own;
    if (!line.text.empty() && line.text[0] == '?') line.text.erase(0, 1);
    if (network.empty()) return line;
    const bool big = network.find(static_cast<char>(kGlyphWaiting)) != std::string::npos ||
                     network.find(static_cast<char>(24)) != std::string::npos || gameOverForSeatOne;
    const std::string pad = big ? "  " : " ";
    line.text += pad + network + pad;
    if (big) line.scale = 1.5f;
    return line;
}

void statusTextFor(const std::string& text, int32_t mode, int32_t seat, std::string& out) {
    out = text;
    if (mode != 1) return;
    std::string status;
    seatStatusText(status, seat);
    if (!status.empty()) out = status;
}

// --- Speech bubble text -------------------------------------------------------------------------

BubbleLines breakBubbleText(const std::string& input, int32_t players, double (*charWidth)(unsigned char c)) {
    const double limit = players == 8 ? 9 : players == 7 ? 10 : 11;
    BubbleLines out;
    std::string t = input;
    double line = 0;
    out.height = 1.3f;
    size_t lineStart = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == '\r') {
            line = 0;
            lineStart = i + 1;
            out.height += 1.3f;
        } else {
            line += charWidth ? charWidth(c) : 0;
            if (line > 1.5 * limit || (line > limit && c == ' ')) {
                // Break at the line's last blank, or here when it has none.
                const size_t blank = t.rfind(' ', i);
                size_t from;
                if (blank != std::string::npos && blank >= lineStart) {
                    t[blank] = '\r';
                    from = blank + 1;
                } else {
                    t.insert(i, 1, '\r');
                    from = i + 1;
                    ++i;
                }
                line = 0;
                for (size_t j = from; j <= i; ++j)
                    line += charWidth ? charWidth(static_cast<unsigned char>(t[j])) : 0;
                lineStart = from;
                out.height += 1.3f;
            }
        }
        if (out.height > 7) {
            // Too many lines: the text ends here.
            t.erase(i + 1);
            out.height -= 1.82f;
            while (!t.empty() && (t.back() == '\r' || t.back() == 5 || t.back() == 13))
                t.pop_back();
            break;
        }
    }
    out.text = t;
    double width = 0;
    for (unsigned char c : t) {
        width = c == '\r' ? 0 : width + (charWidth ? charWidth(c) : 0);
        out.widest = std::max(out.widest, static_cast<float>(width));
    }
    return out;
}

}  // namespace tableview
