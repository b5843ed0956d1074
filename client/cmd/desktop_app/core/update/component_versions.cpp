#include "core/update/component_versions.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

namespace tolvane {

namespace {

std::optional<QString> versionAfter(const QRegularExpression& pattern, const QString& output)
{
    const QRegularExpressionMatch match = pattern.match(output.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString version = match.captured(1).trimmed();
    return version.isEmpty() ? std::nullopt : std::optional(version);
}

struct SemanticVersion {
    qulonglong major = 0;
    qulonglong minor = 0;
    qulonglong patch = 0;
    std::optional<QStringList> preRelease;
};

std::optional<SemanticVersion> parseSemanticVersion(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^v?(0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*)(?:-([0-9A-Za-z.-]+))?(?:\+[0-9A-Za-z.-]+)?$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    SemanticVersion version;
    bool ok[3] = {};
    version.major = match.captured(1).toULongLong(&ok[0]);
    version.minor = match.captured(2).toULongLong(&ok[1]);
    version.patch = match.captured(3).toULongLong(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2]) {
        return std::nullopt;  // a number too large to compare
    }
    if (match.hasCaptured(4)) {
        version.preRelease = match.captured(4).split(QLatin1Char('.'));
    }
    return version;
}

int sign(qint64 value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

int compareNumbers(qulonglong a, qulonglong b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int compareIdentifiers(const QString& a, const QString& b)
{
    bool aNumeric = false;
    bool bNumeric = false;
    const qulonglong aValue = a.toULongLong(&aNumeric);
    const qulonglong bValue = b.toULongLong(&bNumeric);
    if (aNumeric && bNumeric) {
        return compareNumbers(aValue, bValue);
    }
    if (aNumeric != bNumeric) {
        return aNumeric ? -1 : 1;
    }
    return sign(QString::compare(a, b, Qt::CaseSensitive));
}

}  // namespace

std::optional<QString> nodeAgentVersionFromOutput(const QString& output)
{
    static const QRegularExpression pattern(QStringLiteral(R"(Node Agent v([^\s]+))"));
    return versionAfter(pattern, output);
}

std::optional<QString> updaterVersionFromOutput(const QString& output)
{
    static const QRegularExpression pattern(QStringLiteral(R"(Brivanta Updater v([^\s]+))"));
    return versionAfter(pattern, output);
}

QString installedVersionFromStatus(const QJsonValue& status)
{
    const QJsonValue version = status.toObject().value(QStringLiteral("product_version"));
    if (version.isString() && !version.toString().trimmed().isEmpty()) {
        return version.toString();
    }
    return QString::fromLatin1(kUiVersion);
}

std::optional<int> compareSemanticVersions(const QString& a, const QString& b)
{
    const auto left = parseSemanticVersion(a);
    const auto right = parseSemanticVersion(b);
    if (!left || !right) {
        return std::nullopt;
    }
    for (const auto& [x, y] : {std::pair{left->major, right->major}, std::pair{left->minor, right->minor},
                               std::pair{left->patch, right->patch}}) {
        if (const int order = compareNumbers(x, y); order != 0) {
            return order;
        }
    }
    if (!left->preRelease || !right->preRelease) {
        if (!left->preRelease && !right->preRelease) {
            return 0;
        }
        return left->preRelease ? -1 : 1;
    }
    const QStringList& x = *left->preRelease;
    const QStringList& y = *right->preRelease;
    for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i) {
        if (const int order = compareIdentifiers(x[i], y[i]); order != 0) {
            return order;
        }
    }
    return compareNumbers(x.size(), y.size());
}

}  // namespace tolvane
