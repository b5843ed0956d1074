#pragma once

// The failed load of the thread's messages: what failed, in short, and a retry that reloads.

#include <QWidget>

#include <functional>

class QLabel;

namespace tolvane {

class ElidedLabel;

class MessageListFailureView : public QWidget {
    Q_OBJECT
public:
    explicit MessageListFailureView(std::function<void()> retry, QWidget* parent = nullptr);

    void setErrorText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitWidth();

    QWidget* content_;
    QLabel* icon_;
    QLabel* title_;
    // Its lines follow the width form, in place.
    ElidedLabel* text_ = nullptr;
};

}  // namespace tolvane
