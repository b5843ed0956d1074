// The file pool: records from the fake node agent with their reference badges, the search that
// waits 350 ms (fake time), the reference filter, the deletion confirmed twice and counted by the
// node agent, pages of fifty, and two overlapping first-page loads that must not repeat rows.

#include "tests/features/knowledge/pages/knowledge_pages_fixture.h"
#include "tests/wiring/routed_pages/widget_churn.h"

#include "features/knowledge/presentation/common/segmented_choice.h"
#include "features/knowledge/presentation/file_pool/file_record_tile.h"
#include "features/knowledge/presentation/file_pool/kb_file_records_widget.h"

#include "testing/fake_clock/fake_clock.h"

#include <QCheckBox>
#include <QFutureInterface>
#include <QHash>
#include <QLabel>
#include <QSet>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <QCoro/QCoroFuture>

namespace tolvane::test {
namespace {

// Runs the file pool against a fake node agent whose recorded requests show what was asked and how
// often. openPool places the widget in a window held by the fixture, listed counts the list
// requests so far, and confirm presses a dialog's button once it is shown. Loads and deletions
// finish through the event loop, so a test pumps until the pool is idle before it judges the
// result. The paging test replaces the loader with HeldPages, which leaves the order of the
// answers to the test.
class FilePoolTest : public KnowledgePagesTest {
protected:
    // The scope must outlive the pool. The first load has been asked for by the time this returns,
    // but need not be answered, so callers wait on loading() first.
    KBFileRecordsWidget* openPool(ProviderContainer& scope, int width = 1100)
    {
        placed = std::make_unique<ThemedPlacement>(new KBFileRecordsWidget(scope, 0),
            AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->view()->window()->resize(width, 760);
        QCoreApplication::processEvents();
        return static_cast<KBFileRecordsWidget*>(placed->view());
    }

    // A running total for the whole test, which is why the checks compare it with a count taken
    // beforehand.
    std::size_t listed() const { return sample.admin.listKBFileRecords.requests().size(); }

    // The key is the button's object name. A failed ASSERT leaves only this helper, not the test
    // that called it, so the lines after the call still run.
    void confirm(const char* key)
    {
        // Closed dialogs may linger until deleted; only a shown button counts.
        QPushButton* button = nullptr;
        ASSERT_TRUE(pumpUntil([&] {
            // Searched from the window rather than the pool, so a dialog need not be a child of
            // the pool to be found.
            for (QPushButton* shown : placed->view()->window()->findChildren<QPushButton*>(QString::fromLatin1(key))) {
                if (shown->isVisible())
                    button = shown;
            }
            return button != nullptr;
        }));
        button->click();
        QCoreApplication::processEvents();
    }
};

TEST_F(FilePoolTest, ShowsEveryRecordWithItsReferencesAndSearchesAfterTheTypingStops)
{
    // In place before the pool is built, so that the search delay passes only through advance().
    FakeClock fake;
    KBFileRecordsWidget* pool = openPool(container);
    ASSERT_TRUE(pumpUntil([&] { return !pool->loading(); }));
    ASSERT_EQ(pool->records().size(), 5u);
    EXPECT_EQ(pool->statusLabel()->text(), tr(QStringLiteral("kb.file_records.loaded_count"), std::nullopt,
                                               {{QStringLiteral("total"), 5}, {QStringLiteral("loaded"), 5}}));
    EXPECT_EQ(pool->tileFor(QStringLiteral("file-5"))->badge()->text(), tr(QStringLiteral("kb.file_records.no_reference")));
    EXPECT_EQ(pool->tileFor(QStringLiteral("file-1"))->badge()->text(),
        tr(QStringLiteral("kb.file_records.reference_count"), std::nullopt, {{QStringLiteral("count"), 1}}));
    // Selected only so that the screenshot shows a selected record; the second toggle undoes it
    // before the search begins.
    pool->toggleSelection(QStringLiteral("file-2"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("knowledge_file_pool.png")));
    pool->toggleSelection(QStringLiteral("file-2"));

    const std::size_t before = listed();
    QTest::keyClicks(pool->searchField(), QStringLiteral("roa"));
    // 349 ms must send nothing and the next millisecond must send: 349 + 1 = 350 fixes the delay
    // exactly.
    fake.advance(349);
    EXPECT_EQ(listed(), before);
    fake.advance(1);
    // Three keys were typed but one request is expected, so each key has to restart the wait
    // instead of adding a search.
    ASSERT_TRUE(pumpUntil([&] { return !pool->loading() && listed() == before + 1; }));
    EXPECT_EQ(sample.admin.listKBFileRecords.requests().back().query(), "roa");
    ASSERT_EQ(pool->records().size(), 1u);
    EXPECT_EQ(pool->records()[0].fileName, QStringLiteral("roadmap.md"));

    // A trailing space leaves the query as it is; submitting applies at once and the timer never fires.
    QTest::keyClicks(pool->searchField(), QStringLiteral(" "));
    fake.advance(350);
    EXPECT_EQ(listed(), before + 1);
    // The field now holds "roa d": a space inside the text is kept, while the one at its end a
    // moment ago counted for nothing.
    QTest::keyClicks(pool->searchField(), QStringLiteral("d"));
    pool->submitSearch();
    ASSERT_TRUE(pumpUntil([&] { return !pool->loading() && listed() == before + 2; }));
    EXPECT_EQ(sample.admin.listKBFileRecords.requests().back().query(), "roa d");
    // Well past 350 ms, so a timer left running by the typed "d" would show up as a further
    // request.
    fake.advance(1000);
    EXPECT_EQ(listed(), before + 2);

    pool->clearSearch();
    ASSERT_TRUE(pumpUntil([&] { return !pool->loading() && pool->records().size() == 5u; }));
    EXPECT_TRUE(pool->searchField()->text().isEmpty());
    // The search is already empty, so a second clearing must ask nothing: the count stays at the
    // three requests sent since `before`.
    pool->clearSearch();
    EXPECT_EQ(listed(), before + 3);

    pool->setReferenceFilter(KBFileReferenceFilter::orphaned);
    ASSERT_TRUE(pumpUntil([&] { return !pool->loading() && listed() == before + 4; }));
    EXPECT_EQ(sample.admin.listKBFileRecords.requests().back().reference_filter(), kb::FILE_REFERENCE_FILTER_ORPHANED);
    // Setting the filter already in force sends no request either.
    pool->setReferenceFilter(KBFileReferenceFilter::orphaned);
    EXPECT_EQ(listed(), before + 4);
}

TEST_F(FilePoolTest, DeletionAsksTwiceAndReportsWhatTheNodeAgentDeleted)
{
    KBFileRecordsWidget* pool = openPool(container);
    ASSERT_TRUE(pumpUntil([&] { return !pool->loading(); }));
    // With nothing selected there is nothing to delete, and the button stays off until the taps
    // below.
    EXPECT_FALSE(pool->deleteButton()->isEnabled());
    // A plain tap selects here; no long press or selection mode has to come first.
    pool->tileFor(QStringLiteral("file-1"))->tap();
    pool->tileFor(QStringLiteral("file-3"))->tap();
    EXPECT_EQ(pool->selectedIds().size(), 2);
    ASSERT_TRUE(pool->deleteButton()->isEnabled());

    // Cancelling the second question deletes nothing.
    pool->deleteButton()->click();
    confirm("knowledge_file_pool_delete_first_confirm");
    QPushButton* cancel = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        // This button is found by its text, so the search depends on the language being Chinese.
        // The visibility check skips a cancel button left by the first question.
        for (QPushButton* button : placed->view()->window()->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("取消") && button->isVisible())
                cancel = button;
        }
        return cancel != nullptr;
    }));
    cancel->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sample.admin.deleteKBFileRecords.requests().empty());
    // Backing out keeps the selection, and the next deletion relies on it: the two files are not
    // tapped again.
    EXPECT_EQ(pool->selectedIds().size(), 2);

    // Two files are sent but the answer counts one, so a message built from the selection would
    // say 2 where 1 is expected. The answer is queued before the click that needs it.
    kb::DeleteKBFileRecordsResponse partly;
    partly.set_success(true);
    partly.set_deleted_count(1);
    sample.admin.deleteKBFileRecords.pushSuccess(partly);
    pool->deleteButton()->click();
    confirm("knowledge_file_pool_delete_first_confirm");
    confirm("knowledge_file_pool_delete_second_confirm");
    // Both conditions are needed: the message shows that the answer was handled, and deleting()
    // that the pool is ready for the next round.
    ASSERT_TRUE(pumpUntil([&] { return !feedback.empty() && !pool->deleting(); }));
    ASSERT_EQ(sample.admin.deleteKBFileRecords.requests().size(), 1u);
    const auto sent = sample.admin.deleteKBFileRecords.requests()[0];
    // Compared as ordered lists, so the ids must go out as file-1, file-3 although the selection
    // itself is an unordered set.
    EXPECT_EQ(QStringList({QString::fromStdString(sent.file_record_ids(0)), QString::fromStdString(sent.file_record_ids(1))}),
        QStringList({QStringLiteral("file-1"), QStringLiteral("file-3")}));
    EXPECT_EQ(feedback.back().message,
        tr(QStringLiteral("kb.file_records.deleted"), std::nullopt, {{QStringLiteral("count"), 1}}));
    // The whole selection is dropped after a success, even though only one of its two files was
    // counted as deleted.
    EXPECT_TRUE(pool->selectedIds().isEmpty());
    // The invalidated knowledge-base list reloads; its answer arrives before the fixture ends.
    auto& list = container.read(knowledgeBaseListProvider);
    ASSERT_TRUE(pumpUntil([&] { return !list.state().isLoading(); }));

    // A refused deletion keeps records and selection.
    pool->tileFor(QStringLiteral("file-2"))->tap();
    kb::DeleteKBFileRecordsResponse refused;
    refused.set_success(false);
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    // The call itself succeeds; the refusal is in the body, with success false and an error code,
    // so the pool has to look inside the answer.
    sample.admin.deleteKBFileRecords.pushSuccess(refused);
    const std::size_t shown = pool->records().size();
    pool->deleteButton()->click();
    confirm("knowledge_file_pool_delete_first_confirm");
    confirm("knowledge_file_pool_delete_second_confirm");
    // The messages add up over the test: the first is from the deletion above, the second from
    // this refusal.
    ASSERT_TRUE(pumpUntil([&] { return feedback.size() == 2u && !pool->deleting(); }));
    EXPECT_EQ(feedback.back().severity, AppFeedbackSeverity::error);
    EXPECT_EQ(pool->records().size(), shown);
    EXPECT_EQ(pool->selectedIds(), QSet<QString>({QStringLiteral("file-2")}));
}

