/*
 * Gives a test its own directory for as long as a TempFolder object lives, and writes files into
 * it.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its
// contents at the end of the test.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qbplatform-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    std::string write(const std::string& name, const std::string& content) const
    {
        const std::string file = *this / name;
        // The stream is a temporary and closes at the semicolon, before the path is returned, so a
        // reader does not meet buffered content.
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

private:
    std::string path_;
};
