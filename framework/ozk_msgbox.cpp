// Message boxes, text boxes and the error dialog.
#include <algorithm>

#include "core/base/gameid.h"
#include "framework/ozkframework.h"
#include "framework/ozkint.h"
#include "framework/ui.h"

using ozkint::rounded;
using ozkint::to16;

namespace {

std::string replaceFirst(std::string text, const std::string& mark, const std::string& with) {
    size_t p = text.find(mark);
    if (p != std::string::npos) text.replace(p, mark.size(), with);
    return text;
}

}  // namespace

int32_t TOZKFramework::messageBox(const std::string& text, const std::string& title, int32_t kind,
                                  const std::string& extraText, int32_t layout, uint8_t noChain) {
    // Before the framework's own box exists, the platform's box answers.
    if (!isDialog(messageDialog) || !isElement(messageDialog, messageCentre) || messageCentre == 0)
        return platformMessageBox(text, title);
    const int32_t m = messageDialog;
    auto& M = diags.dialogs[m];
    const bool wide = layout >= 100;
    const bool special = layout == -76 || layout == -77 || layout == -78;

    // Stored geometry; the aspect fit below places the dialog from it.
    M.storedX = wide ? 370 : 100;
    M.storedWidth = wide ? 420 : 600;
    M.elements[messageCentre].storedX = wide ? 125 : 225;
    TOZKElement& T = M.elements[messageText];
    if (wide) {
        T.y = 23;
        T.storedX = 10;
        T.storedWidth = 48;
    } else {
        T.storedX = 20;
        T.y = kind == 1 ? 50 : 60;
        T.storedWidth = rounded(92 / displayScale);
    }

    // Buttons by kind; other kinds keep the previous box's buttons. Three answers stand side by
    // side in the middle; one or two stand where they were made.
    M.elements[messageRight].scale = M.elements[messageLeft].scale;
    const auto place = [&](int32_t e, int32_t x, int32_t storedX) {
        M.elements[e].x = to16(x);
        M.elements[e].storedX = storedX;
    };
    if (kind == msgbox::kKindYesNoCancel) {
        // The stored places for a fitted window, the plain ones for a window never fitted.
        const int32_t middle = M.width / 2, storedMiddle = M.storedWidth / 2;
        place(messageLeft, middle - 195, storedMiddle - 195);
        place(messageCentre, middle - 60, storedMiddle - 60);
        place(messageRight, middle + 75, storedMiddle + 75);
    } else if (kind == 0 || kind == 1 || kind == 2 || kind == 4) {
        place(messageLeft, kMessageLeftX, kMessageLeftX);
        place(messageRight, kMessageRightX, kMessageRightX);
        M.elements[messageCentre].x = to16(kMessageCentreX);
    }
    if (kind == 0 || kind == 1 || kind == 2) {
        const std::string caption =
            (kind != 2 && !extraText.empty()) ? extraText : "!" + getFragment("f_dialog_ok");
        setCaption(m, messageCentre, caption, 0);
        centreResult = msgbox::kOk;
        setElementVisible(m, messageCentre, 1);
        setElementVisible(m, messageLeft, 0);
        setElementVisible(m, messageRight, 0);
    } else if (kind == 4) {
        setCaption(m, messageLeft, "!" + getFragment("f_dialog_ja"), 0);
        setCaption(m, messageRight, "!" + getFragment("f_dialog_nein"), 0);
        leftResult = msgbox::kYes;
        rightResult = msgbox::kNo;
        setElementVisible(m, messageCentre, 0);
        setElementVisible(m, messageLeft, 1);
        setElementVisible(m, messageRight, 1);
    } else if (kind == msgbox::kKindYesNoCancel) {
        setCaption(m, messageLeft, "!" + getFragment("f_dialog_ja"), 0);
        setCaption(m, messageCentre, "!" + getFragment("f_dialog_nein"), 0);
        setCaption(m, messageRight, "!" + getFragment("f_dialog_abbrechen"), 0);
        leftResult = msgbox::kYes;
        centreResult = msgbox::kNo;
        rightResult = msgbox::kCancel;
        setElementVisible(m, messageCentre, 1);
        setElementVisible(m, messageLeft, 1);
        setElementVisible(m, messageRight, 1);
    }

    // Line count.
    std::string shown = text;
    int32_t n = 0;
    const int32_t textWidth = diags.dialogs[m].elements[messageText].storedWidth;
    if (special) {
        // Wrapped by width at the nearest blank.
        const int32_t savedFont = ui::skin().currentFont;
        ui::skin().currentFont = 2;
        double sum = 0;
        const int32_t len = static_cast<int32_t>(shown.size());
        for (int32_t i = 0; i < len; ++i) {
            if (shown[i] == '\r' && i != 0 && i != len - 1) {
                sum = 0;
                continue;
            }
            sum += getTextWidth(std::string(1, shown[i]), false) * 2 / 0.88;
            if (sum > textWidth - 5) {
                int32_t at = std::max(0, i - 65);
                for (int32_t j = i - 1; j >= 0 && j >= i - 65; --j) {
                    if (shown[j] == ' ') {
                        at = j;
                        break;
                    }
                }
                shown[at] = '@';
                sum = 0;
            }
        }
        std::replace(shown.begin(), shown.end(), '@', '\r');
        for (int32_t i = 1; i < len - 1; ++i)
            if (shown[i] == '\r') ++n;
        ui::skin().currentFont = savedFont;
    } else {
        const double limit = (textWidth + 5) / 1.3;
        const int32_t len = static_cast<int32_t>(shown.size());
        int32_t run = 0;
        for (int32_t i = 0; i < len; ++i) {
            if (shown[i] == '\r' && i >= 1 && i <= len - 3) {
                ++n;
                run = 0;
                continue;
            }
            if (++run > limit) {
                ++n;
                run = 0;
            }
        }
    }

    // Height, top and button rows.
    int32_t height = 0, top = 0, buttonY = 0;
    TOZKDialog& D = diags.dialogs[m];
    if (wide) {
        height = rounded(n * 22 * 1.3 + 120);
        top = 600 - height;
        buttonY = rounded(n * 22 * 1.3 - 38) + 95;
        if (n <= 1) D.elements[messageText].y = 15;
    } else if (layout == -76) {
        height = rounded(n * 18.5 * 1.3 + 20) + 110;
        top = 607 - height;
        buttonY = rounded(n * 18.5 * 1.3 + 75);
        D.storedWidth = 470;
        D.elements[messageText].y = 40;
        D.elements[messageText].storedX = rounded(470 / 2.0 - 30);
        D.elements[messageCentre].storedX = rounded(470 / 2.0 - 90);
    } else if (layout == -77) {
        height = rounded(n * 18.5 * 1.3 + 20) + 150;
        top = 600 - height;
        buttonY = rounded(n * 18.5 * 1.3 + 105);
    } else if (kind == 1) {
        height = rounded(n * 22 * 1.3 + 150);
        top = 450 - rounded(n * 11 * 1.3);
        buttonY = rounded(n * 22 * 1.3 + 95) + 2;
    } else {
        height = rounded(n * 22 * 1.3 + 30) + 150;
        top = 210 - rounded(n * 11 * 1.3);
        buttonY = rounded(n * 22 * 1.3 + 115);
    }
    D.height = to16(height);
    D.top = to16(top);
    for (int32_t b = std::min(messageCentre, messageRight); b <= std::max(messageCentre, messageRight); ++b)
        D.elements[b].y = to16(buttonY);

    fitDialogsToAspect(0, m, 0);
    if (!title.empty() && diags.dialogs[m].count >= 1) {
        setCaption(m, 1, title, 0);
        if (wide) setCaption(m, 1, "", 0);
    }
    setCaption(m, messageText, shown, 0);

    // This box answers only when its own button closes it.
    const uint32_t serial = ++boxSerial_;
    const uint32_t outerBox = openBoxSerial_;
    openBoxSerial_ = serial;
    messageResult = 0;
    if (noChain)
        setDialogShown(m, 1);
    else
        showDialog(m);
    const int32_t result = waitForMessageBox() && answeredSerial_ == serial ? messageResult : 0;
    openBoxSerial_ = outerBox;
    return result;
}

