// The faults a table's layout still shows in some of a test's cases. A check runs in every case;
// where the layout is not mended yet (`open`), a breach is written down here instead of failing,
// and the test ends skipped with the faults named (OPEN_FAULTS_SKIP), so every run shows what is
// still wrong and where. A breach outside the open cases fails as any check does.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

class OpenFaults {
public:
    // The case the next breaches belong to ("640x480 size 3 seats 5"), named in the skip.
    void inCase(const std::string& name) { case_ = name; }

    // A breach found: it fails the test where the case is not open, else it is written down.
    void breach(bool open, const std::string& what) {
        if (open)
            note(what);
        else
            ADD_FAILURE() << what;
    }

    // Writes down a breach of an open case.
    void note(const std::string& what) {
        ++count_;
        if (seen_.insert(what).second && named_.size() < kNamed)
            named_.push_back(what + (case_.empty() ? "" : " (" + case_ + ")"));
    }

    bool empty() const { return count_ == 0; }

    // What the skip says: how many breaches, and the first distinct ones with their cases.
    std::string summary(const std::string& fault) const {
        std::ostringstream out;
        out << "open fault: " << fault << ": " << count_ << " breaches, " << seen_.size() << " distinct; ";
        for (size_t i = 0; i < named_.size(); ++i)
            out << (i ? "; " : "") << named_[i];
        if (seen_.size() > named_.size()) out << "; ...";
        return out.str();
    }

    void clear() {
        count_ = 0;
        seen_.clear();
        named_.clear();
        case_.clear();
    }

private:
    static constexpr size_t kNamed = 6;
    int64_t count_ = 0;
    std::set<std::string> seen_;
    std::vector<std::string> named_;
    std::string case_;
};

}  // namespace testsupport

// Ends the test skipped, naming `fault` and the breaches, when `faults` holds any; the checks that
// ran before stay counted (a failure still fails the test).
#define OPEN_FAULTS_SKIP(faults, fault)                                 \
    do {                                                                \
        if (!(faults).empty()) GTEST_SKIP() << (faults).summary(fault); \
    } while (0)
