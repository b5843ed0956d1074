#pragma once

// The choice of an entry's translation target: a progress bar while the directory loads, the
// load failure with a refresh button, or the drop-down of the listed targets (unselectable ones
// disabled, with their reason) beside refresh and settings buttons. Everything is disabled while
// the entry's operation is busy.
//
//   layout->addWidget(new TranslationSelector(scope, TranslationEntry::text));

#include "features/translation/domain/models/frozen_translation.h"
#include "features/translation/domain/models/translation_entry.h"

#include "brivanta/facade/translation/selection.pb.h"

#include "core/state/subscription.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QToolButton;

namespace tolvane {

class ProviderContainer;

class TranslationSelector : public QWidget {
    Q_OBJECT
public:
    TranslationSelector(ProviderContainer& scope, TranslationEntry entry, QWidget* parent = nullptr);

private:
    // The parts are made once; each change of the directory, the choice or the operation shows the
    // state's and sets them.
    void build();
    void sync();
    void openSettings();

    ProviderContainer& scope_;
    TranslationEntry entry_;
    QHBoxLayout* row_;
    QProgressBar* loading_ = nullptr;
    QLabel* failed_ = nullptr;
    QWidget* choice_ = nullptr;
    QComboBox* field_ = nullptr;
    QToolButton* refresh_ = nullptr;
    QToolButton* settings_ = nullptr;
    QList<Frozen<brivanta::facade::translation::TranslationTarget>> targets_;  // those the drop-down lists
    Subscription directoryWatch_, choiceWatch_, operationWatch_;
};

} // namespace tolvane
