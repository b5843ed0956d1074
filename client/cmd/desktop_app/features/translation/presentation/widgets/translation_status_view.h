#pragma once

#include "features/translation/domain/models/translation_entry.h"
#include "features/translation/state/operation/translation_operation_state.h"

#include <QWidget>

#include <functional>

namespace tolvane {

// An operation whose outcome is unknown: the explanation, one line per observed operation and the
// status query button (disabled while querying). Nothing is resent from here.
class TranslationStatusView : public QWidget {
    Q_OBJECT
public:
    TranslationStatusView(TranslationEntry entry, const TranslationOperationState& state, std::function<void()> onQuery,
        QWidget* parent = nullptr);
};

} // namespace tolvane
