#include "runtime/computer/support/error.h"

namespace computer {

Error Error::make(std::string message)
{
    Error e;
    e.node_ = std::make_shared<const Node>(Node{std::move(message), {}, false});
    return e;
}

Error Error::wrap(std::string message, const Error& cause)
{
    Error e;
    e.node_ = std::make_shared<const Node>(Node{std::move(message), {cause}, false});
    return e;
}

Error Error::join(const std::vector<Error>& errors)
{
    std::vector<Error> kept;
    for (const Error& err : errors) {
        if (err)
            kept.push_back(err);
    }
    if (kept.empty())
        return {};
    Error e;
    e.node_ = std::make_shared<const Node>(Node{{}, std::move(kept), true});
    return e;
}

std::string Error::message() const
{
    if (!node_)
        return {};
    if (!node_->joined)
        return node_->message;
    std::string text;
    for (const Error& cause : node_->causes) {
        if (!text.empty())
            text += '\n';
        text += cause.message();
    }
    return text;
}

bool Error::is(const Error& target) const
{
    if (!node_ || !target.node_)
        return false;
    if (node_ == target.node_)
        return true;
    for (const Error& cause : node_->causes) {
        if (cause.is(target))
            return true;
    }
    return false;
}

} // namespace computer
