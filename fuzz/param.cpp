// "param.txt" of a table environment: read into the table's settings while a saved game is on the
// table, which is then drawn with them.
#include "core/draw/glu_background.h"
#include "core/table/envparam.h"
#include "fuzz/shell.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool loaded = fuzzshell::loadGame(fuzzsupport::mirroredData() + "/data/help/tut1");
    (void)loaded;
    const TEnvParam before = envParam;
    envparam::readParamText(envParam, fuzzsupport::text(data, size));
    glu::setBackgroundGrey(envParam.gray);
    fuzzshell::frames(1);
    envParam = before;
    return 0;
}
