/*
 * Exercises the support feature from its gRPC repository up to its widgets, with a fake support
 * service behind a local server. A test scripts the service's answers first, either queued one by
 * one or computed by a function, then calls the repository or works a widget, and at the end reads
 * back the requests the service recorded. Repository and listing calls are waited for directly,
 * while widget tests pump the event loop until the widget reports the state they need. The page
 * tests also install a translation table that is global to the process, and put it back to null at
 * their end.
 */
#include "features/conversation_tools/reference_files/support/grpc_support_repository.h"
#include "features/support/presentation/completed_downloads_tab.h"
#include "features/support/presentation/support_case_detail_dialog.h"
#include "features/support/presentation/support_feedback_form.h"
#include "features/support/presentation/support_labels.h"
#include "features/support/presentation/support_page.h"
#include "features/support/state/support_case_listing.h"
#include "features/support/state/support_inbox_provider.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_support_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/themed_placement/packaged_translations.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/router/route_sources.h"
#include "core/services/common_public_failure.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCheckBox>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUuid>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace lan = brivanta::facade::lan_share;
using test::FakeSupportService;
using test::pumpUntil;

// Fields not set here stay at their protobuf defaults until a test fills them in.
support::SupportCase caseOf(const char* id, bool acknowledged)
{
    support::SupportCase c;
    c.set_case_id(id);
    c.set_acknowledged(acknowledged);
    return c;
}

// The token and the has-more flag are set independently, so a test can build pages that contradict
// themselves, such as more to come under a blank token.
support::ListSupportCasesResponse pageOf(std::vector<support::SupportCase> cases, const char* next, bool hasMore)
{
    support::ListSupportCasesResponse page;
    for (auto& c : cases) *page.add_support_cases() = c;
    page.set_next_page_token(next);
    page.set_has_more(hasMore);
    return page;
}

class SupportTest : public ::testing::Test {
protected:
    SupportTest()
    {
        // The service is added before the start because a gRPC server takes its services when it
        // is built.
        server.addService(&fake);
        server.start();
        channels.channel = test::channelTo(server);
    }

    // The order of these members matters. The repository refers to the channel provider and so
    // comes after it, and the server is destroyed before the service it calls into.
    FakeSupportService fake;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    GrpcSupportRepository repository{channels};
};

TEST_F(SupportTest, TheRepositorySendsPagesOf100AndTurnsRefusalsIntoPublicFailures)
{
    // The answer has to be queued before the call, since waiting for the task runs the whole
    // exchange.
    fake.listSupportCases.pushSuccess(pageOf({caseOf("c1", false)}, "", false));
    const auto page = testing::waitForTask(repository.listCases(support::SUPPORT_CASE_DELIVERY_ROLE_TARGET, "t-3"));
    EXPECT_EQ(page.support_cases_size(), 1);
    const auto request = fake.listSupportCases.requests().at(0);
    // The caller passes only a role and a token; the page size is the repository's own.
    EXPECT_EQ(request.page_size(), 100);
    EXPECT_EQ(request.page_token(), "t-3");
    EXPECT_EQ(request.delivery_role(), support::SUPPORT_CASE_DELIVERY_ROLE_TARGET);
    EXPECT_EQ(request.kind_filters_size(), 0);

    // Left at its defaults, so success is false. The gRPC call itself ends well, and the
    // repository must still turn the answer into an exception.
    support::AcknowledgeSupportCaseResponse refused;
    fake.acknowledgeSupportCase.pushSuccess(refused);
    try {
        // The revision is 9223372036854775813, above the largest signed 64-bit number, and a
        // double would round it to 2^63. Finding it unchanged in the request shows that it stays
        // an unsigned 64-bit integer all the way.
        testing::waitForTask(repository.acknowledge("c1", support::SUPPORT_CASE_DELIVERY_ROLE_REPORTER,
            (quint64(1) << 63) + 5));
        ADD_FAILURE() << "a refused acknowledgement passed";
    } catch (const CommonPublicFailure& failure) {
        EXPECT_EQ(int(failure.code), 2000);
    }
    EXPECT_EQ(fake.acknowledgeSupportCase.requests().at(0).status_revision(), (quint64(1) << 63) + 5);

    // An answer with both a case and an error counts as a failure: the error wins over the case.
    support::SubmitAppFeedbackResponse both;
    *both.mutable_support_case() = caseOf("c2", false);
    both.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_REQUEST);
    fake.submitAppFeedback.pushSuccess(both);
    EXPECT_THROW(testing::waitForTask(repository.submitFeedback(support::APP_FEEDBACK_CATEGORY_BUG, "s", "c", "",
                     std::nullopt, false, false, "op")),
        CommonPublicFailure);
    // The request was recorded although the call threw. An absent operation leaves the field unset
    // rather than sending an empty message.
    EXPECT_FALSE(fake.submitAppFeedback.requests().at(0).has_diagnostic_operation());

    // A case that is not found is an ordinary answer with found left false, so no exception is
    // expected here, unlike the refusals above.
    support::GetSupportCaseResponse missing;
    fake.getSupportCase.pushSuccess(missing);
    EXPECT_FALSE(testing::waitForTask(repository.getCase("nope", support::SUPPORT_CASE_DELIVERY_ROLE_TARGET)).found());
}

