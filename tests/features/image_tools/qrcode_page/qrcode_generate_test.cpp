// The generate tab: tabs by tool id, the logo's hold on the level, templates, the saves and their
// names, sizes and formats, and the failures a save can end in.

#include "tests/features/image_tools/qrcode_page/qrcode_page_fixture.h"
#include "tests/features/image_tools/codes/written_formats.h"

#include "features/image_tools/presentation/pages/image_qrcode/image_code_tool_pages.h"
#include "features/image_tools/presentation/pages/image_qrcode/qrcode_generate_tab.h"
#include "features/image_tools/presentation/navigation/image_tools_page.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/services/code/image_qrcode_service.h"

#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"

#include "core/i18n/i18n_service.h"
#include "core/router/route_table.h"
#include "core/widgets/input/push_button_accessible.h"
#include "core/widgets/text/retranslate_widgets.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace tolvane::test {
namespace {

using namespace Qt::StringLiterals;
using tolvane::testing::runToEnd;
using tolvane::testing::waitForTask;

QStringList savedFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

TEST_F(QrcodePageTest, OpensOnTheTabOfItsToolIdAndRoute)
{
    const std::pair<int, int> clamped[] = {{0, 0}, {1, 1}, {5, 1}, {-1, 0}};
    for (const auto& [asked, shown] : clamped) {
        EXPECT_EQ(open(asked)->currentTab(), shown) << asked;
    }
    const std::pair<const char*, int> tools[] = {{"qrcode_generate", 0}, {"qrcode_decode", 1}};
    for (const auto& [tool, tab] : tools) {
        const auto match = matchRoute(AppLocation::parse(u"/image-tools/code/"_s + QString::fromLatin1(tool)));
        ASSERT_TRUE(match.has_value()) << tool;
        EXPECT_EQ(match->route->screen, u"ImageCodeToolPage"_s);
        std::unique_ptr<QWidget> built(createImageCodeToolPage(QString::fromLatin1(tool), feedback, picker, [] {}));
        auto* page = qobject_cast<ImageQRCodePage*>(built.get());
        ASSERT_NE(page, nullptr) << tool;
        EXPECT_EQ(page->currentTab(), tab);

        ImageToolsPage tools(feedback, picker, {});
        ASSERT_TRUE(tools.navigateToTool(QString::fromLatin1(tool)));
        ASSERT_NE(qobject_cast<ImageQRCodePage*>(tools.topPage()), nullptr) << tool;
        EXPECT_EQ(qobject_cast<ImageQRCodePage*>(tools.topPage())->currentTab(), tab);
    }
    EXPECT_EQ(createImageCodeToolPage(u"no_such_tool"_s, feedback, picker, [] {}), nullptr);
}

// The save button, set again at each change, says the run's words in the language in force: after
// a switch, in the new one, not in the one the tab was built in.
TEST_F(QrcodePageTest, TheSaveKeepsTheLanguageInForceAfterASwitch)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    auto page = open();
    QrGenerateTab& tab = *page->generateTab();
    tab.setContent(u"first"_s);
    auto* save = tab.findChild<QPushButton*>(u"qrcode_save"_s);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), u"保存二维码"_s);
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    retranslateWidgets(QApplication::allWidgets());
    tab.setContent(u"second"_s);
    EXPECT_EQ(save->text(), u"Save QR code"_s);
}

TEST_F(QrcodePageTest, ALogoHoldsTheLevelAtHAndRemovingItRestoresTheChoice)
{
    auto page = open();
    QrGenerateTab& tab = *page->generateTab();
    tab.setLevel(u"Q"_s);
    EXPECT_EQ(tab.effectiveLevel(), QrLevel::Q);
    const QString logo = writeCode(u"logo.png"_s, u"logo"_s, 64);
    picker->files = {{logo}};
    waitForTask(tab.selectLogo());
    ASSERT_EQ(tab.state().style.logoPath, logo);
    EXPECT_EQ(tab.effectiveLevel(), QrLevel::H);
    EXPECT_EQ(tab.preview()->input().level, QrLevel::H);
    EXPECT_FALSE(tab.levelTile()->isEnabled());
    EXPECT_EQ(picker->askedExtensions.last(), (QStringList{u"png"_s, u"jpg"_s, u"jpeg"_s}));
    // The tile takes no input meanwhile; the user's choice is kept.
    tab.setLevel(u"L"_s);
    EXPECT_EQ(tab.state().style.errorCorrectionLevel, u"Q"_s);

    tab.setLogoPath(std::nullopt);
    EXPECT_TRUE(tab.levelTile()->isEnabled());
    EXPECT_EQ(tab.effectiveLevel(), QrLevel::Q);
    EXPECT_EQ(tab.preview()->input().level, QrLevel::Q);
}

