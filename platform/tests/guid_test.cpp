/*
 * Checks the text form, the memory layout and the creation of GUIDs. One identifier is written out
 * three ways, as text, as fields and as bytes, and the conversions are compared with these in both
 * directions. Created GUIDs have no known value, so they are checked for their fixed bits, for
 * surviving a round trip through text, and for not repeating.
 */
#include "platform/guid.h"
#include "platform/com.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::Guid;

// The identifier of IProjectUI: bytes as COM lays the structure out in memory.
constexpr std::string_view kProjectUiText = "{2598F04C-3249-4CAF-B362-76587FF342C9}";
constexpr Guid kProjectUi{
    0x2598F04C, 0x3249, 0x4CAF, {0xB3, 0x62, 0x76, 0x58, 0x7F, 0xF3, 0x42, 0xC9}};
// The first three fields are stored low byte first, so 0x2598F04C becomes 4C F0 98 25 and 0x3249
// becomes 49 32. The last eight bytes keep their order.
constexpr platform::GuidBytes kProjectUiBytes{0x4C, 0xF0, 0x98, 0x25, 0x49, 0x32, 0xAF, 0x4C,
                                              0xB3, 0x62, 0x76, 0x58, 0x7F, 0xF3, 0x42, 0xC9};

TEST(GuidTest, FormatsAndParsesTheRegistryForm) {
    EXPECT_EQ(platform::formatGuid(kProjectUi), kProjectUiText);
    EXPECT_EQ(platform::formatGuid(platform::IID_IUnknown),
              "{00000000-0000-0000-C000-000000000046}");
    EXPECT_EQ(platform::parseGuid(kProjectUiText), kProjectUi);
    // Parsing takes lower-case digits as well, while formatting writes upper case.
    EXPECT_EQ(platform::parseGuid("{2598f04c-3249-4caf-b362-76587ff342c9}"), kProjectUi);
}

TEST(GuidTest, RefusesEverythingButTheExactForm) {
    // The text with its last hyphen moved to the end has the right length and characters, so it is
    // the positions that must be checked.
    for (const char* text :
         {"", "2598F04C-3249-4CAF-B362-76587FF342C9", "{2598F04C-3249-4CAF-B362-76587FF342C}",
          "{2598F04C-3249-4CAF-B362-76587FF342C9}x", " {2598F04C-3249-4CAF-B362-76587FF342C9}",
          "{2598F04C-3249-4CAF-B36276587FF342C9-}", "{2598F04C+3249-4CAF-B362-76587FF342C9}",
          "{2598F04G-3249-4CAF-B362-76587FF342C9}", "(2598F04C-3249-4CAF-B362-76587FF342C9)"})
        EXPECT_EQ(platform::parseGuid(text), std::nullopt) << text;
}

TEST(GuidTest, BytesFollowTheInMemoryLayout) {
    EXPECT_EQ(platform::guidToBytes(kProjectUi), kProjectUiBytes);
    EXPECT_EQ(platform::guidFromBytes(kProjectUiBytes), kProjectUi);
}

TEST(GuidTest, CreatedGuidsAreRandomVersionFour) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const Guid guid = platform::createGuid();
        // The version is the top four bits of data3: 0x4CAF >> 12 is 4.
        EXPECT_EQ(guid.data3 >> 12, 4);
        // The variant is the top two bits, binary 10, so this byte lies between 0x80 and 0xBF.
        EXPECT_EQ(guid.data4[0] >> 6, 2);
        const std::string text = platform::formatGuid(guid);
        EXPECT_EQ(platform::parseGuid(text), guid);
        EXPECT_TRUE(seen.insert(text).second) << "repeated " << text;
    }
}

}  // namespace
