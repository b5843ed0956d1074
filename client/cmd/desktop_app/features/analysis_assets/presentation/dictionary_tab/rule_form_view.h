#pragma once

// The rule form of one kind: its text fields and selects laid out one under another, bound to
// the form's values. A select always holds one of its options (a placeholder when the node agent
// sent none for the group).

#include "features/analysis_assets/domain/rule_form_fields.h"

#include <QWidget>

#include <memory>

namespace tolvane {

class RuleFormView : public QWidget {
    Q_OBJECT
public:
    RuleFormView(AnalysisRuleAssetKind kind, std::shared_ptr<RuleFormFields> fields, AnalysisRuleFormOptions options,
        QWidget* parent = nullptr);
};

} // namespace tolvane
