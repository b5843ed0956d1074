#pragma once

// The synonym groups of one language as cards (main word, synonyms as chips, edit and delete),
// with add, edit and import dialogs. Its parts are built once and shown by the state of the list;
// a card is kept per group id (synonym_group_card.h).

#include "features/analysis_assets/domain/dictionary_view_models.h"
#include "features/analysis_assets/presentation/dictionary_tab/language_view.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QStringList>

#include <optional>

class QLabel;
class QSpacerItem;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
class SynonymGroupCard;

// Split at ASCII and full-width commas and white space, empty pieces dropped.
QStringList splitSynonymInput(const QString& text);

class SynonymsView : public LanguageView {
    Q_OBJECT
public:
    SynonymsView(ProviderContainer& scope, QString language, QWidget* parent = nullptr);

protected:
    void languageChanged() override;

private:
    void showState();
    QWidget* emptyList();
    QWidget* header();
    // None: a new group.
    void openGroupDialog(std::optional<SynonymGroup> group);
    void openImportDialog();
    void confirmDelete(const SynonymGroup& group);

    ProviderContainer& scope_;
    QVBoxLayout* body_;
    QWidget* loading_;
    QWidget* failed_;
    QWidget* empty_;
    QWidget* header_;
    QLabel* count_ = nullptr;
    QSpacerItem* tail_;
    KeyedWidgets<SynonymGroup, SynonymGroupCard> cards_;
    Subscription watch_;
};

} // namespace tolvane
