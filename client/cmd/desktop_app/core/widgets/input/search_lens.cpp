#include "core/widgets/input/search_lens.h"

#include "core/i18n/tr.h"
#include "core/widgets/text/glyph_icon.h"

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

QAction* addSearchLens(QLineEdit* field, double size)
{
    QAction* action = addSearchLens(field, QIcon());
    themedGlyphIcon(field, QStringLiteral("search"), size, onSurfaceVariant(), [action](const QIcon& icon) { action->setIcon(icon); });
    return action;
}

} // namespace tolvane
