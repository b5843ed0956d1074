#include "features/onboarding/data/first_task_preferences.h"

#include "core/persistence/app_preferences.h"
#include "core/persistence/preference_store.h"

namespace tolvane {

const QString FirstTaskKeys::importSubmitted = QStringLiteral("onboarding.first_task.v2.import_submitted");
const QString FirstTaskKeys::searchSucceeded = QStringLiteral("onboarding.first_task.v2.search_succeeded");
const QString FirstTaskKeys::aiAnswerSucceeded = QStringLiteral("onboarding.first_task.v2.ai_answer_succeeded");
const QString FirstTaskKeys::resultSaved = QStringLiteral("onboarding.first_task.v2.result_saved");
const QString FirstTaskKeys::schemaVersion = QStringLiteral("onboarding.first_task.schema_version");
const QString FirstTaskKeys::legacyImportSubmitted = QStringLiteral("onboarding.first_task.v1.import_submitted");
const QString FirstTaskKeys::legacySearchSucceeded = QStringLiteral("onboarding.first_task.v1.search_succeeded");
const QString FirstTaskKeys::legacyAiAnswerSucceeded =
    QStringLiteral("onboarding.first_task.v1.ai_answer_succeeded");

FirstTaskPreferenceError::FirstTaskPreferenceError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

std::optional<bool> SharedPreferencesFirstTaskStore::getBool(const QString& key) const
{
    return store_.getBool(key);
}

bool SharedPreferencesFirstTaskStore::setBool(const QString& key, bool value)
{
    return store_.setBool(key, value);
}

std::optional<qint64> SharedPreferencesFirstTaskStore::getInt(const QString& key) const
{
    return store_.getInt(key);
}

bool SharedPreferencesFirstTaskStore::setInt(const QString& key, qint64 value)
{
    return store_.setInt(key, value);
}

bool SharedPreferencesFirstTaskStore::containsKey(const QString& key) const
{
    return store_.contains(key);
}

SharedPreferencesFirstTaskPreferences::SharedPreferencesFirstTaskPreferences(OpenStore openStore)
    : openStore_(std::move(openStore))
{
    if (!openStore_) {
        openStore_ = [] { return std::make_shared<SharedPreferencesFirstTaskStore>(appPreferences()); };
    }
}

FirstTaskProgress SharedPreferencesFirstTaskPreferences::load()
{
    auto store = openStore_();
    migrateIfNeeded(*store);
    return snapshot(*store);
}

FirstTaskProgress SharedPreferencesFirstTaskPreferences::markImportSubmitted()
{
    return mark(FirstTaskKeys::importSubmitted);
}

FirstTaskProgress SharedPreferencesFirstTaskPreferences::markSearchSucceeded()
{
    return mark(FirstTaskKeys::searchSucceeded);
}

FirstTaskProgress SharedPreferencesFirstTaskPreferences::markAiAnswerSucceeded()
{
    return mark(FirstTaskKeys::aiAnswerSucceeded);
}

FirstTaskProgress SharedPreferencesFirstTaskPreferences::markResultSaved()
{
    return mark(FirstTaskKeys::resultSaved);
}

FirstTaskProgress SharedPreferencesFirstTaskPreferences::mark(const QString& key)
{
    auto store = openStore_();
    migrateIfNeeded(*store);
    writeBool(*store, key, true);
    return snapshot(*store);
}

void SharedPreferencesFirstTaskPreferences::migrateIfNeeded(FirstTaskPreferenceStore& store)
{
    if (store.getInt(FirstTaskKeys::schemaVersion).value_or(1) >= FirstTaskKeys::currentSchema) {
        return;
    }
    copyLegacyBool(store, FirstTaskKeys::importSubmitted, FirstTaskKeys::legacyImportSubmitted);
    copyLegacyBool(store, FirstTaskKeys::searchSucceeded, FirstTaskKeys::legacySearchSucceeded);
    copyLegacyBool(store, FirstTaskKeys::aiAnswerSucceeded, FirstTaskKeys::legacyAiAnswerSucceeded);
    // The version goes last, so a migration cut short runs again and skips what it copied.
    if (!store.setInt(FirstTaskKeys::schemaVersion, FirstTaskKeys::currentSchema)) {
        throw FirstTaskPreferenceError(QStringLiteral("首次任务偏好整数值写入失败：") + FirstTaskKeys::schemaVersion);
    }
}

void SharedPreferencesFirstTaskPreferences::copyLegacyBool(FirstTaskPreferenceStore& store,
                                                           const QString& target, const QString& source)
{
    if (store.containsKey(target)) {
        return;
    }
    if (const auto legacy = store.getBool(source)) {
        writeBool(store, target, *legacy);
    }
}

void SharedPreferencesFirstTaskPreferences::writeBool(FirstTaskPreferenceStore& store, const QString& key,
                                                      bool value)
{
    if (!store.setBool(key, value)) {
        throw FirstTaskPreferenceError(QStringLiteral("首次任务偏好布尔值写入失败：") + key);
    }
}

FirstTaskProgress SharedPreferencesFirstTaskPreferences::snapshot(const FirstTaskPreferenceStore& store)
{
    return {store.getBool(FirstTaskKeys::importSubmitted).value_or(false),
            store.getBool(FirstTaskKeys::searchSucceeded).value_or(false),
            store.getBool(FirstTaskKeys::aiAnswerSucceeded).value_or(false),
            store.getBool(FirstTaskKeys::resultSaved).value_or(false)};
}

}  // namespace tolvane
