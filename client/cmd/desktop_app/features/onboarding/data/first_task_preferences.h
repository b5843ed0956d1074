/*
 * Two layers separate storage access from meaning. FirstTaskPreferenceStore reads and writes
 * single keys, and SharedPreferencesFirstTaskStore puts it over a PreferenceStore;
 * FirstTaskPreferences speaks in whole FirstTaskProgress values. An implementation obtains its
 * store through an opener function, so another store can be put in its place. The private helpers
 * are static and take the opened store as an argument, so migration, writes and the final snapshot
 * can work on one and the same store.
 */
#pragma once

// Where the first-task progress is kept: four version-2 flags in the preference store, migrated
// once from the version-1 layout (which had no saved-result flag). Marks only ever write true;
// a write the store refuses throws FirstTaskPreferenceError.
//
//   SharedPreferencesFirstTaskPreferences preferences;        // over the app's store
//   FirstTaskProgress progress = preferences.markSearchSucceeded();

#include "features/onboarding/domain/first_task_progress.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tolvane {

class PreferenceStore;

struct FirstTaskKeys {
    static const QString importSubmitted;
    static const QString searchSucceeded;
    static const QString aiAnswerSucceeded;
    static const QString resultSaved;
    static const QString schemaVersion;
    // Three legacy keys face four current ones: resultSaved has no version-1 source to copy from.
    static const QString legacyImportSubmitted;
    static const QString legacySearchSucceeded;
    static const QString legacyAiAnswerSucceeded;
    static constexpr qint64 currentSchema = 2;
};

class FirstTaskPreferenceError : public std::runtime_error {
public:
    explicit FirstTaskPreferenceError(const QString& message);
};

// The narrow store this area needs.
class FirstTaskPreferenceStore {
public:
    virtual ~FirstTaskPreferenceStore() = default;
    // An empty result is not the same as a stored false; containsKey answers the separate question
    // of whether the key exists.
    virtual std::optional<bool> getBool(const QString& key) const = 0;
    // The result tells whether the store took the write, so a caller must check it to raise
    // FirstTaskPreferenceError.
    virtual bool setBool(const QString& key, bool value) = 0;
    virtual std::optional<qint64> getInt(const QString& key) const = 0;
    virtual bool setInt(const QString& key, qint64 value) = 0;
    virtual bool containsKey(const QString& key) const = 0;
};

class SharedPreferencesFirstTaskStore : public FirstTaskPreferenceStore {
public:
    explicit SharedPreferencesFirstTaskStore(PreferenceStore& store) : store_(store) {}
    std::optional<bool> getBool(const QString& key) const override;
    bool setBool(const QString& key, bool value) override;
    std::optional<qint64> getInt(const QString& key) const override;
    bool setInt(const QString& key, qint64 value) override;
    bool containsKey(const QString& key) const override;

private:
    // Held by reference and not owned: the PreferenceStore must outlive this adapter.
    PreferenceStore& store_;
};

class FirstTaskPreferences {
public:
    virtual ~FirstTaskPreferences() = default;
    virtual FirstTaskProgress load() = 0;
    virtual FirstTaskProgress markImportSubmitted() = 0;
    virtual FirstTaskProgress markSearchSucceeded() = 0;
    virtual FirstTaskProgress markAiAnswerSucceeded() = 0;
    virtual FirstTaskProgress markResultSaved() = 0;
};

class SharedPreferencesFirstTaskPreferences : public FirstTaskPreferences {
public:
    using OpenStore = std::function<std::shared_ptr<FirstTaskPreferenceStore>()>;

    // Without an opener, the app's preference store.
    explicit SharedPreferencesFirstTaskPreferences(OpenStore openStore = {});

    FirstTaskProgress load() override;
    FirstTaskProgress markImportSubmitted() override;
    FirstTaskProgress markSearchSucceeded() override;
    FirstTaskProgress markAiAnswerSucceeded() override;
    FirstTaskProgress markResultSaved() override;

private:
    // Takes only a key and no value, because a mark can write nothing but true.
    FirstTaskProgress mark(const QString& key);
    static void migrateIfNeeded(FirstTaskPreferenceStore& store);
    static void copyLegacyBool(FirstTaskPreferenceStore& store, const QString& target, const QString& source);
    static void writeBool(FirstTaskPreferenceStore& store, const QString& key, bool value);
    // The const store rules out writes here, so any migration has to be done before the snapshot
    // is taken.
    static FirstTaskProgress snapshot(const FirstTaskPreferenceStore& store);

    // Returns shared ownership, so the opened store stays alive for as long as an operation holds
    // the pointer.
    OpenStore openStore_;
};

}  // namespace tolvane
