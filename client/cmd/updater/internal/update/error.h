#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace updater {

// An error is its message. Wrapping messages are "sentence: cause", as every command prints them.
class Error {
public:
    explicit Error(std::string message) : message_(std::move(message)) {}
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// Empty on success.
using Status = std::optional<Error>;

inline Error wrap(std::string_view sentence, const Error& cause)
{
    return Error(std::string(sentence) + ": " + cause.message());
}

// "op path: reason" for a failed system call, reason from errno.
Error systemError(std::string_view op, std::string_view path, int errnum);

template <class T>
class Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error error) : v_(std::move(error)) {}
    bool ok() const { return v_.index() == 0; }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    const Error& error() const { return std::get<1>(v_); }
    Status status() const { return ok() ? Status() : Status(error()); }

private:
    std::variant<T, Error> v_;
};

} // namespace updater
