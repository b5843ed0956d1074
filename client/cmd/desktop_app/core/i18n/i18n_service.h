#pragma once

// The merged translation table of one language, built from the JSON files packaged under
// "assets/i18n/<tag>/" (any depth) for every tag of the language's resolution chain:
//
//   auto service = co_await I18nService::load(Language::LANGUAGE_ZH_TW);
//   service->tr(QStringLiteral("menu.quit"), {{"app", title}}, QStringLiteral("退出 {app}"));
//
// Immutable once built; a language change builds a new service. Unreadable or malformed files are
// skipped: a missing text shows the call site's default, else the key.

#include "core/i18n/app_language.h"
#include "core/i18n/packed_text_table.h"
#include "core/i18n/tr.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QStringList>

#include <memory>

namespace tolvane {

class I18nService final : public TranslationTable {
public:
    // Where the packaged tables live (the Qt resource folder holding "assets/i18n").
    static inline const QString kDefaultAssetRoot = QStringLiteral(":/");

    I18nService(const QHash<QString, QString>& translations, Language language);

    // `assetRoot` holds the "assets/i18n" folder; tests point it at a temporary folder.
    static QCoro::Task<std::shared_ptr<const I18nService>> load(
        Language language, QString assetRoot = kDefaultAssetRoot);
    // Resource tags in load order; later tags override earlier ones.
    static QStringList resolutionChain(Language language);

    // A copy of the whole table, unpacked.
    QHash<QString, QString> translations() const { return translations_.toHash(); }
    Language language() const { return language_; }
    QLocale locale() const { return AppLanguage::locale(language_); }

    QString tr(const QString& key, const TrArgs& args = {},
               const std::optional<QString>& fallback = std::nullopt) const;
    QString trCategory(const QString& category) const;

    QString translate(const QString& key, const TrArgs& args,
                      const std::optional<QString>& fallback) const override;

private:
    // Kept packed: the table lives as long as the app and is read a text at a time.
    PackedTextTable translations_;
    Language language_;
};

using I18nServicePtr = std::shared_ptr<const I18nService>;

}  // namespace tolvane
