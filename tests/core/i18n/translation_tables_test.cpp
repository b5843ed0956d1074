// The packaged translation tables themselves: every file parses, the area tables are complete in
// every shipped language, every key the code asks for is in every language, and a text keeps the
// placeholders the code fills in each language.

#include "core/i18n/i18n_service.h"
#include "core/i18n/translation_asset.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

const QStringList kLanguages = {QStringLiteral("zh_CN"), QStringLiteral("zh_TW"), QStringLiteral("en_US")};

// Tables that must hold the same keys in every language (app.json leaves out texts that read the
// same in traditional Chinese, which the resolution chain takes from simplified Chinese).
const QStringList kCompleteTables = {
    QStringLiteral("auth_prompts.json"),
    QStringLiteral("client_update.json"), QStringLiteral("common.json"),
    QStringLiteral("connector_actions.json"),
    QStringLiteral("features.json"),      QStringLiteral("home.json"),
    QStringLiteral("neighbours.json"),    QStringLiteral("onboarding.json"),
    QStringLiteral("runtime_repair.json"), QStringLiteral("search.json"),
    QStringLiteral("shell.json"),         QStringLiteral("startup_progress.json"),
    QStringLiteral("storage_setup.json"),
};

QString assetPath(const QString& language, const QString& file)
{
    return QStringLiteral("assets/i18n/") + language + QLatin1Char('/') + file;
}

QSet<QString> placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("\\{[A-Za-z_][A-Za-z0-9_]*\\}"));
    QSet<QString> names;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        names.insert(it.next().captured());
    }
    return names;
}

QHash<QString, QString> loadPackaged(const QString& language, const QString& file)
{
    const auto table = loadTranslationAsset(I18nService::kDefaultAssetRoot, assetPath(language, file));
    return table.value_or(QHash<QString, QString>{});
}

}  // namespace

TEST(PackagedTranslationTables, EveryFileParses)
{
    const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
    for (const QString& language : kLanguages) {
        EXPECT_FALSE(translationAssetsOfTag(assets, language).isEmpty()) << language.toStdString();
    }
    for (const QString& path : assets) {
        EXPECT_TRUE(loadTranslationAsset(I18nService::kDefaultAssetRoot, path).has_value()) << path.toStdString();
    }
}

TEST(PackagedTranslationTables, AreaTablesHoldTheSameKeysInEveryLanguage)
{
    for (const QString& file : kCompleteTables) {
        SCOPED_TRACE(file.toStdString());
        const QHash<QString, QString> reference = loadPackaged(kLanguages.first(), file);
        EXPECT_FALSE(reference.isEmpty());
        for (const QString& language : kLanguages.mid(1)) {
            const QHash<QString, QString> other = loadPackaged(language, file);
            const QList<QString> referenceKeys = reference.keys();
            const QList<QString> otherKeys = other.keys();
            EXPECT_EQ(QSet<QString>(referenceKeys.begin(), referenceKeys.end()),
                      QSet<QString>(otherKeys.begin(), otherKeys.end()))
                << language.toStdString();
        }
    }
}

TEST(PackagedTranslationTables, TextsOfOneKeyShareTheirPlaceholders)
{
    const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
    QSet<QString> files;
    for (const QString& language : kLanguages) {
        for (const QString& path : translationAssetsOfTag(assets, language)) {
            files.insert(path.section(QLatin1Char('/'), 3));
        }
    }
    for (const QString& file : files) {
        const QHash<QString, QString> reference = loadPackaged(kLanguages.first(), file);
        for (const QString& language : kLanguages.mid(1)) {
            const QHash<QString, QString> other = loadPackaged(language, file);
            for (auto it = other.cbegin(); it != other.cend(); ++it) {
                const auto base = reference.constFind(it.key());
                if (base != reference.cend()) {
                    EXPECT_EQ(placeholders(*base), placeholders(*it))
                        << file.toStdString() << ' ' << language.toStdString() << ' ' << it.key().toStdString();
                }
            }
        }
    }
}

namespace {

// Keys the code asks for by a literal: tr("key" …), tr(QStringLiteral("key") …). Keys built at run
// time (a literal prefix ending in ".") are left out.
QMap<QString, QString> keysUsedInCode()
{
    static const QRegularExpression call(
        QStringLiteral(R"re(\btr\(\s*(?:QStringLiteral\(\s*|u)?"([^"\\]+)")re"));
    QMap<QString, QString> keys;
    QDirIterator files(QStringLiteral(TOLVANE_APP_SOURCE_ROOT), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = call.globalMatch(text); it.hasNext();) {
            const QString key = it.next().captured(1);
            if (!key.endsWith(QLatin1Char('.'))) {
                keys.insert(key, path.mid(int(qstrlen(TOLVANE_APP_SOURCE_ROOT)) + 1));
            }
        }
    }
    return keys;
}

QSet<QString> keysOfLanguage(const QString& language)
{
    QSet<QString> keys;
    const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
    for (const QString& path : translationAssetsOfTag(assets, language)) {
        const auto table = loadTranslationAsset(I18nService::kDefaultAssetRoot, path);
        for (auto it = table->cbegin(); it != table->cend(); ++it) {
            keys.insert(it.key());
        }
    }
    return keys;
}

}  // namespace

// A key missing from a language falls through its chain: simplified Chinese falls back to
// English, so a missing key shows English (or a code default) in the Chinese interface. Both
// simplified Chinese and English hold every key themselves; traditional Chinese may leave a text
// to simplified Chinese, as app.json does.
TEST(PackagedTranslationTables, EveryKeyTheCodeUsesIsInEveryLanguage)
{
    const QMap<QString, QString> used = keysUsedInCode();
    ASSERT_GT(used.size(), 100) << "the source scan found too few keys";
    const QSet<QString> simplified = keysOfLanguage(QStringLiteral("zh_CN"));
    const QSet<QString> traditional = keysOfLanguage(QStringLiteral("zh_TW")) + simplified;
    const QSet<QString> english = keysOfLanguage(QStringLiteral("en_US"));
    for (auto it = used.cbegin(); it != used.cend(); ++it) {
        const std::string where = it.key().toStdString() + " (" + it.value().toStdString() + ")";
        EXPECT_TRUE(simplified.contains(it.key())) << "zh_CN lacks " << where;
        EXPECT_TRUE(traditional.contains(it.key())) << "zh_TW lacks " << where;
        EXPECT_TRUE(english.contains(it.key())) << "en_US lacks " << where;
    }
}
