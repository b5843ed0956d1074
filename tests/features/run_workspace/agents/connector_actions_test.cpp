// The connector actions section against the fake node agent: which buttons and notes each state
// gets and whether the section starts open, what start and cancel send, the busy state while a
// call runs, the reload after success, the safe text of a failure, and the audit trail.

#include "agents_fixture.h"

#include "tests/wiring/routed_pages/widget_churn.h"

#include "features/run_workspace/agents/collapsible_section.h"
#include "features/run_workspace/agents/connector_action_record_card.h"
#include "features/run_workspace/agents/run_workspace_connector_actions.h"

#include "features/chat/operations/connector_action_labels.h"
#include "features/chat/presentation/markdown/text_chip.h"

#include "core/services/public_error_message.h"

#include "testing/fake_node_agent/reply_gate.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>

namespace tolvane::test {
namespace {

// The approval defaults to pending. Tests that leave it out depend on the action state alone.
llm::ConnectorActionAuditRecord record(const std::string& id, llm::ConnectorActionState state,
    llm::ConnectorActionApprovalState approval = llm::CONNECTOR_ACTION_APPROVAL_STATE_PENDING)
{
    llm::ConnectorActionAuditRecord made;
    llm::ConnectorAction& action = *made.mutable_action();
    action.set_action_id(id);
    action.set_request_id("prepare-" + id);
    action.set_run_id("run-1");
    action.set_integration_id("mail-work");
    action.set_operation(llm::AGENT_INTEGRATION_OPERATION_SEND);
    action.mutable_target()->set_resource_id("inbox/drafts/42");
    action.set_approval_id("approval-" + id);
    action.set_state(state);
    action.set_action_sha256(std::string("\x01\xab\xff", 3));
    made.set_approval_state(approval);
    return made;
}

// Builds the answer to a start or cancel: the same action, moved to the given state.
llm::ConnectorActionResponse actionReply(const llm::ConnectorActionAuditRecord& of, llm::ConnectorActionState state)
{
    llm::ConnectorActionResponse reply;
    reply.set_success(true);
    *reply.mutable_action() = of.action();
    // The state is set after the copy, because the assignment above replaces the whole action,
    // including its old state.
    reply.mutable_action()->set_state(state);
    return reply;
}

class ConnectorActionsTest : public AgentsTest {
protected:
    RunWorkspaceConnectorActions* show(std::vector<llm::ConnectorActionAuditRecord> records)
    {
        return mount(new RunWorkspaceConnectorActions(container, std::move(records)));
    }

    // A button there and in sight.
    bool offered(const QString& key) const
    {
        // isVisibleTo(window) asks whether the button would show if its window did, so the answer
        // does not depend on the window being on screen. It is false for a button that does not
        // exist, and also for one inside a folded section, so the section must be open before a
        // true result can be expected.
        const QPushButton* button = find(key);
        return button && button->isVisibleTo(button->window());
    }

