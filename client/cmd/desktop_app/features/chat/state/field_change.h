#pragma once

// One argument of a copy that tells "not given" from "given as nothing":
//
//   message.copyWith({.errorMessage = clearField});        // clears
//   message.copyWith({.failure = failure});                // replaces
//   message.copyWith({});                                  // keeps both

#include <optional>
#include <utility>

namespace tolvane {

struct ClearField {};
inline constexpr ClearField clearField{};

template <class T>
class FieldChange {
public:
    FieldChange() = default;
    FieldChange(ClearField) : given_(true) {}
    FieldChange(T value) : given_(true), value_(std::move(value)) {}
    FieldChange(std::optional<T> value) : given_(true), value_(std::move(value)) {}

    bool given() const { return given_; }

    std::optional<T> applyTo(const std::optional<T>& current) const
    {
        return given_ ? value_ : current;
    }

private:
    bool given_ = false;
    std::optional<T> value_;
};

} // namespace tolvane
