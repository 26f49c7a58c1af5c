#pragma once
// OutputGuard: removes the output file when a compilation ends without
// success, so a failed or cancelled compile leaves no broken book behind.

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace engine {

class OutputGuard {
public:
    OutputGuard() = default;
    ~OutputGuard() {
        std::error_code ignored;  // nothing more can be done about a file that stays
        if (!path_.empty()) std::filesystem::remove(path_, ignored);
    }
    OutputGuard(const OutputGuard&) = delete;
    OutputGuard& operator=(const OutputGuard&) = delete;

    void arm(std::string path) { path_ = std::move(path); }
    void disarm() { path_.clear(); }

private:
    std::string path_;
};

}  // namespace engine
