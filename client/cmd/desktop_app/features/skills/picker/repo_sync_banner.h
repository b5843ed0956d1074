#pragma once

// The community skill sync at the top of the skill picker: a spinner while the repository is
// downloaded or updated, the failure with a retry, and nothing (no space) otherwise.

#include "features/skills/state/repo_sync_state.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class RepoSyncBanner : public QWidget {
public:
    static constexpr double kIconSize = 18;
    static constexpr double kSpinnerSize = 16;
    static constexpr double kSpinnerStroke = 2;
    static constexpr int kPadding = 10;
    static constexpr int kGap = 8;
    static constexpr double kRadius = 8;

    RepoSyncBanner(const RepoSyncState& state, std::function<void()> onRetry, QWidget* parent = nullptr);

    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RepoSyncStatus status_;
    QString text_;
};

} // namespace tolvane
