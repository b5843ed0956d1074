/*
 * Makes a small, centred label in the quieter text colour; it wraps, so a long notice in a narrow
 * list grows in height instead of width.
 */
#include "features/knowledge/presentation/common/list_cut_notice.h"

#include "core/theme/theme_data.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>

namespace tolvane {

QLabel* listCutNotice(const QString& text, const QString& objectName)
{
    QLabel* notice = themedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), objectName);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    return notice;
}

} // namespace tolvane
