#pragma once

// The composer's multi-line field. Enter submits; Shift+Enter, the keypad's Enter and an Enter
// that commits an input-method composition do not. Ctrl/Cmd+V also asks for a clipboard image
// while the field pastes any text as usual. The field grows with its text up to a maximum
// height and scrolls beyond it.

#include <QTextEdit>

namespace tolvane {

class ComposerTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit ComposerTextEdit(QWidget* parent = nullptr);

    // An input-method composition is under way (its pre-edit text is not empty).
    bool isComposing() const { return composing_; }
    void setMaximumGrowth(int height);
    void setTextWithCursorAtEnd(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void submitRequested();
    void pasteShortcut();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
    int contentHeight() const;

    bool composing_ = false;
    int maximumGrowth_ = 160;
};

} // namespace tolvane
