// Small element helpers the panel, screen and network builders of the dialog catalogue share:
// the option-dialog frame, menu-style text buttons, choice lists with their entries, hints, and
// the shell pictures' textures.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

class TOZKFramework;
class TOZKApplication;

namespace catalog::kit {

// A full dialog (the framework's preset 1) with the option dialogs' window style: style 10,
// the "menu2.jpg" background and the title at scale 1.8. It becomes the creation dialog.
int32_t fullDialog(TOZKApplication& app, const std::string& caption);
// The same style on a dialog made otherwise (before its elements: the title alone moves down).
void optionStyle(TOZKApplication& app, int32_t d);
// A text button as the menus make them (role 8: a 43-high button whose width follows the caption),
// with the menus' layout values and scale 1.3.
int32_t textButton(TOZKFramework& app, int32_t x, int32_t y, int32_t width, int32_t height,
                   const std::string& caption);
// A choice list (kind 17) of height 20; style "HorList2" (two arrows and the text), "HorList3"
// (the text alone) or any other caption (arrows, slider and text). Entries appended in order.
int32_t choiceList(TOZKFramework& app, int32_t x, int32_t y, int32_t width, const std::string& style,
                   std::initializer_list<std::string> entries = {});
// The text child of a choice list (its last linked element); 0 when it has none.
int32_t listText(TOZKFramework& app, int32_t d, int32_t list);
// A hover hint from a fragment key, in tooltip slot `slot`.
void hint(TOZKFramework& app, int32_t d, int32_t e, const std::string& key, int32_t slot);
// The texture of a shell picture ("\data\bilder\hl_tische.bmp") through the catalogue's texture
// interface: the same name answers the same id, whoever asks first.
int32_t shellTexture(TOZKApplication& app, const std::string& name);

}  // namespace catalog::kit
