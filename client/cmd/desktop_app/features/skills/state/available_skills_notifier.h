#pragma once

// The one shared skill list of the UI. load() lists the skills, then inspects all of them; a
// failure keeps the skills on screen, drops every report (so skills with dependencies cannot be
// selected until the next load) and keeps the failure's public message. It never throws.
//
//   co_await container.read(availableSkillsProvider).load();
//   auto needed = container.read(availableSkillsProvider).state().secretInputRequirements(ids);

#include "features/skills/state/available_skills_state.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class SkillGrpcService;

// The node agent's skill calls; the default goes through SkillGrpcService::instance().
struct SkillSource {
    std::function<QCoro::Task<brivanta::facade::llm::ListSkillsResponse>()> listSkills;
    std::function<QCoro::Task<brivanta::facade::llm::InspectSkillDependenciesResponse>(std::vector<std::string> ids)>
        inspect;
    // A reviewed plan: complete, for the MCP market, with a 32-byte digest.
    std::function<QCoro::Task<brivanta::facade::llm::SkillDependencyInstallPlan>(
        std::string skillId, std::string dependencyId)>
        prepareInstall;
    // The skill's new report once the dependency is installed and checked again.
    std::function<QCoro::Task<brivanta::facade::llm::SkillDependencyInspection>(
        brivanta::facade::llm::SkillDependencyInstallPlan plan,
        std::vector<brivanta::facade::llm::MCPInstallSecretInput> secrets)>
        install;

    static SkillSource grpc();
    static SkillSource over(const SkillGrpcService& service);
};

// A prepared plan, or the public message of why there is none.
struct SkillDependencyInstallPreparation {
    std::optional<brivanta::facade::llm::SkillDependencyInstallPlan> plan;
    std::optional<QString> error;
};

class AvailableSkillsNotifier : public Notifier<AvailableSkillsState> {
    Q_OBJECT
public:
    explicit AvailableSkillsNotifier(SkillSource source);

    QCoro::Task<void> load();

    // Never throws and leaves the state alone.
    QCoro::Task<SkillDependencyInstallPreparation> prepareDependencyInstall(QString skillId, QString dependencyId);
    // Installs with the secrets the user typed for the plan's MCP server (wiped once sent) and
    // files the skill's new report; answers none on success, else the public message and the
    // state stays. Never throws.
    QCoro::Task<std::optional<QString>> installDependency(brivanta::facade::llm::SkillDependencyInstallPlan plan,
        std::vector<brivanta::facade::llm::MCPInstallSecretInput> secrets);

private:
    void write(AvailableSkillsState next);

    SkillSource source_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const Provider<SkillSource> skillSourceProvider;
extern const NotifierProvider<AvailableSkillsNotifier> availableSkillsProvider;

} // namespace tolvane
