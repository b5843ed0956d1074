#pragma once

// The model id input of both provider forms: free text with a suggestion list below it that
// filters as the user types and is walked with the arrow keys. Whatever is typed can be committed;
// the suggestions never restrict the value.
//
//   auto* model = new ProviderModelField(MCPDebugKeys::providerField("model"));
//   model->setInputs("create_" + presetId, std::nullopt, options);
//   connect(model, &ProviderModelField::committed, this, &Page::selectModel);

#include "features/settings/model_providers/forms/provider_model_options.h"

#include "core/widgets/layout/keyed_widgets.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ProviderModelOptionRow;
class ProviderTextField;
class TintedBox;

class ProviderModelField : public QWidget {
    Q_OBJECT
public:
    using Validator = std::function<std::optional<QString>(const QString&)>;

    explicit ProviderModelField(const QString& fieldKey, QWidget* parent = nullptr);

    // A new identity closes the list and forgets the query; the prefix (the identity when absent)
    // goes into the list's automation keys.
    void setInputs(const QString& identity, const std::optional<QString>& automationPrefix,
        QList<ProviderModelOption> options);
    void setValidator(Validator validator) { validator_ = std::move(validator); }
    // Shows the validator's error under the field; true when there is none.
    bool validate();

    QLineEdit* lineEdit() const;
    ProviderTextField* textField() const { return field_; }
    QString text() const;
    void setText(const QString& text);

    bool isOpen() const { return open_; }
    const std::optional<QString>& highlightedId() const { return highlighted_; }
    const QString& query() const { return query_; }
    QList<ProviderModelOption> matches() const;
    // Closed, or open: the list, or the drop-down button's toggle.
    void setOpen(bool open);
    // Puts the value in the field and closes the list; emits committed, not edited.
    void commit(const QString& value);

signals:
    // After each edit by typing.
    void edited(const QString& text);
    void committed(const QString& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QKeyEvent* event);
    void moveHighlight(int step);
    void typed(const QString& text);
    void refresh();
    QString prefix() const { return prefix_.value_or(identity_); }

    ProviderTextField* field_;
    QToolButton* toggle_;
    QLabel* candidate_;
    TintedBox* listCard_;
    QScrollArea* scroll_;
    QVBoxLayout* listColumn_;
    // The no-match line, then a row a match kept by its id, then the button that takes the text.
    QLabel* noMatch_;
    KeyedWidgets<ProviderModelOption, ProviderModelOptionRow> rows_;
    QPushButton* manual_;
    Validator validator_;
    QString identity_;
    std::optional<QString> prefix_;
    QList<ProviderModelOption> options_;
    bool open_ = false;
    std::optional<QString> highlighted_;
    QString query_;
    bool composing_ = false;
    QPointer<QWidget> highlightedEntry_;
};

} // namespace tolvane
