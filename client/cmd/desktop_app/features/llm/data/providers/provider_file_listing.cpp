/*
 * Collects a paged file listing as a small state machine that starts in `more`. The caller
 * alternates nextRequest and addPage; both test the state and then the scope, and do nothing once
 * the listing has left `more`. No method sets `more` again, so each other state is final for
 * paging and a new listing needs a new object.
 */
#include "features/llm/data/providers/provider_file_listing.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/providers/provider_file_policy.h"

#include <algorithm>

namespace tolvane {

ProviderFileListing::ProviderFileListing(llm::ProviderFilePolicy policy, std::string providerId)
    : policy_(std::move(policy)), providerId_(std::move(providerId))
{
}

bool ProviderFileListing::stillCurrent(const std::optional<CapabilityRoutingScope>& currentScope)
{
    if (ProviderFilePolicies::isCurrent(policy_, providerId_, currentScope))
        return true;
    state_ = State::reopenRequired;
    return false;
}

std::optional<llm::ProviderFileRequest> ProviderFileListing::nextRequest(
    const std::optional<CapabilityRoutingScope>& currentScope)
{
    // The state is tested first, so a scope change after the end does not turn a complete or
    // failed listing into one to reopen.
    if (state_ != State::more || !stillCurrent(currentScope))
        return std::nullopt;
    return ProviderFilePolicies::listRequest(policy_, cursor_);
}

void ProviderFileListing::addPage(const llm::ProviderFilePage& page,
    const std::optional<CapabilityRoutingScope>& currentScope)
{
    // A page that arrives after the scope moved on belongs to another situation.
    if (state_ != State::more || !stillCurrent(currentScope))
        return;
    for (const auto& file : page.files()) {
        if (ids_.insert(file.id()).second)
            files_.push_back(file);
    }
    if (page.next_cursor().empty()) {
        state_ = State::complete;
        return;
    }
    // Without this test a server that repeats a cursor would keep the caller's loop going round.
    // The page's files are already added at this point and stay listed after the throw.
    if (page.next_cursor() == cursor_ || !cursorsSeen_.insert(page.next_cursor()).second) {
        state_ = State::failed;
        throw LlmReplyError("provider file cursor repeated");
    }
    // Counts only pages that name a successor. With a bound of 1000, a 1000th page without a next
    // cursor completes the listing, while one with a next cursor fails it.
    if (++pages_ >= kMaxPages) {
        state_ = State::failed;
        throw LlmReplyError("provider file listing has more pages than allowed");
    }
    cursor_ = page.next_cursor();
}

void ProviderFileListing::removeFile(const std::string& fileId)
{
    // Both containers change together so that ids_ keeps matching files_; an id that is not listed
    // changes nothing.
    ids_.erase(fileId);
    files_.erase(std::remove_if(files_.begin(), files_.end(),
                     [&fileId](const llm::ProviderManagedFile& file) { return file.id() == fileId; }),
        files_.end());
}

} // namespace tolvane
