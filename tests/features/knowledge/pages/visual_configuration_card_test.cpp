// The visual index card against the fake node agent: only the waiting text without a visual
// authority, then the loaded switch; a toggle back to the loaded value disables Save again; a
// save is reported and replaces the unsaved choice.

#include "tests/features/knowledge/pages/knowledge_pages_fixture.h"

#include "features/knowledge/presentation/form/form_sections.h"
#include "features/knowledge/presentation/form/knowledge_base_basic_tab.h"
#include "features/knowledge/presentation/form/knowledge_base_form_dialog.h"
#include "features/knowledge/presentation/visual/visual_configuration_card.h"

#include "features/knowledge/data/visual/grpc_visual_service.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "testing/themed_placement/cut_widgets.h"

#include "core/widgets/input/app_switch.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace tolvane::test {
namespace {

class VisualCardTest : public KnowledgePagesTest {
protected:
    VisualConfigurationCard* openCard()
    {
        placed = std::make_unique<ThemedPlacement>(new VisualConfigurationCard(scope, QStringLiteral("kb-handbook")),
            AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->view()->window()->resize(720, 640);
        QCoreApplication::processEvents();
        return static_cast<VisualConfigurationCard*>(placed->view());
    }

    GrpcVisualService visualService{channels};
    ProviderContainer scope{container, {visualServiceProvider.overrideWithValue(&visualService)}};
};

TEST_F(VisualCardTest, WaitsForAnAuthorityThenSavesTheSwitchedValue)
{
    VisualConfigurationCard* card = openCard();
    EXPECT_EQ(card->body(), nullptr);
    EXPECT_NE(find(QStringLiteral("visual_config_waiting")), nullptr);

    scope.read(visualScopeProvider).setState(VisualAuthority{1, "profile-1", 1, "space-1"});
    QCoreApplication::processEvents();
    VisualConfigurationBody* body = card->body();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return body->enabledSwitch()->isVisibleTo(body) && body->reloadButton()->isEnabled(); }));
    EXPECT_FALSE(body->enabledSwitch()->isChecked());
    EXPECT_FALSE(body->saveButton()->isEnabled());
    EXPECT_FALSE(body->modelChangedLabel()->isVisibleTo(body));
    // The design system's switch, named beside it and to a screen reader, drawn in the theme's
    // colours rather than as the platform's box.
    auto* name = body->findChild<QLabel*>(QStringLiteral("visual_config_enabled_label"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->text(), QStringLiteral("为此知识库开启视觉索引"));
    EXPECT_EQ(body->enabledSwitch()->accessibleName(), name->text());
    const AppSwitch* toggle = body->enabledSwitch();
    EXPECT_EQ(placed->colourAt(toggle, QPoint(toggle->width() - 4, toggle->height() / 2)),
              AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor).colorScheme.surfaceContainerHighest);
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("uibits/visual_config_light_zh_CN.png")));
    // The buttons are given the height their sheet asks: the disabled Save showed only the middle
    // of its label, clipped by its own padding.
    EXPECT_EQ(cutWidgetsShown(card).join(QStringLiteral(" | ")).toStdString(), "");

    body->enabledSwitch()->click();
    EXPECT_TRUE(body->saveButton()->isEnabled());
    body->enabledSwitch()->click();
    EXPECT_FALSE(body->saveButton()->isEnabled());
    body->enabledSwitch()->click();
    body->saveButton()->click();
    const QString saved = QStringLiteral("视觉配置已保存。已有文件需要重新导入。");
    ASSERT_TRUE(pumpUntil([&] { return !feedback.empty() && feedback.back().message == saved; }));
    EXPECT_EQ(feedback.back().severity, AppFeedbackSeverity::success);
    ASSERT_EQ(sample.visual.setConfiguration.requests().size(), 1u);
    EXPECT_TRUE(sample.visual.setConfiguration.requests()[0].enabled());
    EXPECT_EQ(sample.visual.setConfiguration.requests()[0].knowledge_base_id(), "kb-handbook");
    EXPECT_TRUE(body->enabledSwitch()->isChecked());
    EXPECT_FALSE(body->saveButton()->isEnabled());
    EXPECT_EQ(scope.read(visualFileStatesRefreshProvider).state(), 1);
    placed.reset();
}

