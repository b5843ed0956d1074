#pragma once

// One support case in full: its status, text, the attached diagnostic operation, the file
// report's target and the resolution when there is one. One close button.

#include "brivanta/facade/support/support.pb.h"

#include "core/widgets/dialogs/responsive_dialog.h"

namespace tolvane {

class SupportCaseDetailDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 560;

    SupportCaseDetailDialog(QWidget* parent, const brivanta::facade::support::GetSupportCaseResponse& response);
};

// "label: value", the value "—" when blank.
QString supportIdentityText(const QString& label, const QString& value);

} // namespace tolvane
