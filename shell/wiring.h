// Joins the shell's command units to the dispatcher and the main step: which routine answers
// which dialog, and what the units ask of each other. The program start calls it once, before
// the main form is made; tests that drive the whole shell call it the same way.
#pragma once

namespace wiring {

void registerCommands();

}  // namespace wiring
