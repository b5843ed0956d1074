/*
 * Keeps draft texts in one map from account to text, and each change copies the map, edits the
 * copy and publishes it through setState.
 */
#include "features/chat/state/composer_drafts.h"

namespace tolvane {

void ComposerDrafts::keep(const QString& account, const QString& text)
{
    // Without an account there is no key to file the text under.
    if (account.isEmpty()) {
        return;
    }
    QHash<QString, QString> drafts = state();
    if (text.trimmed().isEmpty()) {
        drafts.remove(account);
    } else {
        drafts.insert(account, text);
    }
    setState(std::move(drafts));
}

const NotifierProvider<ComposerDrafts> composerDraftsProvider{
    "composerDraftsProvider", [](Ref&) { return std::make_unique<ComposerDrafts>(); }};

} // namespace tolvane
