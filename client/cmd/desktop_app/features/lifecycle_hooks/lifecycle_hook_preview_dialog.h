#pragma once

// The node agent's verdict on a hook draft: whether the current permissions let it run, its
// handler and the number of permission checks. Save answers true; cancel false; dismissing none.

#include "core/widgets/dialogs/responsive_dialog.h"

#include "brivanta/facade/llm/hooks.pb.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class LifecycleHookPreviewDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    LifecycleHookPreviewDialog(QWidget* parent, const brivanta::facade::llm::LifecycleHookConfigPreview& preview);

    static QCoro::Task<std::optional<bool>> ask(QWidget* parent, brivanta::facade::llm::LifecycleHookConfigPreview preview);
};

} // namespace tolvane
