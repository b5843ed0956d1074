/*
 * Keeps the shared skill list current: it lists the skills through the callables of a SkillSource,
 * has their dependencies inspected and publishes both as one state. Changes go through write(),
 * which raises the revision that state equality rests on. Loading and installing hold a weak_ptr
 * to alive_ across their waits and check it before they write a result. The provider at the end
 * builds the notifier and starts a reload on each host capability revision it is told of.
 */
#include "features/skills/state/available_skills_notifier.h"

#include "features/llm/data/skills/skill_dependency_install.h"
#include "features/llm/data/skills/skill_dependency_reading.h"
#include "features/llm/data/skills/skill_grpc_service.h"
#include "features/ai_workspace/state/host_capability_revision.h"

#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/ref.h"

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

const TaggedLogger logger(QStringLiteral("AvailableSkills"));

// Unwraps the response to the bare plan, which is copied out because the response ends with this
// coroutine. The ids are taken by value so that the coroutine frame owns them while it is
// suspended.
QCoro::Task<llm::SkillDependencyInstallPlan> prepareOver(const SkillGrpcService& service, std::string skillId,
    std::string dependencyId)
{
    QCoro::Task<llm::PrepareSkillDependencyInstallResponse> preparing =
        service.prepareSkillDependencyInstall(SkillDependencyInstall::prepare(skillId, dependencyId));
    const llm::PrepareSkillDependencyInstallResponse prepared = co_await preparing;
    co_return prepared.plan();
}

QCoro::Task<llm::SkillDependencyInspection> installOver(const SkillGrpcService& service,
    llm::SkillDependencyInstallPlan plan, std::vector<llm::MCPInstallSecretInput> secrets)
{
    // The request builder and the call wipe the typed values whatever happens.
    QCoro::Task<llm::InstallSkillDependencyResponse> installing =
        service.installSkillDependency(SkillDependencyInstall::install(plan, std::move(secrets)));
    const llm::InstallSkillDependencyResponse installed = co_await installing;
    co_return installed.inspection();
}

} // namespace

SkillSource SkillSource::grpc()
{
    return over(SkillGrpcService::instance());
}

SkillSource SkillSource::over(const SkillGrpcService& service)
{
    // The callables keep this plain pointer, so the service must outlive the source, its copies
    // and any call still running.
    const SkillGrpcService* skills = &service;
    return SkillSource{
        .listSkills = [skills] { return skills->listSkills(llm::ListSkillsRequest()); },
        .inspect =
            [skills](std::vector<std::string> ids) {
                llm::InspectSkillDependenciesRequest request;
                // The ids are the lambda's own copy, so each string can be moved into the request
                // instead of copied.
                for (std::string& id : ids) {
                    request.add_skill_ids(std::move(id));
                }
                return skills->inspectSkillDependencies(std::move(request));
            },
        .prepareInstall = [skills](std::string skillId,
                              std::string dependencyId) { return prepareOver(*skills, skillId, dependencyId); },
        .install = [skills](llm::SkillDependencyInstallPlan plan,
                       std::vector<llm::MCPInstallSecretInput> secrets) {
            return installOver(*skills, std::move(plan), std::move(secrets));
        },
    };
}

AvailableSkillsNotifier::AvailableSkillsNotifier(SkillSource source) : source_(std::move(source)) {}

void AvailableSkillsNotifier::write(AvailableSkillsState next)
{
    // The number comes from the current state, not from `next`: a freshly built state carries 0,
    // but with the current one at 7 it goes out as 8. Without this step two different states could
    // compare as equal.
    next.revision = state().revision + 1;
    setState(std::move(next));
}

