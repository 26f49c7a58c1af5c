/*
 * Checks the RC4 cipher against known vectors, then checks that one cipher object carries its
 * keystream on from call to call. Since apply() works in place and advances the object's state,
 * each independent run builds a new Rc4 from the key.
 */
#include "package/rc4.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace package;

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The published test vectors of RC4.
TEST(Rc4Test, MatchesPublishedVectors) {
    const struct {
        const char* key;
        const char* plain;
        std::vector<std::uint8_t> cipher;
    } cases[] = {
        {"Key", "Plaintext", {0xBB, 0xF3, 0x16, 0xE8, 0xD9, 0x40, 0xAF, 0x0A, 0xD3}},
        {"Wiki", "pedia", {0x10, 0x21, 0xBF, 0x04, 0x20}},
        {"Secret",
         "Attack at dawn",
         {0x45, 0xA0, 0x1F, 0x64, 0x5F, 0xC3, 0x5B, 0x38, 0x35, 0x52, 0x54, 0x4B, 0x9B, 0xF5}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = bytesOf(c.plain);
        Rc4(bytesOf(c.key)).apply(bytes);
        EXPECT_EQ(bytes, c.cipher) << c.key;
        // RC4 XORs data with the keystream, so applying it again from a fresh state restores the
        // plain text.
        Rc4(bytesOf(c.key)).apply(bytes);
        EXPECT_EQ(bytes, bytesOf(c.plain)) << c.key;
    }
}

TEST(Rc4Test, KeystreamContinuesAcrossCalls) {
    const std::vector<std::uint8_t> key = bytesOf("sixteen byte key");
    // Enciphering zeros yields the keystream itself, so any slip in position shows up directly.
    std::vector<std::uint8_t> whole(100, 0);
    Rc4(key).apply(whole);
    std::vector<std::uint8_t> pieces(100, 0);
    Rc4 cipher(key);
    // Split into 37 and 63 bytes; a cipher that restarted at the second call would differ from
    // byte 37 on.
    cipher.apply(std::span(pieces).first(37));
    cipher.apply(std::span(pieces).subspan(37));
    EXPECT_EQ(pieces, whole);
}

}  // namespace