// Pages the test answers when it chooses.
struct HeldPages {
    // Shared between the list below and the waiting loader call, so the promise stays valid when
    // the vector grows and for as long as either side holds it.
    struct Asked {
        std::optional<QString> token;
        QString query;
        QFutureInterface<FileListResult> answer;
    };
    // In the order of asking; answer() uses the same index, so asked[1] is the second load
    // whichever is answered first.
    std::vector<std::shared_ptr<Asked>> asked;

    // The function returned keeps a pointer to this object, so HeldPages has to outlive every pool
    // that may still call it.
    KBFileRecordsLoader loader()
    {
        return [this](int, std::optional<QString> token, QString query, KBFileReferenceFilter) -> QCoro::Task<FileListResult> {
            auto held = std::make_shared<Asked>();
            held->token = token;
            held->query = query;
            held->answer.reportStarted();
            // Recorded before the wait below, so the test can see the request while its answer is
            // still open.
            asked.push_back(held);
            QFuture<FileListResult> future = held->answer.future();
            co_return co_await future;
        };
    }

    // Rows are numbered from `first`: page(50, 50, 120, "p3") holds rec-50 to rec-99. The total is
    // whatever the caller says and is not checked against the rows.
    static FileListResult page(int first, int count, qint64 total, std::optional<QString> next)
    {
        FileListResult result;
        for (int i = first; i < first + count; ++i) {
            KBFile file;
            file.fileRecordId = QStringLiteral("rec-%1").arg(i);
            file.fileName = QStringLiteral("file-%1.txt").arg(i);
            file.mimeType = QStringLiteral("text/plain");
            result.files.push_back(file);
        }
        result.stats.totalCount = total;
        result.nextPageToken = std::move(next);
        return result;
    }

