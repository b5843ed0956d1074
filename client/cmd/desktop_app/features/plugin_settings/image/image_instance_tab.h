#pragma once

// The image OCR page's Instance tab: a live-connection badge for the metrics stream, the refresh
// interval and a refresh button above the engine, queue and metrics cards. The stream belongs to
// the app, not the tab: closing the tab leaves it running, and each new tab restarts it at 2 s.

#include "core/state/subscription.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace tolvane {

class ProviderContainer;
struct MetricsStreamState;

class ImageInstanceTab : public QWidget {
    Q_OBJECT
public:
    explicit ImageInstanceTab(ProviderContainer& scope, QWidget* parent = nullptr);

    int selectedIntervalMs() const { return selectedIntervalMs_; }
    QLabel* badge() const { return badge_; }

    // "断开" / "实时" / "连接中" with its tooltip.
    static QString badgeText(const MetricsStreamState& state);
    static QString badgeTooltip(const MetricsStreamState& state);

private:
    void syncBadge();

    ProviderContainer& scope_;
    Subscription watching_;
    QLabel* badge_;
    QComboBox* intervals_;
    int selectedIntervalMs_ = 2000;
};

} // namespace tolvane