    QString label(const QString& cardKey, const QString& key) const
    {
        // Looks up the card first and the text inside it second, because keys such as
        // "connector-action-note" are the same on each card and would not tell the cards apart.
        return textUnder(find<QWidget>(cardKey), key);
    }
};

TEST_F(ConnectorActionsTest, EachStateOffersItsButtonsAndNoteAndTheSectionOpensOnlyForUnfinishedActions)
{
    // Each row gives a state with its approval and what the card must offer. The two waiting rows
    // differ only in approval: pending allows cancel alone, while approved adds start and changes
    // the note.
    const struct {
        const char* id;
        llm::ConnectorActionState state;
        llm::ConnectorActionApprovalState approval;
        bool start;
        bool cancel;
        const char* note;   // key, or none
    } cases[] = {
        {"prepared", llm::CONNECTOR_ACTION_STATE_PREPARED, llm::CONNECTOR_ACTION_APPROVAL_STATE_UNSPECIFIED, true, true, nullptr},
        {"waiting", llm::CONNECTOR_ACTION_STATE_WAITING_APPROVAL, llm::CONNECTOR_ACTION_APPROVAL_STATE_PENDING, false, true,
            "connector.actions.waiting_approval"},
        {"approved", llm::CONNECTOR_ACTION_STATE_WAITING_APPROVAL, llm::CONNECTOR_ACTION_APPROVAL_STATE_APPROVED, true, true,
            "connector.actions.approved_not_started"},
        {"running", llm::CONNECTOR_ACTION_STATE_RUNNING, llm::CONNECTOR_ACTION_APPROVAL_STATE_APPROVED, false, true, nullptr},
        {"done", llm::CONNECTOR_ACTION_STATE_SUCCEEDED, llm::CONNECTOR_ACTION_APPROVAL_STATE_APPROVED, false, false, nullptr},
        {"orphaned", llm::CONNECTOR_ACTION_STATE_ORPHANED, llm::CONNECTOR_ACTION_APPROVAL_STATE_APPROVED, false, false, nullptr},
    };
    std::vector<llm::ConnectorActionAuditRecord> records;
    for (const auto& one : cases)
        records.push_back(record(one.id, one.state, one.approval));
    auto* section = show(records);
    // The list mixes finished and unfinished actions, and the unfinished ones are enough to open
    // the section. The offered() checks below rely on this.
    EXPECT_TRUE(section->section()->isExpanded());
    // The count covers all six records, finished ones included.
    EXPECT_EQ(label(QStringLiteral("connector-action-audit-section"), QStringLiteral("connector-action-audit-section-subtitle")),
        tolvane::tr(QStringLiteral("connector.actions.count"), std::nullopt, {{QStringLiteral("count"), 6}}));
    for (const auto& one : cases) {
        // Names the row in a failure message, since the same expectations run for each of the six.
        SCOPED_TRACE(one.id);
        const QString id = QString::fromLatin1(one.id);
        EXPECT_EQ(offered(QStringLiteral("connector-action-start-") + id), one.start);
        EXPECT_EQ(offered(QStringLiteral("connector-action-cancel-") + id), one.cancel);
        // A row without a note expects an empty text, which a null QString equals.
        EXPECT_EQ(label(QStringLiteral("connector-action-") + id, QStringLiteral("connector-action-note")),
            one.note ? tolvane::tr(QString::fromLatin1(one.note)) : QString());
    }
    shoot(QStringLiteral("connector_actions"));

    // With every action finished the section starts folded.
    delete section;
    // The first section is deleted before this one is mounted, so lookups by key can find only the
    // new cards. These three records keep the default pending approval, which shows that the
    // action state, not the approval, decides the folding.
    auto* finished = show({record("a", llm::CONNECTOR_ACTION_STATE_SUCCEEDED), record("b", llm::CONNECTOR_ACTION_STATE_FAILED),
        record("c", llm::CONNECTOR_ACTION_STATE_CANCELLED)});
    EXPECT_FALSE(finished->section()->isExpanded());
    finished->section()->toggleButton()->click();
    EXPECT_TRUE(finished->section()->isExpanded());
}

// A reload of the run's actions is set where the section stands: the card of an action gone takes
// only itself away, an action's later state shows on its own card (its buttons as the state allows,
// a new audit event below those there), a call under way still holds its buttons, and the section
// stays folded as the user left it.
TEST_F(ConnectorActionsTest, AReloadIsSetWhereTheSectionStands)
{
    auto running = record("act-1", llm::CONNECTOR_ACTION_STATE_PREPARED);
    // One event exists before the reload, so the test can tell an event row that was kept from one
    // that was built again.
    running.add_events()->set_sequence(1);
    auto* section = show({running, record("act-2", llm::CONNECTOR_ACTION_STATE_RUNNING)});
    ASSERT_TRUE(section->section()->isExpanded());
    // Folds the section by hand. act-1 is still unfinished after the reload, so a section that
    // chose its folding afresh would open again and fail the check below.
    section->section()->toggleButton()->click();
    // A QPointer becomes null when its widget is destroyed, so these two show later whether the
    // card and its first event row survived.
    const QPointer<QWidget> card = find<QWidget>(QStringLiteral("connector-action-act-1"));
    const QPointer<QWidget> firstEvent = card->findChild<QWidget*>(QStringLiteral("connector-action-event"));
    QWidget* gone = find<QWidget>(QStringLiteral("connector-action-act-2"));
    ASSERT_TRUE(card && firstEvent && gone);
    // The card itself plus all its descendants, counted while it still exists. This is the exact
    // number of widgets the reload may destroy.
    const int goneWidgets = 1 + int(gone->findChildren<QWidget*>().size());

    // A start under way while the run is read again.
    auto gate = std::make_shared<ReplyGate>();
    // The gate holds the reply back until it is opened, so the reload below happens while the call
    // is certainly still under way.
    connectors.startConnectorAction.push(UnaryReply<llm::ConnectorActionResponse>::success(
        actionReply(running, llm::CONNECTOR_ACTION_STATE_RUNNING), gate));
    // click() works on a button hidden by folding; only a disabled button ignores it.
    find(QStringLiteral("connector-action-start-act-1"))->click();
    ASSERT_TRUE(pumpUntil([&] { return connectors.startConnectorAction.requests().size() == 1; }));

    // The same record is changed into what a later read of the run would bring: now running,
    // approved, and with a second event. act-2 is left out of the new list and act-3 is added.
    running.mutable_action()->set_state(llm::CONNECTOR_ACTION_STATE_RUNNING);
    running.set_approval_state(llm::CONNECTOR_ACTION_APPROVAL_STATE_APPROVED);
    running.add_events()->set_sequence(2);
    // Counting has to begin before setRecords, or the widgets it removes would be missed.
    const WidgetChurn churn(section);
    section->setRecords({running, record("act-3", llm::CONNECTOR_ACTION_STATE_SUCCEEDED)});
    QCoreApplication::processEvents();
    // processEvents alone may leave deleteLater requests waiting, so they are delivered
    // explicitly. Without this the count could be taken before the old card is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A higher count means that widgets of a kept card were rebuilt; a lower one means that part
    // of the act-2 card is still there.
    EXPECT_EQ(churn.destroyed(), goneWidgets) << churn.destroyedKinds().toStdString();
    EXPECT_FALSE(section->section()->isExpanded());
    // Opened again because offered() reports false for whatever lies in a folded section.
    section->section()->toggleButton()->click();
    ASSERT_FALSE(card.isNull());
    // The key must still lead to the very same widget, not to a new card under the old name.
    EXPECT_EQ(find<QWidget>(QStringLiteral("connector-action-act-1")), card.data());
    // act-1 went from prepared to running, so start disappears and cancel stays.
    EXPECT_FALSE(offered(QStringLiteral("connector-action-start-act-1")));
    EXPECT_TRUE(offered(QStringLiteral("connector-action-cancel-act-1")));
    EXPECT_EQ(card->findChild<TextChip*>(QStringLiteral("connector-action-state"))->text(),
        ConnectorActionLabels::state(llm::CONNECTOR_ACTION_STATE_RUNNING));
    // Event 1 was there before and event 2 came with the reload. The total of two, with firstEvent
    // still alive, shows that the new row was added to the old one.
    EXPECT_EQ(card->findChildren<QWidget*>(QStringLiteral("connector-action-event")).size(), 2);
    EXPECT_FALSE(firstEvent.isNull());
    // Two records are left, act-1 and act-3, so the subtitle must have followed the reload too.
    EXPECT_EQ(label(QStringLiteral("connector-action-audit-section"), QStringLiteral("connector-action-audit-section-subtitle")),
        tolvane::tr(QStringLiteral("connector.actions.count"), std::nullopt, {{QStringLiteral("count"), 2}}));
    EXPECT_FALSE(offered(QStringLiteral("connector-action-cancel-act-3")));
    // The call under way still holds the action's buttons.
    EXPECT_TRUE(section->isInFlight(QStringLiteral("act-1")));
    // The call under way is a start, yet cancel is held as well. The button is visible but
    // disabled, which is why offered() above could be true.
    EXPECT_FALSE(find(QStringLiteral("connector-action-cancel-act-1"))->isEnabled());
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return !section->isInFlight(QStringLiteral("act-1")); }));
    // The hold belongs to the call and not to the reload, so it ends only once the reply has
    // arrived.
    EXPECT_TRUE(find(QStringLiteral("connector-action-cancel-act-1"))->isEnabled());
}

