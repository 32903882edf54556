// The language of the texts, as the user chose it in the registry's "language" value: "de" when
// the value is missing or not exactly two characters long. Every part of the program asks these,
// and the card core through textseam once install() ran.
#pragma once
#include <string>

namespace Unit1 {

// code := "de", then the registry value "language" when it is exactly two characters long.
void getLanguage(std::string& code);
// Every language but German counts as English (the second language's texts).
bool isEnglish();
bool isFrench();
// Makes getLanguage the card core's language source (textseam).
void installLanguage();

}  // namespace Unit1
