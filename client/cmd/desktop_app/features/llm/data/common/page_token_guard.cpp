/*
 * Decides after each page whether a listing goes on; the page count and seen tokens persist
 * between calls, so each listing needs its own guard.
 */
#include "features/llm/data/common/page_token_guard.h"

#include "features/llm/data/common/llm_reply_error.h"

#include <QString>

namespace tolvane {

bool PageTokenGuard::advance(const std::string& nextPageToken)
{
    // Counted before the empty-token test, so the last page counts too: with a bound of 2, a third
    // page throws even if it has no token.
    if (++pages_ > maxPages_)
        throw LlmReplyError("listing has more pages than allowed");
    if (nextPageToken.empty())
        return false;
    const QString token = QString::fromStdString(nextPageToken);
    if (token.trimmed() != token)
        throw LlmReplyError("page token has surrounding white space");
    if (!seen_.insert(nextPageToken).second)
        throw LlmReplyError(listing_.empty() ? "page token repeated"
                                             : listing_ + " returned a repeated page token");
    return true;
}

} // namespace tolvane
