#pragma once

// Which controls a run approval tile offers, in order, for an approval at a moment: none for an
// approval that no longer waits, whose deadline has passed, or whose binding evidence is
// incomplete; otherwise those of its type. The view turns each into a button (or, for
// `questions`, the approval's question fields). While the tile is busy every control is disabled.
//
//   for (const auto& action : approvalActions(approval, deadlinePassed, busy)) ...

#include "features/chat/domain/run_approval.h"

#include "core/theme/app_icons.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

enum class ApprovalActionKind { reject, approve, autoApprove, cancel, openAuthentication, questions, submitAnswers };
enum class ApprovalActionStyle { text, outlined, filled };

struct ApprovalAction {
    ApprovalActionKind kind;
    ApprovalActionStyle style = ApprovalActionStyle::text;
    QString label;
    // The decision word of the automation key ("reject", "approve", "auto_approve"); empty for none.
    QString keyWord;
    bool enabled = true;
    std::optional<AppIcon> icon;
    // Aligned to the right of the row.
    bool trailing = false;
};

std::vector<ApprovalAction> approvalActions(const RunApproval& approval, bool deadlinePassed, bool busy);

} // namespace tolvane
