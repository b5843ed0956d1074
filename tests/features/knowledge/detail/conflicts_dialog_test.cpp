// The conflicts dialog over the fake node agent: opened from the detail header, a conflict with
// its candidates shown, a candidate accepted (with what the node agent is sent) and the list read
// again; a refused decision reports only its public message; the list read again set in place.

#include "tests/features/knowledge/detail/detail_fixture.h"

#include "features/knowledge/presentation/conflicts/analysis_result_conflicts_dialog.h"

#include "core/services/common_public_failure.h"
#include "core/services/public_error_message.h"

#include "tests/wiring/routed_pages/widget_churn.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>

namespace tolvane::test {
namespace {

// One conflict is listed while total_count says 7, so a count label that reads 7 takes its number
// from the total and not from the length of the list.
kb::ListAnalysisResultConflictsResponse conflictsPage()
{
    kb::ListAnalysisResultConflictsResponse page;
    page.set_success(true);
    page.set_total_count(7);
    auto* summary = page.add_conflicts();
    summary->set_result_key("rk-1");
    // The hash has 30 characters and the title is expected to keep the first 12 and the last 4,
    // which gives 0123456789ab...wxyz.
    summary->set_content_hash("0123456789abcdef0123456789wxyz");
    summary->set_schema_version("kg.v2");
    summary->set_distinct_sha_count(2);
    // Zero stands for no time known: the time label is expected to show a dash and not a date at
    // the epoch.
    summary->set_last_seen_at(0);
    auto* first = summary->add_candidates();
    // Channel, node id and sha together make up the widget keys of a candidate, as in
    // kb-analysis-conflict-accept-local-node-1-sha-aaaaaaaaaaaaaaaaaaaa. Changing one of the three
    // here means changing the keys the tests look up.
    first->set_result_sha("sha-aaaaaaaaaaaaaaaaaaaa");
    first->set_source_channel("local");
    first->set_producer_node_id("node-1");
    first->set_engine("ai");
    first->set_model_id("m-1");
    first->set_confidence(0.5);
    first->set_status("candidate");
    // The second candidate leaves engine, confidence and status at their defaults and fills peer
    // id, model name and reason instead, so the two rows are built from different sets of fields.
    // Its peer id is not part of its widget key.
    auto* second = summary->add_candidates();
    second->set_result_sha("sha-b");
    second->set_source_channel("p2p");
    second->set_producer_node_id("node-2");
    second->set_producer_peer_id("peer-9");
    second->set_model_name("Qwen");
    second->set_reason("different relations");
    return page;
}

class ConflictsDialogTest : public KnowledgeDetailTest {
protected:
    // Opens the detail, waits for its file list and clicks the header's button. Returns null when
    // the panel does not show in time, so callers check it. Push the conflicts reply before
    // calling, because opening the panel already reads the list.
    AnalysisResultConflictsPanel* openConflicts()
    {
        // The fixture has switched the sample's paced batch off, so the progress stream needs a
        // script of its own: one snapshot of zeros and then the end, which leaves no batch
        // running.
        sample.ingest.watchIngestProgress.push(StreamScript<kb::IngestProgressSnapshot>().message(snapshot(0, 0, 0, 0)).end());
        KnowledgeBaseDetailWidget* detail = openDetail("kb-handbook");
        // This is an EXPECT because gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_TRUE(pumpUntil([&] { return detail->fileArea() == QStringLiteral("list"); }));
        click("kb-analysis-conflicts-open");
        return shown<AnalysisResultConflictsPanel>(QStringLiteral("kb-analysis-conflicts-panel"));
    }
};

TEST_F(ConflictsDialogTest, AcceptsACandidateAndReadsTheConflictsAgain)
{
    // Only this one list reply is scripted before the accept. The read that follows the accept
    // therefore gets no conflictsPage, and the panel is expected to end in its empty state.
    sample.admin.listAnalysisResultConflicts.pushSuccess(conflictsPage());
    AnalysisResultConflictsPanel* panel = openConflicts();
    ASSERT_NE(panel, nullptr);
    auto* count = shown<QLabel>(QStringLiteral("kb-analysis-conflicts-count"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), QStringLiteral("共 7 个冲突 key"));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("kb-analysis-conflict-title"))->text(), QStringLiteral("0123456789ab...wxyz"));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("kb-analysis-conflict-time"))->text(), QStringLiteral("-"));
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("knowledge_conflicts_dialog.png")));

    kb::UpdateAnalysisResultConflictCandidateResponse taken;
    taken.set_success(true);
    sample.admin.updateAnalysisResultConflictCandidate.pushSuccess(taken);
    // Taken before the click, since the new read may start as soon as the decision is answered.
    // The later wait for a larger number then cannot miss it.
    const int listed = int(sample.admin.listAnalysisResultConflicts.requests().size());
    click("kb-analysis-conflict-accept-local-node-1-sha-aaaaaaaaaaaaaaaaaaaa");
    ASSERT_TRUE(pumpUntil([&] { return feedbackSays(tr(QStringLiteral("kb.conflicts.updated"), QStringLiteral("冲突候选状态已更新"))); }));
    const auto updates = sample.admin.updateAnalysisResultConflictCandidate.requests();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].result_key(), "rk-1");
    EXPECT_EQ(updates[0].result_sha(), "sha-aaaaaaaaaaaaaaaaaaaa");
    EXPECT_EQ(updates[0].source_channel(), "local");
    EXPECT_EQ(updates[0].producer_node_id(), "node-1");
    EXPECT_EQ(updates[0].action(), kb::ANALYSIS_RESULT_CONFLICT_CANDIDATE_ACTION_ACCEPT);
    // The feedback text follows from the button pressed and is not typed by the user: accepting
    // sends this one, keeping the conflict sends "manual keep conflict".
    EXPECT_EQ(updates[0].user_feedback(), "manual accept");
    ASSERT_TRUE(pumpUntil([&] { return int(sample.admin.listAnalysisResultConflicts.requests().size()) > listed; }));
    ASSERT_TRUE(pumpUntil([&] { return showsNow(QStringLiteral("kb-analysis-conflicts-empty")); }));

    // A refused decision: the public message only, the list stays.
    sample.admin.listAnalysisResultConflicts.pushSuccess(conflictsPage());
    click("kb-analysis-conflicts-refresh");
    ASSERT_NE(shown(QStringLiteral("kb-analysis-conflict-keep-p2p-node-2-sha-b")), nullptr);
    // The call itself succeeds and the refusal sits inside the reply, as success false with an
    // error. This takes the path for a refused decision, not the one for a failed connection.
    kb::UpdateAnalysisResultConflictCandidateResponse refused;
    refused.set_success(false);
    refused.mutable_error()->set_message("候选已被他人处理");
    sample.admin.updateAnalysisResultConflictCandidate.pushSuccess(refused);
    click("kb-analysis-conflict-keep-p2p-node-2-sha-b");
    // The recorded requests add up over the whole test: the accept above was the first, so the
    // refused decision makes two.
    ASSERT_TRUE(pumpUntil([&] { return sample.admin.updateAnalysisResultConflictCandidate.requests().size() == 2; }));
    // Gives the first message that starts with the failure prefix, or an empty string while there
    // is none, so the same lambda serves for the wait and for the comparison.
    const auto failureShown = [&] {
        for (const AppFeedbackEvent& event : feedback) {
            if (event.message.startsWith(QStringLiteral("更新冲突候选失败: ")))
                return event.message;
        }
        return QString();
    };
    ASSERT_TRUE(pumpUntil([&] { return !failureShown().isEmpty(); }));
    EXPECT_EQ(failureShown(), QStringLiteral("更新冲突候选失败: ") + publicErrorMessage(commonPublicFailureFromError(&refused.error())));
    // These characters occur only in the node agent's own message, so finding them would mean that
    // its raw text had reached the user.
    EXPECT_FALSE(failureShown().contains(QStringLiteral("他人")));
    EXPECT_EQ(sample.admin.updateAnalysisResultConflictCandidate.requests()[1].user_feedback(), "manual keep conflict");
    click("kb-analysis-conflicts-close");
}

