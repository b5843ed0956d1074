#pragma once

// What the analysis debug cards share: the card frame with its title row and help button, the
// help and full-screen dialogs, the multi-line input with its counter and clear button, and the
// failure line.

#include "core/widgets/input/app_buttons.h"

#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>

class QBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

void showHelpDialog(QWidget* context, const QString& title, const QString& content);
// The text, selectable and monospace, in a dialog 80 % of the window high.
void showFullScreenResult(QWidget* context, const QString& title, const QString& text);

class ProviderContainer;

// Puts a non-empty report on the clipboard, then shows the success notice; an empty one shows
// the warning "没有可复制的内容".
void copyDebugReport(ProviderContainer& scope, const QString& report, const QString& successKey,
    const QString& successText);

// "❌ 错误: " and the failure's public message.
QString debugFailureLine(std::exception_ptr failure);

// A settings card with the title row (icon, title, `trailing`, help button) and a divider; the
// card's column receives the controls.
struct DebugCardFrame {
    QWidget* card;
    QVBoxLayout* column;
    QBoxLayout* titleRow;
};
DebugCardFrame debugCardFrame(const QString& key, const QString& glyph, const QString& title, const QString& helpTooltip,
    const QString& helpTitle, const QString& helpContent);

// A button of a card's action row, with `icon` before its text when given; a click runs
// `onClick` while `receiver` lives.
QPushButton* debugActionButton(ButtonVariant variant, const QString& text, const QString& key,
    std::optional<AppIcon> icon, QObject* receiver, std::function<void()> onClick);

// Adds the row of `buttons`, packed to the left, to `column`, then the empty slot below it that
// receives the card's result; returns the slot.
QVBoxLayout* addDebugActionsAndResultSlot(QVBoxLayout* column, std::initializer_list<QWidget*> buttons);

// A multi-line input of at most `maxLength` characters with a counter, a hint, a helper line and
// a clear button while it holds text.
class DebugTextInput : public QWidget {
    Q_OBJECT
public:
    DebugTextInput(const QString& key, int visibleLines, int maxLength, const QString& hint, const QString& helper,
        QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QPlainTextEdit* editor() const { return editor_; }

signals:
    void textChanged(const QString& text);
    void cleared();

private:
    QPlainTextEdit* editor_;
    QWidget* clear_;
    QLabel* counter_;
    int maxLength_;
};

} // namespace tolvane
