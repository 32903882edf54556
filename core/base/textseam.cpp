#include "core/base/textseam.h"

namespace textseam {

namespace {
FragmentLookup fragmentLookup = nullptr;
LanguageSource languageSource = nullptr;
}  // namespace

void setFragmentLookup(FragmentLookup lookup) { fragmentLookup = lookup; }

void setLanguageSource(LanguageSource source) { languageSource = source; }

std::string getFragment(const std::string& key, const std::string& s1, const std::string& s2,
                        const std::string& s3, const std::string& s4) {
    return fragmentLookup ? fragmentLookup(key, s1, s2, s3, s4) : std::string();
}

std::string language() {
    std::string code = languageSource ? languageSource() : std::string();
    return code.empty() ? "de" : code;
}

bool isEnglish() { return language() != "de"; }

}  // namespace textseam
