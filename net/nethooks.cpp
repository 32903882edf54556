#include "net/nethooks.h"

namespace nethooks {

Hooks& hooks() {
    static Hooks table;
    return table;
}

}  // namespace nethooks
