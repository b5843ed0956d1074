#pragma once

// The composer's draft of each account, kept outside the conversation page. The page goes when
// the session ends (its area shows the sign-in prompt instead) and is made anew after the next
// sign-in: a new sign-in of the same account finds its text again, another account none of it.
// Held in memory only, for as long as the app runs.
//
//   drafts.keep(profileId, text);          // at every change of the composer's text
//   const QString text = drafts.of(profileId);

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QHash>
#include <QString>

namespace tolvane {

class ComposerDrafts : public Notifier<QHash<QString, QString>> {
public:

    QString of(const QString& account) const { return state().value(account); }
    // A blank text keeps nothing for the account.
    void keep(const QString& account, const QString& text);
};

extern const NotifierProvider<ComposerDrafts> composerDraftsProvider;

} // namespace tolvane
