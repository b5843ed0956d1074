// The knowledge-base picker: the merge of chosen knowledge bases into a project's tools, the
// row subtitle, what opening says instead of a dialog, and a project switch while it is open.

#include "features/knowledge/picker/knowledge_base_picker_dialog.h"
#include "features/knowledge/picker/knowledge_base_tool_ids.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/llm_project_operations.h"
#include "features/chat/operations/llm_thread_operations.h"
#include "features/knowledge/state/knowledge_base_providers.h"
#include "features/chat/projects/project_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCheckBox>
#include <QPointer>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace llm = brivanta::facade::llm;

// Tests the picker at two levels: the plain functions that merge ids and build the subtitle, then
// the real dialog, driven by clicking its child widgets. The dialog tests share one provider
// container in which the knowledge-base and project lists are notifiers the test fills by hand,
// while saving runs through the real project operations to a fake server. A confirmed choice can
// therefore be checked in the request the server recorded, in the project list and in the current
// project. A test sets the lists and the current project first, then calls open(), clicks, and
// pumps events until the reply has arrived.
QStringList ids(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

TEST(KnowledgeBaseToolIds, ChosenBasesFollowTheOtherToolsInTheirOrder)
{
    // In the first row kb/a goes because only b and c are chosen, T1 and T2 keep their order, and
    // kb/b and kb/c are appended. In the last row "kb" and "kbx/a" survive, since an id counts as
    // a knowledge base only when it starts with "kb/", slash included.
    const struct {
        QStringList tools;
        QStringList chosen;
        QStringList merged;
    } cases[] = {
        {ids({"T1", "kb/a", "T2"}), ids({"b", "c"}), ids({"T1", "T2", "kb/b", "kb/c"})},
        {ids({"kb/a", "kb/b"}), {}, {}},
        {{}, ids({"a"}), ids({"kb/a"})},
        {ids({"kb", "kbx/a"}), ids({"a"}), ids({"kb", "kbx/a", "kb/a"})},
    };
    for (const auto& c : cases) {
        // One loop covers all rows, so a failure has to say which tools it was working on.
        SCOPED_TRACE(c.tools.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(mergeKnowledgeBaseToolIds(c.tools, c.chosen), c.merged);
    }
    // Only the leading "kb/" is cut off, so a knowledge base id may itself contain a slash:
    // "kb/b/c" gives "b/c".
    EXPECT_EQ(chosenKnowledgeBaseIds(ids({"T1", "kb/a", "T2", "kb/b/c"})), ids({"a", "b/c"}));
    // The separator appears only together with a description, and a count of zero is still written
    // out.
    EXPECT_EQ(kbSubtitle(3, {}), QStringLiteral("3 个文档"));
    EXPECT_EQ(kbSubtitle(0, QStringLiteral("周报")), QStringLiteral("0 个文档 · 周报"));
}

// A knowledge-base list whose state the test sets.
class HeldKnowledgeBases : public KnowledgeBaseListNotifier {
public:
    using KnowledgeBaseListNotifier::KnowledgeBaseListNotifier;
    // Lets a test put the list into loading, error or data directly, with no request behind it.
    void hold(KnowledgeBaseListState state) { setState(std::move(state)); }
};

KnowledgeBase base(const char* id, const char* name, int documents, const char* description = "", int labels = 0)
{
    KnowledgeBase made;
    made.id = QString::fromUtf8(id);
    made.name = QString::fromUtf8(name);
    made.documentCount = documents;
    made.description = QString::fromUtf8(description);
    // Labels are numbered from 1, so labels = 7 gives 标签1 to 标签7, and the default of 0 leaves the
    // list empty.
    for (int i = 0; i < labels; ++i)
        made.labels.append(QStringLiteral("标签%1").arg(i + 1));
    return made;
}

// A project list that starts loaded with what the test puts in, without asking the node agent.
class HeldProjectList : public ProjectListNotifier {
public:
    using ProjectListNotifier::ProjectListNotifier;
    // Replaces the whole list and marks it as loaded. An empty list passed here means "loaded, no
    // projects", which is not the same state as still loading.
    void hold(ProjectList list) { setState(ProjectListState::data(std::move(list))); }
};

// Sets only the id and the tool ids; the other fields keep their defaults.
ChatProject project(const char* id, QStringList tools)
{
    ChatProject made;
    made.id = QString::fromUtf8(id);
    made.selectedToolIds = std::move(tools);
    return made;
}

// Member order matters. The container is given plain pointers to the operations, so these are
// declared before it and destroyed after it. The placement comes last and so is torn down first,
// while the container its dialog was opened with still exists.
class KnowledgePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A gRPC server takes its services when it is built, so both fakes go in before start(),
        // and the channels connect only after it.
        server.addService(&projectService);
        server.addService(&threadService);
        server.start();
        channels.connectTo(server);
        // The expected texts below are Chinese, so this table must be in place before the picker
        // builds any message or label.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        llm::UpdateProjectResponse updated;
        updated.set_success(true);
        updated.mutable_project()->set_project_id("p1");
        // Answers any number of updates with success. The reply holds the id p1 but no tool ids,
        // so the tools that listed() finds later cannot have been copied from it.
        projectService.updateProject.setFallback(UnaryReply<llm::UpdateProjectResponse>::success(updated));
        // Keeps a copy of each event, because the provider holds just its current state. A change
        // that leaves the state empty is skipped.
        feedbackWatch = container.listen(appFeedbackProvider, nullptr, [this] {
            if (const auto& event = container.read(appFeedbackProvider).state())
                feedback.push_back(*event);
        });
    }

    // The table is set through a free function and not owned by the fixture, so it is taken away
    // again before the next test.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // Changes the current project only. A test that also looks at the project list has to fill it
    // through projects().hold().
    void setCurrent(const char* id, QStringList tools)
    {
        container.read(currentProjectProvider).setProject(project(id, std::move(tools)));
    }

    // The cast holds only because the container below overrides this provider with a
    // HeldProjectList; without that override it would be undefined behaviour.
    HeldProjectList& projects() { return static_cast<HeldProjectList&>(container.read(projectListProvider)); }

    // The saved choice reaches the list once the node agent has answered; waiting for it keeps the
    // reply from arriving after the fixture is gone.
    bool listed(const char* id, const QStringList& tools)
    {
        // The entry is looked up again on each pass, as the list can change between passes. A
        // project that is not in the list counts as "not yet", and the ids must match in order
        // too.
        return pumpUntil([&] {
            const ChatProject* entry = projects().findProject(QString::fromUtf8(id));
            return entry && entry->selectedToolIds == tools;
        });
    }

    // Relies on the override below in the same way as projects() does.
    HeldKnowledgeBases& bases() { return static_cast<HeldKnowledgeBases&>(container.read(knowledgeBaseListProvider)); }

    // Gives null when no dialog was opened, which is how the tests tell a feedback message from a
    // picker.
    KnowledgeBasePickerDialog* open()
    {
        // A closed picker goes first, so that only the new one is found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The task is stored and not waited for, because the test still has to click in the dialog
        // it opens.
        opened.emplace(showKnowledgeBasePicker(placed.view(), container));
        QCoreApplication::processEvents();
        return placed.view()->window()->findChild<KnowledgeBasePickerDialog*>(QStringLiteral("llm_kb_picker"));
    }

    // The widget type must match as well as the object name, so check boxes need find<QCheckBox>.
    // A wrong key gives null, and most callers use the result at once.
    template <class Widget = QPushButton>
    Widget* find(const QString& key) const
    {
        return placed.view()->window()->findChild<Widget*>(key);
    }

    FakeProjectService projectService;
    FakeThreadService threadService;
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    // SetUp never connects this channel. The knowledge-base service sits on it, so the list's
    // content comes from hold() and not from the fake server.
    tolvane::FakeAgentChannel offline;
    KnowledgeBaseGrpcService knowledgeService{offline};
    LlmProjectOperations projectOperations{channels};
    LlmThreadOperations threadOperations{channels};
    ProviderContainer container{{projectGatewayProvider.overrideWithValue(&projectOperations),
        threadGatewayProvider.overrideWithValue(&threadOperations),
        knowledgeBaseListProvider.overrideWith(
            [this](Ref&) { return std::make_unique<HeldKnowledgeBases>(knowledgeService); }),
        projectListProvider.overrideWith([this](Ref& ref) {
            auto list = std::make_unique<HeldProjectList>(projectOperations, threadOperations, ref.read(currentProjectProvider));
            // Without this the list would not start out as loaded.
            list->hold({});
            return list;
        })}};
    Subscription feedbackWatch;
    std::vector<AppFeedbackEvent> feedback;
    std::optional<QCoro::Task<void>> opened;
    ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
};

