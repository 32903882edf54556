#include "core/table/tableview_portraits.h"

#include "core/base/textseam.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace tableview {

Arr1<Arr1<int32_t, 3>, 9> portraits = {};

std::string portraitFileName(int32_t avatar, int32_t picture) {
    const std::string stem = "\\data\\bilder\\npc\\" + std::to_string(avatar) + std::to_string(picture);
    if (files::exists(paths::resolve(stem + ".jpg"))) return stem + ".jpg";
    return stem + ".bmp";
}

void loadPortraits(const TextureRegistrar& registerTexture) {
    for (int32_t picture = 1; picture <= 3; ++picture)
        for (int32_t avatar = 1; avatar <= 9; ++avatar)
            portraits[avatar][picture] = registerTexture(paths::resolve(portraitFileName(avatar, picture)));
}

int32_t portraitAvatar(int32_t avatar) {
    // Seats of a fresh table or an old options file may hold 0 or 10; they still need a face.
    return avatar >= 1 && avatar <= 9 ? avatar : 1;
}

int32_t portraitTexture(int32_t avatar, int32_t picture) {
    if (picture < 1 || picture > 3) picture = kPortraitNeutral;
    return portraits[portraitAvatar(avatar)][picture];
}

void defaultPlayerName(int32_t avatar, int32_t variant, std::string& name) {
    // 1. Without a character the random-avatar text.
    name = textseam::getFragment("f_avatar_zufaellig");
    // 2. The character's own name, whatever the variant.
    static const char* const base[10] = {nullptr, "Tanja", "John",   "Lara",  "Tim",
                                         "Lisa",  "Kitty", "Robbie", "Wotan", "Stella"};
    if (avatar >= 1 && avatar <= 9) name = base[avatar];
    // 3.-4. The first two variants (Robbie keeps his name).
    static const char* const variant1[10] = {nullptr, "Lucy", "Peter", "Lea",    "Tom",
                                             "Anna",  "Mia",  nullptr, "Ragnar", "Lilly"};
    static const char* const variant2[10] = {nullptr, "Daisy", "Ben",   "Carmen", "Jim",
                                             "Julia", "Cleo",  nullptr, "Conan",  "Rosa"};
    if (avatar >= 1 && avatar <= 9) {
        if (variant == 1 && variant1[avatar]) name = variant1[avatar];
        if (variant == 2 && variant2[avatar]) name = variant2[avatar];
    }
    // 5. Variants 3..5: the men's and the women's names, whatever the avatar value.
    if (variant >= 3 && variant <= 5) {
        static const char* const men[3] = {"Bob", "Jack", "Leo"};
        static const char* const women[3] = {"Nora", "Lena", "Emma"};
        const bool man = avatar == 2 || avatar == 4 || avatar == 8;
        name = man ? men[variant - 3] : women[variant - 3];
    }
    // 6. Robbie is numbered.
    if (avatar == 7 && variant > 0) name = "Robbie " + std::to_string(variant + 1);
}

}  // namespace tableview
