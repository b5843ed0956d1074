#pragma once

// The app's translation tables of one language as packaged, for screenshots a person reads.
//
//   auto table = std::make_shared<PackagedTranslations>(QStringLiteral("zh_CN"));
//   setEffectiveTranslationTable(table);

#include "core/i18n/tr.h"

#include <QHash>

namespace tolvane::test {

class PackagedTranslations : public TranslationTable {
public:
    explicit PackagedTranslations(const QString& language);
    bool has(const QString& key) const { return texts_.contains(key); }
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>& fallback) const override;

private:
    QHash<QString, QString> texts_;
};

} // namespace tolvane::test
