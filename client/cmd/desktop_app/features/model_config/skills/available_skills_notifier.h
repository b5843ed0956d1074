#pragma once

// The one shared skill list of the UI. load() lists the skills, then inspects all of them; a
// failure keeps the skills on screen, drops every report (so skills with dependencies cannot be
// selected until the next load) and keeps the failure's public message. It never throws.
//
//   co_await container.read(availableSkillsProvider).load();
//   auto needed = container.read(availableSkillsProvider).state().secretInputRequirements(ids);

#include "features/model_config/skills/available_skills_state.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace tolvane {

// The node agent's skill calls; the default goes through SkillGrpcService::instance().
struct SkillSource {
    std::function<QCoro::Task<brivanta::facade::llm::ListSkillsResponse>()> listSkills;
    std::function<QCoro::Task<brivanta::facade::llm::InspectSkillDependenciesResponse>(std::vector<std::string> ids)>
        inspect;

    static SkillSource grpc();
};

class AvailableSkillsNotifier : public Notifier<AvailableSkillsState> {
    Q_OBJECT
public:
    explicit AvailableSkillsNotifier(SkillSource source);

    QCoro::Task<void> load();

private:
    void write(AvailableSkillsState next);

    SkillSource source_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const Provider<SkillSource> skillSourceProvider;
extern const NotifierProvider<AvailableSkillsNotifier> availableSkillsProvider;

} // namespace tolvane