TEST_F(ConnectorActionsTest, StartSendsTheActionsOwnApprovalAndDigestHoldsItsButtonsAndReloadsTheRun)
{
    const auto prepared = record("act-1", llm::CONNECTOR_ACTION_STATE_PREPARED);
    const auto other = record("act-2", llm::CONNECTOR_ACTION_STATE_RUNNING);
    auto* section = show({prepared, other});
    // Only the difference is compared later, so reloads counted before the click do not matter.
    const quint64 before = refreshes();
    auto gate = std::make_shared<ReplyGate>();
    connectors.startConnectorAction.push(UnaryReply<llm::ConnectorActionResponse>::success(
        actionReply(prepared, llm::CONNECTOR_ACTION_STATE_RUNNING), gate));

    find(QStringLiteral("connector-action-start-act-1"))->click();
    ASSERT_TRUE(pumpUntil([&] { return connectors.startConnectorAction.requests().size() == 1; }));
    // Both buttons of this action wait for the call; the other action's stay usable.
    EXPECT_TRUE(section->isInFlight(QStringLiteral("act-1")));
    // Checked while the gate is shut. After it opens there would be no sure moment at which the
    // buttons are still held.
    EXPECT_FALSE(find(QStringLiteral("connector-action-start-act-1"))->isEnabled());
    EXPECT_FALSE(find(QStringLiteral("connector-action-cancel-act-1"))->isEnabled());
    EXPECT_TRUE(find(QStringLiteral("connector-action-cancel-act-2"))->isEnabled());
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return !section->isInFlight(QStringLiteral("act-1")); }));

    const auto sent = connectors.startConnectorAction.requests().front();
    // act-1 and act-2 have different approval ids, so a mix-up between the two cards would show
    // here.
    EXPECT_EQ(sent.action_id(), "act-1");
    EXPECT_EQ(sent.approval_id(), "approval-act-1");
    // The digest must go out as the same raw bytes the record holds, not as the hex text shown on
    // the card.
    EXPECT_EQ(sent.expected_action_sha256(), prepared.action().action_sha256());
    // Only the presence of a request id is checked, not its value.
    EXPECT_FALSE(sent.request_id().empty());
    EXPECT_EQ(refreshes(), before + 1);
    // Start is back although the reply says running: the test never calls setRecords, so the card
    // still shows the prepared record.
    EXPECT_TRUE(find(QStringLiteral("connector-action-start-act-1"))->isEnabled());
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(ConnectorActionsTest, AFailedCancelShowsOnlyTheSafeTextReloadsNothingAndGivesTheButtonsBack)
{
    const auto running = record("act-9", llm::CONNECTOR_ACTION_STATE_RUNNING);
    auto* section = show({running});
    const quint64 before = refreshes();
    // The status message carries an internal path on purpose, so that a leak into the shown text
    // can be recognised.
    const grpc::Status refused(grpc::StatusCode::FAILED_PRECONDITION, "internal detail: digest drift at /var/db");
    connectors.cancelConnectorAction.pushFailure(refused);

    find(QStringLiteral("connector-action-cancel-act-9"))->click();
    // The message and the release of the buttons are waited for separately, so the test does not
    // depend on which comes first.
    ASSERT_TRUE(pumpUntil([&] { return !errors().isEmpty(); }));
    ASSERT_TRUE(pumpUntil([&] { return !section->isInFlight(QStringLiteral("act-9")); }));
    EXPECT_EQ(connectors.cancelConnectorAction.requests().front().action_id(), "act-9");
    EXPECT_EQ(errors().front(), tolvane::tr(QStringLiteral("connector.actions.failed"), std::nullopt,
        {{QStringLiteral("error"), publicErrorMessage(refused)}}));
    // Needed beside the comparison above: that one builds its expected text with
    // publicErrorMessage too, and would still pass if this function let the path through.
    EXPECT_FALSE(errors().front().contains(QStringLiteral("/var/db")));
    // A failed cancel changed nothing, so the run is not read again.
    EXPECT_EQ(refreshes(), before);
    EXPECT_TRUE(find(QStringLiteral("connector-action-cancel-act-9"))->isEnabled());
}

