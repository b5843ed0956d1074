// The classifier page in a themed window against the scripted facade.

#include "features/classifier_manager/presentation/pages/classifier_management_page.h"
#include "features/classifier_manager/presentation/widgets/classifier_texts.h"
#include "features/classifier_manager/state/classifier_providers.h"
#include "features/model_providers/data/provider_list_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include "testing/fake_classifier/sample_classifier.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/themed_placement/themed_placement.h"

#include "brivanta/facade/llm/runs.pb.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tolvane {
namespace {

using test::pumpUntil;

// Stands in for the provider list with two active entries, of which the add dialog may offer one.
// The E5 entry named "base" appears there as "intfloat/multilingual-e5-base" with dimension 768,
// so the page derives the model id and does not copy `modelName`. Having nothing to await, the
// task is finished as soon as it is called.
QCoro::Task<QList<ProviderDetail>> embeddingProviders()
{
    ProviderDetail ollama;
    ollama.providerId = QStringLiteral("ollama-1");
    ollama.name = QStringLiteral("Ollama");
    ollama.backendType = brivanta::facade::llm::PROVIDER_BACKEND_OLLAMA;
    ollama.modelName = QStringLiteral("nomic-embed-text");  // without its tag: not eligible
    ollama.isActive = true;
    ProviderDetail e5;
    e5.providerId = QStringLiteral("e5-1");
    e5.name = QStringLiteral("本地 E5");
    e5.backendType = brivanta::facade::llm::PROVIDER_BACKEND_LOCAL_E5;
    e5.modelName = QStringLiteral("base");
    e5.isActive = true;
    co_return QList<ProviderDetail>{ollama, e5};
}

// Finds a child of a visible dialog by object names and returns null if there is none, so it can
// be polled from `pumpUntil`. Only the dialog's visibility is checked; a caller that needs the
// child itself to be visible must ask it.
template <class W>
W* shownDialogChild(const QString& dialogName, const QString& childName)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The named dialog may be a top-level window itself or sit inside one, so both are tried.
        auto* dialog = widget->objectName() == dialogName ? widget : widget->findChild<QWidget*>(dialogName);
        if (dialog && dialog->isVisible())
            if (W* child = dialog->findChild<W*>(childName))
                return child;
    }
    return nullptr;
}

// Drives the real page, holders and client with sample data on the fake server. Tests call `open`
// first, since the page and the container do not exist before it, then click widgets and wait for
// the outcome in widgets, provider state or recorded requests.
class ClassifierPageTest : public ::testing::Test {
protected:
    ClassifierPageTest()
    {
        test::useSampleClassifier(facade);
        server.addService(&facade);
        server.start();
        channels.channel = test::channelTo(server);
    }
    ~ClassifierPageTest() override
    {
        // The page was built with a reference to the container, so it has to go before the
        // container does; the server's calls are drained once no holder is left.
        placed.reset();
        container.reset();
        test::drainCalls(server, channels.channel);
    }

    // The overrides must be in place before the page is constructed, because it is given this
    // container to work with. A review id opens that item on arrival; `std::nullopt` shows the
    // page alone.
    ClassifierManagementPage* open(std::optional<QString> reviewId)
    {
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            capabilityRoutingScopeProvider.overrideWith([](Ref&) {
                return std::optional(CapabilityRoutingScope{QStringLiteral("p"), 1, QStringLiteral("s"), 1});
            }),
            classifierServiceProvider.overrideWithValue(&service),
            embeddingProviderListProvider.overrideWith(
                [](Ref&) { return std::make_unique<ProviderListNotifier>(embeddingProviders()); })});
        // A raw pointer handed on to the placement; the pointer returned to the test is good only
        // while `placed` lives.
        auto* page = new ClassifierManagementPage(std::move(reviewId), *container);
        placed = std::make_unique<test::ThemedPlacement>(page, theme);
        placed->view()->window()->resize(1000, 700);
        return page;
    }
    // Gives an empty string while there has been no feedback, so it can be polled. It needs `open`
    // to have been called, as it dereferences the container.
    QString lastFeedback() const
    {
        const auto& event = container->read(appFeedbackProvider).state();
        return event ? event->message : QString();
    }

    test::FakeClassifierService facade;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    ClassifierGrpcService service{channels};
    std::unique_ptr<ProviderContainer> container;
    // Declared before `placed`, so it outlives the placement that is built with it.
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    std::unique_ptr<test::ThemedPlacement> placed;
};