TEST_F(QrcodePageTest, TemplatesReplaceTheContentAndSavesNeverOverwrite)
{
    auto page = open();
    QrGenerateTab& tab = *page->generateTab();
    tab.contentField()->setPlainText(u"typed text"_s);
    auto* wifi = tab.findChild<QPushButton*>(u"qrcode_template_wifi"_s);
    ASSERT_NE(wifi, nullptr);
    wifi->click();
    const QString wifiText = u"WIFI:S:网络名;T:WPA;P:密码;;"_s;
    EXPECT_EQ(tab.state().content, wifiText);
    EXPECT_EQ(tab.contentField()->textCursor().position(), wifiText.size());

    const QString out = path(u"out"_s);
    ASSERT_TRUE(QDir().mkpath(out));
    picker->folders = {out};
    tab.setSize(420);
    ASSERT_TRUE(tab.saveQRCode());
    ASSERT_TRUE(runToEnd(tab.run()));
    ASSERT_TRUE(tab.saveQRCode());
    ASSERT_TRUE(runToEnd(tab.run()));
    const QStringList files = savedFiles(out);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(picker->folderQuestions, 1);
    for (const QString& file : files) {
        EXPECT_TRUE(file.startsWith(u"qrcode_"_s) && file.endsWith(u".png"_s)) << file.toStdString();
        const QImage saved(QDir(out).filePath(file));
        EXPECT_EQ(saved.size(), QSize(420, 420));
        EXPECT_EQ(ImageQRCodeService::decodeImage(saved), wifiText);
    }
    ASSERT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(feedback.state()->message, u"已保存到 "_s + files.last());
    EXPECT_FALSE(tab.isSaving());
    EXPECT_TRUE(tab.saveButton()->isEnabled());

    // Content of spaces only is saved as it is.
    tab.setContent(u"   "_s);
    EXPECT_TRUE(tab.saveButton()->isEnabled());
}

// The save button is disabled while its save runs: Qt handed the focus on to the app's sidebar
// beside the page, and the next Space collapsed it. The focus stays in the page and comes back to
// the button once the save is over.
TEST_F(QrcodePageTest, ASaveStartedWithTheMouseKeepsTheFocusInThePageAndEndsOnTheButton)
{
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* sidebar = new QPushButton(u"Collapse"_s);
    row->addWidget(sidebar);
    std::unique_ptr<ImageQRCodePage> page = open();
    row->addWidget(page.get(), 1);
    QrGenerateTab& tab = *page->generateTab();
    tab.setContent(u"focus"_s);
    const QString out = path(u"out"_s);
    ASSERT_TRUE(QDir().mkpath(out));
    picker->folders = {out};
    window.resize(1200, 800);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QPushButton* save = tab.saveButton();
    save->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(save, Qt::LeftButton);
    // The write runs on a worker, which on a loaded machine may be done before the save awaits
    // it: then the save is over within the click. Where it still works, the focus waits in the page.
    if (tab.isSaving()) {
        EXPECT_NE(window.focusWidget(), sidebar);
        EXPECT_TRUE(window.focusWidget() && page->isAncestorOf(window.focusWidget()));
    }
    ASSERT_TRUE(runToEnd(tab.run()));
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
    }
    ASSERT_EQ(savedFiles(out).size(), 1);
    EXPECT_EQ(window.focusWidget(), save);
}

TEST_F(QrcodePageTest, SizeAndFormatLeaveThePreviewAndTheSvgChoiceWritesAnSvg)
{
    auto page = open();
    QrGenerateTab& tab = *page->generateTab();
    const QrModules before = tab.preview()->modules();
    tab.setSize(900);
    tab.setOutputFormat(u"svg"_s);
    EXPECT_EQ(tab.preview()->modules().dark, before.dark);

    picker->folders = {dir.path()};
    ASSERT_TRUE(tab.saveQRCode());
    ASSERT_TRUE(runToEnd(tab.run()));
    const QStringList files = savedFiles(dir.path());
    ASSERT_EQ(files.size(), 1);
    ASSERT_TRUE(files.first().endsWith(u".svg"_s));
    QSvgRenderer svg(dir.filePath(files.first()));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.defaultSize(), QSize(900, 900));
    QImage drawn(300, 300, QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    EXPECT_EQ(ImageQRCodeService::decodeImage(drawn), tab.state().content);
}

