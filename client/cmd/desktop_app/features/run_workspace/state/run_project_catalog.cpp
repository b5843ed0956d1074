/*
 * Reads the whole project catalogue in two passes: first each page of projects, following the page
 * tokens, then the threads of each project in turn. The catalogue is returned only after the last
 * thread read, so a caller gets a complete catalogue or an exception, not a part of one. Both
 * calls go through stored functions, which the gateway constructor binds to the real gateways.
 */
#include "features/run_workspace/state/run_project_catalog.h"

#include "features/chat/operations/project_gateway.h"
#include "features/chat/operations/thread_gateway.h"

#include "core/utils/app_errors.h"

#include <map>
#include <set>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

// Ids are rejected, not repaired, when empty or padded. Later code compares them exactly, so a
// trimmed copy would no longer equal the id in the reply.
bool isCanonicalId(const std::string& id)
{
    const QString text = QString::fromStdString(id);
    return !text.isEmpty() && text == text.trimmed();
}

// First-seen order of ids whose repeats must carry byte-identical content.
class UniqueById {
public:
    // False for a repeat with other content; true otherwise (a new id is appended).
    bool add(const std::string& id, std::string bytes)
    {
        const auto [found, inserted] = bytesById_.emplace(id, std::move(bytes));
        if (inserted) {
            order_.push_back(id);
            return true;
        }
        return found->second == bytes;
    }
    const std::vector<std::string>& order() const { return order_; }

private:
    // The map is sorted by id, so the vector is needed to give the ids back in the order of
    // arrival.
    std::map<std::string, std::string> bytesById_;
    std::vector<std::string> order_;
};

} // namespace

// The lambdas keep references to both gateways, which must therefore outlive this object and any
// read still running.
GrpcRunProjectCatalogGateway::GrpcRunProjectCatalogGateway(ProjectGateway& projects, ThreadGateway& threads)
    : GrpcRunProjectCatalogGateway(
          [&projects](int pageSize, std::string token) { return projects.listProjects(pageSize, std::move(token)); },
          [&threads](std::string projectId) { return threads.listUserThreads(std::move(projectId)); })
{
}

QCoro::Task<RunProjectCatalog> GrpcRunProjectCatalogGateway::listCatalog()
{
    UniqueById projects;
    // Tokens already followed. If the replies name "a", then "b", then "a" again, the third is
    // refused; without this check the loop would not end.
    std::set<std::string> usedTokens{std::string()};
    std::string token;
    for (;;) {
        QCoro::Task<llm::ListProjectsResponse> call = listProjects_(kPageSize, token);
        const llm::ListProjectsResponse page = co_await call;
        if (!page.success())
            throw StateError(QStringLiteral("Run Project catalog request failed"));
        for (const llm::Project& project : page.projects()) {
            if (!isCanonicalId(project.project_id()))
                throw StateError(QStringLiteral("Run Project catalog returned an invalid project"));
            if (!projects.add(project.project_id(), project.SerializeAsString()))
                throw StateError(QStringLiteral("Run Project catalog content drift"));
        }
        const std::string& next = page.next_page_token();
        if (next.empty())
            break;
        if (QString::fromStdString(next) != QString::fromStdString(next).trimmed() || usedTokens.count(next))
            throw StateError(QStringLiteral("Run Project catalog page token did not advance"));
        usedTokens.insert(next);
        // The token is copied because next refers into page, which is gone when the iteration
        // ends.
        token = next;
    }

    // Threads are read one project after another, so two pages holding 60 projects cost 2 + 60 =
    // 62 calls.
    RunProjectCatalog catalog;
    for (const std::string& projectId : projects.order()) {
        QCoro::Task<std::vector<llm::Thread>> call = listUserThreads_(projectId);
        const std::vector<llm::Thread> threads = co_await call;
        UniqueById unique;
        for (const llm::Thread& thread : threads) {
            // A thread that names another project fails the read, since filing it here would let
            // selectRunListAuthority accept a false pair of project and thread.
            if (!isCanonicalId(thread.thread_id()) || thread.project_id() != projectId)
                throw StateError(QStringLiteral("Run Project catalog returned an invalid thread"));
            if (!unique.add(thread.thread_id(), thread.SerializeAsString()))
                throw StateError(QStringLiteral("Run Thread catalog content drift"));
        }
        // A project without threads still gets an entry, with an empty list.
        RunProjectCatalogEntry entry{QString::fromStdString(projectId), {}};
        for (const std::string& threadId : unique.order())
            entry.threadIds.append(QString::fromStdString(threadId));
        catalog.push_back(std::move(entry));
    }
    co_return catalog;
}

} // namespace tolvane
