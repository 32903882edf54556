// The two layouts of the score list dialog the result sheet and the score sheet share: wide with
// the detail grid (the score grids of the games), narrow without it (the ranking lists). The
// dialog catalogue builds the dialog and tells the controller its numbers.
#pragma once
#include <cstdint>

namespace central {

// The dialog and the elements the layouts place (0: not built; nothing is placed).
struct ScoreDialogElements {
    int32_t dialog = 0;
    int32_t scoreList = 0;
    int32_t detailGrid = 0;
    int32_t infoLine = 0;
    int32_t closeButton = 2;
};
void setScoreDialogElements(const ScoreDialogElements& elements);
const ScoreDialogElements& scoreDialogElements();

// The wide layout (760 x 500, the detail grid shown) and the narrow one (460 x 420, no grid).
void layoutScoreDialogWide();
void layoutScoreDialogNarrow();

}  // namespace central
