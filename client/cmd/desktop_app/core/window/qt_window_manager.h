#pragma once

// The window manager of a top-level Qt widget: reports its moves, resizes, maximising and close
// requests, and turns a close into onWindowClose() while close interception is on.

#include "core/window/window_manager.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace tolvane {

class QtWindowManager final : public QObject, public WindowManager {
    Q_OBJECT
public:
    explicit QtWindowManager(QWidget* window);

    QRect bounds() const override;
    bool isMaximized() const override;
    bool isFullScreen() const override;
    void setPosition(const QPoint& topLeft) override;
    QCoro::Task<void> hide() override;
    QCoro::Task<void> setPreventClose(bool prevent) override;
    void addListener(WindowListener* listener) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename Call>
    void notify(Call call);

    QPointer<QWidget> window_;
    std::vector<WindowListener*> listeners_;
    bool preventClose_ = false;
    bool wasMaximized_ = false;
};

}  // namespace tolvane
