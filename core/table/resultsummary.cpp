#include "core/table/resultsummary.h"

#include <bit>

#include "core/base/msgbox.h"
#include "core/cards/cards.h"

namespace resultsummary {

namespace {

void (*profilerStart)(int32_t) = nullptr;

// Strength factors by the stage of the hand, in card order 2..10, Jack, Queen, King, Ace.
const float kFactors[3][13] = {
    {0.62f, 0.72f, 0.77f, 0.82f, 0.87f, 0.92f, 1.03f, 1.08f, 1.13f, 1.18f, 1.23f, 1.28f, 1.38f},
    {0.58f, 0.66f, 0.73f, 0.76f, 0.89f, 0.93f, 0.99f, 1.08f, 1.16f, 1.23f, 1.26f, 1.32f, 1.41f},
    {0.50f, 0.61f, 0.72f, 0.77f, 0.85f, 0.89f, 0.99f, 1.11f, 1.21f, 1.25f, 1.29f, 1.36f, 1.49f},
};
// The rank code of each column of kFactors (2..6 are 9..13, 7 8 9 are 1 2 3, 10 is 7, Jack
// Queen King are 4 5 6, Ace 8).
const int32_t kFactorRank[13] = {9, 10, 11, 12, 13, 1, 2, 3, 7, 4, 5, 6, 8};

bool validCell(int32_t row, int32_t rank) {
    return row >= 1 && row <= 7 && rank >= 1 && rank <= 13;
}

}  // namespace

void setProfilerStart(void (*startProfiler)(int32_t slots)) {
    profilerStart = startProfiler;
}

void reset(TMatchTally& tally) {
    tally.limit = 20;
    tally.rounds = 0;
    tally.matches = 0;
    for (int32_t seat = 1; seat <= playerCount && seat <= 6; ++seat)
        tally.points[seat] = 0;
    countMatch(tally);
    countRound(tally);
    if (profilerStart) profilerStart(10);
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t col = 0; col < 13; ++col)
            tally.ranks[5 + row][kFactorRank[col]] = std::bit_cast<uint32_t>(kFactors[row][col]);
}

void countRound(TMatchTally& tally) {
    ++tally.rounds;
}

void countMatch(TMatchTally& tally) {
    tally.playersAtStart = playerCount;
    ++tally.matches;
}

bool isMatchOver(const TMatchTally& tally) {
    return tally.matches >= tally.limit;
}

void addPoints(TMatchTally& tally, int32_t seat, int32_t points) {
    if (seat < 0 || seat > 6) {
        msgbox::messageBox("ACHTUNG! resultsummary.addPoints: Fehler bei Bereichsüberprüfung");
        return;
    }
    tally.points[seat] += points;
}

void tallyHoleCards(TMatchTally& tally, int32_t row, bool (*isSeatInHand)(int32_t seat)) {
    if (row < 1 || row > 4) return;
    for (int32_t seat = 1; seat <= playerCount && seat <= 6; ++seat) {
        if (!isSeatInHand || !isSeatInHand(seat) || spieler[seat].count < 2) continue;
        for (int32_t i = 1; i <= 2; ++i) {
            const int32_t rank = spieler[seat].k[i].rank;
            if (validCell(row, rank))
                tally.ranks[row][rank] = static_cast<uint32_t>(rankCount(tally, row, rank) + 1);
        }
    }
}

std::string summaryText(const TMatchTally& tally) {
    std::string text =
        std::to_string(tally.matches) + " Matches, " + std::to_string(tally.rounds) + " Runden";
    for (int32_t seat = 1; seat <= playerCount && seat <= 6; ++seat)
        text += "\n\rSpieler " + std::to_string(seat) + ": " + std::to_string(tally.points[seat]) + " Punkte";
    return text;
}

void showSummary(const TMatchTally& tally) {
    msgbox::messageBox(summaryText(tally), "Spielergebnis", msgbox::kKindOk);
}

int32_t rankCount(const TMatchTally& tally, int32_t row, int32_t rank) {
    return validCell(row, rank) && row <= 4 ? static_cast<int32_t>(tally.ranks[row][rank]) : 0;
}

float rankFactor(const TMatchTally& tally, int32_t row, int32_t rank) {
    return validCell(row, rank) && row >= 5 ? std::bit_cast<float>(tally.ranks[row][rank]) : 0.0f;
}

}  // namespace resultsummary
