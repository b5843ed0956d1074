/*
 * Converts typed preferences to and from the stored forms, leaving the storage itself to the
 * subclass's read() and write(). Scalar getters take their text from scalarText() and then parse
 * it, while the list getter checks the stored type itself. Setters format the value and pass on
 * the result of write().
 */
#include "core/persistence/preference_store.h"

#include <QLocale>

namespace tolvane {

namespace {

// A stored list gives nullopt too, so a scalar getter asked for a list's key answers absent.
std::optional<QString> scalarText(const std::optional<QVariant>& stored)
{
    if (!stored || stored->typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return stored->toString();
}

}  // namespace

std::optional<QString> PreferenceStore::getString(const QString& key) const
{
    return scalarText(read(key));
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const
{
    // The match is exact: "True" or "1" reads as absent. An empty optional equals neither text.
    const auto text = scalarText(read(key));
    if (text == QLatin1String("true")) {
        return true;
    }
    if (text == QLatin1String("false")) {
        return false;
    }
    return std::nullopt;
}

std::optional<qint64> PreferenceStore::getInt(const QString& key) const
{
    const auto text = scalarText(read(key));
    bool ok = false;
    // Without text, ok stays false, so a missing key and a text such as "12px" both end as
    // nullopt, while a stored "0" returns 0.
    const qint64 value = text ? text->toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> PreferenceStore::getDouble(const QString& key) const
{
    const auto text = scalarText(read(key));
    bool ok = false;
    const double value = text ? text->toDouble(&ok) : 0.0;
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<QStringList> PreferenceStore::getStringList(const QString& key) const
{
    const auto stored = read(key);
    if (!stored || stored->typeId() != QMetaType::QStringList) {
        return std::nullopt;
    }
    return stored->toStringList();
}

bool PreferenceStore::setString(const QString& key, const QString& value)
{
    return write(key, QVariant(value));
}

bool PreferenceStore::setBool(const QString& key, bool value)
{
    return write(key, QVariant(value ? QStringLiteral("true") : QStringLiteral("false")));
}

bool PreferenceStore::setInt(const QString& key, qint64 value)
{
    return write(key, QVariant(QString::number(value)));
}

bool PreferenceStore::setDouble(const QString& key, double value)
{
    // The default precision of six digits would store 0.1234567 as 0.123457.
    return write(key, QVariant(QString::number(value, 'g', QLocale::FloatingPointShortest)));
}

bool PreferenceStore::setStringList(const QString& key, const QStringList& value)
{
    return write(key, QVariant(value));
}

}  // namespace tolvane
