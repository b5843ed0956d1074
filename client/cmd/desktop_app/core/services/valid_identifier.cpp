/*
 * Trims the text, then accepts it only when the whole of it matches one pattern built on the first
 * call.
 */
#include "core/services/valid_identifier.h"

#include <QRegularExpression>

namespace tolvane {

QString validIdentifier(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9][A-Za-z0-9_.:-]{0,127}")));
    const QString trimmed = text.trimmed();
    return pattern.match(trimmed).hasMatch() ? trimmed : QString();
}

} // namespace tolvane
