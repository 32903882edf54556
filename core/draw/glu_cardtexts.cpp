#include "core/draw/glu_cardtexts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/cards/cards.h"
#include "core/draw/drawseam.h"
#include "core/draw/glu_cardtextures.h"
#include "core/draw/glu_labels.h"
#include "core/moves/glu_flight.h"
#include "core/table/gameentry.h"
#include "platform/gl.h"

namespace glu {

namespace {

TCard cardAt(int32_t pile, int32_t index) {
    TCard c;
    if (index >= 1) cardPoseFor(pile, index, 0, c);
    return c;
}

bool rests(int32_t pile, int32_t index) {
    return cardAt(pile, index).flight.active == 0;
}

bool faceUp(int32_t seat, int32_t index) {
    return gameentry::running().isCardFaceUp(seat, index);
}

// Seat 1's value on its first card, while its second card still lies face down.
bool isBlackjackFirstCard(int32_t seat, int32_t index) {
    const int32_t count = spieler[seat].count;
    return seat == 1 && index == 1 && faceUp(1, 1) && count >= 2 && rests(1, 2) &&
           !faceUp(1, std::max(2, count));
}

CardText blackjackText(int32_t seat, int32_t index, uint8_t side) {
    CardText t;
    if (seat < 1 || seat > playerCount) return t;
    if (ctlview::phase() == 9 && ctlview::tutorialActive()) return t;
    // Only on the side the viewer sees: the face of a face-up card, the back of a face-down one.
    if ((side == 0) != faceUp(seat, index)) return t;
    const int32_t count = spieler[seat].count;
    const bool lastCard =
        index == count && rests(seat, index) && (faceUp(seat, 2) || (seat == 1 && count > 2));
    if (!lastCard && !isBlackjackFirstCard(seat, index)) return t;
    t.text = "!" + (drawseam::hasBlackjack(seat) ? textseam::getFragment("f_blackjack_blackjack")
                                                 : std::to_string(drawseam::handValue(seat, -1)));
    t.place = CardText::kBlackjack;
    return t;
}

// Canasta counts the last ten stock cards on the back of the top one (or of the one below while
// the top card is on its way).
CardText stockCountText(int32_t index, uint8_t side) {
    CardText t;
    if (side != 1 || index < 1 || index > 10) return t;
    const int32_t count = spieler[11].count;
    const TCard top = cardAt(11, count);
    const bool topAway = top.flight.active != 0 && top.flight.kind != 1;
    const int32_t shown = topAway ? count - 1 : count;
    const TCard card = cardAt(11, index);
    if (index != shown || (card.flight.active != 0 && card.flight.kind != 1)) return t;
    t.text = std::to_string(index);
    t.place = CardText::kStockCount;
    return t;
}

// The last card of a computer player's meld row names its owner.
CardText meldOwnerText(int32_t index) {
    CardText t;
    const TCard card = cardAt(12, index);
    const int32_t owner = card.hi > 0 ? drawseam::meldRowOwner(card.hi) : 0;
    if (owner < 2 || card.meldSlot != drawseam::meldRowCount(card.hi)) return t;
    t.text = std::to_string(owner);
    return t;
}

CardText bookText(int32_t pile, int32_t index) {
    CardText t;
    if (pile < 15 || pile > playerCount + 14) return t;
    if (index != (pile == 15 ? spieler[15].count : 1)) return t;
    t.text = std::to_string(drawseam::seatPoints(pile));
    t.code = pile - 14;
    t.place = pile == 15 ? CardText::kFirstBookPile : CardText::kOtherBookPile;
    return t;
}

CardText trickPointsText(int32_t pile, int32_t index, int32_t lastPile, int32_t code) {
    CardText t;
    if (pile < 7 || pile > lastPile || index != spieler[pile].count) return t;
    t.text = drawseam::pointsText(pile);
    t.code = code;
    return t;
}

// Blackjack's value sits low on the dealer's and on seat 1's first card, else mid-card; the
// other players' values turn with their places round the table.
void placeBlackjackText(int32_t seat, int32_t index, uint8_t side) {
    auto& g = gl::t();
    const float s = ctlview::cardScale();
    const float k = 0.5f * s + 0.5f;
    const int32_t dealer = ctlview::blackjackDealer();
    const bool firstCard = isBlackjackFirstCard(seat, index);
    const bool low = seat == dealer || firstCard;
    g.Scalef(k, k, k);
    g.Translatef(0.25f * static_cast<float>(cardWidth) * k / 639,
                 (low ? 0.1f : 0.5f) * static_cast<float>(cardHeight) * k / 639, 0);
    if (firstCard) g.Translatef(0, 0.312989f, 0);
    if (seat != 1 && seat != dealer) {
        g.Translatef(0, 0.02f, 0);
        const float a = drawseam::seatAngle(seat) - 95 + 180;
        g.Rotatef(a, 0, 0, 1);
        g.Translatef(-0.8f * a / 639, 0, 0);
        g.Translatef(0, (0.7f * a - 320) / 639, 0);
    }
    if (seat == 1 && side == 1) {
        g.Translatef(0.04f, -0.02f, -0.04f);
        g.Rotatef(30, 1, 0, 0);
        g.Translatef(0, -0.1f * (1 - s), 0);
    }
}

// A won pile may lie turned any way on the table (Schnapsen's own lies half round, so that it
// stands whole in the window): its points turn half round about their own place when their
// letters would stand head down in the window.
void turnForThePlayer() {
    auto& g = gl::t();
    std::array<float, 16> m{};
    g.GetFloatv(GL_MODELVIEW_MATRIX, m.data());
    const float lean = kCaptionLean * 3.14159265f / 180;
    const float upInEye = m[5] * std::cos(lean) + m[9] * std::sin(lean);
    if (upInEye >= 0) return;
    g.Translatef(kCaptionPlaceX, kCaptionPlaceY, 0);
    g.Rotatef(180, 0, 0, 1);
    g.Translatef(-kCaptionPlaceX, -kCaptionPlaceY, 0);
}

// A won pile that lies turned on the table (Jass's side seats' piles lie along their seats'
// directions): its points turn about their own place to run along the window's rows, so they read
// level from the player's seat, never slanted, sideways or head down.
void turnLevelForThePlayer() {
    auto& g = gl::t();
    std::array<float, 16> m{};
    g.GetFloatv(GL_MODELVIEW_MATRIX, m.data());
    // The side's x and y axes as the eye sees them: the figure's width turned by the angle a runs
    // along cos a * x + sin a * y, level where its height in the eye is 0, rightwards where its
    // width in the eye is positive.
    float a = std::atan2(-m[1], m[5]);
    if (std::cos(a) * m[0] + std::sin(a) * m[4] < 0) a += 3.14159265f;
    g.Translatef(kCaptionPlaceX, kCaptionPlaceY, 0);
    g.Rotatef(a * 180 / 3.14159265f, 0, 0, 1);
    g.Translatef(-kCaptionPlaceX, -kCaptionPlaceY, 0);
}

void place(const CardText& t, int32_t pile, int32_t index, uint8_t side) {
    auto& g = gl::t();
    switch (t.place) {
        case CardText::kPlain:
            break;
        case CardText::kBlackjack:
            placeBlackjackText(pile, index, side);
            break;
        case CardText::kStockCount: {
            const float k = ctlview::cardScale() / 1.05f;
            g.Scalef(k, k, k);
            g.Rotatef(-10, 1, 0, 0);
            g.Rotatef(-180, 0, 0, 1);
            g.Translatef(-0.328638f, -0.359937f, 0.0469484f);
            break;
        }
        case CardText::kFirstBookPile:
            g.Rotatef(90, 0, 0, 1);
            g.Translatef(0.140845f, -0.28169f, 0.0782473f);
            break;
        case CardText::kOtherBookPile:
            g.Rotatef(-90, 0, 0, 1);
            g.Translatef(-0.422535f, -0.0782473f, 0.0782473f);
            break;
        case CardText::kForThePlayer:
            turnForThePlayer();
            break;
        case CardText::kLevelForThePlayer:
            turnLevelForThePlayer();
            break;
    }
}

}  // namespace

CardText cardText(int32_t pile, int32_t index, uint8_t side) {
    switch (gameid::running()) {
        case gameid::kBlackjack:
            return blackjackText(pile, index, side);
        case gameid::kCanasta:
            if (pile == 11) return stockCountText(index, side);
            return pile == 12 ? meldOwnerText(index) : CardText();
        case gameid::kRomme:
            return pile == 12 ? meldOwnerText(index) : CardText();
        case gameid::kGoFish:
            return bookText(pile, index);
        case gameid::kSchnapsen: {
            CardText t = trickPointsText(pile, index, 8, 0);
            t.place = CardText::kForThePlayer;
            return t;
        }
        case gameid::kJass: {
            CardText t = trickPointsText(pile, index, 10, 0);
            t.place = CardText::kLevelForThePlayer;
            return t;
        }
        default:
            return CardText();
    }
}

void drawCardTexts(int32_t pile, int32_t index, uint8_t side) {
    const CardText t = cardText(pile, index, side);
    if (t.text.empty()) return;
    auto& g = gl::t();
    g.PushMatrix();
    place(t, pile, index, side);
    drawTableText(t.text, t.code, false, 1);
    g.PopMatrix();
}

}  // namespace glu
