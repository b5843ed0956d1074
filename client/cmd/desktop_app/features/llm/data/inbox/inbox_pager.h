#pragma once

// The pages of one project inbox query, loaded on demand: the first with an empty token, each
// further one with the token of the page before. After the last page (an empty token) asking for
// more sends nothing; a repeated token or a listing beyond its bound fails the listing.
//
//   ProjectInboxPager pager(ProjectInboxGrpcService::instance(), {projectId});
//   auto task = pager.loadMore();
//   if (auto page = co_await task) show(page->items());

#include "features/llm/data/inbox/inbox_requests.h"
#include "features/llm/data/common/page_token_listing.h"
#include "features/llm/data/inbox/project_inbox_grpc_service.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <string>

namespace tolvane {

class ProjectInboxPager {
public:
    // Throws LlmRequestError for an invalid query. `service` must outlive the pager, and the pager
    // every load it started.
    ProjectInboxPager(const ProjectInboxGrpcService& service, ProjectInboxQuery query);

    bool hasMore() const { return pages_.hasMore(); }
    // The next page; nothing (and no call) once the listing is finished or while a page loads.
    QCoro::Task<std::optional<llm::ListProjectInboxResponse>> loadMore();
    // The project's unread count as the latest page reported it.
    int unreadCount() const { return unreadCount_; }

private:
    const ProjectInboxGrpcService& service_;
    ProjectInboxQuery query_;
    PageTokenCursor pages_;
    int unreadCount_ = 0;
};

} // namespace tolvane
