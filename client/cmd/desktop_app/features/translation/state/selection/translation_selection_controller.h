#pragma once

// The chosen translation target of one entry, in memory only: empty at first and after a change
// of scope, set by select(), and dropped when a newly listed directory no longer offers it as
// selectable.
//
//   auto& choice = container.read(translationSelectionProvider(TranslationEntry::text));
//   choice.select(target->selection());      // throws TranslationFailure(selection)

#include "features/translation/state/selection/translation_directory_notifier.h"

#include "features/translation/domain/models/translation_entry.h"

#include "brivanta/facade/translation/selection.pb.h"

#include <QPointer>

namespace tolvane {

struct TranslationChoice {
    Frozen<brivanta::facade::translation::TranslationSelection> selection;

    bool operator==(const TranslationChoice& other) const
    {
        if (!selection || !other.selection) {
            return selection == other.selection;
        }
        return sameMessage(*selection, *other.selection);
    }
};

class TranslationSelectionController : public Notifier<TranslationChoice> {
    Q_OBJECT
public:
    TranslationSelectionController(std::optional<CapabilityRoutingScope> scope, TranslationDirectoryNotifier& directory);

    void select(const brivanta::facade::translation::TranslationSelection& selection);

private:
    void directoryChanged();

    std::optional<CapabilityRoutingScope> scope_;
    QPointer<TranslationDirectoryNotifier> directory_;
};

extern const NotifierProviderFamily<TranslationSelectionController, TranslationEntry> translationSelectionProvider;

} // namespace tolvane
