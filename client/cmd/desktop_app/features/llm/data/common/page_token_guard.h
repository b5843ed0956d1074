#pragma once

// Keeps a page-token listing finite: a token that comes back, a token with surrounding white space
// or a listing beyond its page bound fails the listing instead of looping.

#include <set>
#include <string>
#include <utility>

namespace tolvane {

class PageTokenGuard {
public:
    static constexpr int kDefaultMaxPages = 1000;

    // `listing` names the call in the failure ("listThreads returned a repeated page token").
    explicit PageTokenGuard(int maxPages = kDefaultMaxPages, std::string listing = {})
        : maxPages_(maxPages), listing_(std::move(listing)) {}

    // Records the token of the page just read; true when another page is to be asked for with it.
    // Throws LlmReplyError for a repeated or padded token, or once the bound is passed.
    bool advance(const std::string& nextPageToken);

private:
    int maxPages_;
    std::string listing_;
    int pages_ = 0;
    std::set<std::string> seen_;
};

} // namespace tolvane
