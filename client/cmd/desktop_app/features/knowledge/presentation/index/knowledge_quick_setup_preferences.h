#pragma once

// Whether the knowledge page has offered its quick set-up once on this installation.
//
//   auto prefs = scope.read(knowledgeQuickSetupPreferencesProvider);
//   if (co_await prefs->shouldShowPrompt()) { ...; co_await prefs->markPromptShown(); }

#include "core/persistence/preference.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tolvane {

class PreferenceStore;

inline const Preference<bool> kKnowledgeQuickSetupPromptShown{QStringLiteral("knowledge.quick_setup_prompt.v1.shown"), false};

class KnowledgeQuickSetupPreferences {
public:
    virtual ~KnowledgeQuickSetupPreferences() = default;
    virtual QCoro::Task<bool> shouldShowPrompt() = 0;
    // The store's success flag.
    virtual QCoro::Task<bool> markPromptShown() = 0;
};

class SharedPreferencesKnowledgeQuickSetupPreferences final : public KnowledgeQuickSetupPreferences {
public:
    explicit SharedPreferencesKnowledgeQuickSetupPreferences(PreferenceStore& store) : store_(store) {}

    QCoro::Task<bool> shouldShowPrompt() override;
    QCoro::Task<bool> markPromptShown() override;

private:
    PreferenceStore& store_;
};

// Over the app's preference store unless a scope overrides it.
extern const Provider<std::shared_ptr<KnowledgeQuickSetupPreferences>> knowledgeQuickSetupPreferencesProvider;

} // namespace tolvane
