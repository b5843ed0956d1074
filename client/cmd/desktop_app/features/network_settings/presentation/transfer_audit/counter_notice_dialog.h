#pragma once

// Asks for the statement of a counter-notice against a content restriction; answers the trimmed
// statement, or none when cancelled. A blank statement is not answered: the dialog stays.

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tolvane {

inline constexpr int kCounterNoticeMaxLength = 16384;

QCoro::Task<std::optional<QString>> askCounterNoticeStatement(QWidget* parent);

} // namespace tolvane
