// The controller's hands on the framework's dialog model: the table panels are shown, hidden,
// captioned and enabled through these, which do nothing without an installed framework or for
// a dialog or element that was never built (the controller runs headless in tests and tools).
#pragma once
#include <cstdint>
#include <string>

class TOZKFramework;
struct TOZKElement;
struct TOZKDialog;

namespace panelui {

// The installed framework, or nullptr.
TOZKFramework* app();
// The element or dialog when it exists, else nullptr (no report).
TOZKElement* element(int32_t d, int32_t e);
TOZKDialog* dialog(int32_t d);

void setVisible(int32_t d, int32_t e, bool visible);
void setEnabled(int32_t d, int32_t e, bool enabled);
bool isVisible(int32_t d, int32_t e);
bool isEnabled(int32_t d, int32_t e);
void setCaption(int32_t d, int32_t e, const std::string& text);
void setValue(int32_t d, int32_t e, int32_t value);
void setDialogShown(int32_t d, bool shown);
void openDialog(int32_t d);
void hideDialog(int32_t d);
// Every element of the dialog.
void setAllVisible(int32_t d, bool visible);
// The dialog's hidden elements that still fade out vanish at once.
void dropHiddenAtOnce(int32_t d);

}  // namespace panelui
