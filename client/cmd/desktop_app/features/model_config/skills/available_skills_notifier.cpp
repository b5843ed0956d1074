/*
 * Keeps the shared skill list and publishes each stage of a load as a whole new state. A load
 * first lists the skills, then asks for the dependency reports of the ids it got. Both calls go
 * through the source given at construction, so another source can stand in for the gRPC one. All
 * state changes pass through write(), which numbers them.
 */
#include "features/model_config/skills/available_skills_notifier.h"

#include "features/llm/data/skills/skill_dependency_reading.h"
#include "features/llm/data/skills/skill_grpc_service.h"

#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/ref.h"

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

const TaggedLogger logger(QStringLiteral("AvailableSkills"));

} // namespace

SkillSource SkillSource::grpc()
{
    return SkillSource{
        .listSkills = [] { return SkillGrpcService::instance().listSkills(llm::ListSkillsRequest()); },
        .inspect =
            [](std::vector<std::string> ids) {
                llm::InspectSkillDependenciesRequest request;
                for (std::string& id : ids) {
                    request.add_skill_ids(std::move(id));
                }
                return SkillGrpcService::instance().inspectSkillDependencies(std::move(request));
            },
    };
}

AvailableSkillsNotifier::AvailableSkillsNotifier(SkillSource source) : source_(std::move(source)) {}

// The number is always taken from the current state, whatever the new one carries. A state built
// from scratch therefore still continues the count: after revision 4 comes 5.
void AvailableSkillsNotifier::write(AvailableSkillsState next)
{
    next.revision = state().revision + 1;
    setState(std::move(next));
}

QCoro::Task<void> AvailableSkillsNotifier::load()
{
    const std::weak_ptr<bool> alive = alive_;
    // Starts from a copy, so the listed skills stay visible during the load, while old reports and
    // the old error go at once.
    AvailableSkillsState loading = state();
    loading.isLoading = true;
    loading.inspections.clear();
    loading.error.reset();
    write(std::move(loading));
    try {
        const llm::ListSkillsResponse listed = co_await source_.listSkills();
        std::vector<llm::Skill> skills(listed.skills().begin(), listed.skills().end());
        std::map<std::string, llm::SkillDependencyInspection> inspections;
        // With no skills there is nothing to inspect, so the second call is skipped and the
        // reports stay empty.
        if (!skills.empty()) {
            std::vector<std::string> ids;
            for (const llm::Skill& skill : skills) {
                ids.push_back(skill.skill_id());
            }
            QCoro::Task<llm::InspectSkillDependenciesResponse> inspecting = source_.inspect(std::move(ids));
            const llm::InspectSkillDependenciesResponse report = co_await std::move(inspecting);
            inspections = SkillDependencyReading::fileInspections(report);
        }
        // The token expires with the notifier, which may have gone during the awaits; the finished
        // load is then dropped instead of written.
        if (alive.expired()) {
            co_return;
        }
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
        AvailableSkillsState failed;
        // Only the skills are carried over, so the reports stay empty as they were during the
        // load.
        failed.skills = state().skills;
        failed.error = publicErrorMessage(error);
        write(std::move(failed));
    }
}

const Provider<SkillSource> skillSourceProvider{"skillSourceProvider", [](Ref&) { return SkillSource::grpc(); }};

const NotifierProvider<AvailableSkillsNotifier> availableSkillsProvider{"availableSkillsProvider",
    [](Ref& ref) { return std::make_unique<AvailableSkillsNotifier>(ref.read(skillSourceProvider)); },
    {&skillSourceProvider}};

} // namespace tolvane