TEST_F(SupportTest, ListingAllCasesStopsOnNoMoreABlankTokenOrARepeatedOne)
{
    // In the last row the listing asks with no token, then "n1", then "n2". The third page offers
    // "n1" again, which has been used, so it stops there to avoid going round for ever. The cases
    // of that last page still count, which makes three.
    const struct {
        const char* name;
        std::vector<support::ListSupportCasesResponse> pages;
        int cases;
        int calls;
    } cases[] = {
        {"two pages", {pageOf({caseOf("a", false)}, "n1", true), pageOf({caseOf("b", false)}, "", false)}, 2, 2},
        {"has more, blank token", {pageOf({caseOf("a", false)}, "  ", true)}, 1, 1},
        {"repeated token", {pageOf({caseOf("a", false)}, "n1", true), pageOf({caseOf("b", false)}, " n2 ", true),
                               pageOf({caseOf("c", false)}, "n1", true)},
            3, 3},
    };
    for (const auto& c : cases) {
        // Each row has its own service and server, so queued pages and recorded requests cannot
        // carry over to the next row.
        FakeSupportService pages;
        test::FakeNodeAgentServer local;
        local.addService(&pages);
        local.start();
        test::SettableChannelProvider channel;
        channel.channel = test::channelTo(local);
        GrpcSupportRepository listing{channel};
        for (const auto& page : c.pages) pages.listSupportCases.pushSuccess(page);
        const auto all = testing::waitForTask(listAllSupportCases(listing, support::SUPPORT_CASE_DELIVERY_ROLE_REPORTER));
        EXPECT_EQ(all.size(), c.cases) << c.name;
        const auto sent = pages.listSupportCases.requests();
        ASSERT_EQ(int(sent.size()), c.calls) << c.name;
        // Only the row with three calls has a third request to look at. Its page before gave " n2
        // ", so the token is trimmed before it is sent.
        if (c.calls == 3)
            EXPECT_EQ(sent[2].page_token(), "n2") << c.name;
    }
}

TEST_F(SupportTest, ListingAllCasesStopsAtThePageBound)
{
    // Every page promises more under a token never seen before.
    int served = 0;
    fake.listSupportCases.answerWith([&served](const support::ListSupportCasesRequest&,
                                         support::ListSupportCasesResponse* reply) {
        ++served;
        *reply->add_support_cases() = caseOf(("c" + std::to_string(served)).c_str(), false);
        // A new token each time and has-more always true keep the other stop rules from applying,
        // so only the page bound can end the listing.
        reply->set_next_page_token("t" + std::to_string(served));
        reply->set_has_more(true);
        return grpc::Status::OK;
    });
    const auto all = testing::waitForTask(listAllSupportCases(repository, support::SUPPORT_CASE_DELIVERY_ROLE_REPORTER));
    // One case comes per page, so the number of cases equals the number of pages. Reaching the
    // bound returns what was collected and does not throw.
    EXPECT_EQ(all.size(), kMaxSupportCasePages);
    EXPECT_EQ(int(fake.listSupportCases.requests().size()), kMaxSupportCasePages);
}

