#pragma once

// One check of the readiness card: the level's icon and colour, the title over the detail.

#include "features/onboarding/domain/core_readiness.h"

#include <QWidget>

class QLabel;

namespace tolvane {

class CoreReadinessTile : public QWidget {
    Q_OBJECT
public:
    explicit CoreReadinessTile(CoreReadinessKind kind, QWidget* parent = nullptr);

    void setItem(const CoreReadinessItem& item);
    QLabel* detail() const { return detail_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor levelColor() const;

    CoreReadinessItem item_;
    QLabel* icon_;
    QLabel* title_;
    QLabel* detail_;
};

}  // namespace tolvane
