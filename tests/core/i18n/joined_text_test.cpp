// Lists and labelled values put together the way the language in force writes them.

#include "core/i18n/joined_text.h"
#include "core/i18n/translated_texts.h"

#include "testing/i18n_checks/texts_follow_the_language.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(JoinedText, SeparatorsAreThoseOfTheLanguageInForce)
{
    const QStringList items{QStringLiteral("a"), QStringLiteral("b")};
    // Nothing in this test has set a table yet, and the separators are the Chinese ones.
    EXPECT_EQ(joinedList(items), QStringLiteral("a、b"));
    EXPECT_EQ(labelledValue(QStringLiteral("Path"), QStringLiteral("/data")), QStringLiteral("Path：/data"));
    test::expectTextsFollowTheLanguage([&] {
        return QStringList{QStringLiteral("list -> ") + joinedList(items),
                           QStringLiteral("phrases -> ") + joinedPhrases(items),
                           QStringLiteral("sentences -> ") + joinedSentences(items),
                           QStringLiteral("clauses -> ") + joinedClauses(items),
                           QStringLiteral("labelled -> ") + labelledValue(QStringLiteral("Path"), QStringLiteral("/data"))};
    });
    // A list joined before a switch is joined again after it, its separator included.
    const QStringList names{QStringLiteral("甲"), QStringLiteral("乙")};
    // Two composed strings are nested here, a translated label and a joined list. After the switch
    // retranslate gets only the finished string, yet must reword the label, the colon and the list
    // separator. The names are not translations and stay as they are.
    const QString shown = labelledValue(tr(QStringLiteral("common.delete"), QStringLiteral("删除")), joinedList(names));
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    EXPECT_EQ(TranslatedTexts::retranslate(shown), QStringLiteral("Delete: 甲, 乙"));
    EXPECT_EQ(joinedList(items), QStringLiteral("a, b"));
    EXPECT_EQ(labelledValue(QStringLiteral("Path"), QStringLiteral("/data")), QStringLiteral("Path: /data"));
    // The table in force outlives the test, so it is cleared; otherwise later tests in the same
    // process would start in English.
    setEffectiveTranslationTable(nullptr);
}

}  // namespace
}  // namespace tolvane
