#pragma once

// The stopwords of one language as removable chips, four to a row, with a search, an add dialog
// (its text kept until it is added or cancelled) and a file import.

#include "features/analysis_assets/presentation/dictionary_tab/language_view.h"

#include "core/state/subscription.h"

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class StopwordsView : public LanguageView {
    Q_OBJECT
public:
    StopwordsView(ProviderContainer& scope, QString language, QWidget* parent = nullptr);

protected:
    void languageChanged() override;

private:
    void rebuild();
    void openAddDialog();

    ProviderContainer& scope_;
    QString query_;
    QString pendingText_;
    QVBoxLayout* body_;
    Subscription watch_;
};

} // namespace tolvane
