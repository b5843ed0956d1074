#pragma once

// The LAN channel's status band: loading, a failure with retry, or the channel state with its
// switch and, without a password, the set-up prompt. Each state is built once and shown while it
// holds; the channel's sign, line and switch are set to each configuration rendered.
//
//   bar->render(config, onlineCount);
//   connect(bar, &LanStatusBar::switchFlipped, page, [page](bool on) { ... });

#include "features/lan_share/domain/lan_global_config.h"

#include "core/state/async_value.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tolvane {

class AppSwitch;
class LanSetupPrompt;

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
    // A configuration was rendered: the channel's line follows it.
    void rendered();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showSetupPrompt(bool wanted, bool enabled);

    QVBoxLayout* column_;
    QLabel* loading_ = nullptr;
    QWidget* failed_ = nullptr;
    QLabel* failedText_ = nullptr;
    QLabel* channelText_ = nullptr;
    QWidget* channel_ = nullptr;
    QLabel* channelGlyph_ = nullptr;
    AppSwitch* switch_ = nullptr;
    LanSetupPrompt* setup_ = nullptr;
    bool setupForEnabled_ = false;
    struct Shown {
        bool enabled = false;
        int onlineCount = 0;
    } shown_;
    enum class Look { loading, error, enabled, disabled } look_ = Look::loading;
};

} // namespace tolvane
