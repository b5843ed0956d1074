#pragma once

// Checks that texts the app words itself follow the chosen language: with the Chinese table
// loaded they equal the texts worded without a table (the table holds the fallbacks exactly), and
// with the English table none keeps a Chinese character or is left empty. `texts` words them all
// again on each call, each as "case -> text".
//
//   expectTextsFollowTheLanguage([&] { return everyText(); });

#include "testing/coro/wait_for_task.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace tolvane::test {

inline void expectTextsFollowTheLanguage(const std::function<QStringList()>& texts)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(::tolvane::testing::waitForTask(I18nService::load(language)));
    };
    const QStringList untranslated = texts();
    use(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_EQ(texts(), untranslated);

    use(brivanta::common::LANGUAGE_EN_US);
    const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    for (const QString& text : texts()) {
        EXPECT_FALSE(text.contains(chinese)) << text.toStdString();
        EXPECT_FALSE(text.endsWith(QStringLiteral("-> "))) << text.toStdString();
    }
}

}  // namespace tolvane::test
