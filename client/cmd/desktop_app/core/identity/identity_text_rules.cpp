/*
 * Unifies line ends and checks text for length and control characters. The checks change nothing,
 * and an empty text passes them, so a field that must be filled needs its own test.
 */
#include "core/identity/identity_text_rules.h"

namespace tolvane {

namespace {

// Every code point below 32 is a single UTF-16 unit, so checking units is enough.
bool hasControl(const QString& text, bool multiLine)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == 127 || (unit < 32 && !(multiLine && (unit == u'\n' || unit == u'\t')))) {
            return true;
        }
    }
    return false;
}

} // namespace

QString normalizedMultiLine(const QString& text)
{
    QString unified = text;
    // Pairs must go before lone CRs, or "a\r\nb" would end up with two line feeds.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.trimmed();
}

bool isSingleLineText(const QString& text, qsizetype maxBytes)
{
    return text.toUtf8().size() <= maxBytes && !hasControl(text, false);
}

// CR still counts as a control character here, so text with CR LF line ends fails until
// normalizedMultiLine() has run.
bool isMultiLineText(const QString& text, qsizetype maxBytes)
{
    return text.toUtf8().size() <= maxBytes && !hasControl(text, true);
}

} // namespace tolvane