TEST(ReviewDate, IsShownInTheValuesOwnZone)
{
    // The time is given in UTC and expected back as 07:09, so the result does not depend on the
    // time zone of the machine running the test.
    const QDateTime utc(QDate(2024, 3, 5), QTime(7, 9), Qt::UTC);
    EXPECT_EQ(formatReviewDate(utc), QStringLiteral("2024-03-05 07:09"));
}

// A list read again (the category list made anew, as another scope or language gives it; the
// review list refreshed) sets the tiles already there in place: no tile of either list, nor any
// widget of one, is made anew.
TEST_F(ClassifierPageTest, EachListReadAgainKeepsItsTiles)
{
    auto* page = open(std::nullopt);
    const auto categoryTiles = [&] { return page->findChildren<QWidget*>(QStringLiteral("classifier_category_tile")); };
    // The two lists load independently, so the test waits for tiles of both before noting which
    // widgets exist.
    ASSERT_TRUE(pumpUntil([&] {
        return categoryTiles().size() == 2 && page->findChild<QWidget*>(QStringLiteral("review_item_tile_review-demo-1"));
    }));
    QList<QWidget*> tiles = categoryTiles();
    tiles << page->findChild<QWidget*>(QStringLiteral("review_item_tile_review-demo-1"));
    // A `QPointer` turns null when its widget is destroyed. Plain pointers could not show this, as
    // a new widget may be given the old address.
    QList<QPointer<QWidget>> kept;
    for (QWidget* tile : tiles) {
        kept.append(tile);
        // `findChildren` goes through all levels, so a tile that survives but rebuilds its inner
        // labels or buttons is caught too.
        for (QWidget* widget : tile->findChildren<QWidget*>())
            kept.append(widget);
    }
    // Two different routes to a new reading: `invalidate` has the provider build its value again,
    // while `refresh` asks the existing holder to read again.
    const std::vector<std::pair<const char*, std::function<void()>>> readings{
        {"the category list made anew", [&] { container->invalidate(classifierListProvider); }},
        {"the review list refreshed", [&] { container->read(reviewItemsProvider).refresh(); }},
    };
    for (const auto& [what, readAgain] : readings) {
        SCOPED_TRACE(what);
        readAgain();
        // `hasValue` alone could be met by the value from the earlier reading, so loading must
        // also be over before the tiles are judged.
        ASSERT_TRUE(pumpUntil([&] {
            const auto& categories = container->read(classifierListProvider).state();
            const auto& reviews = container->read(reviewItemsProvider).state();
            return !categories.isLoading() && categories.hasValue() && !reviews.isLoading() && reviews.hasValue();
        }));
        // Widgets released with `deleteLater` are destroyed only when this event is delivered.
        // Forcing it here makes a replaced tile's pointer null before the check; otherwise it
        // could still look alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(std::none_of(kept.begin(), kept.end(), [](const QPointer<QWidget>& widget) { return widget.isNull(); }))
            << "a tile was made anew";
        // Guards the other side: the old tiles may all survive while new ones are added beside
        // them.
        EXPECT_EQ(categoryTiles().size(), 2);
    }
}

TEST_F(ClassifierPageTest, AReviewIdOpensItsItemOnceAndAnApprovalRemovesIt)
{
    // The spaces around the id are deliberate: it must still match "review-demo-1" from the sample
    // data.
    open(QStringLiteral("  review-demo-1 "));
    QPushButton* approve = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        approve = shownDialogChild<QPushButton>(QStringLiteral("review_detail_dialog"),
            QStringLiteral("review_approve_button"));
        return approve != nullptr;
    }));
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("classifier_review_dialog.png")));
    approve->click();
    QLabel* outcome = nullptr;
    // The outcome label can be found while it is still hidden, hence the separate visibility test.
    ASSERT_TRUE(pumpUntil([&] {
        outcome = shownDialogChild<QLabel>(QStringLiteral("review_detail_dialog"), QStringLiteral("review_outcome"));
        return outcome && outcome->isVisible();
    }));
    EXPECT_EQ(outcome->text(), QStringLiteral("Approved"));
    ASSERT_EQ(facade.VoteReviewRequests.size(), 1u);
    EXPECT_EQ(facade.VoteReviewRequests.last()->review_id(), "review-demo-1");
    // The sample has this one review item, so an approval leaves the list empty without a new
    // reading being asked for here.
    EXPECT_TRUE(container->read(reviewItemsProvider).state().value().isEmpty());
    EXPECT_EQ(lastFeedback(), QStringLiteral("Approved"));
}

