#include "platform/little_endian.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Evaluated by the compiler: the helpers are usable in constant expressions.
constexpr std::array<unsigned char, 4> kWord{0x78, 0x56, 0x34, 0x12};
static_assert(platform::readU32(kWord.data()) == 0x12345678);
static_assert(platform::readU16(kWord.data() + 2) == 0x1234);

struct WordCase {
    const char* name;
    std::string bytes;  // eight bytes, read at an odd offset of a char buffer
    std::uint16_t u16;
    std::uint32_t u32;
    std::uint64_t u64;
};

TEST(LittleEndian, ReadsAndWritesEveryWidth) {
    const WordCase cases[] = {
        {"zero", std::string(8, '\0'), 0, 0, 0},
        {"low byte first", "\x01\x02\x03\x04\x05\x06\x07\x08", 0x0201, 0x04030201,
         0x0807060504030201},
        // A char byte with its high bit set is negative; it must not spread
        // its sign into the higher bytes.
        {"high bits set", "\x80\xFF\x90\xFE\xA0\xFD\xB0\xFC", 0xFF80, 0xFE90FF80,
         0xFCB0FDA0FE90FF80},
        {"all ones", std::string(8, '\xFF'), 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFFFFFFFFFF},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string buffer = "?" + c.bytes;
        const char* at = buffer.data() + 1;
        EXPECT_EQ(platform::readU16(at), c.u16);
        EXPECT_EQ(platform::readU32(at), c.u32);
        EXPECT_EQ(platform::readU64(at), c.u64);
        EXPECT_EQ(platform::readU32(reinterpret_cast<const unsigned char*>(at)), c.u32);

        std::string written(9, '?');
        platform::writeLittleEndian(written.data() + 1, c.u64);
        EXPECT_EQ(written.substr(1), c.bytes);
        std::string appended = "?";
        platform::appendU16(appended, c.u16);
        platform::appendU32(appended, c.u32);
        EXPECT_EQ(appended, "?" + c.bytes.substr(0, 2) + c.bytes.substr(0, 4));
    }
}

}  // namespace
