// The games as the player chooses them against the game types the controller runs: Sechsundsechzig,
// "17 und 4" and Gin Rummy run as Schnapsen, Blackjack and Rommé with a flag in their area of gs,
// and Poker's three limits share one game type. Saves, lists and titles go by the chosen game.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct TCG;
struct TGameState;
class ICardAI;

namespace central {

// The game as the player chose it: Sechsundsechzig, "17 und 4" or Gin Rummy (10, 11, 14) for
// Schnapsen, Blackjack or Rommé whose variant flag gs holds, otherwise the game type itself.
int32_t chosenGame(int32_t gameType, const TGameState& gs);
// The three-letter code a save of that game carries: the variant's own, Poker's by its limit.
std::string saveCode(int32_t gameType, const TGameState& gs);
// Whether a save whose game carries `fileCode` is one the player chose by `listedCode` (the code
// of the list the file was taken from; Poker's plain "pok" stands for any of its limits).
bool sameGameCode(const std::string& fileCode, const std::string& listedCode);
// The variant's names, code and file name into its base game's entries of the name tables.
void copyVariantNames(int32_t variant, int32_t base);
// The names of the variant the controller runs (its flags in gs, Poker's limit) over its base
// game's entries, so the table, the help and every save name the variant.
void applyVariantNames(const TCG& c);
// A game's name as the start screen shows it, in the program's language: a fragment where the
// name differs between the languages, else the name itself. The id's own entry, whatever variant
// runs (gameNames may hold a variant's name over its base game's); empty outside 0..17.
std::string gameTitle(int32_t game);
// The entry gameTitle looks up: a fragment key ("f_...") or the name itself; "" outside 0..17.
const char* gameTitleKey(int32_t game);
// A card-AI object for the game made as a new game makes it (Hearts, Go Fish and Old Maid have
// one; nullptr for the others). Its seats take their strengths from cg.gs as it stands.
std::unique_ptr<ICardAI> makeCardAI(int32_t gameType);

}  // namespace central
