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
    void applyWidth();

    QWidget* content_;
    QLabel* icon_;
    QLabel* title_;
    QString errorText_;
    ElidedLabel* text_ = nullptr;
    bool compact_ = false;
};

}  // namespace tolvane
