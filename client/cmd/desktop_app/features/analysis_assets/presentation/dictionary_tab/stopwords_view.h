#pragma once

// The stopwords of one language as removable chips, four to a row, with a search, an add dialog
// (its text kept until it is added or cancelled) and a file import. Its parts are built once and
// shown by the state of the list; a chip is kept per word, a search only hides those it leaves
// out, and another language's words take the chips of the one left.

#include "features/analysis_assets/presentation/dictionary_tab/language_view.h"

#include "core/state/subscription.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <functional>

class QLabel;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

// A stopword as a removable chip; another language's list gives it another word.
class StopwordChip : public TintedBox {
public:
    StopwordChip(const QString& word, std::function<void(const QString&)> remove);
    void setWord(const QString& word);

private:
    QString word_;
    QLabel* text_;
};

class StopwordsView : public LanguageView {
    Q_OBJECT
public:
    StopwordsView(ProviderContainer& scope, QString language, QWidget* parent = nullptr);

protected:
    void languageChanged() override;

private:
    void showState();
    void placeChips(const QList<QWidget*>& shown);
    void openAddDialog();

signals:
    void shownChanged();

private:
    ProviderContainer& scope_;
    QString query_;
    QString pendingText_;
    QVBoxLayout* body_;
    QWidget* loading_;
    QWidget* failed_;
    QLabel* count_;
    QLabel* empty_;
    QVBoxLayout* chipRows_;
    QList<QWidget*> rows_;
    KeyedWidgets<QString, StopwordChip> chips_;
    qsizetype listed_ = 0;
    qsizetype matching_ = 0;
    Subscription watch_;
};

} // namespace tolvane
