// "hs.dat": read as the start reads it, then every game's tables shown in the highscore view and
// drawn, and a score entered.
#include <memory>

#include "controller/results/highscores.h"
#include "framework/ozkapp.h"
#include "fuzz/shell.h"
#include "fuzz/support.h"
#include "shell/catalog/catalog.h"
#include "shell/highscoreview.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The tables as a first start writes them.
    auto fresh = std::make_unique<TCG>();
    highscores::resetHighscores(*fresh, false);
    fuzzsupport::addSeed("hs.dat", highscores::encode(fresh->highscores));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TOZKApplication& app = fuzzshell::shell().app();
    fuzzsupport::writeScratch(highscores::filePath(), data, size);
    if (!highscores::loadHighscores(cg)) return 0;
    app.showDialog(catalog::di_highscore);
    for (int32_t game : {0, 1, 8, 17, 18}) {
        cg.gameType = static_cast<uint8_t>(game);
        for (int32_t t = 1; t <= 3; ++t) Unit1::buildhighscore(app, t);
        fuzzshell::drawDialogs();
    }
    cg.gameType = gtZibZib;
    highscores::enterScore(cg, 0, 1, 50);
    std::string line;
    highscores::highscoreLine(line);
    app.hideDialog(catalog::di_highscore);
    return 0;
}
