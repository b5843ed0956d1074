/*
 * Splits a location string into a path and ordered, decoded query pairs, and joins them again with
 * form encoding. Repeated names are kept, and lookup returns the first.
 */
#include "core/router/app_location.h"

#include <QUrl>

namespace tolvane {

QString formEncode(const QString& text)
{
    // Unreserved characters stay; a space becomes "+", everything else %XX of its UTF-8 bytes.
    QByteArray encoded = QUrl::toPercentEncoding(text, " ");
    // A plus in the text is already %2B here, so only spaces become "+".
    encoded.replace(' ', '+');
    return QString::fromLatin1(encoded);
}

QString formDecode(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    // Must precede percent decoding: "a+b%2Bc" then gives "a b+c", with the encoded plus intact.
    bytes.replace('+', ' ');
    return QUrl::fromPercentEncoding(bytes);
}

AppLocation AppLocation::parse(const QString& location)
{
    AppLocation result;
    const qsizetype mark = location.indexOf(QLatin1Char('?'));
    result.path = mark < 0 ? location : location.left(mark);
    if (result.path.isEmpty()) {
        result.path = QStringLiteral("/");
    }
    if (mark < 0) {
        return result;
    }
    for (const QString& pair : location.mid(mark + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? pair : pair.left(equals);
        // Only the first "=" splits, so "a=b=c" gives "a" and "b=c". A bare "flag" gets an empty
        // value, and toString() writes it as "flag=".
        const QString value = equals < 0 ? QString() : pair.mid(equals + 1);
        result.query.append({formDecode(name), formDecode(value)});
    }
    return result;
}

QString AppLocation::toString() const
{
    QString text = path;
    for (qsizetype i = 0; i < query.size(); ++i) {
        text += (i == 0 ? QLatin1Char('?') : QLatin1Char('&')) + formEncode(query[i].first)
            + QLatin1Char('=') + formEncode(query[i].second);
    }
    return text;
}

std::optional<QString> AppLocation::queryValue(const QString& name) const
{
    for (const auto& [key, value] : query) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace tolvane
