// The language of the texts. The installer's choice, the key file's "language" value, comes first:
// "de" unless it is exactly two characters long. Without such a value the user's locale decides, as
// on every Linux desktop: the first of LC_ALL, LC_MESSAGES and LANG that is set, German when it
// begins with "de", English otherwise. Every part of the program asks these, and the card core
// through textseam once install() ran.
#pragma once
#include <string>

namespace Unit1 {

// The language of a locale name such as "de_DE.UTF-8": "de" for German, "en" for anything else.
std::string languageOfLocale(const std::string& locale);
// The language of the environment's locale (LC_ALL, then LC_MESSAGES, then LANG).
std::string localeLanguage();
// code := the key file's "language" value when it has one ("de" unless two characters long),
// else the locale's language.
void getLanguage(std::string& code);
// Every language but German counts as English (the second language's texts).
bool isEnglish();
bool isFrench();
// Makes getLanguage the card core's language source (textseam).
void installLanguage();

}  // namespace Unit1
