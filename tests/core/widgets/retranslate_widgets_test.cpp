// A language switch sets the texts of views that were built before it: what tr() produced is
// looked up again by its key; names, typed input and outside data stay as they are.

#include "core/i18n/translated_texts.h"
#include "core/i18n/tr.h"
#include "core/i18n/joined_text.h"
#include "core/widgets/text/composed_text.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/widgets/input/themed_text_field.h"

#include "testing/peak_memory/peak_memory.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <malloc.h>

using namespace tolvane;

namespace {

class Table final : public TranslationTable {
public:
    explicit Table(QHash<QString, QString> texts) : texts_(std::move(texts)) {}
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>& fallback) const override
    {
        return replaceArgs(texts_.value(key, fallback.value_or(key)), args);
    }

private:
    QHash<QString, QString> texts_;
};

const QHash<QString, QString> kEnglish = {
    {"page.title", "Settings"},        {"page.hint", "Pick a folder"}, {"page.count", "{n} files"},
    {"page.tab", "Network"},           {"page.item", "Dark"},          {"page.menu", "Rename"},
    {"page.name", "Device name"},      {"page.tip", "More actions"},   {"page.column", "Status"},
};

class RetranslateWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override { TranslatedTexts::clear(); use({}); }
    void TearDown() override { setEffectiveTranslationTable(nullptr); }
    static void use(const QHash<QString, QString>& texts)
    {
        setEffectiveTranslationTable(std::make_shared<const Table>(texts));
    }
    int switchTo(const QHash<QString, QString>& texts)
    {
        use(texts);
        return retranslateWidgets(page.findChildren<QWidget*>() << &page);
    }

    QWidget page;
};

}  // namespace

TEST_F(RetranslateWidgetsTest, EveryKindOfTextFollowsTheSwitchBothWays)
{
    auto* layout = new QVBoxLayout(&page);
    auto* title = new QLabel(tr("page.title", QStringLiteral("设置")));
    title->setToolTip(tr("page.tip", QStringLiteral("更多操作")));
    auto* count = new QLabel(tr("page.count", QStringLiteral("{n} 个文件"), {{"n", 3}}));
    auto* button = new QPushButton(tr("page.title", QStringLiteral("设置")));
    button->setAccessibleName(tr("page.tip", QStringLiteral("更多操作")));
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(tr("page.hint", QStringLiteral("选择目录")));
    auto* combo = new QComboBox;
    combo->addItem(tr("page.item", QStringLiteral("深色")));
    auto* tabs = new QTabBar;
    tabs->addTab(tr("page.tab", QStringLiteral("网络")));
    auto* tree = new QTreeWidget;
    tree->setHeaderLabels({tr("page.column", QStringLiteral("状态"))});
    auto* elided = new ElidedLabel(tr("page.name", QStringLiteral("设备名称")), 1);
    auto* field = new ThemedTextField(tr("page.name", QStringLiteral("设备名称")), "page_name_input");
    auto* menu = new QMenu(&page);
    QAction* rename = menu->addAction(tr("page.menu", QStringLiteral("重命名")));
    for (QWidget* widget : QList<QWidget*>{title, count, button, edit, combo, tabs, tree, elided, field}) {
        layout->addWidget(widget);
    }
    int chosen = 0;
    QObject::connect(combo, &QComboBox::currentTextChanged, [&] { ++chosen; });

    EXPECT_GE(switchTo(kEnglish), 12);
    EXPECT_EQ(title->text(), "Settings");
    EXPECT_EQ(title->toolTip(), "More actions");
    EXPECT_EQ(count->text(), "3 files");
    EXPECT_EQ(button->text(), "Settings");
    EXPECT_EQ(button->accessibleName(), "More actions");
    EXPECT_EQ(edit->placeholderText(), "Pick a folder");
    EXPECT_EQ(combo->itemText(0), "Dark");
    EXPECT_EQ(tabs->tabText(0), "Network");
    EXPECT_EQ(tree->headerItem()->text(0), "Status");
    EXPECT_EQ(elided->text(), "Device name");
    EXPECT_EQ(field->label(), "Device name");
    EXPECT_EQ(field->lineEdit()->accessibleName(), "Device name");
    EXPECT_EQ(rename->text(), "Rename");
    EXPECT_EQ(chosen, 0) << "renaming a combo box item is not a choice";

    // And back: the English texts were remembered under their keys too.
    switchTo({});
    EXPECT_EQ(title->text(), QStringLiteral("设置"));
    EXPECT_EQ(count->text(), QStringLiteral("3 个文件"));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("深色"));
    EXPECT_EQ(rename->text(), QStringLiteral("重命名"));
    EXPECT_EQ(field->label(), QStringLiteral("设备名称"));
}