TEST_F(SupportTest, TheInboxCountsUnacknowledgedCasesAndKeepsThemWhenARoleFails)
{
    SupportInboxNotifier inbox(repository);
    bool signedIn = true;
    auto isSignedIn = [&] { return signedIn; };
    fake.listSupportCases.answerWith([](const support::ListSupportCasesRequest& request,
                                         support::ListSupportCasesResponse* reply) {
        if (request.delivery_role() == support::SUPPORT_CASE_DELIVERY_ROLE_REPORTER) {
            *reply->add_support_cases() = caseOf("r1", false);
            *reply->add_support_cases() = caseOf("r2", true);
        } else {
            *reply->add_support_cases() = caseOf("t1", false);
        }
        return grpc::Status::OK;
    });
    testing::waitForTask(inbox.refresh(isSignedIn));
    // The reporter's list holds r1 unread and r2 read, the target's list holds t1 unread: one
    // counted for each role.
    EXPECT_EQ(inbox.state(), (SupportInboxState{1, 1, false}));

    // A single failure is queued, so one role's listing fails while the other is answered as
    // before. The failed role keeps its earlier count of 1 instead of falling to 0.
    fake.listSupportCases.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""));
    testing::waitForTask(inbox.refresh(isSignedIn));
    EXPECT_EQ(inbox.state(), (SupportInboxState{1, 1, false}));

    // Signed out while the listing ran: the counts are cleared, not filled.
    int asked = 0;
    // True on the first question and false on later ones: the refresh starts signed in and finds
    // the user signed out when it asks again after listing.
    testing::waitForTask(inbox.refresh([&] { return ++asked == 1; }));
    EXPECT_EQ(inbox.state(), SupportInboxState{});

    // Signed out from the start, the refresh must not send a request at all, so the recorded
    // number stays the same.
    signedIn = false;
    const auto before = fake.listSupportCases.requests().size();
    testing::waitForTask(inbox.refresh(isSignedIn));
    EXPECT_EQ(fake.listSupportCases.requests().size(), before);
}

TEST(CompletedDownloads, BothSourcesAreListedNewestFirst)
{
    lan::P2PFileCompletedDownload older;
    older.set_transfer_id("p-1");
    older.set_completed_at_unix_ms(1000);
    older.add_reportable_provider_peer_ids("peer-a");
    older.add_reportable_provider_peer_ids("peer-b");
    lan::LANDeliveryReceipt newer;
    newer.mutable_payload()->set_delivery_id("d-1");
    newer.mutable_payload()->set_completed_at_unix_ms(2000);
    newer.mutable_payload()->set_file_size_bytes(1048575);
    lan::P2PFileCompletedDownload newest;
    newest.set_transfer_id("p-2");
    newest.set_completed_at_unix_ms(3000);
    // The times go in as 1000, 3000 and 2000 across the two sources and come out as 3000, 2000,
    // 1000, so the merge sorts over both and does not append one list to the other.
    const auto entries = mergeCompletedDownloads({older, newest}, {newer});
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].id, "p-2");
    EXPECT_EQ(entries[1].id, "d-1");
    EXPECT_EQ(entries[1].sizeBytes, 1048575);
    EXPECT_EQ(entries[2].id, "p-1");
    // The number of reportable provider peers added to the older transfer, peer-a and peer-b.
    EXPECT_EQ(entries[2].providerCount, 2);
    // An identity of spaces alone counts as missing and is shown as a dash.
    EXPECT_EQ(supportIdentityText("User", "  "), "User: —");
}

