#pragma once

// One preference declared once, next to its owner, with its key, type and default:
//
//   // theme_preferences.h
//   inline const Preference<QString> kThemeMode{QStringLiteral("theme.mode"), QStringLiteral("system")};
//
//   // anywhere
//   const QString mode = kThemeMode.read(appPreferences());      // the default when absent
//   if (!kThemeMode.write(appPreferences(), QStringLiteral("dark"))) { /* not stored */ }
//   kThemeMode.stored(appPreferences());                         // std::nullopt when absent
//   kThemeMode.remove(appPreferences());
//
// Supported types: QString, bool, int, qint64, double, QStringList. An enumeration is declared as a
// QString preference and mapped by its owner. A stored value that does not read as T (or an int
// out of range) counts as absent.

#include "core/persistence/preference_store.h"

#include <limits>
#include <optional>
#include <type_traits>

namespace tolvane {

template <typename T>
class Preference {
    static_assert(std::is_same_v<T, QString> || std::is_same_v<T, bool> ||
                      std::is_same_v<T, int> || std::is_same_v<T, qint64> ||
                      std::is_same_v<T, double> || std::is_same_v<T, QStringList>,
                  "unsupported preference type");

public:
    Preference(QString key, T defaultValue) : key_(std::move(key)), default_(std::move(defaultValue)) {}

    const QString& key() const { return key_; }
    const T& defaultValue() const { return default_; }

    std::optional<T> stored(const PreferenceStore& store) const
    {
        if constexpr (std::is_same_v<T, QString>) {
            return store.getString(key_);
        } else if constexpr (std::is_same_v<T, bool>) {
            return store.getBool(key_);
        } else if constexpr (std::is_same_v<T, int>) {
            const auto value = store.getInt(key_);
            if (!value || *value < std::numeric_limits<int>::min() ||
                *value > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return static_cast<int>(*value);
        } else if constexpr (std::is_same_v<T, qint64>) {
            return store.getInt(key_);
        } else if constexpr (std::is_same_v<T, double>) {
            return store.getDouble(key_);
        } else {
            return store.getStringList(key_);
        }
    }

    T read(const PreferenceStore& store) const { return stored(store).value_or(default_); }

    bool write(PreferenceStore& store, const T& value) const
    {
        if constexpr (std::is_same_v<T, QString>) {
            return store.setString(key_, value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return store.setBool(key_, value);
        } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, qint64>) {
            return store.setInt(key_, value);
        } else if constexpr (std::is_same_v<T, double>) {
            return store.setDouble(key_, value);
        } else {
            return store.setStringList(key_, value);
        }
    }

    bool remove(PreferenceStore& store) const { return store.remove(key_); }

private:
    QString key_;
    T default_;
};

}  // namespace tolvane
