#pragma once

// A dialog that asks for one text: a title, a limited multi-line field (focused on opening), a
// cancel button and a filled submit button. Submitting closes it only when `accept` turns the
// field's text into a result; otherwise it stays open as it is.
//
//   std::optional<QString> text = co_await TextEntryDialog::ask(window, settings);

#include "features/run_workspace/agents/limited_text_area.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QPushButton;

namespace tolvane {

struct TextEntryDialogSettings {
    QString title;
    LimitedTextAreaSettings field;
    QString initialText;
    QString submitLabel;
    QString submitKey;
    QString dialogKey;
    bool barrierDismissible = true;
    // The result of a submit, or none to stay open.
    std::function<std::optional<QString>(const QString&)> accept;
};

class TextEntryDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    TextEntryDialog(QWidget* parent, TextEntryDialogSettings settings);

    // The result once it closes; none when it was cancelled or dismissed.
    static QCoro::Task<std::optional<QString>> ask(QWidget* parent, TextEntryDialogSettings settings);

    LimitedTextArea* field() const { return field_; }
    QPushButton* submitButton() const { return submit_; }
    const std::optional<QString>& result() const { return result_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Frame {
        ResponsiveDialogSettings settings;
        LimitedTextArea* field = nullptr;
        QPushButton* cancel = nullptr;
        QPushButton* submit = nullptr;
    };
    static Frame buildFrame(const TextEntryDialogSettings& settings);
    TextEntryDialog(QWidget* parent, TextEntryDialogSettings settings, Frame frame);

    void submit();

    std::function<std::optional<QString>(const QString&)> accept_;
    LimitedTextArea* field_;
    QPushButton* submit_;
    std::optional<QString> result_;
};

} // namespace tolvane
