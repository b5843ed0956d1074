// What a screen reader says of the controls the keyboard reaches on the settings page and the
// text comparison page, in each language: every one has a name, and a drop-down is named by its
// row's label, its choice being its value ("Theme mode, Follow system", not "Follow system").

#include "routed_app.h"
#include "spoken_controls.h"

namespace tolvane::test {
namespace {

class SpokenNames : public RoutedApp, public ::testing::WithParamInterface<Language> {
protected:
    SpokenNames() : RoutedApp({}, GetParam()) {}
};

TEST_P(SpokenNames, EveryControlTheKeyboardReachesHasANameAndADropDownIsNamedByItsLabel)
{
    for (const QString& location : {QStringLiteral("/settings"), QStringLiteral("/document-tools/text/text_diff")}) {
        SCOPED_TRACE(location.toStdString());
        router().go(location);
        settle();
        QWidget* page = shownPage();
        ASSERT_NE(page, nullptr);
        const SpokenControls spoken = spokenControls(page);
        EXPECT_TRUE(spoken.unnamed.isEmpty()) << spoken.unnamed.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(spoken.misnamed.isEmpty()) << spoken.misnamed.join(QStringLiteral("; ")).toStdString();
        if (location == QLatin1String("/settings")) {
            // Theme style, theme mode and language at least.
            EXPECT_GE(spoken.dropDowns, 3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SpokenNames, ::testing::Values(Language::LANGUAGE_ZH_CN, Language::LANGUAGE_EN_US),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return info.param == Language::LANGUAGE_ZH_CN ? std::string("zh_CN") : std::string("en_US");
                         });

}  // namespace
}  // namespace tolvane::test