TEST_F(ClassifierPageTest, AnUnknownReviewIdShowsTheLoadFailure)
{
    // A reply without an item counts as a failed read, although the call itself succeeds.
    facade.GetReviewItemReplies.push(test::UnaryReply<brivanta::facade::classifier::GetReviewItemResponse>::success({}));
    open(QStringLiteral("missing"));
    // Only the prefix is compared, as the reason after it comes from the service.
    ASSERT_TRUE(pumpUntil([&] { return lastFeedback().startsWith(QStringLiteral("审核条目读取失败：")); }));
    // Null covers both a dialog that is not shown and one shown without the button: either way
    // there is nothing to approve.
    EXPECT_EQ(shownDialogChild<QPushButton>(QStringLiteral("review_detail_dialog"), QStringLiteral("review_approve_button")),
        nullptr);
}

TEST_F(ClassifierPageTest, TheAddDialogPicksTheFirstWhitelistedModelAndSavesTheCategory)
{
    test::allowShownData({QStringLiteral("标签")});
    auto* page = open(std::nullopt);
    // The sample list must be loaded first, because the final count of three is its two categories
    // plus the one added locally.
    ASSERT_TRUE(pumpUntil([&] { return container->read(classifierListProvider).state().hasValue(); }));
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("classifier_page.png")));
    page->findChild<QPushButton*>(QStringLiteral("classifier_add_button"))->click();
    QComboBox* model = nullptr;
    // The combo box can exist before the form has its model, so both are awaited; no click chooses
    // the model, the dialog does that itself.
    ASSERT_TRUE(pumpUntil([&] {
        model = shownDialogChild<QComboBox>(QStringLiteral("classifier_form_dialog"),
            QStringLiteral("classifier_form_embedding_model"));
        return model && container->read(categoryFormProvider).state().embeddingModel.has_value();
    }));
    // Two providers are active, but the untagged Ollama model is filtered out, leaving E5 as the
    // one choice and the preselected one.
    EXPECT_EQ(model->count(), 1);
    EXPECT_EQ(container->read(categoryFormProvider).state().embeddingModel->modelId,
        QStringLiteral("intfloat/multilingual-e5-base"));

    auto* name = shownDialogChild<QLineEdit>(QStringLiteral("classifier_form_dialog"),
        QStringLiteral("classifier_form_label_name"));
    auto* text = shownDialogChild<QPlainTextEdit>(QStringLiteral("classifier_form_dialog"),
        QStringLiteral("classifier_form_sample_text"));
    ASSERT_TRUE(name && text);
    auto* confirm = shownDialogChild<QPushButton>(QStringLiteral("classifier_form_dialog"),
        QStringLiteral("classifier_form_confirm"));
    // Confirmed with the name still empty to see the first validation message; the dialog stays
    // open and its widgets are used again below.
    confirm->click();
    ASSERT_TRUE(pumpUntil([&] { return container->read(categoryFormProvider).state().errorMessage.has_value(); }));
    EXPECT_EQ(*container->read(categoryFormProvider).state().errorMessage, QStringLiteral("请至少填写一个标签名称"));
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("classifier_form.png")));

    name->setText(QString());
    // Typing sends real key events and makes the line edit emit `textEdited`, which `setText` does
    // not, so the path a user takes into the form is exercised.
    QTest::keyClicks(name, QStringLiteral("Tech"));
    text->setPlainText(QStringLiteral("新款芯片发布"));
    confirm->click();
    ASSERT_TRUE(pumpUntil([&] { return lastFeedback() == QStringLiteral("分类添加成功"); }));
    // Exactly one request shows that the refused first confirmation sent nothing.
    ASSERT_EQ(facade.SubmitCategoryRequests.size(), 1u);
    EXPECT_EQ(facade.SubmitCategoryRequests.last()->labels(0).name(), "Tech");
    EXPECT_EQ(facade.SubmitCategoryRequests.last()->embedding_model().dimension(), 768);
    EXPECT_EQ(container->read(classifierListProvider).state().value().size(), 3);
}

} // namespace
} // namespace tolvane