// Runs frames while the message dialog is shown; false when no frame could run, in which case
// the box is closed unanswered.
bool TOZKFramework::waitForMessageBox() {
    const uint8_t outer = modalFlag;
    modalFlag = 1;
    bool framed = true;
    do {
        if (!runFrame(1)) {
            framed = false;
            break;
        }
    } while (modalFlag && diags.dialogs[messageDialog].shown && state != 3);
    modalFlag = modalFlag == 1 ? outer : 0;
    if (!framed && diags.dialogs[messageDialog].shown) closeDialog(messageDialog);
    return framed;
}

int32_t TOZKFramework::showMessageById(int32_t id, const std::string& s1, const std::string& s2, const std::string& s3,
                                       const std::string& s4) {
    TOZKMessageRec rec = getMessage(id);
    std::string title = replaceFirst(rec.title.str(), "%1", s1);
    std::string text = rec.text.str();
    text = replaceFirst(text, "%1", s1);
    text = replaceFirst(text, "%2", s2);
    text = replaceFirst(text, "%3", s3);
    text = replaceFirst(text, "%4", s4);
    return messageBox(text, title, rec.kind, "", 0, 0);
}

int32_t TOZKFramework::showTextBox(int32_t d, int32_t e, const std::string& text, uint8_t noShow) {
    if (!element(d, e)) return 0;
    TOZKDialog& dl = diags.dialogs[d];
    dl.x = 370;
    dl.width = 420;
    dl.elements[e].visible = 1;
    dl.elements[e].width = 48;
    int32_t n = 0, run = 0;
    for (char ch : text) {
        if (ch == '\r') {
            ++n;
            run = 0;
        } else if (++run > 42) {
            ++n;
            run = 0;
        }
    }
    const bool button = e + 1 <= kElementSlots;
    if (gameid::running() == 0) {
        dl.height = to16(rounded(n * 22 * 1.3 + 95));
        dl.top = to16(rounded(504 - n * 22 * 1.3));
        dl.elements[e].x = 10;
        dl.elements[e].y = n <= 1 ? 10 : 18;
        if (button) {
            dl.elements[e + 1].y = to16(rounded(n * 22 * 1.3 + 57) - 15);
            dl.elements[e + 1].storedX = 120;
            dl.elements[e + 1].x = 65;
        }
    } else {
        dl.height = to16(rounded(n * 22 * 1.3 + 115));
        dl.top = to16(rounded(484 - n * 22 * 1.3));
        dl.elements[e].x = 10;
        dl.elements[e].y = n <= 1 ? 15 : 23;
        if (button) {
            dl.elements[e + 1].y = to16(rounded(n * 22 * 1.3 + 57));
            dl.elements[e + 1].x = 125;
            if (d == shellDialogs.di_meldung && e == 2) dl.elements[e + 1].storedX = 180;
        }
    }
    setCaption(d, e, text, 0);
    if (!noShow) showDialog(d);
    return 0;
}

void TOZKFramework::showErrorBox(const std::string& text, const std::string& caption) {
    if (!isElement(errorDialog, errorText) || !isElement(errorDialog, errorClose) || inErrorBox_) {
        platformMessageBox(text, caption);
        return;
    }
    inErrorBox_ = true;
    const int32_t a = static_cast<int32_t>(text.size() / 47);
    TOZKDialog& dl = diags.dialogs[errorDialog];
    dl.height = to16(a * 22 + 140);
    dl.top = to16(230 - a * 11);
    dl.elements[errorClose].y = to16(a * 22 + 95);
    if (!caption.empty() && dl.count >= 1) setCaption(errorDialog, 1, caption, 0);
    setCaption(errorDialog, errorText, text, 0);
    showDialog(errorDialog);
    inErrorBox_ = false;
}

void TOZKFramework::showExceptionBox(const std::exception& error, const std::string& caption) {
    showErrorBox(error.what(), caption);
}

int TOZKFramework::messageBox(const std::string& text, const std::string& caption, int kind) {
    return messageBox(text, caption, kind, "", 0, 0);
}

void TOZKFramework::raiseErrorText(const std::string& text) { showErrorBox(text, ""); }
