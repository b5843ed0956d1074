#pragma once

// Follows a paged list's next-page tokens to its end. Reading stops at an empty token, at a token
// the node agent handed out before (a server that loops would otherwise keep the caller reading
// for good) or after `maxPages` pages. Only the last of these leaves entries unread, which
// `cutShort` tells, so that a screen can say that it shows the first pages only.
//
//   PageCursor cursor(200);
//   do {
//       request.set_page_token(cursor.token());
//       ... read one page ...
//   } while (cursor.advance(page.next_page_token()));

#include <set>
#include <string>

namespace tolvane {

class PageCursor {
public:
    explicit PageCursor(int maxPages) : maxPages_(maxPages) {}

    // The token of the page to read next ("" for the first).
    const std::string& token() const { return token_; }

    // Takes the token the page just read handed out; false when there is no further page to read.
    bool advance(const std::string& next)
    {
        if (next.empty())
            return false;
        // A repeat is the end of a looping listing, not a further page: checked before the bound,
        // so that a loop closing on the last page allowed is not taken for a longer list.
        if (seen_.contains(next))
            return false;
        if (++read_ >= maxPages_) {
            cutShort_ = true;
            return false;
        }
        seen_.insert(next);
        token_ = next;
        return true;
    }

    // True once reading stopped at `maxPages` with a further page announced.
    bool cutShort() const { return cutShort_; }

private:
    int maxPages_;
    bool cutShort_ = false;
    int read_ = 0;
    std::string token_;
    std::set<std::string> seen_;
};

} // namespace tolvane
