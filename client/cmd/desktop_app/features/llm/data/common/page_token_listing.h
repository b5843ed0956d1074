#pragma once

// Reads a page-token listing to its end: the first page with an empty token, each further page
// with the token of the page before, until a page hands out no token. A repeated or padded token,
// or a listing beyond its page bound, fails it (PageTokenGuard) instead of looping.
//
//   auto task = readTokenPages<llm::Goal>(
//       [this, request](const std::string& token) mutable {
//           request.set_page_token(token);
//           return listGoals(request);
//       },
//       [](const llm::ListGoalsResponse& page) { return page.goals(); });
//   std::vector<llm::Goal> goals = co_await task;

#include "features/llm/data/common/page_token_guard.h"
#include "features/llm/data/common/repeat_checked_items.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

// Whether a token of white space only ends the listing (the thread service's rule) or fails it.
enum class BlankPageToken { fails, endsListing };

// The names a broken listing's failure gives: "<call> returned a repeated page token",
// "<call> returned conflicting snapshots for one <item>". Unnamed listings use generic texts.
struct ListingNames {
    std::string call;
    std::string item;
};

template <class Item, class FetchPage, class PageItems>
QCoro::Task<std::vector<Item>> readTokenPages(FetchPage fetchPage, PageItems pageItems,
    BlankPageToken blank = BlankPageToken::fails, ListingNames names = {})
{
    std::vector<Item> items;
    PageTokenGuard tokens(PageTokenGuard::kDefaultMaxPages, names.call);
    std::string token;
    for (;;) {
        auto task = fetchPage(token);
        const auto page = co_await task;
        const auto& pageList = pageItems(page);
        items.insert(items.end(), pageList.begin(), pageList.end());
        token = page.next_page_token();
        if (blank == BlankPageToken::endsListing && QString::fromStdString(token).trimmed().isEmpty())
            token.clear();
        if (!tokens.advance(token))
            break;
    }
    co_return items;
}

// The same listing with an item that comes again on a later page listed once; a repeat with other
// contents fails it (RepeatCheckedItems). `idOf` names an item.
template <class Item, class FetchPage, class PageItems, class IdOf>
QCoro::Task<std::vector<Item>> readDistinctTokenPages(FetchPage fetchPage, PageItems pageItems, IdOf idOf,
    BlankPageToken blank = BlankPageToken::fails, ListingNames names = {})
{
    auto listing = readTokenPages<Item>(std::move(fetchPage), std::move(pageItems), blank, names);
    const auto all = co_await listing;
    RepeatCheckedItems<Item> items = names.call.empty()
        ? RepeatCheckedItems<Item>()
        : RepeatCheckedItems<Item>(names.call + " returned conflicting snapshots for one " + names.item);
    for (const auto& item : all)
        items.add(idOf(item), item);
    co_return items.take();
}

// A page-token listing read on demand, one page each time the user asks for more: after the last
// page (or a failed one, whose tokens can no longer be trusted) asking sends nothing, as it does
// while a page is loading. The owner must outlive every load it started.
class PageTokenCursor {
public:
    explicit PageTokenCursor(BlankPageToken blank = BlankPageToken::fails) : blank_(blank) {}

    bool hasMore() const { return !finished_ && !loading_; }

    // The next page from `fetchPage(token)`, or nothing (and no call) when there is none to ask for.
    template <class Page, class FetchPage>
    QCoro::Task<std::optional<Page>> next(FetchPage fetchPage)
    {
        if (!hasMore())
            co_return std::nullopt;
        loading_ = true;
        Page page;
        std::string token;
        try {
            auto task = fetchPage(nextPageToken_);
            page = co_await task;
            loading_ = false;
            finished_ = true;
            token = page.next_page_token();
            if (blank_ == BlankPageToken::endsListing && QString::fromStdString(token).trimmed().isEmpty())
                token.clear();
            finished_ = !tokens_.advance(token);
        } catch (...) {
            loading_ = false;
            throw;
        }
        nextPageToken_ = token;
        co_return page;
    }

private:
    BlankPageToken blank_;
    PageTokenGuard tokens_;
    std::string nextPageToken_;
    bool finished_ = false;
    bool loading_ = false;
};

} // namespace tolvane
