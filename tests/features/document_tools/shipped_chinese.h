#pragma once

// The simplified Chinese texts the app ships, in force for one test: screenshots of the document
// pages show no English default and no raw key.
//
//   ShippedChineseScope chinese;  // until the end of the test

#include "core/i18n/i18n_service.h"
#include "core/i18n/translation_asset.h"
#include "core/i18n/tr.h"

#include <QHash>

#include <memory>

namespace tolvane::testing {

class ShippedChinese : public TranslationTable {
public:
    ShippedChinese()
    {
        const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
        for (const QString& path : translationAssetsOfTag(assets, QStringLiteral("zh_CN"))) {
            if (const auto table = loadTranslationAsset(I18nService::kDefaultAssetRoot, path)) {
                texts_.insert(*table);
            }
        }
    }
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>& fallback) const override
    {
        return replaceArgs(texts_.value(key, fallback.value_or(key)), args);
    }

private:
    QHash<QString, QString> texts_;
};

class ShippedChineseScope {
public:
    ShippedChineseScope() { setEffectiveTranslationTable(std::make_shared<ShippedChinese>()); }
    ~ShippedChineseScope() { setEffectiveTranslationTable(nullptr); }
    ShippedChineseScope(const ShippedChineseScope&) = delete;
    ShippedChineseScope& operator=(const ShippedChineseScope&) = delete;
};

}  // namespace tolvane::testing
