// Localised texts as the card core and the controller need them, before and apart from the
// framework that owns the text tables. The framework registers its fragment lookup here; the
// shell registers the language choice. Without them a fragment is the empty text and the
// language is "de", the program's language when none is chosen.
#pragma once
#include <string>

namespace textseam {

using FragmentLookup = std::string (*)(const std::string& key, const std::string& s1, const std::string& s2,
                                       const std::string& s3, const std::string& s4);
using LanguageSource = std::string (*)();

void setFragmentLookup(FragmentLookup lookup);
void setLanguageSource(LanguageSource source);

// The localised text of a fragment key ("f_..."), its "%" marks filled in order by s1..s4.
std::string getFragment(const std::string& key, const std::string& s1 = std::string(),
                        const std::string& s2 = std::string(), const std::string& s3 = std::string(),
                        const std::string& s4 = std::string());
// The two-letter language code of the user's choice.
std::string language();
// True unless the language is German.
bool isEnglish();

}  // namespace textseam
