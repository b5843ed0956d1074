#pragma once

// The category form's fields, kept in step with the form state: one text field per label row
// and per sample text (what is typed goes to the state at once; the fields are never rewritten
// from it), the model choice over the whitelisted providers, and the share switch.

#include "core/state/subscription.h"

#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class CategoryFormNotifier;
class ProviderContainer;
class SwitchSettingTile;
struct CategoryEntry;

class CategoryFormContent : public QWidget {
    Q_OBJECT
public:
    CategoryFormContent(ProviderContainer& scope, const std::optional<CategoryEntry>& entry, QWidget* parent = nullptr);

signals:
    void submittingChanged(bool submitting);

protected:
    // The numbered row titles are composed here: a language switch words them again.
    void changeEvent(QEvent* event) override;

private:
    struct LabelRow {
        QWidget* card;
        QLabel* title;
        QLineEdit* name;
        QToolButton* remove;
    };
    struct TextRow {
        QWidget* box;
        QPlainTextEdit* text;
        QToolButton* remove;
    };

    CategoryFormNotifier& form() const;
    void addLabelRow(const QString& name);
    void addTextRow(const QString& text);
    void removeLabelRow(QWidget* card);
    void removeTextRow(QWidget* box);
    void renumber();
    void syncFromState();
    void rebuildModelField();
    void ensureDefaultModel();

    ProviderContainer& scope_;
    QWidget* errorBanner_;
    QLabel* errorText_;
    QVBoxLayout* labelRows_;
    QVBoxLayout* textRows_;
    QVBoxLayout* modelBox_;
    QComboBox* modelChoice_ = nullptr;
    SwitchSettingTile* share_;
    QList<LabelRow> labels_;
    QList<TextRow> texts_;
    bool submitting_ = false;
    bool defaultPending_ = false;
    Subscription formWatch_;
    Subscription providersWatch_;
};

} // namespace tolvane