QCoro::Task<void> AvailableSkillsNotifier::load()
{
    // The notifier holds the only shared_ptr, so this expires when the notifier is destroyed while
    // the coroutine waits.
    const std::weak_ptr<bool> alive = alive_;
    AvailableSkillsState loading = state();
    loading.isLoading = true;
    // The old reports go before the first call, so during a load canSelect() refuses every skill
    // with dependencies, while the skills themselves stay listed.
    loading.inspections.clear();
    loading.error.reset();
    write(std::move(loading));
    try {
        const llm::ListSkillsResponse listed = co_await source_.listSkills();
        std::vector<llm::Skill> skills(listed.skills().begin(), listed.skills().end());
        std::map<std::string, llm::SkillDependencyInspection> inspections;
        // With no skills there is nothing to inspect: the second call is skipped and the map stays
        // empty.
        if (!skills.empty()) {
            std::vector<std::string> ids;
            for (const llm::Skill& skill : skills) {
                ids.push_back(skill.skill_id());
            }
            QCoro::Task<llm::InspectSkillDependenciesResponse> inspecting = source_.inspect(std::move(ids));
            const llm::InspectSkillDependenciesResponse report = co_await std::move(inspecting);
            inspections = SkillDependencyReading::fileInspections(report);
        }
        if (alive.expired()) {
            co_return;
        }
        // Starting from a default state clears the loading flag and the error. Skills and reports
        // go out in one write, so no listener sees new skills beside missing reports once loading
        // has ended.
        AvailableSkillsState loaded;
        loaded.skills = std::move(skills);
        loaded.inspections = std::move(inspections);
        write(std::move(loaded));
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (alive.expired()) {
            co_return;
        }
        logger.w(QStringLiteral("Loading the skill list failed"), {.error = error});
        // Only the skills are carried over. The default state ends the loading flag, which would
        // otherwise stay set after a failure.
        AvailableSkillsState failed;
        failed.skills = state().skills;
        failed.error = publicErrorMessage(error);
        write(std::move(failed));
    }
}

// Exactly one of plan and error is filled in the answer. No alive check is needed, because after
// the wait only the coroutine's own values and the file's logger are used.
QCoro::Task<SkillDependencyInstallPreparation> AvailableSkillsNotifier::prepareDependencyInstall(
    QString skillId, QString dependencyId)
{
    try {
        QCoro::Task<llm::SkillDependencyInstallPlan> preparing =
            source_.prepareInstall(skillId.toStdString(), dependencyId.toStdString());
        llm::SkillDependencyInstallPlan plan = co_await preparing;
        co_return SkillDependencyInstallPreparation{.plan = std::move(plan), .error = std::nullopt};
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        logger.w(QStringLiteral("Preparing a skill dependency install failed"), {.error = error});
        co_return SkillDependencyInstallPreparation{.plan = std::nullopt, .error = publicErrorMessage(error)};
    }
}

QCoro::Task<std::optional<QString>> AvailableSkillsNotifier::installDependency(
    llm::SkillDependencyInstallPlan plan, std::vector<llm::MCPInstallSecretInput> secrets)
{
    const std::weak_ptr<bool> alive = alive_;
    try {
        QCoro::Task<llm::SkillDependencyInspection> installing = source_.install(std::move(plan), std::move(secrets));
        llm::SkillDependencyInspection inspection = co_await installing;
        // The install itself went through, so the answer is still none; only filing the report is
        // skipped.
        if (alive.expired())
            co_return std::nullopt;
        // Copied after the wait, not before, so that a load finished in the meantime is not
        // undone. Only this skill's report is replaced.
        AvailableSkillsState next = state();
        // std::move is only a cast here: the key is read from the report before the assignment
        // moves its content away.
        next.inspections[inspection.skill_id()] = std::move(inspection);
        next.error.reset();
        write(std::move(next));
        co_return std::nullopt;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        logger.w(QStringLiteral("Installing a skill dependency failed"), {.error = error});
        co_return publicErrorMessage(error);
    }
}

const Provider<SkillSource> skillSourceProvider{"skillSourceProvider", [](Ref&) { return SkillSource::grpc(); }};

// A change of the agent's tools or MCP servers can change what each skill's dependencies report.
const NotifierProvider<AvailableSkillsNotifier> availableSkillsProvider{"availableSkillsProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<AvailableSkillsNotifier>(ref.read(skillSourceProvider));
        // The listener gets a raw pointer because ownership leaves with the return below, so it
        // must not run after the notifier is gone. It cannot wait for load(), hence the guarded
        // launch.
        ref.listen(hostCapabilityRevisionProvider, [skills = notifier.get()] { launchGuarded(skills->load()); });
        return notifier;
    },
    {&skillSourceProvider, &hostCapabilityRevisionProvider}};

} // namespace tolvane
