#pragma once
// Deterministic book-like input for the package benchmarks: HTML text from a
// small vocabulary, which LZO compresses about as well as real pages.

#include <cstdint>
#include <random>
#include <string>

inline std::string htmlText(std::size_t length, unsigned seed) {
    static const char* const kWords[] = {
        "the",  "book", "binding", "paper", "<p>",   "</p>",  "ink",   "signature", "press",
        "type", "a",    "of",      "and",   "<em>",  "</em>", "folio", "margin",    "leaf",
        "sewn", "to",   "with",    "glue",  "board", "cloth", "<br/>", "spine",     "cover",
    };
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kWords) - 1);
    std::string text = "<html><head><title>Page</title></head><body>\n";
    while (text.size() < length) {
        text += kWords[pick(generator)];
        text += generator() % 12 == 0 ? '\n' : ' ';
    }
    text.resize(length);
    return text;
}