// Under one authority the card keeps its body and the body its parts: loading, a toggle, a reload,
// each control changed as a user changes it and a switch of language and of theme destroy none;
// the authority gone shows the waiting text, and another one is another configuration, with a
// body of its own.
TEST_F(VisualCardTest, TheBodySetsEachStateInPlaceAndAnotherAuthorityGetsItsOwn)
{
    VisualConfigurationCard* card = openCard();
    const auto settle = [] {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(window, &change);
        }
        retranslateWidgets(QApplication::allWidgets());
    };
    const QPointer<QWidget> waiting = find(QStringLiteral("visual_config_waiting"));
    ASSERT_FALSE(waiting.isNull());
    scope.read(visualScopeProvider).setState(VisualAuthority{1, "profile-1", 1, "space-1"});
    settle();
    ASSERT_FALSE(waiting.isNull()) << "the waiting text is kept";
    EXPECT_FALSE(waiting->isVisibleTo(card));
    const QPointer<VisualConfigurationBody> body = card->body();
    ASSERT_FALSE(body.isNull());
    const auto loaded = [&] { return body && body->enabledSwitch()->isVisibleTo(body) && body->reloadButton()->isEnabled(); };
    ASSERT_TRUE(pumpUntil(loaded));
    QStringList destroying;
    destroying << churnOf(card, QStringLiteral("a toggle"), [&] { body->enabledSwitch()->click(); }, settle);
    destroying << churnOf(card, QStringLiteral("a reload"), [&] {
        body->reloadButton()->click();
        pumpUntil(loaded);
    }, settle);
    EXPECT_FALSE(body->saveButton()->isEnabled()) << "a reload replaces the unsaved choice";
    // Save is pressed last: its write answers later, and the walk reads each control once.
    destroying << changesThatDestroy(card, settle, [](const QWidget* control) { return control->objectName() == QStringLiteral("visual_config_save"); });
    destroying << churnOf(card, QStringLiteral("English"), [&] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
    destroying << churnOf(card, QStringLiteral("Chinese"), [&] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
    destroying << churnOf(card, QStringLiteral("dark"), [this] {
        placed->setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    }, settle);
    destroying << churnOf(card, QStringLiteral("light"), [this] {
        placed->setTheme(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    }, settle);
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(card->body(), body.data());

    scope.read(visualScopeProvider).setState(std::nullopt);
    settle();
    EXPECT_EQ(card->body(), nullptr);
    EXPECT_TRUE(body.isNull());
    ASSERT_FALSE(waiting.isNull());
    EXPECT_TRUE(waiting->isVisibleTo(card));
    scope.read(visualScopeProvider).setState(VisualAuthority{2, "profile-2", 1, "space-2"});
    settle();
    ASSERT_NE(card->body(), nullptr);
    EXPECT_FALSE(waiting->isVisibleTo(card));
    EXPECT_TRUE(pumpUntil([&] { return card->body()->reloadButton()->isEnabled(); }));
    placed.reset();
}

} // namespace
} // namespace tolvane::test

namespace tolvane::test {
namespace {

class VisualAfterCreateTest : public KnowledgePagesTest {
protected:
    GrpcVisualService visualService{channels};
    ProviderContainer scope{container, {visualServiceProvider.overrideWithValue(&visualService)}};
};

TEST_F(VisualAfterCreateTest, ACreatedBaseGetsTheVisualDialogOnlyWhileTheAuthorityHoldsStill)
{
    test::allowShownData({QStringLiteral("云端向量"), QStringLiteral("另一个"), QStringLiteral("图片库")});
    const VisualAuthority authority{1, "profile-1", 1, "space-1"};
    container.read(visualScopeProvider).setState(authority);
    placed = std::make_unique<ThemedPlacement>(new KnowledgeIndexPage(scope),
        AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed->view()->window()->resize(1280, 860);
    auto* page = static_cast<KnowledgeIndexPage*>(placed->view());
    auto create = [&](const char* name) {
        page->createButton()->click();
        QCoreApplication::processEvents();
        auto* dialog = find<KnowledgeBaseFormDialog>(QStringLiteral("knowledge_base_form"));
        ASSERT_NE(dialog, nullptr);
        dialog->basicTab()->nameField()->lineEdit()->setText(QString::fromUtf8(name));
        dialog->primaryButton()->click();
        ASSERT_TRUE(pumpUntil([&] { return find<KnowledgeBaseFormDialog>(QStringLiteral("knowledge_base_form")) == nullptr; }));
    };
    create("图片库");
    ResponsiveDialog* visual = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (visual = find<ResponsiveDialog>(QStringLiteral("visual_config_dialog"))) != nullptr; }));
    auto* body = visual->findChild<VisualConfigurationBody*>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return body->reloadButton()->isEnabled(); }));
    EXPECT_EQ(sample.visual.getConfiguration.requests().back().knowledge_base_id(), "kb-new-1");
    // The dialog's buttons show their labels whole: the disabled Save, laid out before the card
    // was styled in the window, showed only the middle of its label.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(cutWidgetsShown(visual).join(QStringLiteral(" | ")).toStdString(), "");
    find<QPushButton>(QStringLiteral("visual_config_close"))->click();
    ASSERT_TRUE(pumpUntil([&] { return find<ResponsiveDialog>(QStringLiteral("visual_config_dialog")) == nullptr; }));

    // Another space while the form is open: no visual dialog afterwards.
    container.read(selectedKnowledgeBaseProvider).setState(std::nullopt);
    QCoreApplication::processEvents();
    page->createButton()->click();
    QCoreApplication::processEvents();
    container.read(visualScopeProvider).setState(VisualAuthority{1, "profile-1", 2, "space-2"});
    auto* dialog = find<KnowledgeBaseFormDialog>(QStringLiteral("knowledge_base_form"));
    ASSERT_NE(dialog, nullptr);
    dialog->basicTab()->nameField()->lineEdit()->setText(QStringLiteral("另一个"));
    dialog->primaryButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return find<KnowledgeBaseFormDialog>(QStringLiteral("knowledge_base_form")) == nullptr; }));
    ASSERT_EQ(sample.admin.createKnowledgeBase.requests().size(), 2u);
    QCoreApplication::processEvents();
    EXPECT_EQ(find<ResponsiveDialog>(QStringLiteral("visual_config_dialog")), nullptr);
    placed.reset();
}

} // namespace
} // namespace tolvane::test