TEST_F(ConnectorActionsTest, TheCardNamesItsTargetBindingAndDigestAndEachAuditEventItsLatestRequest)
{
    auto browsing = record("act-3", llm::CONNECTOR_ACTION_STATE_CANCELLED);
    // record() has already set a resource id on this target. The origin given here is what the
    // card must show.
    browsing.mutable_action()->mutable_target()->set_browser_origin("https://calendar.example");
    // The request shown for an event is the latest step known: the cancel id if there is one, else
    // the start id, else the id of the preparation. Event 3 has both "start-7" and "cancel-8" and
    // shows "cancel-8".
    const struct {
        std::int64_t sequence;
        const char* start;
        const char* cancel;
        const char* shown;
    } events[] = {
        {1, "", "", "prepare-act-3"},
        {2, "start-7", "", "start-7"},
        {3, "start-7", "cancel-8", "cancel-8"},
    };
    for (const auto& one : events) {
        llm::ConnectorActionAuditEvent& event = *browsing.add_events();
        event.set_sequence(one.sequence);
        event.set_state(llm::CONNECTOR_ACTION_STATE_RUNNING);
        *event.mutable_action_snapshot() = browsing.action();
        // The snapshot is copied first and changed afterwards. The copy brings the "prepare-act-3"
        // that event 1 falls back to.
        event.mutable_action_snapshot()->set_start_request_id(one.start);
        event.mutable_action_snapshot()->set_cancel_request_id(one.cancel);
        event.mutable_created_at()->set_seconds(1'766'000'000);
        // 250,000,000 nanoseconds are 250 milliseconds, so the event's time is 1,766,000,000,250
        // milliseconds since the epoch, the value used for the expected text below.
        event.mutable_created_at()->set_nanos(250'000'000);
    }
    auto* section = show({browsing});
    const QString card = QStringLiteral("connector-action-act-3");
    EXPECT_EQ(label(card, QStringLiteral("connector-action-target")),
        tolvane::tr(QStringLiteral("connector.actions.origin"), std::nullopt,
            {{QStringLiteral("value"), QStringLiteral("https://calendar.example")}}));
    EXPECT_EQ(label(card, QStringLiteral("connector-action-binding")),
        tolvane::tr(QStringLiteral("connector.actions.run_binding"), std::nullopt,
            {{QStringLiteral("run"), QStringLiteral("run-1")}, {QStringLiteral("action"), QStringLiteral("act-3")}}));
    // Only the two ends of the heading are fixed, the integration id and the operation's label;
    // what stands between them is left open.
    EXPECT_TRUE(label(card, QStringLiteral("connector-action-heading")).startsWith(QStringLiteral("mail-work · ")));
    EXPECT_TRUE(label(card, QStringLiteral("connector-action-heading")).endsWith(tolvane::tr(QStringLiteral("connector.operation.5"))));
    // The bytes 01, ab and ff are shown as two lower-case hex digits each, with the leading zero
    // kept.
    EXPECT_TRUE(label(card, QStringLiteral("connector-action-events-act-3-subtitle")).contains(QStringLiteral("01abff")));

    auto* audit = find<ConnectorActionRecordCard>(card)->auditSection();
    EXPECT_FALSE(audit->isExpanded());
    audit->setExpanded(true);
    // The only action is cancelled, so the outer section starts folded too. Both levels have to be
    // open for the rows to appear in the picture.
    section->section()->setExpanded(true);
    const auto rows = audit->findChildren<QLabel*>(QStringLiteral("connector-action-event-detail"));
    // Stops the test on a wrong number of rows, because the loop below indexes all three.
    ASSERT_EQ(rows.size(), 3);
    // The expected time is converted to the machine's local zone, so the test holds in whichever
    // zone it runs.
    const QString time = QDateTime::fromMSecsSinceEpoch(1'766'000'000'250).toLocalTime().toString(Qt::ISODateWithMs);
    for (int i = 0; i < 3; ++i) {
        // Row i is compared with event i, so the rows must also stand in the order in which the
        // events were added.
        EXPECT_EQ(rows[i]->text(), tolvane::tr(QStringLiteral("connector.actions.audit_event"), std::nullopt,
            {{QStringLiteral("time"), time}, {QStringLiteral("request"), QString::fromLatin1(events[i].shown)}}));
    }
    shoot(QStringLiteral("connector_audit"));
}

} // namespace
} // namespace tolvane::test
