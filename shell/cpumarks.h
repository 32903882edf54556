// CPU marks of the start-up: with ZZ_CPU_MARKS set in the environment the program prints on
// standard output how many CPU seconds it had used once the first frame with the game choice on
// it was shown, and what a game's button on it cost up to the end of the next frame. The script
// bench/start_time reads them; without the variable nothing is measured or printed.
#pragma once

class TOZKApplication;

namespace cpumarks {

// Reads the environment once.
void install();
// At the start of each frame (the one before has been shown).
void frameBegins(TOZKApplication& app);
// A game's button on the game choice was pressed.
void gameChosen();

}  // namespace cpumarks
