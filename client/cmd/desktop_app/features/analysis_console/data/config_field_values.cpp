/*
 * Converts between the text of the configuration fields and their values, and picks the drop-down
 * entry to show for a stored value. The parsers turn unreadable text into zero, and the two
 * choosers fall back to a fixed or first entry, so a field has something to show even for an
 * unknown value. The functions keep no settings of their own.
 */
#include "features/analysis_console/data/config_field_values.h"

#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"

#include <QDateTime>
#include <QRegularExpression>

#include <limits>

namespace tolvane {

std::optional<std::int32_t> parseConfigInt(const QString& text)
{
    // Checked first so that text which is no number gives 0, while a later failure can only mean a
    // number too large. Spaces aren't trimmed here, so " 5" gives 0.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (!wholeNumber.match(text).hasMatch())
        return 0;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // Parsed in 64 bits to tell the range apart: "3000000000" parses but exceeds 2147483647 and is
    // refused, and a number too long even for 64 bits clears ok.
    if (!ok || value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

double parseConfigDouble(const QString& text)
{
    bool ok = false;
    // Unlike the whole numbers, surrounding white space is accepted: " 0.5 " gives 0.5.
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

QString configDoubleText(double value)
{
    return formatShortest(value);
}

QList<QPair<QString, QString>> configMirrors()
{
    return {{QStringLiteral("official"), t("analysis.config.mirror_official", "官方源")},
        {QStringLiteral("tsinghua"), t("analysis.config.mirror_tsinghua", "清华镜像")},
        {QStringLiteral("aliyun"), t("analysis.config.mirror_aliyun", "阿里云镜像")}};
}

QString shownMirror(const QString& value)
{
    for (const auto& [stored, label] : configMirrors()) {
        if (stored == value)
            return stored;
    }
    // Must be one of the values in configMirrors, or the drop-down would have no entry to select.
    // The match is exact, so "Aliyun" ends here too.
    return QStringLiteral("official");
}

QString shownLanguage(const QString& current, bool offersAuto, const QList<SupportedLanguage>& languages)
{
    const QString autoCode = QStringLiteral("auto");
    if (offersAuto && current == autoCode)
        return autoCode;
    for (const SupportedLanguage& language : languages) {
        if (language.code == current)
            return current;
    }
    // Reached when the current code isn't listed. For "fr" with zh and en listed, the result is
    // "auto" if offered, else "zh" as the first entry.
    if (offersAuto)
        return autoCode;
    if (!languages.isEmpty())
        return languages.first().code;
    return QStringLiteral("zh");
}

QString lastUpdateLine(std::int64_t secondsSinceEpoch)
{
    // Negative times count as never updated, just like 0.
    if (secondsSinceEpoch <= 0)
        return {};
    const QDateTime local = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toLocalTime();
    return tolvane::tr(QStringLiteral("analysis.config.last_update"), QStringLiteral("最后更新: {time}"),
        {{QStringLiteral("time"), local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
}

} // namespace tolvane
