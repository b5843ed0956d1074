#pragma once

// The state of something loaded asynchronously: loading, data or error. Loading and error keep the
// previous value, so a view can keep showing it while it refreshes or after a failed refresh.
//
//   using Projects = AsyncValue<QList<Project>>;
//   setState(state().toLoading());                        // refresh, keeps the old list
//   try { setState(Projects::data(co_await fetch())); }
//   catch (...) { setState(state().toError(std::current_exception())); }
//
//   if (value.hasError()) showError(value.errorText());   // the public message, never what()
//   if (value.hasValue()) showList(value.value());
//   if (value.isLoading()) showSpinner();

#include "core/async/error_text.h"
#include "core/async/misuse_check.h"
#include "core/services/public_error_text.h"

#include <QString>

#include <exception>
#include <optional>
#include <utility>

namespace tolvane {

template <typename T>
class AsyncValue {
public:
    enum class Kind { Loading, Data, Error };

    // Loading with no previous value (the default).
    AsyncValue() = default;

    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue data(T value)
    {
        AsyncValue result;
        result.kind_ = Kind::Data;
        result.value_ = std::move(value);
        return result;
    }
    // `text` is what a screen shows for it, by default publicErrorMessage(error).
    static AsyncValue error(std::exception_ptr error, std::optional<QString> text = std::nullopt)
    {
        return AsyncValue().toError(std::move(error), std::move(text));
    }

    // The same value, now loading again.
    AsyncValue toLoading() const
    {
        AsyncValue result = *this;
        result.kind_ = Kind::Loading;
        result.error_ = nullptr;
        result.errorText_.reset();
        return result;
    }
    // The same value, now failed.
    AsyncValue toError(std::exception_ptr error, std::optional<QString> text = std::nullopt) const
    {
        AsyncValue result = *this;
        result.kind_ = Kind::Error;
        result.errorText_ = std::move(text);
        result.error_ = std::move(error);
        return result;
    }

    Kind kind() const { return kind_; }
    bool isLoading() const { return kind_ == Kind::Loading; }
    bool hasError() const { return kind_ == Kind::Error; }
    // True with data, and while loading or failed when a previous value exists.
    bool hasValue() const { return value_.has_value(); }

    // The current or previous value; calling it without one is a programming error.
    const T& value() const
    {
        requireUsage(value_.has_value(), "AsyncValue::value: no value");
        return *value_;
    }
    const T* valueOrNull() const { return value_ ? &*value_ : nullptr; }

    const std::exception_ptr& error() const { return error_; }
    // The text a screen shows for the error, worded when asked so that it follows a language
    // switch: the one given to toError(), else the public message of the error; empty without one.
    QString errorText() const
    {
        if (errorText_) {
            return *errorText_;
        }
        return kind_ == Kind::Error ? publicErrorMessage(error_) : QString();
    }

    // Errors compare by identity: the same failure stored twice is no change.
    bool operator==(const AsyncValue& other) const
    {
        return kind_ == other.kind_ && value_ == other.value_ && error_ == other.error_
            && errorText_ == other.errorText_;
    }

private:
    Kind kind_ = Kind::Loading;
    std::optional<T> value_;
    std::exception_ptr error_;
    std::optional<QString> errorText_;
};

}  // namespace tolvane
