#pragma once

// What both provider forms are built of: a labelled text field with its error line, the
// capability chips with their ordered selection, and the Ollama context notice.

#include "features/model_providers/data/provider_capability.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvane {

class ThemedTextField;

class ProviderTextField : public QWidget {
    Q_OBJECT
public:
    // `secret` hides the text and keeps it out of completion and the clipboard's history.
    ProviderTextField(const QString& label, const QString& key, bool secret = false, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const;
    // Another label in place (a field whose wording follows the vendor chosen).
    void setLabel(const QString& label);
    QString text() const;
    void setText(const QString& text);
    // None hides the error line.
    void setError(const std::optional<QString>& error);
    QString error() const;

private:
    ThemedTextField* field_;
    QLabel* error_;
};

// A form's verdict while its fields are checked: each check shows or clears its field's error.
class ProviderFormCheck {
public:
    // A missing field is not checked.
    void field(ProviderTextField* field, std::optional<QString> error);
    // `message` while the field holds nothing but white space.
    void required(ProviderTextField* field, const QString& message);
    void include(bool ok) { valid_ = ok && valid_; }
    bool valid() const { return valid_; }

private:
    bool valid_ = true;
};

// One checkable chip per capability; the selection keeps the order in which chips were turned on.
class ProviderCapabilityChips : public QWidget {
    Q_OBJECT
public:
    // `keyPrefix` goes before the enumeration name in each chip's automation key ("edit_").
    ProviderCapabilityChips(const QList<ProviderCapability>& offered, bool withTitles, const QString& keyPrefix = {},
        QWidget* parent = nullptr);

    const QList<ProviderCapability>& selected() const { return selected_; }
    void setSelected(QList<ProviderCapability> selected);
    // Other capabilities offered, in their order (another vendor's form): a chip kept for each
    // capability offered before, the chips of those no longer offered hidden, the selection
    // cleared of them.
    void setOffered(const QList<ProviderCapability>& offered);
    // The chip of an offered capability; none for another.
    QPushButton* chip(ProviderCapability capability) const;

signals:
    void toggled();

private:
    QPushButton* makeChip(ProviderCapability capability);

    const bool withTitles_;
    const QString keyPrefix_;
    QLayout* flow_;
    QList<QPair<ProviderCapability, QPushButton*>> chips_;
    QList<ProviderCapability> offered_;
    QList<ProviderCapability> selected_;
};

// The static notice for Ollama providers about the context budget.
QWidget* ollamaContextBudgetHint();

} // namespace tolvane
