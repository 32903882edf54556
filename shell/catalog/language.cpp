#include "shell/catalog/language.h"

#include <cstdlib>

#include "core/base/textseam.h"
#include "platform/cp1252.h"
#include "shell/tavoshare.h"

namespace Unit1 {

std::string languageOfLocale(const std::string& locale) {
    const bool german = locale.size() >= 2 && cp1252::toLower(static_cast<uint8_t>(locale[0])) == 'd' &&
                        cp1252::toLower(static_cast<uint8_t>(locale[1])) == 'e';
    return german ? "de" : "en";
}

std::string localeLanguage() {
    // The order in which the C library itself chooses the language of its messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return languageOfLocale(value);
    }
    return languageOfLocale("");
}

void getLanguage(std::string& code) {
    std::string value;
    tavoshare::readRegistryValue("language", tavoshare::productNumber(), value);
    if (value.empty()) {
        code = localeLanguage();
        return;
    }
    code = value.size() == 2 ? value : "de";
}

bool isEnglish() {
    std::string code;
    getLanguage(code);
    return code != "de";
}

bool isFrench() {
    std::string code;
    getLanguage(code);
    return code == "fr";
}

namespace {
std::string languageCode() {
    std::string code;
    getLanguage(code);
    return code;
}
}  // namespace

void installLanguage() {
    textseam::setLanguageSource(languageCode);
}

}  // namespace Unit1