// The list reloads from its refresh, as a pull would: what came since is listed, and the refresh,
// built once above the list, keeps the focus. It shows only with a list.
TEST_F(SupportTest, TheDownloadsTabReloadsFromItsRefreshAndKeepsTheFocusThere)
{
    // The source below captures this list by reference, so changing it here changes what the next
    // load brings.
    QList<lan::P2PFileCompletedDownload> received;
    int loads = 0;
    CompletedDownloadSources sources{
        [&]() -> QCoro::Task<QList<lan::P2PFileCompletedDownload>> {
            ++loads;
            // A copy: the task's return takes what it is given by moving it.
            co_return QList<lan::P2PFileCompletedDownload>(received);
        },
        []() -> QCoro::Task<QList<lan::LANDeliveryReceipt>> { co_return {}; }};
    AppFeedbackNotifier feedback;
    CompletedDownloadsTab tab(repository, sources, feedback);
    tab.resize(600, 400);
    tab.show();
    tab.activateWindow();
    // A widget reports focus only in an active window, so the focus check further down depends on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tab));
    ASSERT_TRUE(pumpUntil([&] { return !tab.isLoading(); }));
    auto* refresh = tab.findChild<QToolButton*>(QStringLiteral("support_downloads_refresh"));
    ASSERT_NE(refresh, nullptr);
    // The button is found even while hidden, because the lookup goes by object name; its
    // visibility is a separate question.
    EXPECT_FALSE(refresh->isVisibleTo(&tab)) << "nothing listed, nothing to refresh";

    lan::P2PFileCompletedDownload first;
    first.set_transfer_id("p-1");
    first.set_completed_at_unix_ms(1000);
    received = {first};
    tab.reload();
    // Waiting for the entry as well as for the end of loading keeps the condition from being met
    // by the empty list of before.
    ASSERT_TRUE(pumpUntil([&] { return !tab.isLoading() && tab.entries().size() == 1; }));
    EXPECT_TRUE(refresh->isVisibleTo(&tab));

    // The file listed before keeps its row, placed under the newer one.
    QPointer<QWidget> firstRow = tab.findChild<QWidget*>(QStringLiteral("completed_download_p_1"));
    ASSERT_FALSE(firstRow.isNull());
    lan::P2PFileCompletedDownload second = first;
    second.set_transfer_id("p-2");
    second.set_completed_at_unix_ms(2000);
    received.append(second);
    // Focus is set explicitly because click() called from code does not go through the mouse
    // handling that could move it.
    refresh->setFocus();
    const int before = loads;
    refresh->click();
    ASSERT_TRUE(pumpUntil([&] { return !tab.isLoading() && tab.entries().size() == 2; })) << loads << " loads, " << tab.entries().size() << " listed";
    EXPECT_EQ(loads, before + 1);
    EXPECT_EQ(tab.entries().first().id, QStringLiteral("p-2"));
    EXPECT_TRUE(refresh->hasFocus());
    // Widgets released with deleteLater() stay alive until this event is delivered. Without
    // sending it, a replaced row could still look kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(firstRow.isNull()) << "a reload keeps the rows of the files still listed";
    const QWidget* secondRow = tab.findChild<QWidget*>(QStringLiteral("completed_download_p_2"));
    ASSERT_NE(secondRow, nullptr);
    // Both positions are mapped to the tab, so they compare even if the rows have different
    // parents.
    EXPECT_LT(secondRow->mapTo(&tab, QPoint()).y(), firstRow->mapTo(&tab, QPoint()).y()) << "newest first";
}

