#include "testing/fake_llm/fake_project_inbox_service.h"

namespace tolvane::test {

std::vector<llm::ListProjectInboxRequest> FakeProjectInboxService::listings() const
{
    std::lock_guard lock(mutex_);
    return listings_;
}

std::vector<llm::MarkProjectInboxItemsReadRequest> FakeProjectInboxService::readMutations() const
{
    std::lock_guard lock(mutex_);
    return readMutations_;
}

grpc::Status FakeProjectInboxService::ListProjectInbox(grpc::ServerContext* context,
    const llm::ListProjectInboxRequest* request, llm::ListProjectInboxResponse* response)
{
    {
        std::lock_guard lock(mutex_);
        listings_.push_back(*request);
    }
    return listProjectInbox.next().answer(context, response);
}

grpc::Status FakeProjectInboxService::MarkProjectInboxItemsRead(grpc::ServerContext* context,
    const llm::MarkProjectInboxItemsReadRequest* request, llm::MarkProjectInboxItemsReadResponse* response)
{
    {
        std::lock_guard lock(mutex_);
        readMutations_.push_back(*request);
    }
    return markRead.next().answer(context, response);
}

} // namespace tolvane::test
