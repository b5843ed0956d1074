#pragma once

// The panel's small views: a section title, the run's status dot, the row of counts, the failure
// with retry and the first load's progress.

#include "core/widgets/binding/bound_part.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace tolvane {

class RunWorkspaceMetricChip;

QWidget* workspaceSectionTitle(const QString& glyph, const QString& label);

class RunStatusDot : public QWidget {
public:
    static constexpr int kSize = 10;
    explicit RunStatusDot(QString status, QWidget* parent = nullptr);
    // Another run's status, or the same run's next one.
    void setStatus(const QString& status);
    QColor colour() const;
    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString status_;
};

struct RunWorkspaceCounts {
    int toolCalls = 0;
    int subAgents = 0;
    int artifacts = 0;
    int pendingApprovals = 0;
    int conceptNodes = 0;
    int memoryCandidates = 0;
};

// The six counts, each chip set in place to its next count.
class RunWorkspaceMetricRow : public QWidget {
public:
    explicit RunWorkspaceMetricRow(QWidget* parent = nullptr);
    void setCounts(const RunWorkspaceCounts& counts);

private:
    std::vector<RunWorkspaceMetricChip*> chips_;
};
// The message is bound: worked out again on each change `follow` tells.
QWidget* workspaceError(const Follow& follow, std::function<QString()> message, std::function<void()> onRetry);
QWidget* workspaceLoading();

} // namespace tolvane
