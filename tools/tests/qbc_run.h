#pragma once
// Running the built qbc in tests: a scratch folder per test, a copy of the
// sample book in it, and qbc's exit status, standard output and error. qbc
// runs in the C locale, so it speaks English whatever the machine's language,
// unless a test names another.

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>

struct QbcResult {
    int status = -1;
    std::string out;
    std::string err;
};

class QbcTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_ / name; }

    static std::string read(const std::string& file) { return readWholeFile(file); }
    // Writes `bytes` to `name` in the scratch folder; returns its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        return folder_.write(name, bytes);
    }

    // Copies examples/sample into the scratch folder; returns its folder.
    std::string copySample() const {
        const std::string copy = path("sample");
        std::filesystem::copy(std::string(QB_SOURCE_DIR) + "/examples/sample", copy,
                              std::filesystem::copy_options::recursive);
        return copy;
    }

    // The sample project over a copy of the sample book; its books go to
    // sample/out.
    std::string sampleProject() const {
        const std::string sample = copySample();
        std::string project = read(sample + "/sample.qbj");
        const std::string placeholder = "/quillbind-sample";
        for (auto at = project.find(placeholder); at != std::string::npos;
             at = project.find(placeholder, at + sample.size())) {
            project.replace(at, placeholder.size(), sample);
        }
        return write("sample/sample.qbj", project);
    }

    // Runs `qbc args...` in the scratch folder.
    QbcResult qbc(const std::vector<std::string>& args) const { return run(QBC_PROGRAM, args); }
    // The same with the system locale `language` (as LANG, e.g. "zh_CN.UTF-8").
    QbcResult qbcIn(const std::string& language, const std::vector<std::string>& args) const {
        return execute(commandLine(QBC_PROGRAM, args), language);
    }

    // Runs a program in the scratch folder, each argument quoted for the shell.
    QbcResult run(const std::string& program, const std::vector<std::string>& args) const {
        return execute(commandLine(program, args));
    }

    // Runs a shell command line as a user types it, in the scratch folder,
    // which is also the home folder; qbc is found on the PATH.
    QbcResult shell(const std::string& line) const {
        const std::string bin = std::filesystem::path(QBC_PROGRAM).parent_path().string();
        return execute("HOME=" + quoted(folder_.path()) + " PATH=" + quoted(bin) +
                       ":\"$PATH\" sh -c " + quoted(line));
    }

private:
    static std::string commandLine(const std::string& program,
                                   const std::vector<std::string>& args) {
        std::string command = quoted(program);
        for (const std::string& arg : args) command += " " + quoted(arg);
        return command;
    }

    // Only LANG is left to name the language: LANGUAGE, LC_ALL and
    // LC_MESSAGES would each override it.
    QbcResult execute(const std::string& command, const std::string& language = "C") const {
        const std::string redirected =
            "cd " + quoted(folder_.path()) +
            " && LANGUAGE= LC_ALL= LC_MESSAGES= LANG=" + quoted(language) + " " + command + " >" +
            quoted(path(".out")) + " 2>" + quoted(path(".err"));
        const int status = std::system(redirected.c_str());
        QbcResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(path(".out")),
                         read(path(".err"))};
        std::filesystem::remove(path(".out"));
        std::filesystem::remove(path(".err"));
        return result;
    }

    static std::string quoted(const std::string& text) {
        std::string result = "'";
        for (const char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return result + "'";
    }

    TempFolder folder_;
};
