#pragma once

// The home page's readiness card: title, summary line and refresh button, the six check tiles in
// a grid of 3, 2 or 1 columns, and, when an AI service is missing, a row leading to its set-up.
// The card navigates nowhere itself.

#include "features/onboarding/domain/core_readiness.h"

#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace tolvane {

class CoreReadinessCard : public QWidget {
    Q_OBJECT
public:
    CoreReadinessCard(std::function<void()> onRefresh, std::function<void()> onConfigureProvider,
                      QWidget* parent = nullptr);

    void setSnapshot(const CoreReadinessSnapshot& snapshot);
    const CoreReadinessSnapshot& snapshot() const { return snapshot_; }
    // 3 columns from 840, 2 from 420, else 1.
    static int columnsForWidth(int width);
    int columns() const { return columns_; }

    QLabel* summary() const { return summary_; }
    QToolButton* refreshButton() const { return refresh_; }
    QWidget* providerRow() const { return providerRow_; }
    QLabel* providerHelp() const { return providerHelp_; }
    QPushButton* configureButton() const { return configure_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();
    void placeTiles();

    CoreReadinessSnapshot snapshot_ = CoreReadinessSnapshot::initial();
    QLabel* summary_;
    QToolButton* refresh_;
    QGridLayout* grid_;
    QList<QWidget*> tiles_;
    QWidget* providerRow_;
    QLabel* providerHelp_;
    QPushButton* configure_;
    int columns_ = 0;
};

}  // namespace tolvane