TEST_F(SupportTest, TheFeedbackFormSendsOnlyCompleteInputAndClearsAllButTheCategory)
{
    AppFeedbackNotifier feedback;
    SupportFeedbackForm form(repository, feedback);
    auto* category = form.findChild<QComboBox*>("support_feedback_category");
    auto* subject = form.findChild<QLineEdit*>("support_feedback_subject");
    auto* content = form.findChild<QPlainTextEdit*>("support_feedback_content");
    auto* diagnostics = form.findChild<QCheckBox*>("support_feedback_diagnostics");
    auto* operationId = form.findChild<QLineEdit*>("support-diagnostic-operation-id");
    auto* send = form.findChild<QPushButton*>("support_feedback_submit");
    EXPECT_EQ(subject->maxLength(), 160);
    EXPECT_EQ(operationId->maxLength(), 64);

    // The content is filled in, so the blank subject alone has to stop this first click.
    subject->setText("   ");
    content->setPlainText("slow start");
    send->click();
    subject->setText("Start-up");
    diagnostics->setChecked(true);
    operationId->setText("op-1");   // a kind is still missing
    send->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.submitAppFeedback.requests().empty());
    // A click refused for incomplete input must not leave the form looking busy.
    EXPECT_TRUE(send->isEnabled());

    // Switching diagnostics off clears the operation id. Switched on again, the form has consent
    // but no half-filled operation, so it is complete and can be sent; the request then carries
    // the authorisation without an operation.
    diagnostics->setChecked(false);
    EXPECT_TRUE(operationId->text().isEmpty());
    diagnostics->setChecked(true);
    category->setCurrentIndex(0);
    support::SubmitAppFeedbackResponse created;
    *created.mutable_support_case() = caseOf("c9", false);
    fake.submitAppFeedback.pushSuccess(created);
    bool submitted = false;
    // Connected before the click so that the signal cannot be missed.
    QObject::connect(&form, &SupportFeedbackForm::submitted, [&] { submitted = true; });
    send->click();
    ASSERT_TRUE(pumpUntil([&] { return submitted; }));
    const auto sent = fake.submitAppFeedback.requests().at(0);
    EXPECT_EQ(sent.subject(), "Start-up");
    // The category follows from index 0 chosen in the box above.
    EXPECT_EQ(sent.category(), support::APP_FEEDBACK_CATEGORY_PRODUCT_SUGGESTION);
    EXPECT_TRUE(sent.diagnostics_authorized());
    EXPECT_FALSE(sent.has_diagnostic_operation());
    // The test supplies no operation id, so the form makes one itself, a random (version 4) UUID.
    EXPECT_EQ(QUuid::fromString(QString::fromStdString(sent.client_operation_id())).version(), QUuid::Random);
    EXPECT_TRUE(subject->text().isEmpty());
    EXPECT_FALSE(diagnostics->isChecked());
    EXPECT_EQ(category->currentIndex(), 0);
}

