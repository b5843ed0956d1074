// What a screen reader says of the controls the keyboard reaches on the settings page and the
// text comparison page, in each language: every one has a name, and a drop-down is named by its
// row's label, its choice being its value ("Theme mode, Follow system", not "Follow system").

#include "routed_app.h"

#include <QAccessible>
#include <QComboBox>
#include <QStringList>

namespace tolvane::test {
namespace {

class SpokenNames : public RoutedApp, public ::testing::WithParamInterface<Language> {
protected:
    SpokenNames() : RoutedApp({}, GetParam()) {}
};

QString where(const QWidget* widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName() + QStringLiteral(" in ")
           + (widget->parentWidget() ? widget->parentWidget()->objectName() : QString());
}

TEST_P(SpokenNames, EveryControlTheKeyboardReachesHasANameAndADropDownIsNamedByItsLabel)
{
    for (const QString& location : {QStringLiteral("/settings"), QStringLiteral("/document-tools/text/text_diff")}) {
        SCOPED_TRACE(location.toStdString());
        router().go(location);
        settle();
        QWidget* page = shownPage();
        ASSERT_NE(page, nullptr);
        QStringList unnamed;
        int dropDowns = 0;
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if (!control->isVisible() || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus)) {
                continue;
            }
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(spoken, nullptr) << where(control).toStdString();
            const QString name = spoken->text(QAccessible::Name).trimmed();
            if (name.isEmpty()) {
                unnamed << where(control);
            }
            if (auto* box = qobject_cast<QComboBox*>(control); box && !box->isEditable()) {
                ++dropDowns;
                EXPECT_EQ(name, box->accessibleName()) << where(control).toStdString();
                EXPECT_NE(name, box->currentText()) << where(control).toStdString() << " is named by its choice";
                EXPECT_EQ(spoken->text(QAccessible::Value), box->currentText()) << where(control).toStdString();
            }
        }
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral("; ")).toStdString();
        if (location == QLatin1String("/settings")) {
            // Theme style, theme mode and language at least.
            EXPECT_GE(dropDowns, 3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SpokenNames, ::testing::Values(Language::LANGUAGE_ZH_CN, Language::LANGUAGE_EN_US),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return info.param == Language::LANGUAGE_ZH_CN ? std::string("zh_CN") : std::string("en_US");
                         });

}  // namespace
}  // namespace tolvane::test
