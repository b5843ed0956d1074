#pragma once

// The boxes of an approval request: the resources it needs, the host's risk reasons, and the
// code-like texts (a command, a tool name, arguments) that scroll sideways instead of wrapping.
// Each list box is an empty widget of no size when it has nothing to show.
//
//   column->addWidget(new AgentResourceAccessList(event.required_accesses()));
//   column->addWidget(new ToolApprovalRiskReasons(reasons, [](const ThemeData& t) { return ...; }));
//   column->addWidget(copyableCodeBox(event.command(), "notification.copy_command", clipboard, feedback));

#include "brivanta/facade/llm/permissions.pb.h"

#include "core/widgets/text/themed_text.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace tolvane {

class AppFeedbackNotifier;
class TextClipboard;

class AgentResourceAccessList : public QWidget {
    Q_OBJECT
public:
    explicit AgentResourceAccessList(std::vector<brivanta::facade::llm::AgentResourceAccess> accesses,
        QWidget* parent = nullptr);
    // The lines shown, "• " and the label of each access.
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
};

class ToolApprovalRiskReasons : public QWidget {
    Q_OBJECT
public:
    ToolApprovalRiskReasons(std::vector<int> reasons, ColorFn color, QWidget* parent = nullptr);
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
};

// Selectable text on one line per source line, scrolling sideways; `decorated` puts it in a
// full-width box of the highest surface-container colour.
QWidget* scrollableCodeBox(const QString& text, TextLookFn look, bool decorated, const QString& key = {});
// The text in a bordered box with a copy button that puts it on the clipboard.
QWidget* copyableCodeBox(const QString& text, const QString& copyTooltipKey,
    std::shared_ptr<TextClipboard> clipboard, AppFeedbackNotifier* feedback, const QString& key = {});
// The monospace look of code boxes at a size and weight.
TextLookFn codeLook(double size, int weight, ColorFn color);

} // namespace tolvane
