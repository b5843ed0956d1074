/*
 * Keeps one flag in the preference store, read to decide on the prompt and set once it was shown.
 */
#include "features/knowledge/presentation/index/knowledge_quick_setup_preferences.h"

#include "core/persistence/app_preferences.h"

namespace tolvane {

QCoro::Task<bool> SharedPreferencesKnowledgeQuickSetupPreferences::shouldShowPrompt()
{
    // The flag records "shown", hence the negation: an unset one reads as its default, false, and
    // the prompt is due.
    co_return !kKnowledgeQuickSetupPromptShown.read(store_);
}

QCoro::Task<bool> SharedPreferencesKnowledgeQuickSetupPreferences::markPromptShown()
{
    co_return kKnowledgeQuickSetupPromptShown.write(store_, true);
}

const Provider<std::shared_ptr<KnowledgeQuickSetupPreferences>> knowledgeQuickSetupPreferencesProvider{
    "knowledgeQuickSetupPreferencesProvider", [](Ref&) -> std::shared_ptr<KnowledgeQuickSetupPreferences> {
        return std::make_shared<SharedPreferencesKnowledgeQuickSetupPreferences>(appPreferences());
    }};

} // namespace tolvane
