/*
 * Parses a typed page number by stripping spaces and one "+", then reading hexadecimal or decimal
 * digits.
 */
#include "features/document_tools/presentation/pages/common/typed_page_number.h"

#include <algorithm>

namespace tolvane {

std::optional<qint64> readTypedPageNumber(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('+'))) {
        text = text.mid(1);
    }
    bool ok = false;
    qint64 value = 0;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = text.mid(2);
        // toLongLong would accept a sign after the prefix, so "0x-5" is turned away first.
        if (digits.isEmpty() || digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-'))) {
            return std::nullopt;
        }
        value = digits.toLongLong(&ok, 16);
    } else {
        // A second "+" or an inner space fails here, as in "++5".
        if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            return std::nullopt;
        }
        value = text.toLongLong(&ok, 10);
    }
    // `ok` is false on overflow.
    return ok ? std::optional(value) : std::nullopt;
}

}  // namespace tolvane
