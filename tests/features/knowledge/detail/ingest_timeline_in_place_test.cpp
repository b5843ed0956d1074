// The ingest timeline card sets each later snapshot of its batch in place: the figures, the
// pipeline moving on, a file done or failed, another order, the batch's end, the files shown and
// hidden, each control changed as a user changes it and a switch of language and of theme destroy no
// widget of the card; a file that leaves the batch takes only its own entry.

#include "features/knowledge/presentation/detail/ingest_timeline_banner.h"

#include "features/knowledge/presentation/common/kb_text.h"
#include "features/knowledge/presentation/detail/ingest_pipeline.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/features/knowledge/language_switch.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <string>

namespace tolvane::test {
namespace {

// Replays a series of batch snapshots and user changes on one live timeline card and collects the
// name of every step that destroys one of its widgets. The snapshots are built from plain file
// lists, so their counts agree with the files they carry. The fixture owns the placed card and
// sets the language, and the test runs all states once to create the entries before it starts to
// measure. After that come the language and theme switches, the end of a batch and a file leaving
// it.
ActiveFileStatus fileAt(const char* id, IngestStatus status, double percent = 0)
{
    return ActiveFileStatus{.fileRecordId = id, .fileName = std::string(id) + ".pdf", .status = status, .progressPercent = percent};
}

// Derives the counts from the files so that a snapshot cannot contradict itself. Scanning,
// parsing, embedding and indexing all fall to the default branch: one scanning file and three
// pending ones give processingCount 1 and pendingCount 3. The percentage is taken as given and is
// not computed from the files.
IngestBatchProgress batch(std::vector<ActiveFileStatus> files, double percent)
{
    IngestBatchProgress progress;
    for (const ActiveFileStatus& file : files) {
        switch (file.status) {
        case IngestStatus::pending: ++progress.pendingCount; break;
        case IngestStatus::completed: ++progress.completedCount; break;
        case IngestStatus::failed: ++progress.failedCount; break;
        case IngestStatus::cancelled: ++progress.cancelledCount; break;
        default: ++progress.processingCount; break;
        }
    }
    progress.progressPercent = percent;
    // The move comes after the loop, which still reads the files.
    progress.activeFiles = std::move(files);
    return progress;
}

class IngestTimelineInPlace : public ::testing::Test {
protected:
    // The expected texts in the test are Chinese, so the language is set before a card is built.
    void SetUp() override { use(brivanta::common::LANGUAGE_ZH_CN); }
    // The order matters: the card goes first, then the deletions still queued in the event loop
    // are carried out, and then the translation table is cleared, so no widget of this test
    // outlives the language it was built with.
    void TearDown() override
    {
        placed.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setEffectiveTranslationTable(nullptr);
    }

