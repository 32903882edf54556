#include "core/moves/cardpositions.h"

#include <cstdlib>

#include "core/base/ctlview.h"
#include "core/base/gameid.h"
#include "core/base/rng.h"
#include "core/cards/cards.h"
#include "core/table/gameentry.h"

namespace cardpositions {

float spacing(int32_t i) {
    if (gameid::running() == gameid::kBlackjack) {
        int32_t decks = ctlview::blackjackDecks();
        bool flag = ctlview::blackjackFlag();
        if (decks == 3 && !flag) return 1.4f * i;
        if ((decks == 2 && !flag) || (decks == 3 && flag)) return 1.8f * i;
    }
    return 2.0f * i;
}

void stackPoses(int32_t pile, int32_t start, int32_t count, int32_t kind, int32_t faceMode) {
    const int32_t game = gameid::running();
    const int32_t p = std::abs(pile);
    if (p < 1 || p > kPileCount) return;
    const gameentry::Roles& roles = gameentry::running();
    TSpieler& real = spieler[p];
    TSpieler& shown = spielerView[p];
    for (int32_t j = start; j <= start + count - 1; ++j) {
        if (j < 1 || j > kMaxCards) continue;
        if (game == gameid::kWar) {
            if (kind != 6) return;
            TCard& s = shown.k[j];
            copyDisplayBlock(s, real.k[j]);
            if (roles.isCardFaceUp(p, j)) {
                if (j > 1) {
                    s.pose.y += 500;
                    s.pose.z += 240;
                    s.pose.a += 95;
                }
            } else {
                s.pose.a += 180;
                s.pose.z += 200;
                s.pose.y -= 500;
            }
            s.pose.crosswise = 0;
            continue;
        }
        if (p > playerCount) return;
        if (kind == 6) {
            TCard& s = shown.k[j];
            copyDisplayBlock(s, real.k[j]);
            if (game != gameid::kBlackjack) continue;
            if (roles.isCardFaceUp(p, j)) {
                if (p == 1) {
                    s.pose.z += 250;
                } else {
                    s.pose.c += 30;
                    s.pose.a += 30;
                    s.pose.z += 120;
                    s.pose.y += 400;
                }
                s.pose.crosswise = 0;
                s.pose.bend = 1.5f;
            } else {
                int32_t from = real.count + 1 - j;
                if (ctlview::blackjackFlag() && from >= 1 && from <= kMaxCards) {
                    const TCard& r = real.k[from];
                    s.setCode(r.code());
                    s.pose.x = r.pose.x;
                    s.pose.y = r.pose.y;
                    s.pose.z = r.pose.z;
                    s.pose.a = r.pose.a;
                    s.pose.b = r.pose.b;
                }
                s.pose.b += 180;
                s.pose.z += 120;
                s.pose.crosswise = 0;
            }
            continue;
        }
        // Placing the cards: one pose for the real slot and its display copy.
        TCardPose pose = real.k[j].pose;
        pose.taper = 0;
        pose.bend = 0;
        pose.crosswise = 0;
        if (faceMode == 1) {
            pose.a = pose.b = pose.c = 0;
            pose.x = 180.0f * j - 500;
            pose.y = 150;
            pose.z = -97;
        } else {
            float r = static_cast<float>(rng::random());
            pose.b = 0;
            pose.c = 0;
            if (p == 1) {
                pose.a = start > 2 ? -1.3f : -1.0f;
                pose.z = start > 2 ? 1.2f * j + 4.5f : 4.5f;
                pose.y = 110.0f - 60 * j + (start == 1 ? 20 : 0);
                pose.x = 30 * (r - 0.5f) - 160 + 210;
                pose.y += 100;
            } else {
                pose.a = start == 1 ? 0.0f : 2.0f;
                pose.z = 0.3f * j + 1;
                pose.y = 60.0f * j + 60;
                pose.x = 30 * (r - 0.5f);
            }
            if (p == ctlview::blackjackDealer()) {
                pose.x = 50.0f * j - 30;
                pose.y = 0;
            }
            int32_t distance = roles.seatOffsetFromDealer(p);
            if (distance != 1 && distance != 2) {
                pose.x -= 240;
                pose.y -= 145;
            } else {
                pose.x -= 200;
                pose.y -= 85;
            }
            pose.b = faceMode == 2 ? -180.0f : 0.0f;
        }
        real.k[j].pose = pose;
        shown.k[j].pose = pose;
    }
}

}  // namespace cardpositions
