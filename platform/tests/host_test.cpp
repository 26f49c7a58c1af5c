/*
 * Checks that a work buffer is usable over its whole requested size, and that moving one hands
 * over the memory and leaves the source empty.
 */
#include "platform/host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

TEST(WorkBufferTest, EveryByteAskedForIsUsableAndStartsAtAHugePage) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    // The sizes cover a single byte, exactly one huge page, and one that is no multiple of it: 5 *
    // 2 MiB + 3.
    for (const std::size_t size :
         {std::size_t{1}, std::size_t{4096}, kHugePage, 5 * kHugePage + 3}) {
        SCOPED_TRACE(size);
        platform::WorkBuffer buffer(size);
        ASSERT_NE(buffer.data(), nullptr);
        EXPECT_GE(buffer.size(), size);
#if !defined(_WIN32)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % kHugePage, 0u);
#endif
        // Touches the full range asked for, since memory that is not really mapped would fault
        // only on use.
        std::memset(buffer.data(), 0x5a, size);
        EXPECT_EQ(buffer.data()[0], 0x5a);
        EXPECT_EQ(buffer.data()[size - 1], 0x5a);
    }
}

TEST(WorkBufferTest, AMoveHandsOverTheMemory) {
    platform::WorkBuffer first(100);
    first.data()[99] = 7;
    platform::WorkBuffer second(std::move(first));
    EXPECT_EQ(first.data(), nullptr);
    EXPECT_EQ(first.size(), 0u);
    EXPECT_EQ(second.data()[99], 7);

    platform::WorkBuffer third(10);
    // Assigns to a buffer that already owns memory, unlike the construction above.
    third = std::move(second);
    EXPECT_EQ(second.data(), nullptr);
    EXPECT_EQ(third.data()[99], 7);
    EXPECT_EQ(platform::WorkBuffer(0).data(), nullptr);
}

}  // namespace
