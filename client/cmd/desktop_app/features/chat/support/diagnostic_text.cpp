#include "features/chat/support/diagnostic_text.h"

#include <QRegularExpression>

#include <array>

namespace tolvane {

namespace {

struct Mask {
    QRegularExpression pattern;
    QString replacement;
};

const std::array<Mask, 4>& masks()
{
    static const std::array<Mask, 4> all{{
        {QRegularExpression(QStringLiteral("\\bBearer\\s+[A-Za-z0-9._~+/=-]+"), QRegularExpression::CaseInsensitiveOption),
            QStringLiteral("Bearer <redacted>")},
        // The "sk-" keys of the model providers; a key ends where its alphabet does, so a trailing
        // hyphen is masked with it.
        {QRegularExpression(QStringLiteral("(?<![A-Za-z0-9_-])sk-[A-Za-z0-9_-]{8,}(?![A-Za-z0-9_-])")),
            QStringLiteral("<redacted-secret>")},
        {QRegularExpression(QStringLiteral("\\b(api[_-]?key|token|secret|password)\\b\\s*[:=]\\s*([^\\s,;]+)"),
             QRegularExpression::CaseInsensitiveOption),
            QStringLiteral("\\1=<redacted>")},
        // Absolute paths only: a slash inside a relative path ("docs/plan/a.md") starts none.
        {QRegularExpression(QStringLiteral("(?<![\\w.~-])(?:(?:[A-Za-z]:\\\\)|/)(?:[^\\s/\\\\]+[/\\\\])+([^\\s/\\\\]+)"),
             QRegularExpression::UseUnicodePropertiesOption),
            QStringLiteral("<path>/\\1")},
    }};
    return all;
}

} // namespace

QString diagnosticText(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString masked = text;
    for (const auto& mask : masks())
        masked.replace(mask.pattern, mask.replacement);
    return masked;
}

} // namespace tolvane
