#pragma once

#include "core/widgets/feedback/app_snack_bar.h"

#include <QPointer>
#include <QWidget>

namespace tolvane {

// The drawn snack bar: the kind's icon, then title, message and (error bars) guidance lines and
// diagnostic id, with the action button at the end.
class SnackBarView : public QWidget {
    Q_OBJECT

public:
    explicit SnackBarView(SnackBarDescription bar, QWidget* parent = nullptr);

    const SnackBarDescription& bar() const { return bar_; }

signals:
    void actionPressed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SnackBarDescription bar_;
};

// Shows one snack bar at a time over a window, for its display time unless it persists. The bar
// lies along the bottom of `window` but stands in its top-level window, above every modal layer
// there (a dialog's dim included, one opened after the bar too), so it is read, not dimmed. A bar
// without an action lets clicks through to what lies beneath it.
class SnackBarHost : public QObject {
    Q_OBJECT

public:
    explicit SnackBarHost(QWidget* window);
    ~SnackBarHost() override;

    void show(const SnackBarDescription& bar);
    void hideCurrent();
    SnackBarView* current() const { return current_; }
    QTimer* hideTimer() const { return hideTimer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget* window_;
    QPointer<SnackBarView> current_;
    QTimer* hideTimer_;
};

}  // namespace tolvane
