#pragma once
// WordTable: the words of an enumeration, indexed by its values. The table is
// built at compile time from {value, word} pairs, which must list every value
// once, in value order: a reordered, missing or doubled entry does not
// compile.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace vocabulary {

template <typename Enum>
struct Word {
    Enum value;
    const char* text;
};

template <typename Enum, std::size_t N>
class WordTable {
public:
    consteval WordTable(const Word<Enum> (&words)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            // Not a constant expression, so an entry out of order stops the build.
            if (static_cast<std::size_t>(words[i].value) != i) throw "words out of value order";
            texts_[i] = words[i].text;
        }
    }

    constexpr std::string_view operator[](Enum value) const {
        return texts_[static_cast<std::size_t>(value)];
    }
    // The word as a C string, for XML attribute and element names: every word
    // is a string literal, so it is terminated.
    constexpr const char* c_str(Enum value) const { return (*this)[value].data(); }

    // The value spelled `text` (compared exactly), or none.
    constexpr std::optional<Enum> find(std::string_view text) const {
        for (std::size_t i = 0; i < N; ++i) {
            if (texts_[i] == text) return static_cast<Enum>(i);
        }
        return std::nullopt;
    }

    // Every word, in value order.
    constexpr std::span<const std::string_view> texts() const { return texts_; }
    static constexpr std::size_t size() { return N; }

private:
    std::array<std::string_view, N> texts_{};
};

}  // namespace vocabulary