TEST_F(RetranslateWidgetsTest, NamesInputAndOutsideTextStay)
{
    auto* layout = new QVBoxLayout(&page);
    // A user's thread named like a label, a typed value equal to one, and a name from a peer.
    auto* typed = new QLineEdit(tr("page.title", QStringLiteral("设置")));
    auto* peer = new QLabel(QStringLiteral("客厅电脑"));
    peer->setObjectName(QStringLiteral("page.title"));
    layout->addWidget(typed);
    layout->addWidget(peer);

    EXPECT_EQ(switchTo(kEnglish), 0);
    EXPECT_EQ(typed->text(), QStringLiteral("设置"));
    EXPECT_EQ(peer->text(), QStringLiteral("客厅电脑"));
    EXPECT_EQ(peer->objectName(), "page.title");
}

// The texts with values are kept for the most recent few thousand, but a text still shown is kept
// however many came and went since: a project row's "3 个任务" shown since the session began
// follows a switch after hours of progress lines and sizes.
TEST_F(RetranslateWidgetsTest, ATextWithValuesStillShownIsKeptHoweverManyCameSince)
{
    auto* first = new QLabel(tr("page.count", QStringLiteral("{n} 个文件"), {{"n", -1}}), &page);
    for (int n = 0; n < 2 * TranslatedTexts::kArgTextLimit; ++n) {
        tr("page.count", QStringLiteral("{n} 个文件"), {{"n", n}});
    }
    auto* last = new QLabel(tr("page.count", QStringLiteral("{n} 个文件"), {{"n", 7}}), &page);
    switchTo(kEnglish);
    EXPECT_EQ(first->text(), "-1 files");
    EXPECT_EQ(last->text(), "7 files");
}

// The rows of a cleared list took their texts with them: the registry lets those go too, with
// their joined names, or thousands stay spread over the heap between what the rows freed. A text
// still shown keeps following a switch, and so do the parts and values it was made from.
TEST_F(RetranslateWidgetsTest, TextsNoLongerShownAreForgottenAndThoseStillShownFollow)
{
    if (test::kPeakMemoryUnderAddressSanitizer) {
        GTEST_SKIP() << "the sanitizer's allocator pads and keeps blocks";
    }
    const auto heapInUse = [] {
        const struct mallinfo2 heap = mallinfo2();
        return static_cast<long>(heap.uordblks + heap.hblkhd);
    };
    auto* kept = new QLabel(joinedPhrases({tr("page.count", QStringLiteral("{n} 个文件"), {{"n", 3}}), tr("page.title", QStringLiteral("设置"))}),
                            &page);
    const long before = heapInUse();
    long whileShown = 0;
    {
        QStringList rows;
        for (int n = 0; n < 2000; ++n) {
            rows.append(tr("page.count", QStringLiteral("{n} 个文件"), {{"n", n + 10}}));
            rows.append(joinedPhrases({rows.last(), tr("page.title", QStringLiteral("设置"))}));
        }
        whileShown = heapInUse() - before;
    }
    TranslatedTexts::forgetUnshown();
    const long left = heapInUse() - before;
    EXPECT_LT(left, whileShown / 10) << left << " of " << whileShown << " bytes left";

    switchTo(kEnglish);
    EXPECT_EQ(kept->text(), QStringLiteral("3 files，Settings"));
    switchTo({});
    EXPECT_EQ(kept->text(), QStringLiteral("3 个文件，设置"));
}