TEST_F(SupportTest, OpeningAnUnacknowledgedCaseAcknowledgesItAndReloadsTheLists)
{
    test::allowShownData({QStringLiteral("导出后第二页开始页眉消失"), QStringLiteral("导出的"), QStringLiteral("希望支持深色主题"), QStringLiteral("第一页正常"), QStringLiteral("缺少页眉")});
    auto table = std::make_shared<test::PackagedTranslations>(QStringLiteral("zh_CN"));
    // Set before the page is built, so its texts come from this table from the start.
    setEffectiveTranslationTable(table);
    ProviderContainer scope({
        supportRepositoryProvider.overrideWithValue(&repository),
        isLoggedInProvider.overrideWithValue(true),
    });
    support::SupportCase open = caseOf("case-1", false);
    open.set_subject("导出的 PDF 缺少页眉");
    open.set_content_preview("导出后第二页开始页眉消失");
    open.set_status(support::SUPPORT_CASE_STATUS_INVESTIGATING);
    open.set_status_revision(4);
    open.set_delivery_role(support::SUPPORT_CASE_DELIVERY_ROLE_REPORTER);
    support::SupportCase done = caseOf("case-2", true);
    done.set_subject("希望支持深色主题");
    done.set_status(support::SUPPORT_CASE_STATUS_CLOSED);
    // Only the reporter role gets cases; the target role gets an empty page. That is why the inbox
    // total below is 1, from case-1 alone, case-2 being acknowledged already.
    fake.listSupportCases.answerWith([&](const support::ListSupportCasesRequest& request,
                                         support::ListSupportCasesResponse* reply) {
        if (request.delivery_role() == support::SUPPORT_CASE_DELIVERY_ROLE_REPORTER) {
            *reply->add_support_cases() = open;
            *reply->add_support_cases() = done;
        }
        return grpc::Status::OK;
    });
    auto* page = new SupportPage(scope, std::chrono::seconds(30));
    test::ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.view()->window()->resize(1000, 720);
    page->showTab(SupportPage::mineTab);
    ASSERT_TRUE(pumpUntil([&] { return !page->isLoadingCases() && page->submittedCases().size() == 2; }));
    EXPECT_EQ(scope.read(supportInboxProvider).state().total(), 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QStringLiteral("notify_support_cases.png")));

    support::GetSupportCaseResponse detail;
    // Found has to be set: its default, false, would mean that there is no such case.
    detail.set_found(true);
    *detail.mutable_support_case() = open;
    detail.set_content("导出后第二页开始页眉消失，第一页正常。");
    // Spaces only, so the dialog must leave out the resolution label altogether, which the null
    // lookup below checks.
    detail.set_resolution("   ");
    fake.getSupportCase.pushSuccess(detail);
    support::AcknowledgeSupportCaseResponse acknowledged;
    // Needed because the default, false, is read as a refusal.
    acknowledged.set_success(true);
    fake.acknowledgeSupportCase.pushSuccess(acknowledged);
    QWidget* row = page->findChild<QWidget*>(QStringLiteral("support_case_case_1"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    SupportCaseDetailDialog* dialog = nullptr;
    // The dialog is not there straight after the click, so the condition looks for it on each turn
    // and keeps the pointer for the steps that follow.
    ASSERT_TRUE(pumpUntil([&] { return (dialog = page->window()->findChild<SupportCaseDetailDialog*>()) != nullptr; }));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("support_detail_resolution")), nullptr);
    // Counted while the dialog is still open. Closing it reloads the lists for both roles, one
    // request each, hence the wait for two more.
    const auto listed = fake.listSupportCases.requests().size();
    dialog->findChild<QPushButton*>(QStringLiteral("support_detail_close"))->click();
    ASSERT_TRUE(pumpUntil([&] { return fake.listSupportCases.requests().size() >= listed + 2 && !page->isLoadingCases(); }));
    const auto ack = fake.acknowledgeSupportCase.requests().at(0);
    EXPECT_EQ(ack.case_id(), "case-1");
    // The revision sent is that of the case as it was opened, 4.
    EXPECT_EQ(ack.status_revision(), 4u);
    EXPECT_EQ(ack.delivery_role(), support::SUPPORT_CASE_DELIVERY_ROLE_REPORTER);
    // The table is global to the process; left in place it would reach the tests that run after
    // this one.
    setEffectiveTranslationTable(nullptr);
}

