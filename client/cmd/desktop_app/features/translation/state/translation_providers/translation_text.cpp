/*
 * Picks the source of a user text: the table's lookup when a table is in force, otherwise the
 * default text with its placeholders filled by one left-to-right scan.
 */
#include "features/translation/state/translation_providers/translation_text.h"

#include <QRegularExpression>

#include <algorithm>

namespace tolvane {

QString fillTranslationPlaceholders(const QString& text, const TrArgs& args)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{([^}]+)\\}"));
    QString filled;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator matches = placeholder.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString name = match.captured(1);
        const auto argument = std::find_if(args.begin(), args.end(), [&name](const auto& arg) { return arg.first == name; });
        // Skipping leaves copied where it was, so the placeholder's own characters go out with the
        // next stretch or the tail. With only b = "x", "{a}-{b}" skips {a}, then copies "{a}-"
        // before adding "x", giving "{a}-x".
        if (argument == args.end() || !argument->second.isValid() || argument->second.isNull()) {
            continue;
        }
        filled += QStringView(text).mid(copied, match.capturedStart() - copied);
        filled += argument->second.toString();
        copied = match.capturedEnd();
    }
    filled += QStringView(text).mid(copied);
    return filled;
}

QString translationText(const QString& key, const QString& defaultText, const TrArgs& args)
{
    if (effectiveTranslationTable()) {
        return tr(key, defaultText, args);
    }
    return fillTranslationPlaceholders(defaultText, args);
}

} // namespace tolvane