TEST_F(RetranslateWidgetsTest, ATextTwoKeysShareFollowsTheKeyThatMadeItBothWays)
{
    // "设置" is the settings page's title and the sidebar's row and, on a button, "Set"; "文本翻译"
    // is the sidebar's row and a tab on the translation page.
    auto* navRow = new QLabel(tr("nav.settings", QStringLiteral("设置")), &page);
    auto* nav = new QLabel(tr("nav.translation", QStringLiteral("文本翻译")), &page);
    auto* title = new QLabel(tr("settings.title", QStringLiteral("设置")), &page);
    auto* set = new QPushButton(tr("common.set", QStringLiteral("设置")), &page);
    auto* tab = new QLabel(tr("translation.tab_text", QStringLiteral("文本翻译")), &page);
    auto* again = new QPushButton(tr("common.set", QStringLiteral("设置")), &page);
    const QHash<QString, QString> english = {{"nav.settings", "Settings"}, {"settings.title", "Settings"},
        {"common.set", "Set"}, {"nav.translation", "Translation"}, {"translation.tab_text", "Text"}};

    switchTo(english);
    EXPECT_EQ(navRow->text(), "Settings");
    EXPECT_EQ(title->text(), "Settings");
    EXPECT_EQ(set->text(), "Set");
    EXPECT_EQ(again->text(), "Set");
    EXPECT_EQ(nav->text(), "Translation");
    EXPECT_EQ(tab->text(), "Text");

    switchTo({});
    for (auto* shown : {navRow, title, nav, tab}) {
        EXPECT_EQ(shown->text(), shown == nav || shown == tab ? QStringLiteral("文本翻译") : QStringLiteral("设置"));
    }
    EXPECT_EQ(set->text(), QStringLiteral("设置"));

    // Both ways again: each text still knows its own key.
    switchTo(english);
    EXPECT_EQ(set->text(), "Set");
    EXPECT_EQ(tab->text(), "Text");
    EXPECT_EQ(title->text(), "Settings");
}

TEST_F(RetranslateWidgetsTest, AValueThatIsItselfATranslatedTextFollowsTheSwitch)
{
    const QString flavor = tr("flavor.full", QStringLiteral("完整版"));
    auto* version = new QLabel(tr("app.version_full", QStringLiteral("版本 {version}（{flavor}）"),
        {{"version", QStringLiteral("1.0.11")}, {"flavor", flavor}}), &page);
    const QHash<QString, QString> english = {{"app.version_full", "Version {version} ({flavor})"},
        {"flavor.full", "Full edition"}};

    switchTo(english);
    EXPECT_EQ(version->text(), "Version 1.0.11 (Full edition)");
    switchTo({});
    EXPECT_EQ(version->text(), QStringLiteral("版本 1.0.11（完整版）"));
}

// A line put together from texts of the tables, and a message with values inside another one (a
// failure named in "could not load: {error}"), follow the switch part by part; a name among the
// parts stays.
TEST_F(RetranslateWidgetsTest, JoinedLinesAndMessagesInsideMessagesFollowTheSwitch)
{
    const QString reason = tr("page.count", QStringLiteral("{n} 个文件"), {{"n", 3}});
    auto* line = new QLabel(TranslatedTexts::join({tr("page.title", QStringLiteral("设置")), QStringLiteral("设计团队"), reason},
                                                  QStringLiteral(" · ")),
                            &page);
    auto* nested = new QLabel(tr("page.failed", QStringLiteral("无法加载：{error}"), {{"error", reason}}), &page);
    const QHash<QString, QString> english = {
        {"page.title", "Settings"}, {"page.count", "{n} files"}, {"page.failed", "Could not load: {error}"}};

    switchTo(english);
    EXPECT_EQ(line->text(), QStringLiteral("Settings · 设计团队 · 3 files"));
    EXPECT_EQ(nested->text(), "Could not load: 3 files");
    switchTo({});
    EXPECT_EQ(line->text(), QStringLiteral("设置 · 设计团队 · 3 个文件"));
    EXPECT_EQ(nested->text(), QStringLiteral("无法加载：3 个文件"));
}

