#include "core/widgets/search_lens.h"

#include "core/i18n/tr.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>

namespace tolvane {

QAction* addSearchLens(QLineEdit* field, const QIcon& lens)
{
    QAction* action = field->addAction(lens, QLineEdit::LeadingPosition);
    // The button takes its text, and so its accessible name, from the action.
    action->setText(tr(QStringLiteral("common.search"), QStringLiteral("搜索")));
    return action;
}

} // namespace tolvane
