#include "shell/catalog/language.h"

#include "core/base/textseam.h"
#include "shell/tavoshare.h"

namespace Unit1 {

void getLanguage(std::string& code) {
    code = "de";
    std::string value;
    tavoshare::readRegistryValue("language", tavoshare::productNumber(), value);
    if (value.size() == 2) code = value;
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