    void answer(std::size_t index, const FileListResult& result)
    {
        // The result goes in before the finish, because finishing is what lets the waiting load go
        // on and read it.
        asked.at(index)->answer.reportResult(result);
        asked.at(index)->answer.reportFinished();
    }
};

// A search, its clearing and each reference filter list what the node agent answers on the tiles
// the records had: a record left out keeps its tile, hidden, and shows it again when listed.
TEST_F(FilePoolTest, ASearchOrAFilterShowsTheRecordsListedOnTheTilesTheyHad)
{
    KBFileRecordsWidget* pool = openPool(container);
    ASSERT_TRUE(pumpUntil([&] { return !pool->loading(); }));
    ASSERT_EQ(pool->records().size(), 5u);
    QHash<QString, QPointer<FileRecordTile>> tiles;
    for (const KBFile& file : pool->records())
        tiles.insert(file.fileRecordId, pool->tileFor(file.fileRecordId));
    // Every step must send exactly one request, which the wait below counts on. The search is
    // cleared before the filters so that they act on the full list, and "all" comes last because
    // choosing the filter already set would send nothing.
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"a search", [&] { pool->searchField()->setText(QStringLiteral("roa")); pool->submitSearch(); }},
        {"the search cleared", [&] { pool->clearSearch(); }},
        {"the orphaned", [&] { pool->setReferenceFilter(KBFileReferenceFilter::orphaned); }},
        {"the referenced", [&] { pool->setReferenceFilter(KBFileReferenceFilter::referenced); }},
        {"all", [&] { pool->setReferenceFilter(KBFileReferenceFilter::all); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t before = listed();
        // Starts watching before the step, so that widgets lost during the step itself are
        // counted.
        const WidgetChurn churn(pool);
        step.act();
        ASSERT_TRUE(pumpUntil([&] { return !pool->loading() && listed() == before + 1; }));
        // deleteLater only posts an event. Without delivering it here, a tile already given up
        // would still be alive and missing from the count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
        QSet<QString> listedIds;
        for (const KBFile& file : pool->records())
            listedIds.insert(file.fileRecordId);
        for (auto tile = tiles.cbegin(); tile != tiles.cend(); ++tile) {
            ASSERT_FALSE(tile->isNull()) << tile.key().toStdString();
            EXPECT_EQ(pool->tileFor(tile.key()), tile->data()) << tile.key().toStdString();
            // isHidden reads the tile's own flag, whatever its parents or the window do. The
            // comparison works both ways: listed tiles must show and the rest must be hidden.
            EXPECT_EQ(!tile.value()->isHidden(), listedIds.contains(tile.key())) << tile.key().toStdString();
        }
    }
    placed.reset();
}

