#include "platform/expected.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

namespace {

using platform::Expected;
using platform::Failure;

// With a string value, the value and the reason share a type: a failure must
// never pass for a value, whatever its text.
TEST(ExpectedTest, AFailureIsNeverTakenForAValue) {
    const Expected<std::string> failed = Failure{"text"};
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.reason(), "text");
    EXPECT_FALSE(failed == std::string("text"));
    EXPECT_EQ(failed.value_or("fallback"), "fallback");
    EXPECT_THROW(static_cast<void>(failed.value()), std::bad_variant_access);

    // The same text stored as a value: it now compares equal, and a success answers reason() with
    // an empty string.
    const Expected<std::string> found = std::string("text");
    EXPECT_TRUE(found);
    EXPECT_EQ(found, "text");
    EXPECT_EQ(found.reason(), "");
}

TEST(ExpectedTest, HoldsAMoveOnlyValue) {
    Expected<std::unique_ptr<int>> held = std::make_unique<int>(7);
    ASSERT_TRUE(held);
    const std::unique_ptr<int> taken = std::move(*held);
    EXPECT_EQ(*taken, 7);
}

TEST(ExpectedTest, VoidSaysDoneOrWhyNot) {
    const Expected<void> done;
    EXPECT_TRUE(done);
    EXPECT_EQ(done.reason(), "");
    const Expected<void> failed = Failure{"Cannot write x: No space left on device"};
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.reason(), "Cannot write x: No space left on device");
}

// A room's own failure type travels whole, so callers can tell kinds apart.
TEST(ExpectedTest, KeepsTheKindOfAFailureOfItsOwnType) {
    enum class Kind { none, missing, damaged };
    struct KindedFailure {
        Kind kind = Kind::none;
        std::string reason;
    };
    const Expected<int, KindedFailure> failed = KindedFailure{Kind::damaged, "bad record"};
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.failure().kind, Kind::damaged);
    EXPECT_EQ(failed.reason(), "bad record");
    const Expected<int, KindedFailure> found = 3;
    EXPECT_EQ(found, 3);
    EXPECT_THROW(static_cast<void>(found.failure()), std::bad_variant_access);

    const Expected<void, KindedFailure> refused = KindedFailure{Kind::missing, "no file"};
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().kind, Kind::missing);
    EXPECT_EQ(refused.reason(), "no file");
    EXPECT_TRUE((Expected<void, KindedFailure>{}));
}

}  // namespace
