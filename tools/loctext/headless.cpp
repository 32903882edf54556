#include "tools/loctext/headless.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "controller/panels/tablepanels.h"
#include "core/base/textseam.h"
#include "framework/ozkapp.h"
#include "platform/files.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/language.h"
#include "shell/rulesdialogs.h"

namespace loctext {

namespace {

bool saveEnv(const char* name, std::string& value) {
    const char* v = std::getenv(name);
    if (v) value = v;
    return v != nullptr;
}

void restoreEnv(const char* name, bool had, const std::string& value) {
    if (had)
        setenv(name, value.c_str(), 1);
    else
        unsetenv(name);
}

}  // namespace

HeadlessCatalogue::HeadlessCatalogue(const std::string& language, const std::string& dataRoot) {
    char tmpl[] = "/tmp/zzcatalogueXXXXXX";
    scratch_ = mkdtemp(tmpl) ? tmpl : "/tmp";
    hadConfig_ = saveEnv("XDG_CONFIG_HOME", savedConfig_);
    hadData_ = saveEnv("XDG_DATA_HOME", savedData_);
    setenv("XDG_CONFIG_HOME", (scratch_ + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch_ + "/share").c_str(), 1);
    files::makeDirs(scratch_ + "/config/ZibZibDemo");
    files::writeTextAtomic(
        scratch_ + "/config/ZibZibDemo/registry.txt",
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\derudud\\kartenspiele\\161]\r\nlanguage=" + language + "\r\n");
    Unit1::installLanguage();
    app_ = std::make_unique<TOZKApplication>(ws_);  // it makes its own dialogs
    app_->baseFolder = dataRoot.empty() ? scratch_ : dataRoot;
    app_->settingsFolder = scratch_ + "/config/ZibZibDemo";
    files::makeDirs(app_->settingsFolder);
    if (!dataRoot.empty()) {
        app_->setLanguage(Unit1::isEnglish() ? "english" : "deutsch", Unit1::isEnglish() ? 2 : 1);
        app_->localizefrags();
        app_->localizemess();
    }
    catalog::reset();
    // Ids in the order asked, the same name the same id: nothing is loaded.
    catalog::setTextureLoader([ids = std::map<std::string, int32_t>()](const std::string& name) mutable {
        return ids.emplace(name, int32_t(1000 + ids.size())).first->second;
    });
    std::string title = "Zib Zib";  // the program start's title
    catalog::diagcreate(*app_, title);
}

HeadlessCatalogue::~HeadlessCatalogue() {
    catalog::reset();
    catalog::setTextureLoader(nullptr);
    rulesdialogs::reset();
    tablepanels::reset();
    app_.reset();
    textseam::setLanguageSource(nullptr);
    restoreEnv("XDG_CONFIG_HOME", hadConfig_, savedConfig_);
    restoreEnv("XDG_DATA_HOME", hadData_, savedData_);
    std::error_code ec;
    if (scratch_ != "/tmp") std::filesystem::remove_all(scratch_, ec);
}

}  // namespace loctext
