#pragma once

// The key-value preference store: small values under dotted keys ("theme.mode",
// "logging.level", "telemetry.usage_enabled.v1"). Values are kept in one text form in every
// implementation (bool "true"/"false", decimal integers, shortest round-trip doubles, text, lists
// of text), so a typed read gives the same answer whichever store is behind it. A stored value
// that does not read as the asked type counts as absent.
//
// Owners do not use these methods with string keys at their call sites; they declare each
// preference once with its key, type and default (see preference.h).
//
// Used on the UI thread only.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace tolvane {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    std::optional<QString> getString(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;

    // Each setter returns false when the value could not be stored.
    bool setString(const QString& key, const QString& value);
    bool setBool(const QString& key, bool value);
    bool setInt(const QString& key, qint64 value);
    bool setDouble(const QString& key, double value);
    bool setStringList(const QString& key, const QStringList& value);

    bool contains(const QString& key) const { return read(key).has_value(); }
    // Removing an absent key succeeds.
    virtual bool remove(const QString& key) = 0;

protected:
    // The stored form: a QString or a QStringList; absent when the key has no value.
    virtual std::optional<QVariant> read(const QString& key) const = 0;
    virtual bool write(const QString& key, const QVariant& storedForm) = 0;
};

}  // namespace tolvane
