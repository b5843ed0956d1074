// The password field's eye, which shows or hides what is typed, is reached from the keyboard as
// the mouse reaches it: Tab goes from the field to it and Space presses it.

#include "features/auth/presentation/login/auth_text_field.h"

#include "core/widgets/input/themed_text_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(PasswordEye, TabReachesTheEyeAfterTheFieldAndSpaceShowsTheText)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    ThemedTextField* field = authPasswordField(QStringLiteral("密码"), QStringLiteral("password"), true);
    column->addWidget(field);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLineEdit* edit = field->lineEdit();
    QToolButton* eye = nullptr;
    for (QToolButton* button : edit->findChildren<QToolButton*>()) {
        if (button->isVisible()) {
            eye = button;
        }
    }
    ASSERT_NE(eye, nullptr);
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), eye);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    QTest::keyClick(eye, Qt::Key_Space);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
}

}  // namespace
}  // namespace tolvane
