/*
 * Finds the packaged translation files and turns one of them into a key-to-text map. Paths travel
 * between the functions relative to the asset root: listing yields them, the tag filter picks and
 * sorts some, and loading joins one to the root again. No state is kept, so each call reads the
 * disk afresh.
 */
#include "core/i18n/translation_asset.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tolvane {

namespace {

const QString kAssetFolder = QStringLiteral("assets/i18n");

QString filePathOf(const QString& assetRoot, const QString& assetPath)
{
    return QDir(assetRoot).filePath(assetPath);
}

}  // namespace

QStringList listTranslationAssets(const QString& assetRoot)
{
    QStringList assets;
    const QDir root(assetRoot);
    // The iterator gives files in no set order and yields nothing when the folder is missing,
    // which leaves the list empty.
    QDirIterator it(root.filePath(kAssetFolder), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        assets.append(root.relativeFilePath(it.next()));
    }
    return assets;
}

QStringList translationAssetsOfTag(const QStringList& assets, const QString& tag)
{
    // The closing slash keeps tags apart that begin alike: "zh" takes "assets/i18n/zh/a.json" but
    // not "assets/i18n/zh-Hant/a.json".
    const QString prefix = kAssetFolder + QLatin1Char('/') + tag + QLatin1Char('/');
    QStringList selected;
    for (const QString& path : assets) {
        if (path.startsWith(prefix) && path.endsWith(QStringLiteral(".json"))) {
            selected.append(path);
        }
    }
    std::sort(selected.begin(), selected.end());
    return selected;
}

std::optional<QHash<QString, QString>> loadTranslationAsset(const QString& assetRoot,
                                                            const QString& assetPath)
{
    QFile file(filePathOf(assetRoot, assetPath));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // With exceptions turned off, bad JSON comes back as a discarded value. An empty file is bad
    // JSON too, while "{}" gives a present but empty table.
    const auto document = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return std::nullopt;
    }
    QHash<QString, QString> table;
    for (const auto& [key, value] : document.items()) {
        // dump() would put quotes around a string, so strings are taken directly; a number 3
        // becomes "3".
        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        table.insert(QString::fromStdString(key), QString::fromStdString(text));
    }
    return table;
}

}  // namespace tolvane
