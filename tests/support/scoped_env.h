// Sets environment variables for the life of one test and puts the old values back, so that no
// test writes into the user's own settings or save folders.
#pragma once
#include <stdlib.h>

#include <string>
#include <vector>

namespace testsupport {

class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const char* name, const std::string& value) { set(name, value); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

    // Sets name to value; a null value removes it.
    void set(const char* name, const char* value) {
        const char* old = getenv(name);
        saved_.push_back({name, old ? std::string(old) : std::string(), old != nullptr});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    void set(const char* name, const std::string& value) { set(name, value.c_str()); }
    // The user's locale, as the program reads it when no key file chooses the language: LANG as
    // given (null: none), LC_ALL and LC_MESSAGES removed so that they do not override it.
    void locale(const char* lang) {
        set("LC_ALL", nullptr);
        set("LC_MESSAGES", nullptr);
        set("LANG", lang);
    }

private:
    struct Saved {
        std::string name, value;
        bool had;
    };
    std::vector<Saved> saved_;
};

}  // namespace testsupport
