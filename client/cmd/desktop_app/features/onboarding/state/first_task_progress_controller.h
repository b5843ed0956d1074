#pragma once

// The app-wide first-task progress: loaded once when first read, then changed only by the four
// marks that the features call when a step succeeds. A mark never fails its caller: a refused
// write is logged and the previous progress kept.
//
//   container.read(firstTaskProgressControllerProvider).markSearchSucceeded();   // not awaited
//   co_await container.read(firstTaskProgressControllerProvider).markResultSaved();

#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/ref.h"
#include "features/onboarding/data/first_task_preferences.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tolvane {

class FirstTaskProgressController : public Notifier<AsyncValue<FirstTaskProgress>> {
    Q_OBJECT
public:
    explicit FirstTaskProgressController(std::shared_ptr<FirstTaskPreferences> preferences);

    QCoro::Task<void> markImportSubmitted();
    QCoro::Task<void> markSearchSucceeded();
    QCoro::Task<void> markAiAnswerSucceeded();
    QCoro::Task<void> markResultSaved();

    // The shown progress: all steps open while there is no value.
    FirstTaskProgress progressOrEmpty() const;

private:
    void update(FirstTaskProgress (FirstTaskPreferences::*mark)(), const QString& failureMessage);

    std::shared_ptr<FirstTaskPreferences> preferences_;
};

inline const Provider<std::shared_ptr<FirstTaskPreferences>> firstTaskPreferencesProvider{
    "firstTaskPreferencesProvider",
    [](Ref&) -> std::shared_ptr<FirstTaskPreferences> {
        return std::make_shared<SharedPreferencesFirstTaskPreferences>();
    }};

inline const NotifierProvider<FirstTaskProgressController> firstTaskProgressControllerProvider{
    "firstTaskProgressControllerProvider",
    [](Ref& ref) { return std::make_unique<FirstTaskProgressController>(ref.read(firstTaskPreferencesProvider)); },
    {&firstTaskPreferencesProvider}};

}  // namespace tolvane
