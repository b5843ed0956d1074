#pragma once

// A main window for tests: it reports to its one listener when the test says so and counts its
// hides (closing the app's window hides it).
//
//   CountingWindowManager window;
//   co_await WindowStateService::instance().init(window, {});
//   window.listener->onWindowClose();
//   EXPECT_EQ(window.hides, 1);

#include "core/window/window_manager.h"

namespace tolvane::testing {

class CountingWindowManager final : public WindowManager {
public:
    QRect bounds() const override { return {0, 0, 1280, 850}; }
    bool isMaximized() const override { return false; }
    bool isFullScreen() const override { return false; }
    void setPosition(const QPoint&) override {}
    QCoro::Task<void> hide() override
    {
        ++hides;
        co_return;
    }
    QCoro::Task<void> setPreventClose(bool) override { co_return; }
    void addListener(WindowListener* added) override { listener = added; }

    int hides = 0;
    WindowListener* listener = nullptr;
};

}  // namespace tolvane::testing
