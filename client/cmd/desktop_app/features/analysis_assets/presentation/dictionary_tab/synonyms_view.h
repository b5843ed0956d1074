#pragma once

// The synonym groups of one language as cards (main word, synonyms as chips, edit and delete),
// with add, edit and import dialogs.

#include "features/analysis_assets/domain/dictionary_view_models.h"
#include "features/analysis_assets/presentation/dictionary_tab/language_view.h"

#include "core/state/subscription.h"

#include <QStringList>

#include <optional>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

// Split at ASCII and full-width commas and white space, empty pieces dropped.
QStringList splitSynonymInput(const QString& text);

class SynonymsView : public LanguageView {
    Q_OBJECT
public:
    SynonymsView(ProviderContainer& scope, QString language, QWidget* parent = nullptr);

protected:
    void languageChanged() override;

private:
    void rebuild();
    // None: a new group.
    void openGroupDialog(std::optional<SynonymGroup> group);
    void openImportDialog();
    void confirmDelete(const SynonymGroup& group);

    ProviderContainer& scope_;
    QVBoxLayout* body_;
    Subscription watch_;
};

} // namespace tolvane
