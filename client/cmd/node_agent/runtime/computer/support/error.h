#pragma once

#include <memory>
#include <string>
#include <vector>

namespace computer {

// An error value in the driver's style: compared by identity, possibly wrapping one cause or
// joining several. `is` finds a target anywhere in that tree, which is how the layers above
// classify failures without looking at texts.
class Error {
public:
    Error() = default;

    // A new error, distinct from every other one, even with the same text.
    static Error make(std::string message);
    // A new error with its own text that keeps `cause` attached (identifiable by `is`).
    static Error wrap(std::string message, const Error& cause);
    // All non-empty errors joined into one; none when all are empty.
    static Error join(const std::vector<Error>& errors);

    explicit operator bool() const { return node_ != nullptr; }
    std::string message() const;
    bool is(const Error& target) const;
    bool same(const Error& other) const { return node_ == other.node_; }

private:
    struct Node {
        std::string message;
        std::vector<Error> causes;
        bool joined = false;
    };
    std::shared_ptr<const Node> node_;
};

// A value together with the error of the call that produced it.
template <class T>
struct Result {
    T value{};
    Error err;
};

} // namespace computer
