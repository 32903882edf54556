// The rules dialogs of Schnapsen and Sechsundsechzig: the same elements, only the trump exchange
// names a different card.
#pragma once
#include <cstdint>

class TOZKFramework;

namespace catalog {

// The element numbers of dia_regeln[gtSchnapsen] and dia_regeln[gtSechsundsechzig] (0 until
// built); both dialogs have the same numbers.
struct SchnapsenRules {
    int32_t dialog = 0, resetButton = 0;
    int32_t bummerl = 0;           // match length in Bummerl
    int32_t pointsPerBummerl = 0;  // 7 or 11
    int32_t closing = 0;           // the stock may be closed
    int32_t trumpExchange = 0;     // the trump card may be exchanged
};
extern SchnapsenRules schnapsenRules;
extern SchnapsenRules sechsundsechzigRules;

// Build the dialogs with their tab pages; answer their numbers.
int32_t buildRules_schnapsen(TOZKFramework& app);
int32_t buildRules_66(TOZKFramework& app);

}  // namespace catalog
