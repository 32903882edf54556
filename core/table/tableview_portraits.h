// The computer opponents' portraits and default names. Nine characters (avatars 1..9), each with
// a neutral, a happy and a sad face, and a default name per avatar and name variant that seats
// and the options' player lists take.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/base/arr1.h"

namespace tableview {

// Picture numbers of a portrait.
enum : int32_t { kPortraitNeutral = 1, kPortraitHappy = 2, kPortraitSad = 3 };

// The framework's texture numbers: [avatar 1..9][picture 1..3]; 0 until loadPortraits ran.
extern Arr1<Arr1<int32_t, 3>, 9> portraits;

// Registers a texture file and answers its number (the framework's registerTexture).
using TextureRegistrar = std::function<int32_t(const std::string& fileName)>;

// The data name of a portrait: "\data\bilder\npc\" + avatar digit + picture digit + ".jpg",
// or ".bmp" when no JPEG file of that name is found.
std::string portraitFileName(int32_t avatar, int32_t picture);
// Registers every portrait (picture 1..3, avatar 1..9 in the inner loop) and keeps the numbers.
void loadPortraits(const TextureRegistrar& registerTexture);
// The avatar whose portrait a seat draws: any avatar outside 1..9 draws avatar 1.
int32_t portraitAvatar(int32_t avatar);
// The texture of an avatar's picture (picture outside 1..3: the neutral face).
int32_t portraitTexture(int32_t avatar, int32_t picture);

// The default name of an avatar and name variant (the random-avatar text when it has none).
void defaultPlayerName(int32_t avatar, int32_t variant, std::string& name);

}  // namespace tableview
