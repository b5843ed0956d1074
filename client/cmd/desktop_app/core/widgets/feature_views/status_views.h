#pragma once

// Small failure and status views of feature screens, drawn from the status colours.

#include "core/widgets/feature_views/image_item_status.h"

#include <QWidget>

#include <functional>

namespace tolvane {

// A symbol on a small rounded surface: clock, hourglass, filled check or filled error.
class StatusBadge : public QWidget {
    Q_OBJECT

public:
    explicit StatusBadge(ImageItemStatus status, QWidget* parent = nullptr);

    ImageItemStatus status() const { return status_; }
    QColor symbolColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ImageItemStatus status_;
};

// The service metrics card when the metrics fail to load.
class MetricsCardError : public QWidget {
    Q_OBJECT

public:
    explicit MetricsCardError(std::function<void()> onRetry, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A centred failure with a retry button (the transfer audit dialog's load failure).
class ErrorState : public QWidget {
    Q_OBJECT

public:
    ErrorState(const QString& message, std::function<void()> onRetry, QWidget* parent = nullptr);
};

}  // namespace tolvane