// A screen reader chooses a format chip by its toggle action: that chip alone is checked, as after
// a click or a key, and the file is written in the format it shows.
TEST_F(QrcodePageTest, AFormatChosenByAScreenReaderIsTheOneChipCheckedAndTheFormatWritten)
{
    installPushButtonAccessible();
    auto page = open();
    QrGenerateTab& tab = *page->generateTab();
    tab.setContent(u"by the reader"_s);
    auto* formats = tab.findChild<SelectSettingTile*>(u"qrcode_format"_s);
    ASSERT_NE(formats, nullptr);
    const QList<QPushButton*> chips = formats->chips();
    ASSERT_EQ(chips.size(), 3);
    const auto checkedChips = [&chips] {
        QStringList checked;
        for (QPushButton* chip : chips) {
            if (chip->isChecked()) {
                checked.append(chip->text());
            }
        }
        return checked;
    };
    ASSERT_EQ(checkedChips(), QStringList{u"PNG"_s});
    const auto toggle = [](QPushButton* chip) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(chip);
        ASSERT_TRUE(spoken && spoken->actionInterface());
        ASSERT_TRUE(spoken->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        spoken->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };

    toggle(chips[1]);
    EXPECT_EQ(checkedChips(), QStringList{u"JPG"_s});
    EXPECT_EQ(tab.state().outputFormat, u"jpg"_s);
    // The chip chosen, toggled again, stays chosen.
    toggle(chips[1]);
    EXPECT_EQ(checkedChips(), QStringList{u"JPG"_s});
    // The mouse after the reader: still one choice.
    QTest::mouseClick(chips[0], Qt::LeftButton);
    EXPECT_EQ(checkedChips(), QStringList{u"PNG"_s});
    toggle(chips[1]);
    EXPECT_EQ(checkedChips(), QStringList{u"JPG"_s});

    picker->folders = {dir.path()};
    ASSERT_TRUE(tab.saveQRCode());
    ASSERT_TRUE(runToEnd(tab.run()));
    const QStringList written = writtenFormats(dir.path());
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written.first().endsWith(u".jpg: jpg"_s)) << written.first().toStdString();
}

TEST_F(QrcodePageTest, SaveFailuresAndADeclinedFolder)
{
    auto page = open();
    QrGenerateTab& tab = *page->generateTab();
    // Declining the folder ends the save with no message, never saving.
    ASSERT_TRUE(tab.saveQRCode());
    ASSERT_TRUE(runToEnd(tab.run()));
    EXPECT_EQ(picker->folderQuestions, 1);
    EXPECT_FALSE(feedback.state().has_value());
    EXPECT_FALSE(tab.isSaving());

    tab.setContent({});
    EXPECT_FALSE(tab.saveButton()->isEnabled());
    EXPECT_EQ(tab.preview()->shows(), QrPreviewCard::Shows::empty);
    EXPECT_FALSE(tab.saveQRCode());
    EXPECT_EQ(feedback.state()->message, u"请输入二维码内容"_s);

    picker->folders = {dir.path()};
    waitForTask(tab.selectOutputDir());
    tab.setLevel(u"H"_s);
    tab.setContent(QString(3000, u'x'));
    EXPECT_EQ(tab.preview()->shows(), QrPreviewCard::Shows::invalid);
    ASSERT_TRUE(tab.saveQRCode());
    ASSERT_TRUE(runToEnd(tab.run()));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(feedback.state()->message, u"保存失败: 二维码渲染失败"_s);

    tab.setContent(u"fine"_s);
    tab.setLogoPath(path(u"missing.png"_s));
    ASSERT_TRUE(tab.saveQRCode());
    ASSERT_TRUE(runToEnd(tab.run()));
    EXPECT_EQ(feedback.state()->message, u"保存失败: Logo 文件不存在"_s);
    EXPECT_TRUE(savedFiles(dir.path()).isEmpty());
    EXPECT_EQ(tab.state().content, u"fine"_s);
}

TEST(QrPreviewGeometryTest, CardAndViewSides)
{
    const std::tuple<QSizeF, double> cards[] = {
        {{1000, 800}, 320},                  // capped
        {{500, 300}, 292},                   // compact: 16 at the sides, 4 at the top
        {{700, 360}, 320},                   // 4 at the top below 400 high
        {{280, 1000}, 248},                  // 16 at the sides below 600 wide
        {{300, 500}, 268},
        {{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}, 320},
    };
    for (const auto& [pane, side] : cards) {
        EXPECT_DOUBLE_EQ(QrPreviewCard::cardSideFor(pane), side) << pane.width() << "x" << pane.height();
    }
    EXPECT_DOUBLE_EQ(QrPreviewCard::viewSideFor(320), 280);
    EXPECT_DOUBLE_EQ(QrPreviewCard::viewSideFor(200), 160);
    EXPECT_DOUBLE_EQ(QrPreviewCard::viewSideFor(30), 0);
}

}  // namespace
}  // namespace tolvane::test
