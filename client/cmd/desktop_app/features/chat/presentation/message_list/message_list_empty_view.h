#pragma once

// An empty conversation: the emblem, an invitation and three quick prompts that send themselves.

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class AiCoreWidget;
class ElidedLabel;
class FlowLayout;

class MessageListEmptyView : public QWidget {
    Q_OBJECT
public:
    // `sendPrompt` gets the translated label of the pressed prompt.
    explicit MessageListEmptyView(std::function<void(const QString& prompt)> sendPrompt, QWidget* parent = nullptr);

    QList<QPushButton*> prompts() const { return prompts_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The prompts' texts in the language in force, in full (the chips show them elided).
    void translatePrompts();
    // What follows every width: the content's width, the chips' elided texts and their row.
    void fitWidth();
    // The narrow or the wide form, taken in place.
    void takeForm(bool compact);
    void centreChips();

    std::function<void(const QString&)> sendPrompt_;
    QWidget* content_;
    AiCoreWidget* emblem_;
    QLabel* title_;
    ElidedLabel* description_ = nullptr;
    QVBoxLayout* column_;
    QWidget* chipRow_;
    FlowLayout* chips_;
    int chipSpacing_;
    QList<QPushButton*> prompts_;
    QStringList labels_;
};

}  // namespace tolvane
