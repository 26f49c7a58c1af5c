/*
 * Turns the result of a check into text for people and for programs: one line per finding, a
 * one-line summary, and a JSON document that holds both. The finding line and the JSON get the
 * file name from the same helper, so a finding carries the same path in either form. Strings bound
 * for JSON pass through one escaping function, while numbers are written bare. The functions only
 * read their arguments and return new strings, so they share no state and can be called in any
 * order.
 */
#include "check/report.h"

#include <cstdio>

namespace check {

namespace {

// A finding without a file is reported against the settings file. Otherwise the folder is put in
// front with exactly one slash added if it lacks one: "book" and "book/" both turn "a.htm" into
// "book/a.htm".
std::string displayPath(const Finding& finding, const ReportNames& names) {
    if (finding.file.empty()) return names.settingsFile;
    if (names.folder.empty()) return finding.file;
    return names.folder + (names.folder.ends_with('/') ? "" : "/") + finding.file;
}

// Only a count of exactly 1 takes the singular, so zero reads "0 errors".
std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The length of the UTF-8 sequence at the start of `text`, or 0 when it is
// not one (a GBK name, a stray byte).
std::size_t utf8Length(std::string_view text) {
    // `text` must not be empty. The cast matters where char is signed: a byte such as 0xE2 would
    // otherwise be negative and pass as ASCII.
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    // A sequence cut off by the end of the text counts as invalid: E2 82 at the end asks for three
    // bytes but only two remain.
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// A JSON string; bytes that are not UTF-8 become U+FFFD, since JSON text
// must be UTF-8.
std::string jsonString(std::string_view text) {
    std::string json = "\"";
    while (!text.empty()) {
        const char c = text[0];
        const std::size_t length = utf8Length(text);
        if (length == 0) {
            json += "\\ufffd";
            // Only one byte is dropped, so valid text right after a bad byte is still kept.
            text.remove_prefix(1);
            continue;
        }
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            json += escaped;
        } else {
            json.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return json + "\"";
}

}  // namespace

std::string findingLine(const Finding& finding, const ReportNames& names) {
    std::string line = displayPath(finding, names);
    if (finding.line > 0) line += ":" + std::to_string(finding.line);
    // A column means nothing without its line, so it is printed only when both are above zero:
    // "a.htm:12:5: ", "a.htm:12: " or just "a.htm: ".
    if (finding.line > 0 && finding.column > 0) line += ":" + std::to_string(finding.column);
    return line + ": " + severityName(finding.severity) + ": " + finding.message + " [" +
           finding.code + "]";
}

std::string summaryLine(const CheckSummary& summary) {
    std::string line = counted(summary.errors, "error", "errors") + ", " +
                       counted(summary.warnings, "warning", "warnings") + ", " +
                       counted(summary.notes, "note", "notes") + " in " +
                       counted(summary.files, "file", "files") + " (" +
                       counted(summary.pages, "page", "pages") + ")";
    if (summary.unreferencedBytes > 0) {
        line += "; unreferenced files hold " + std::to_string(summary.unreferencedBytes) + " bytes";
    }
    return line;
}

std::string toJson(const CheckResult& result, const ReportNames& names) {
    std::string json = "{\"findings\":[";
    // Empty before the first finding and a comma from then on, so no findings give a valid empty
    // array.
    const char* separator = "";
    for (const Finding& finding : result.findings) {
        json += separator;
        separator = ",";
        json += "{\"severity\":" + jsonString(severityName(finding.severity)) +
                ",\"code\":" + jsonString(finding.code) +
                ",\"file\":" + jsonString(displayPath(finding, names)) +
                ",\"line\":" + std::to_string(finding.line) +
                ",\"column\":" + std::to_string(finding.column) +
                ",\"target\":" + jsonString(finding.target) +
                ",\"message\":" + jsonString(finding.message) + "}";
    }
    const CheckSummary& summary = result.summary;
    json += "],\"summary\":{\"errors\":" + std::to_string(summary.errors) +
            ",\"warnings\":" + std::to_string(summary.warnings) +
            ",\"notes\":" + std::to_string(summary.notes) +
            ",\"files\":" + std::to_string(summary.files) +
            ",\"pages\":" + std::to_string(summary.pages) +
            ",\"unreferencedBytes\":" + std::to_string(summary.unreferencedBytes) + "}}\n";
    return json;
}

}  // namespace check