TEST_F(KnowledgePickerTest, OpeningWithoutAProjectOrAListSaysWhyInstead)
{
    // Neither a project nor a list has been set here, and the message speaks of the project, so
    // that is reported first.
    EXPECT_EQ(open(), nullptr);
    ASSERT_EQ(feedback.size(), 1u);
    EXPECT_EQ(feedback.back().message, QStringLiteral("请先创建或选择一个项目"));

    setCurrent("p1", {});
    bases().hold(KnowledgeBaseListState::loading());
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(feedback.back().message, QStringLiteral("知识库列表加载中，请稍候..."));

    // The exception text stands for internal detail: the user gets the general prefix and a retry
    // action, never the raw text.
    bases().hold(KnowledgeBaseListState::error(std::make_exception_ptr(std::runtime_error("raw socket text"))));
    EXPECT_EQ(open(), nullptr);
    EXPECT_TRUE(feedback.back().message.startsWith(QStringLiteral("知识库加载失败: ")));
    EXPECT_FALSE(feedback.back().message.contains(QStringLiteral("raw socket text")));
    EXPECT_EQ(feedback.back().actionLabel, QStringLiteral("重试"));
}

TEST_F(KnowledgePickerTest, ConfirmSavesIntoTheProjectItOpenedForEvenAfterASwitch)
{
    test::allowShownData({QStringLiteral("客户案例"), QStringLiteral("对外发布的说明"), QStringLiteral("研发规范")});
    bases().hold(KnowledgeBaseListState::data({base("a", "产品手册", 12, "对外发布的说明"), base("b", "研发规范", 4),
        base("c", "客户案例", 7, "", 7)}));
    setCurrent("p1", ids({"T1", "kb/a", "T2"}));
    // Both projects are in the list, so the end of the test can show that p1 changed and p2 did
    // not.
    projects().hold({project("p1", ids({"T1", "kb/a", "T2"})), project("p2", ids({"X", "kb/z"}))});
    KnowledgeBasePickerDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The ticks come from the project's tools: of T1, kb/a and T2 only kb/a names a knowledge
    // base, which leaves "a".
    EXPECT_EQ(dialog->chosenIds(), ids({"a"}));
    EXPECT_TRUE(find(QStringLiteral("llm_kb_picker_select_all"))->isVisibleTo(dialog));
    // A click toggles a check box, so the rows are cleared first; only then do clicks on b and c
    // surely tick them.
    find(QStringLiteral("llm_kb_picker_clear_all"))->click();
    for (const char* id : {"b", "c"}) {
        find<QCheckBox>(QStringLiteral("llm_kb_picker_check_") + QString::fromUtf8(id))->click();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(dialog->chosenIds(), ids({"b", "c"}));
    // Choosing all, clearing and ticking set the rows in place.
    const QPointer<QCheckBox> ticked = find<QCheckBox>(QStringLiteral("llm_kb_picker_check_c"));
    find(QStringLiteral("llm_kb_picker_select_all"))->click();
    QCoreApplication::processEvents();
    // processEvents() does not carry out deferred deletes. Without this line a row that had been
    // replaced could still be alive, and the QPointer check would pass wrongly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(ticked.isNull()) << "the rows are kept";
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("llm_kb_picker_check_a"))->isChecked());
    find(QStringLiteral("llm_kb_picker_clear_all"))->click();
    for (const char* id : {"b", "c"})
        find<QCheckBox>(QStringLiteral("llm_kb_picker_check_") + QString::fromUtf8(id))->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(ticked.isNull());
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("llm_kb_picker_check_a"))->isChecked());
    EXPECT_EQ(dialog->chosenIds(), ids({"b", "c"}));
    QCoreApplication::processEvents();
    const QImage frame = placed.frame();
    EXPECT_TRUE(saveTestScreenshot(frame, QStringLiteral("model_config_knowledge_picker.png")));
    frame.save(QDir::temp().absoluteFilePath(QStringLiteral("tolvane_model_config_knowledge_picker.png")));

    // Another project becomes current while the picker is open.
    setCurrent("p2", ids({"X", "kb/z"}));
    // The current project is p2 by now, but the picker was opened for p1, and the request must
    // still name p1.
    find(QStringLiteral("llm_kb_picker_confirm"))->click();
    ASSERT_TRUE(pumpUntil([&] { return projectService.updateProject.requests().size() == 1; }));
    const auto sent = projectService.updateProject.requests()[0];
    EXPECT_EQ(sent.project_id(), "p1");
    // Built from p1's tools T1, kb/a, T2 and the choice b, c: kb/a is dropped, and the chosen ones
    // follow T1 and T2.
    EXPECT_EQ(std::vector<std::string>(sent.selected_tool_ids().begin(), sent.selected_tool_ids().end()),
        (std::vector<std::string>{"T1", "T2", "kb/b", "kb/c"}));
    EXPECT_TRUE(listed("p1", ids({"T1", "T2", "kb/b", "kb/c"})));
    // Saving p1 must not touch p2, neither its list entry nor the copy held as the current
    // project.
    EXPECT_EQ(projects().findProject(QStringLiteral("p2"))->selectedToolIds, ids({"X", "kb/z"}));
    EXPECT_EQ(container.read(currentProjectProvider).project()->selectedToolIds, ids({"X", "kb/z"}));
}

