#pragma once

// The top bar's support inbox button: opens the support page. Until the support subsystem is
// built this stand-in keeps no case counts, so it shows no badge; the refresh interval is kept
// for the real inbox.

#include <QToolButton>

#include <chrono>
#include <functional>

namespace tolvane {

class SupportInboxButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kIconSize = 22;
    static inline const QString supportRoute = QStringLiteral("/settings/support");

    // `navigate` replaces the current location with the given path.
    SupportInboxButton(std::chrono::milliseconds refreshInterval,
                       std::function<void(const QString&)> navigate, QWidget* parent = nullptr);

    std::chrono::milliseconds refreshInterval() const { return refreshInterval_; }

private:
    std::chrono::milliseconds refreshInterval_;
};

}  // namespace tolvane
