#pragma once

// The catalogue of the profile's projects and their root user threads, read page by page and
// checked: it proves that the current project and thread exist for the signed-in profile and
// space before any of the thread's runs is listed. Any contradiction in the replies fails the
// whole read with a StateError; nothing is retried here.

#include "features/run_workspace/state/run_list_authority.h"

#include "brivanta/facade/llm/projects.pb.h"
#include "brivanta/facade/llm/threads.pb.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <string>
#include <vector>

namespace tolvane {

class ProjectGateway;
class ThreadGateway;

class RunProjectCatalogGateway {
public:
    virtual ~RunProjectCatalogGateway() = default;
    virtual QCoro::Task<RunProjectCatalog> listCatalog() = 0;
};

class GrpcRunProjectCatalogGateway : public RunProjectCatalogGateway {
public:
    static constexpr int kPageSize = 50;

    using ListProjects = std::function<QCoro::Task<brivanta::facade::llm::ListProjectsResponse>(int pageSize, std::string pageToken)>;
    using ListUserThreads = std::function<QCoro::Task<std::vector<brivanta::facade::llm::Thread>>(std::string projectId)>;

    // Both reach the agent service; unarchived projects only.
    GrpcRunProjectCatalogGateway(ProjectGateway& projects, ThreadGateway& threads);
    GrpcRunProjectCatalogGateway(ListProjects listProjects, ListUserThreads listUserThreads)
        : listProjects_(std::move(listProjects)), listUserThreads_(std::move(listUserThreads)) {}

    QCoro::Task<RunProjectCatalog> listCatalog() override;

private:
    ListProjects listProjects_;
    ListUserThreads listUserThreads_;
};

} // namespace tolvane