TEST_F(KnowledgePickerTest, ClearingEveryBaseSavesAnEmptySelectionAndCancelSavesNothing)
{
    bases().hold(KnowledgeBaseListState::data({base("a", "产品手册", 1)}));
    setCurrent("p1", ids({"kb/a"}));
    ASSERT_NE(open(), nullptr);
    find(QStringLiteral("llm_kb_picker_cancel"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(projectService.updateProject.requests().empty());

    // Opens the picker a second time in the same test; open() first flushes the deletion of the
    // cancelled one, so the lookup cannot find it.
    ASSERT_NE(open(), nullptr);
    find(QStringLiteral("llm_kb_picker_clear_all"))->click();
    find(QStringLiteral("llm_kb_picker_confirm"))->click();
    ASSERT_TRUE(pumpUntil([&] { return projectService.updateProject.requests().size() == 1; }));
    const auto sent = projectService.updateProject.requests()[0];
    // A repeated protobuf field cannot tell "empty" from "not set", so the separate flag has to
    // say that the selection is to be cleared.
    EXPECT_EQ(sent.selected_tool_ids_size(), 0);
    EXPECT_TRUE(sent.should_clear_selected_tool_ids());
    EXPECT_TRUE(listed("p1", {}));
}

} // namespace
} // namespace tolvane::test
