#pragma once

// Reading the packaged translation files: which files belong to a resource tag, and one file's
// key-to-text map.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

// Every packaged asset path below `assetRoot`, written as "assets/i18n/...".
QStringList listTranslationAssets(const QString& assetRoot);

// The asset paths of one tag ("assets/i18n/<tag>/...json"), sorted by plain code-unit order.
QStringList translationAssetsOfTag(const QStringList& assets, const QString& tag);

// One file's members as key and text: strings as they are, everything else as its JSON text.
// Absent for an unreadable file, invalid JSON or anything but an object.
std::optional<QHash<QString, QString>> loadTranslationAsset(const QString& assetRoot,
                                                            const QString& assetPath);

}  // namespace tolvane
