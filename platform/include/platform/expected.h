#pragma once
// A value or the reason there is none: the return form of every step that
// can fail without being a load or a save (those throw). `Expected<void>`
// says "done" or why not. A room whose callers tell failures apart by kind
// gives its own failure type as `E` (package::ZpkFailure); it must hold the
// reason's text as `reason`.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// The reason a step failed, wrapped so that a reason is never taken for a
// string value: `return Failure{"Cannot open " + path};`.
struct Failure {
    std::string reason;
};

template <class T, class E = Failure>
class [[nodiscard]] Expected {
public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Expected(E failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    explicit operator bool() const noexcept { return state_.index() == 0; }

    // Throws std::bad_variant_access when there is no value.
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    template <class U>
    T value_or(U&& fallback) const& {
        return *this ? value() : static_cast<T>(std::forward<U>(fallback));
    }
    template <class U>
    T value_or(U&& fallback) && {
        return *this ? std::move(*this).value() : static_cast<T>(std::forward<U>(fallback));
    }

    // Throws std::bad_variant_access when there is a value.
    const E& failure() const { return std::get<1>(state_); }
    // Empty when there is a value.
    std::string reason() const { return *this ? std::string() : failure().reason; }

    // A failure equals no value.
    friend bool operator==(const Expected& expected, const T& value) {
        return expected && *expected == value;
    }

private:
    std::variant<T, E> state_;
};

template <class E>
class [[nodiscard]] Expected<void, E> {
public:
    Expected() = default;
    Expected(E failure) : failure_(std::move(failure)) {}

    explicit operator bool() const noexcept { return !failure_; }

    // Throws std::bad_optional_access when done.
    const E& failure() const { return failure_.value(); }
    // Empty when done.
    std::string reason() const { return failure_ ? failure_->reason : std::string(); }

private:
    std::optional<E> failure_;
};

}  // namespace platform
