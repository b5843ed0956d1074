#pragma once

// The choice of an entry's translation target: a progress bar while the directory loads, the
// load failure with a refresh button, or the drop-down of the listed targets (unselectable ones
// disabled, with their reason) beside refresh and settings buttons. Everything is disabled while
// the entry's operation is busy.
//
//   layout->addWidget(new TranslationSelector(scope, TranslationEntry::text));

#include "features/translation/domain/models/translation_entry.h"

#include "core/state/subscription.h"

#include <QWidget>

class QHBoxLayout;

namespace tolvane {

class ProviderContainer;

class TranslationSelector : public QWidget {
    Q_OBJECT
public:
    TranslationSelector(ProviderContainer& scope, TranslationEntry entry, QWidget* parent = nullptr);

private:
    void rebuild();
    void openSettings();

    ProviderContainer& scope_;
    TranslationEntry entry_;
    QHBoxLayout* row_;
    Subscription directoryWatch_, choiceWatch_, operationWatch_;
};

} // namespace tolvane