// The list read again sets what it shows in place: the same conflict keeps its tile, a candidate
// read again the same keeps its row, and only a candidate that reads otherwise gets a new one.
TEST_F(ConflictsDialogTest, TheListReadAgainKeepsTheTilesAndTheRowsOfWhatStayed)
{
    // Differs from conflictsPage in two places: the total, which lets the wait below recognise the
    // new reply, and the status of the second candidate, which is the one row expected to be
    // replaced.
    kb::ListAnalysisResultConflictsResponse decided = conflictsPage();
    decided.set_total_count(8);
    decided.mutable_conflicts(0)->mutable_candidates(1)->set_status("rejected");
    // The order of the three replies matters: opening the panel uses the first, and each pass of
    // the loop below uses one more.
    sample.admin.listAnalysisResultConflicts.pushSuccess(conflictsPage());
    sample.admin.listAnalysisResultConflicts.pushSuccess(conflictsPage());
    sample.admin.listAnalysisResultConflicts.pushSuccess(decided);
    AnalysisResultConflictsPanel* panel = openConflicts();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(shown(QStringLiteral("kb-analysis-conflicts-count")), nullptr);
    // A QPointer turns null when its widget is destroyed. A widget built anew under the same key
    // therefore does not pass for the old one, as it would in a second lookup by key.
    const QPointer<QWidget> tile = panel->findChild<QWidget*>(QStringLiteral("kb-analysis-conflict-rk-1"));
    const QPointer<QWidget> first = panel->findChild<QWidget*>(QStringLiteral("kb-analysis-conflict-candidate-local-node-1-sha-aaaaaaaaaaaaaaaaaaaa"));
    const QPointer<QWidget> second = panel->findChild<QWidget*>(QStringLiteral("kb-analysis-conflict-candidate-p2p-node-2-sha-b"));
    ASSERT_TRUE(tile && first && second);
    const struct {
        const char* what;
        QString count;
        bool secondKept;
    } reads[] = {
        {"the same list", QStringLiteral("共 7 个冲突 key"), true},
        {"a candidate decided", QStringLiteral("共 8 个冲突 key"), false},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.what);
        const int listed = int(sample.admin.listAnalysisResultConflicts.requests().size());
        // Has to exist before the click, so that the widgets made or destroyed by the refresh are
        // counted.
        const WidgetChurn churn(panel);
        click("kb-analysis-conflicts-refresh");
        // The label alone is not enough: in the first pass it reads 7 before the refresh as well,
        // so the number of requests has to grow too.
        ASSERT_TRUE(pumpUntil([&] {
            auto* count = panel->findChild<QLabel*>(QStringLiteral("kb-analysis-conflicts-count"));
            return int(sample.admin.listAnalysisResultConflicts.requests().size()) > listed && count && count->isVisibleTo(panel)
                && count->text() == read.count;
        }));
        QCoreApplication::processEvents();
        // Widgets let go with deleteLater stay alive until their deferred delete is delivered.
        // Without this step the replaced row would still look kept in the check of second.
        settle();
        EXPECT_FALSE(tile.isNull());
        EXPECT_FALSE(first.isNull());
        EXPECT_EQ(!second.isNull(), read.secondKept);
        // Only an unchanged list has to leave the panel's widgets entirely alone. A decided
        // candidate gets a new row, which makes and destroys widgets by design.
        if (read.secondKept) {
            EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
        }
        // The status is not part of the key, so the old row and its replacement share one.
        // Counting the visible ones shows that the new row took the old one's place and does not
        // stand beside it.
        int rowsShown = 0;
        for (QWidget* row : panel->findChildren<QWidget*>(QStringLiteral("kb-analysis-conflict-candidate-p2p-node-2-sha-b")))
            rowsShown += row->isVisibleTo(panel) ? 1 : 0;
        EXPECT_EQ(rowsShown, 1);
    }
    click("kb-analysis-conflicts-close");
}

} // namespace
} // namespace tolvane::test
