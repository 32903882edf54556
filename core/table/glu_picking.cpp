#include "core/table/glu_picking.h"

namespace glu {

int32_t pickedObject = 0;
int32_t lastPick = 0;
int32_t forcedPick = 0;
int32_t pickedPile = 0;
int32_t pickedSlot = 0;
int32_t prevPickedPile = 0;
int32_t prevPickedSlot = 0;
uint8_t pickingActive = 0;

int32_t sortedInsertPosition(const TSpieler& record, const TCardCode& card, bool) {
    int32_t n = record.count < 0 ? 0 : (record.count > kMaxCards ? kMaxCards : record.count);
    for (int32_t k = n; k >= 1; --k)
        if (record.k[k].rank < card.rank) return k + 1;
    return 1;
}

}  // namespace glu