// "3 个" reads "3" in English: a text without a letter comes back after a switch all the same.
TEST_F(RetranslateWidgetsTest, ATextWithoutLettersInOneLanguageComesBack)
{
    auto* count = new QLabel(tr("page.instances", QStringLiteral("{n} 个"), {{"n", 3}}), &page);
    auto* number = new QLabel(QStringLiteral("3"), &page);
    switchTo({{"page.instances", "{n}"}});
    EXPECT_EQ(count->text(), "3");
    switchTo({});
    EXPECT_EQ(count->text(), QStringLiteral("3 个"));
    EXPECT_EQ(number->text(), "3");
}

// Rich text around a text of the tables is put together again on the event a switch sends.
TEST_F(RetranslateWidgetsTest, AComposedTextIsComposedAgainOnTheSwitch)
{
    const QString label = tr("page.title", QStringLiteral("设置"));
    auto* shown = new QLabel(&page);
    setComposedText(shown, [] { return QStringLiteral("<b>stale</b>"); });
    setComposedText(shown, [label] { return QStringLiteral("<b>%1</b> 3").arg(textInForce(label).toHtmlEscaped()); });
    EXPECT_EQ(shown->text(), QStringLiteral("<b>设置</b> 3"));
    use(kEnglish);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&page, &change);
    EXPECT_EQ(shown->text(), "<b>Settings</b> 3");
}

TEST_F(RetranslateWidgetsTest, ATextNoKeyGaveStaysThoughAKeyReadsTheSame)
{
    // "Load failed" is a key's English and a status line fixed in English; "Default" is a key's
    // English and the name of a user's asset; "CPU" is a tab's name in every language and, in
    // English only, the title of a page that happens to be built before the tab.
    const QHash<QString, QString> english = {{"assets.load_failed", "Load failed"}, {"common.default", "Default"},
        {"asset.saved", "{name} saved"}, {"cpu.title", "CPU"}, {"tab.cpu", "CPU"}};
    const QHash<QString, QString> chinese = {{"assets.load_failed", QStringLiteral("加载失败")},
        {"common.default", QStringLiteral("默认")}, {"asset.saved", QStringLiteral("{name} 已保存")},
        {"cpu.title", QStringLiteral("CPU 信息")}, {"tab.cpu", "CPU"}};
    use(english);
    auto* failed = new QLabel(tr("assets.load_failed"), &page);
    auto* fixed = new QLabel(QStringLiteral("Load failed"), &page);
    auto* built = new QPushButton(QString::fromLatin1("Load ") + QString::fromLatin1("failed"), &page);
    built->setToolTip(QStringLiteral("Default"));
    auto* choice = new QLabel(tr("common.default"), &page);
    auto* saved = new QLabel(tr("asset.saved", std::nullopt, {{"name", QStringLiteral("Default")}}), &page);
    new QLabel(tr("cpu.title"), &page);
    auto* tab = new QLabel(tr("tab.cpu"), &page);

    switchTo(chinese);
    EXPECT_EQ(failed->text(), QStringLiteral("加载失败"));
    EXPECT_EQ(choice->text(), QStringLiteral("默认"));
    EXPECT_EQ(fixed->text(), "Load failed");
    EXPECT_EQ(built->text(), "Load failed");
    EXPECT_EQ(built->toolTip(), "Default");
    EXPECT_EQ(saved->text(), QStringLiteral("Default 已保存")) << "a name passed as a value is not a label";
    // The title cannot be told from the tab by its text; the tab must not become the title.
    EXPECT_EQ(tab->text(), "CPU") << "a name the same in every language is not another key's text";

    switchTo(english);
    EXPECT_EQ(failed->text(), "Load failed");
    EXPECT_EQ(saved->text(), "Default saved");
}