TEST_F(FilePoolTest, PagesOfFiftyUntilTheLastAndAnOlderFirstPageIsDropped)
{
    HeldPages pages;
    // The child scope replaces only the loader. It is declared after `pages`, so it is destroyed
    // first, while the loader's target still exists.
    ProviderContainer scope(container, {kbFileRecordsLoaderProvider.overrideWithValue(pages.loader())});
    KBFileRecordsWidget* pool = openPool(scope);
    ASSERT_EQ(pages.asked.size(), 1u);

    // A refresh while the first page is out: the older answer, arriving last, is dropped.
    pool->setRefreshToken(1);
    ASSERT_EQ(pages.asked.size(), 2u);
    // The newer request is answered first, so the older answer arrives when the pool already has
    // its fifty rows; adding it to them would make 100.
    pages.answer(1, HeldPages::page(0, 50, 120, QStringLiteral("p2")));
    ASSERT_TRUE(pumpUntil([&] { return !pool->loading(); }));
    pages.answer(0, HeldPages::page(0, 50, 120, QStringLiteral("p2")));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(pool->records().size(), 50u);
    ASSERT_NE(pool->footerButton(), nullptr);
    EXPECT_TRUE(pool->hasNextPage());

    // The pages that follow add their records' tiles beside those listed: none is built again.
    const QPointer<FileRecordTile> firstTile = pool->tileFor(pool->records().front().fileRecordId);
    ASSERT_FALSE(firstTile.isNull());
    // Watching starts once the first page is built, so from here on only the effect of the later
    // pages is measured.
    const WidgetChurn churn(pool);
    pool->footerButton()->click();
    ASSERT_EQ(pages.asked.size(), 3u);
    EXPECT_EQ(pages.asked[2]->token, QStringLiteral("p2"));
    EXPECT_TRUE(pool->loadingMore());
    // A new token while a further page loads starts nothing.
    pool->setRefreshToken(2);
    // The further page already on its way is not cancelled by the new token; its answer is still
    // taken below.
    EXPECT_EQ(pages.asked.size(), 3u);
    pages.answer(2, HeldPages::page(50, 50, 120, QStringLiteral("p3")));
    ASSERT_TRUE(pumpUntil([&] { return !pool->loadingMore(); }));
    pool->footerButton()->click();
    ASSERT_EQ(pages.asked.size(), 4u);
    // The last page holds rec-100 to rec-119, and 50 + 50 + 20 gives the 120 expected. Its token
    // is an empty string rather than no value, and the pool must read that as the end too.
    pages.answer(3, HeldPages::page(100, 20, 120, QString()));
    ASSERT_TRUE(pumpUntil([&] { return !pool->loadingMore(); }));
    EXPECT_EQ(pool->records().size(), 120u);
    EXPECT_FALSE(pool->hasNextPage());
    EXPECT_EQ(pool->footerButton(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
    ASSERT_FALSE(firstTile.isNull());
    EXPECT_EQ(pool->tileFor(firstTile->file().fileRecordId), firstTile.data());
    // A set drops repeats, so 120 ids for 120 rows means that no record is listed twice; the row
    // count alone would not show it.
    QSet<QString> ids;
    for (const KBFile& file : pool->records())
        ids.insert(file.fileRecordId);
    EXPECT_EQ(ids.size(), 120);
    // The fixture owns `placed`, which would otherwise outlive the local scope and pages that this
    // pool uses. It has to go while both still exist.
    placed.reset();
}

} // namespace
} // namespace tolvane::test