// The case lists keep their rows: a tab away and back, a reload that brings a case's new status
// and a switch of language each set the rows in place, and a case now read takes only its own
// row (its sign is another).
TEST_F(SupportTest, TheCaseListsSetTheirRowsInPlace)
{
    test::allowShownData({QStringLiteral("希望支持深色主题"), QStringLiteral("导出的 PDF 缺少页眉")});
    auto table = std::make_shared<test::PackagedTranslations>(QStringLiteral("zh_CN"));
    setEffectiveTranslationTable(table);
    ProviderContainer scope({
        supportRepositoryProvider.overrideWithValue(&repository),
        isLoggedInProvider.overrideWithValue(true),
    });
    // The service's function captures both cases by reference, so a change made to them later is
    // what the next reload brings.
    support::SupportCase first = caseOf("case-1", false);
    first.set_subject("导出的 PDF 缺少页眉");
    first.set_status(support::SUPPORT_CASE_STATUS_INVESTIGATING);
    support::SupportCase second = caseOf("case-2", true);
    second.set_subject("希望支持深色主题");
    second.set_status(support::SUPPORT_CASE_STATUS_INVESTIGATING);
    fake.listSupportCases.answerWith([&](const support::ListSupportCasesRequest& request,
                                         support::ListSupportCasesResponse* reply) {
        if (request.delivery_role() == support::SUPPORT_CASE_DELIVERY_ROLE_REPORTER) {
            *reply->add_support_cases() = first;
            *reply->add_support_cases() = second;
        }
        return grpc::Status::OK;
    });
    auto* page = new SupportPage(scope, std::chrono::seconds(30));
    test::ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.view()->window()->resize(1000, 720);
    page->showTab(SupportPage::mineTab);
    ASSERT_TRUE(pumpUntil([&] { return !page->isLoadingCases() && page->submittedCases().size() == 2; }));
    // Takes the row and all its descendants, so a label rebuilt inside a kept row is noticed too.
    // A missing row gives an empty list, which would pass every later check, and so the lists are
    // asserted not to be empty.
    const auto rowsOf = [&](const char* key) {
        QList<QPointer<QWidget>> widgets;
        if (QWidget* row = page->findChild<QWidget*>(QString::fromLatin1(key))) {
            widgets.append(row);
            for (QWidget* child : row->findChildren<QWidget*>()) {
                widgets.append(child);
            }
        }
        return widgets;
    };
    // Delivers pending deferred deletions first, then counts the pointers that have become null.
    const auto gone = [](const QList<QPointer<QWidget>>& widgets) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return std::count_if(widgets.begin(), widgets.end(), [](const QPointer<QWidget>& widget) { return widget.isNull(); });
    };
    // Reads the text as a property, so labels, buttons and other classes with a text property are
    // covered alike; a widget without one yields an empty string.
    const auto shows = [&](const QString& text) {
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            if (widget->isVisibleTo(page) && widget->property("text").toString().contains(text)) {
                return true;
            }
        }
        return false;
    };
    const QList<QPointer<QWidget>> firstRow = rowsOf("support_case_case_1");
    const QList<QPointer<QWidget>> secondRow = rowsOf("support_case_case_2");
    ASSERT_FALSE(firstRow.isEmpty());
    ASSERT_FALSE(secondRow.isEmpty());

    // The steps run in order on the same page and build on each other. A null text means that the
    // step has no text check of its own.
    const struct {
        const char* step;
        std::function<void()> run;
        const char* seen;
    } steps[] = {
        {"a tab away and back", [&] {
             page->showTab(SupportPage::receivedTab);
             page->showTab(SupportPage::mineTab);
         }, "希望支持深色主题"},
        {"a reload with a new status", [&] {
             // Changes the case behind the service's function, then reloads through the button as
             // a user would.
             second.set_status(support::SUPPORT_CASE_STATUS_CLOSED);
             page->findChild<QToolButton*>(QStringLiteral("support_refresh"))->click();
         }, nullptr},
        {"a switch of language", [&] {
             setEffectiveTranslationTable(std::make_shared<test::PackagedTranslations>(QStringLiteral("en_US")));
             // Sent by hand to each widget under the window. sendEvent() delivers at once and does
             // not take ownership, so one event on the stack serves them all.
             QEvent change(QEvent::LanguageChange);
             for (QWidget* widget : placed.window()->findChildren<QWidget*>()) {
                 QCoreApplication::sendEvent(widget, &change);
             }
         }, nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        const auto calls = fake.listSupportCases.requests().size();
        step.run();
        ASSERT_TRUE(pumpUntil([&] { return !page->isLoadingCases() && fake.listSupportCases.requests().size() >= calls; }));
        QCoreApplication::processEvents();
        // Checked after each step against the widgets collected at the start, so a single replaced
        // label in either row fails the step that caused it.
        EXPECT_EQ(gone(firstRow) + gone(secondRow), 0);
        if (step.seen) {
            EXPECT_TRUE(shows(QString::fromUtf8(step.seen)));
        }
    }
    // Left until after the loop because it needs two steps together: the closed status from the
    // reload and the language from the switch.
    EXPECT_TRUE(shows(supportStatusLabel(support::SUPPORT_CASE_STATUS_CLOSED))) << "the new status, in the language now in force";

    first.set_acknowledged(true);
    page->findChild<QToolButton*>(QStringLiteral("support_refresh"))->click();
    // The condition delivers the deferred deletions itself on each turn, so the wait ends once the
    // old row is really destroyed.
    ASSERT_TRUE(pumpUntil([&] { return gone(firstRow) > 0; }));
    // The second case has not changed since its row was last set, so the reload has no reason to
    // replace any part of it.
    EXPECT_EQ(gone(secondRow), 0) << "only the case now read takes its row";
    setEffectiveTranslationTable(nullptr);
}

} // namespace
} // namespace tolvane
