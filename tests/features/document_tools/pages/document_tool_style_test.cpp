#include "features/document_tools/presentation/widgets/document_tool_style.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using document_tools::SettingsColumn;

TEST(SettingsColumn, AddedSettingsStayInOrderAtTheTop)
{
    SettingsColumn panel(QStringLiteral("tune"), QStringLiteral("Settings"));
    auto* first = new QLabel(QStringLiteral("first"));
    auto* second = new QLabel(QStringLiteral("second"));
    panel.addWidget(first);
    panel.addWidget(second);
    panel.resize(300, 800);
    panel.show();
    QApplication::processEvents();
    EXPECT_LT(first->y(), second->y());
    // Short settings do not spread over the height: the stretch takes what is left below them.
    EXPECT_LT(second->geometry().bottom(), 200);
}

}  // namespace
}  // namespace tolvane::test
