// The Config tab's directory field: the path text and the folder button both open the picker;
// a cancelled pick changes nothing and the clear button empties the path.

#include "features/analysis_console/presentation/config/config_field_builders.h"
#include "features/storage_setup/presentation/widgets/directory_picker.h"

#include "core/state/provider_container.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Stands in for the real picker: it records the title, ignores the parent widget and completes at
// once with whatever answer holds at that moment. A test therefore sets answer before each click,
// and std::nullopt plays the cancelled pick.
class ScriptedDirectoryPicker : public DirectoryPicker {
public:
    QCoro::Task<std::optional<QString>> getDirectoryPath(QString title, QWidget*) override
    {
        titles << title;
        co_return answer;
    }
    std::optional<QString> answer;
    QStringList titles;
};

TEST(ConfigDirectoryField, TheTextAndTheButtonOpenThePicker)
{
    test::allowShownData({QStringLiteral("模型存储目录")});
    auto picker = std::make_shared<ScriptedDirectoryPicker>();
    ProviderContainer scope{{directoryPickerProvider.overrideWithValue(std::shared_ptr<DirectoryPicker>(picker))}};
    QStringList passed;
    // The callback keeps a reference to passed, so passed is declared first and outlives the
    // field.
    std::unique_ptr<QWidget> field(configDirectoryField(scope, QStringLiteral("模型存储目录"), QString(), QString(),
        [&passed](QString path) { passed << path; }));
    field->show();
    auto* path = field->findChild<QLineEdit*>(QStringLiteral("analysis_config_directory"));
    auto* pick = field->findChild<QToolButton*>(QStringLiteral("analysis_config_directory_pick"));
    auto* clear = field->findChild<QToolButton*>(QStringLiteral("analysis_config_directory_clear"));
    ASSERT_TRUE(path && pick && clear);
    EXPECT_TRUE(clear->isHidden());

    // Three picks run in turn: a path through the text, a cancel through the button, then another
    // path through the button. That gives three titles but only two passed paths, and the text
    // ends on the last one.
    picker->answer = QStringLiteral("/data/models");
    QTest::mouseClick(path, Qt::LeftButton);
    picker->answer = std::nullopt;
    pick->click();
    picker->answer = QStringLiteral("/data/other");
    pick->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(picker->titles, QStringList(3, QStringLiteral("选择模型存储目录")));
    EXPECT_EQ(passed, (QStringList{"/data/models", "/data/other"}));
    EXPECT_EQ(path->text(), QStringLiteral("/data/other"));
    EXPECT_FALSE(clear->isHidden());

    // Clearing reports an empty path through the same callback as a pick, so the owner of the
    // value hears about it, while the title count stays at three.
    clear->click();
    EXPECT_EQ(passed.last(), QString());
    EXPECT_TRUE(path->text().isEmpty());
    EXPECT_EQ(picker->titles.size(), 3) << "clearing opens no picker";
}

} // namespace
} // namespace tolvane
