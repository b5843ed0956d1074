#pragma once

// One listing of a provider's stored files, page by page, bound to the policy it was opened with.
// Pages are appended without the files already listed; a cursor handed out twice fails the
// listing, and a change of the routing scope stops it until the user reopens the list.
//
//   ProviderFileListing listing(policy, providerId);
//   while (listing.state() == ProviderFileListing::State::more) {
//       auto request = listing.nextRequest(currentScope());   // nothing once the scope moved on
//       if (!request) break;
//       auto task = service.listProviderFiles(*request);
//       listing.addPage(co_await task, currentScope());
//   }

#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ProviderFileListing {
public:
    enum class State { more, complete, reopenRequired, failed };
    static constexpr int kMaxPages = 1000;

    ProviderFileListing(llm::ProviderFilePolicy policy, std::string providerId);

    // The request for the next page, or nothing when the listing has ended or the routing scope
    // no longer matches the policy's (the listing then asks to be reopened).
    std::optional<llm::ProviderFileRequest> nextRequest(const std::optional<CapabilityRoutingScope>& currentScope);
    // Throws LlmReplyError (and fails the listing) when the page's cursor was handed out before in
    // this listing or the listing runs past its page bound.
    void addPage(const llm::ProviderFilePage& page, const std::optional<CapabilityRoutingScope>& currentScope);
    // Drops a file that was deleted.
    void removeFile(const std::string& fileId);

    State state() const { return state_; }
    const std::vector<llm::ProviderManagedFile>& files() const { return files_; }
    const llm::ProviderFilePolicy& policy() const { return policy_; }

private:
    bool stillCurrent(const std::optional<CapabilityRoutingScope>& currentScope);

    llm::ProviderFilePolicy policy_;
    std::string providerId_;
    std::string cursor_;
    std::set<std::string> cursorsSeen_;
    std::set<std::string> ids_;
    std::vector<llm::ProviderManagedFile> files_;
    int pages_ = 0;
    State state_ = State::more;
};

} // namespace tolvane