    // Placing a new card replaces the previous one held by the fixture. The cast relies on view()
    // being the very widget handed to the placement.
    IngestTimelineCard* openCard()
    {
        placed = std::make_unique<ThemedPlacement>(new IngestTimelineCard(scope, QStringLiteral("kb-handbook")),
            AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        settle();
        return static_cast<IngestTimelineCard*>(placed->view());
    }

    std::string textOf(const QString& key) const
    {
        const auto* part = placed->view()->findChild<QWidget*>(key);
        return part && part->isVisibleTo(placed->view()) ? part->property("text").toString().toStdString() : "<none>";
    }

    ProviderContainer scope;
    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(IngestTimelineInPlace, NoSnapshotExpansionControlLanguageOrThemeDestroysAWidgetOfTheCard)
{
    IngestTimelineCard* card = openCard();
    const QString batchId = QStringLiteral("batch-1");
    const IngestBatchProgress started = batch({fileAt("f-a", IngestStatus::scanning, 10), fileAt("f-b", IngestStatus::pending),
                                                  fileAt("f-c", IngestStatus::pending), fileAt("f-d", IngestStatus::pending)},
        5);
    const IngestBatchProgress later = batch({fileAt("f-a", IngestStatus::completed, 100), fileAt("f-b", IngestStatus::embedding, 60),
                                                fileAt("f-c", IngestStatus::failed), fileAt("f-d", IngestStatus::pending)},
        55);
    // The same files as in the later snapshot but without f-d, kept for the last check, where one
    // entry has to go.
    const IngestBatchProgress fewer = batch({fileAt("f-a", IngestStatus::completed, 100), fileAt("f-b", IngestStatus::embedding, 60),
                                                fileAt("f-c", IngestStatus::failed)},
        55);
    const IngestBatchProgress more = batch({fileAt("f-a", IngestStatus::completed, 100), fileAt("f-b", IngestStatus::indexing, 90),
                                               fileAt("f-c", IngestStatus::failed), fileAt("f-d", IngestStatus::parsing, 20)},
        70);
    IngestBatchProgress cancelled = batch({fileAt("f-a", IngestStatus::completed, 100), fileAt("f-b", IngestStatus::cancelled),
                                              fileAt("f-c", IngestStatus::cancelled), fileAt("f-d", IngestStatus::cancelled)},
        100);
    IngestBatchProgress failed = batch({fileAt("f-a", IngestStatus::completed, 100), fileAt("f-b", IngestStatus::completed, 100),
                                           fileAt("f-c", IngestStatus::failed), fileAt("f-d", IngestStatus::completed, 100)},
        100);
    // Makes a replayable step: the progress is copied into the returned function, so the same
    // snapshot can be shown in both rounds. With ours set to false the card gets no batch id.
    const auto show = [card, batchId](const IngestBatchProgress& progress, bool ours = true) {
        return [card, progress, ours, batchId] { card->showProgress(progress, ours ? std::optional(batchId) : std::nullopt); };
    };
    // The steps build on each other, so their order is part of the test. "Another order" shows the
    // later files as f-d, f-a, f-c, f-b with the same counts and the same 55 percent, which leaves
    // the order as the one difference. "Running again" follows a finished batch, so the parts
    // hidden at the end have to come back without being rebuilt.
    const struct {
        const char* what;
        std::function<void()> act;
    } states[] = {
        {"started", show(started)},
        {"files shown", [card] { card->setExpanded(true); }},
        {"later", show(later)},
        {"another order", show(batch({later.activeFiles.at(3), later.activeFiles.at(0), later.activeFiles.at(2), later.activeFiles.at(1)}, 55))},
        {"further on", show(more)},
        {"cancelled", show(cancelled)},
        {"failed in part", show(failed)},
        {"running again", show(more)},
        {"not ours", show(more, false)},
        {"ours", show(more)},
        {"files hidden", [card] { card->setExpanded(false); }},
        {"files shown again", [card] { card->setExpanded(true); }},
    };
    // The first round makes each file's entry once; from the second on, nothing is made or let go.
    show(started)();
    settle();
    for (const auto& state : states) {
        state.act();
        settle();
    }
    // Gathers the reports of all steps, so one failure message names every step that destroyed
    // something instead of ending at the first.
    QStringList destroying;
    for (const auto& state : states) {
        destroying << churnOf(card, QString::fromLatin1(state.what), state.act, settle);
    }
    // The last snapshot of the round was the one named more, since hiding and showing the files
    // does not change the progress. Hence 70 percent and f-d at parsing.
    EXPECT_EQ(textOf(QStringLiteral("knowledge_ingest_title")), "文档导入处理中");
    EXPECT_EQ(textOf(QStringLiteral("knowledge_ingest_percent")), progressPillText(70).toStdString());
    EXPECT_EQ(textOf(QStringLiteral("knowledge_ingest_file_f-d_status")), kbIngestStatusLabel(QStringLiteral("parsing")).toStdString());
    EXPECT_NE(card->cancelButton(), nullptr);
    destroying << changesThatDestroy(card, settle);
    destroying << churnOf(card, QStringLiteral("English"), [] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
    EXPECT_EQ(chineseTextsShown(card).join(QLatin1Char('|')).toStdString(), "") << "the texts follow the language";
    // Chinese has to be back before the checks at the end, which compare Chinese texts.
    destroying << churnOf(card, QStringLiteral("Chinese"), [] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
    destroying << churnOf(card, QStringLiteral("dark"), [this] {
        placed->setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    }, settle);
    destroying << churnOf(card, QStringLiteral("light"), [this] {
        placed->setTheme(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    }, settle);
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();

    // The end of the batch says how it ended, in place: no ring, no pipeline, no cancel.
    show(failed)();
    settle();
    EXPECT_EQ(textOf(QStringLiteral("knowledge_ingest_title")), "文档导入部分失败");
    EXPECT_EQ(textOf(QStringLiteral("knowledge_ingest_pipeline")), "<none>");
    EXPECT_EQ(card->cancelButton(), nullptr);
    EXPECT_EQ(textOf(QStringLiteral("knowledge_ingest_failed_text")), "失败 1");
    EXPECT_EQ(textOf(QStringLiteral("knowledge_ingest_cancelled_text")), "<none>");
    // A file that leaves the batch takes its entry, and only that.
    const QPointer<QWidget> kept = card->findChild<QWidget*>(QStringLiteral("knowledge_ingest_file_f-a"));
    const QPointer<QWidget> leaving = card->findChild<QWidget*>(QStringLiteral("knowledge_ingest_file_f-d"));
    ASSERT_TRUE(kept && leaving);
    show(fewer)();
    settle();
    EXPECT_TRUE(leaving.isNull());
    EXPECT_FALSE(kept.isNull());
}

} // namespace
} // namespace tolvane::test
