#pragma once

// The LAN channel's status band: loading, a failure with retry, or the channel state with its
// switch and, without a password, the set-up prompt.
//
//   bar->render(config, onlineCount);
//   connect(bar, &LanStatusBar::switchFlipped, page, [page](bool on) { ... });

#include "features/lan_share/domain/lan_global_config.h"

#include "core/state/async_value.h"

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class AppSwitch;

class LanStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit LanStatusBar(QWidget* parent = nullptr);

    void render(const AsyncValue<LanGlobalConfig>& config, int onlineCount);
    AppSwitch* channelSwitch() const { return switch_; }

signals:
    void switchFlipped(bool value);
    void retryRequested();
    void setPasswordRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void clear();

    QVBoxLayout* column_;
    AppSwitch* switch_ = nullptr;
    enum class Look { loading, error, enabled, disabled } look_ = Look::loading;
};

} // namespace tolvane
