/*
 * Keeps each preference in QSettings either as one plain value or as an array under the same key.
 * read() looks for the plain value first, so write() clears both forms before storing the new one.
 */
#include "core/persistence/settings_preference_store.h"

namespace tolvane {

namespace {

const QString kListSizeSuffix = QStringLiteral("/size");
const QString kListItemKey = QStringLiteral("value");

}  // namespace

SettingsPreferenceStore::SettingsPreferenceStore(const QString& iniPath)
    : settings_(iniPath, QSettings::IniFormat)
{
}

std::optional<QVariant> SettingsPreferenceStore::read(const QString& key) const
{
    if (settings_.contains(key)) {
        return settings_.value(key);
    }
    // An empty list still has its size entry, 0, and so reads as an empty list rather than as
    // absent.
    if (!settings_.contains(key + kListSizeSuffix)) {
        return std::nullopt;
    }
    QStringList items;
    // Moves settings_ into the array's group until endArray(), which is why a const read needs it
    // mutable.
    const int size = settings_.beginReadArray(key);
    for (int i = 0; i < size; ++i) {
        settings_.setArrayIndex(i);
        items.append(settings_.value(kListItemKey).toString());
    }
    settings_.endArray();
    return QVariant(items);
}

bool SettingsPreferenceStore::write(const QString& key, const QVariant& storedForm)
{
    // Removes the children as well: a list of three rewritten with one item leaves no
    // "key/2/value" behind.
    settings_.remove(key);
    if (storedForm.typeId() == QMetaType::QStringList) {
        const QStringList items = storedForm.toStringList();
        settings_.beginWriteArray(key, static_cast<int>(items.size()));
        for (int i = 0; i < items.size(); ++i) {
            settings_.setArrayIndex(i);
            settings_.setValue(kListItemKey, items.at(i));
        }
        settings_.endArray();
    } else {
        settings_.setValue(key, storedForm.toString());
    }
    return syncOk();
}

bool SettingsPreferenceStore::remove(const QString& key)
{
    settings_.remove(key);
    return syncOk();
}

bool SettingsPreferenceStore::syncOk()
{
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

}  // namespace tolvane
