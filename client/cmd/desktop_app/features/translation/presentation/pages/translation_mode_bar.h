#pragma once

// The two bars between the page's tab bar and its contents. The mode bar shows the target
// selector above the one operation panel, handed the entry of the selected tab (so moving between
// tabs cancels a busy operation of the tab left); the language bar shows the language fields of
// the selected tab's state holder. Neither shows anything for the detection tab.

#include "features/translation/domain/models/translation_entry.h"

#include "features/translation/presentation/widgets/selection/translation_languages.h"
#include "features/translation/presentation/widgets/selection/translation_selector.h"
#include "features/translation/presentation/widgets/translation_operation_panel.h"

#include "core/state/subscription.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

// The entry of a tab index: 1 files, 2 subtitles, anything else text; none for 3.
std::optional<TranslationEntry> translationEntryOfTab(int index);

class TranslationModeBar : public QWidget {
    Q_OBJECT
public:
    explicit TranslationModeBar(ProviderContainer& scope, QWidget* parent = nullptr);
    void showTab(int index);
    TranslationOperationPanel* panel() const { return panel_; }

private:
    ProviderContainer& scope_;
    QVBoxLayout* layout_;
    QPointer<TranslationSelector> selector_;
    QPointer<TranslationOperationPanel> panel_;
};

class TranslationLanguageBar : public QWidget {
    Q_OBJECT
public:
    explicit TranslationLanguageBar(ProviderContainer& scope, QWidget* parent = nullptr);
    void showTab(int index);

private:
    void follow();

    ProviderContainer& scope_;
    QVBoxLayout* layout_;
    int tab_ = -1;
    QPointer<TranslationLanguages> languages_;
    Subscription watch_;
};

} // namespace tolvane
