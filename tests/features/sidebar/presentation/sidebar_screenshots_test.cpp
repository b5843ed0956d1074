// Offscreen pictures of the sidebar (wide, and below 240 where project rows turn compact) and of
// each of its dialogs, in the simplified Chinese texts the app ships; saved beside the test
// binaries when TOLVANE_TEST_BIN_DIR is set.

#include "sidebar_fixture.h"

#include "features/sidebar/presentation/project_deletion_disposition_dialog.h"
#include "features/sidebar/presentation/project_purge_result_dialog.h"
#include "features/sidebar/presentation/project_rename_dialog.h"
#include "features/sidebar/presentation/thread_lifecycle_dialog.h"
#include "features/sidebar/presentation/thread_purge_dialog.h"
#include "features/sidebar/presentation/thread_rename_dialog.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/translation_asset.h"
#include "core/i18n/tr.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/named_danger_dialog.h"

#include <QDir>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// Renders the sidebar and its dialogs to PNG files under the texts of the packaged zh_CN assets.
// The fixture installs a PackagedTable as the effective translation table before each test and
// clears it afterwards, so the table must be in place before a widget is built. Each test fills
// the fake model or a message first, then shows the widget, lets the event loop lay it out, grabs
// the frame through save() and closes the dialog so that it can't appear in the next picture.
// Apart from the compact-row check, what is asserted is that the pictures can be taken and
// written.
class PackagedTable : public TranslationTable {
public:
    explicit PackagedTable(const QString& language)
    {
        // Assets of one language are merged in list order. QHash::insert replaces values under
        // keys it already has, so a key found in two assets keeps the text of the later one. An
        // asset that fails to load is skipped, which means empty() reports trouble only when no
        // asset gave a text.
        const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
        for (const QString& path : translationAssetsOfTag(assets, language)) {
            if (const auto table = loadTranslationAsset(I18nService::kDefaultAssetRoot, path)) {
                texts_.insert(*table);
            }
        }
    }
    bool empty() const { return texts_.isEmpty(); }
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>& fallback) const override
    {
        // A missing key yields the caller's fallback, and without one the key itself, so an
        // untranslated text shows up in the picture as its key. Arguments are replaced in
        // whichever of the three was picked.
        return replaceArgs(texts_.value(key, fallback.value_or(key)), args);
    }

private:
    QHash<QString, QString> texts_;
};

class SidebarScreenshots : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto table = std::make_shared<PackagedTable>(QStringLiteral("zh_CN"));
        // Checked before the table is installed: a fatal failure in SetUp makes googletest skip
        // the test body, so no pictures are written with bare keys in place of texts. TearDown
        // still runs then, and clearing the table is harmless.
        ASSERT_FALSE(table->empty()) << "the packaged tables are not reachable";
        setEffectiveTranslationTable(table);
    }
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // The image is checked even when the variable is unset, so the tests still prove that
    // rendering works without leaving files behind. A fatal assertion here returns from save()
    // only; the calling test goes on to close its dialog.
    static void save(const QImage& image, const QString& name)
    {
        ASSERT_FALSE(image.isNull());
        const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
        if (!dir.isEmpty()) {
            // The name is resolved one level above the given directory: with /build/bin and "wide"
            // the picture lands in /build/sidebar_wide.png. A failed write fails the test but
            // doesn't stop it.
            EXPECT_TRUE(image.save(QDir(dir).absoluteFilePath(QStringLiteral("../sidebar_") + name + QStringLiteral(".png"))));
        }
    }
    // A dialog over the sidebar's window, pictured once laid out, then closed.
    static void shootDialog(SidebarFixture& f, ResponsiveDialog* dialog, const QString& name)
    {
        // The qualified call picks the show() that QDialog offers, whatever a derived class
        // declares under that name. It returns at once instead of waiting for an answer, so the
        // picture can be taken while the dialog is open.
        dialog->QDialog::show();
        QApplication::processEvents();
        save(f.placed.frame(), name);
        // Finishing with no value closes the dialog unanswered. The events are then processed so
        // that the closing takes effect before the caller opens its next dialog over the same
        // window.
        dialog->finishWith(std::nullopt);
        QApplication::processEvents();
    }
};

TEST_F(SidebarScreenshots, SidebarWideAndCompact)
{
    // Each width gets a fresh fixture, so nothing carries over from the wide sidebar to the
    // compact one. The two widths lie on either side of the limit: 320 must give full rows and 220
    // compact ones.
    for (const auto& [width, name] : {std::pair{320, QStringLiteral("wide")}, std::pair{220, QStringLiteral("compact")}}) {
        SidebarFixture f(width);
        // One thread is both pending an archive and running, so a single picture covers both
        // states. The fields are set before publish(), which announces them together.
        f.model.pending = {{thread("t2", "p1", "Check the figures"), llm::THREAD_LIFECYCLE_ACTION_ARCHIVE, {}, 1}};
        f.model.runningThreadIds = {QStringLiteral("t2")};
        f.model.publish();
        EXPECT_EQ(f.projectRow(QStringLiteral("p1"))->isCompact(), width < 240);
        save(f.shot(), name);
    }
}

TEST_F(SidebarScreenshots, ProjectDialogs)
{
    SidebarFixture f(320);
    // A copy, so switching the ownership to managed affects the dialogs it is handed to and not
    // the project the sidebar behind them lists.
    ChatProject managed = f.model.projects().value()[0];
    managed.workspace.ownership = WorkspaceOwnership::managed;

    // The opener returns a more general dialog pointer and has already shown the dialog, hence the
    // cast and no show() here. The cast is unchecked and holds only while this opener creates a
    // NamedDangerDialog. The project title is passed three times, in the question, by itself and
    // in the typing prompt, and the three have to agree.
    NamedDangerDialog* named = static_cast<NamedDangerDialog*>(AppDialog::openConfirmNamedDanger(f.placed.view(),
        tr(QStringLiteral("project.delete.title")),
        tr(QStringLiteral("project.delete.confirm"), std::nullopt, {{QStringLiteral("name"), managed.title}}), managed.title,
        tr(QStringLiteral("common.type_name_to_confirm"), std::nullopt, {{QStringLiteral("name"), managed.title}}),
        MCPDebugKeys::llmProjectDeleteNameInput(managed.id), {.confirmLabel = tr(QStringLiteral("project.delete.btn"))}));
    QApplication::processEvents();
    save(f.placed.frame(), QStringLiteral("project_delete_confirm"));
    named->finishWith(std::nullopt);

    shootDialog(f, new ProjectDeletionDispositionDialog(f.placed.view(), managed), QStringLiteral("project_delete_files"));

    // A mixed outcome fills each part of the report dialog at once: a partial status that asks for
    // a retry, one resource that failed, one that was deleted, and one blocker with a count of 1.
    llm::ProjectPurgeReport report;
    report.set_status(llm::PROJECT_PURGE_STATUS_PARTIAL);
    report.set_retry_required(true);
    // The report owns the entries that its add_ methods return. Setting fields through the pointer
    // edits the report in place, and nothing is to be deleted here.
    auto* resource = report.add_resources();
    resource->set_kind(llm::PROJECT_PURGE_RESOURCE_KIND_RUN_SANDBOXES);
    resource->set_outcome(llm::PROJECT_PURGE_RESOURCE_OUTCOME_FAILED_RETRYABLE);
    auto* kept = report.add_resources();
    kept->set_kind(llm::PROJECT_PURGE_RESOURCE_KIND_DATABASE_RECORDS);
    kept->set_outcome(llm::PROJECT_PURGE_RESOURCE_OUTCOME_DELETED);
    auto* blocker = report.add_blockers();
    blocker->set_kind(llm::PROJECT_PURGE_BLOCKER_KIND_ACTIVE_RUN);
    blocker->set_count(1);
    shootDialog(f, new ProjectPurgeResultDialog(f.placed.view(), report), QStringLiteral("project_purge_report"));
    shootDialog(f, new ProjectRenameDialog(f.placed.view(), managed, {}), QStringLiteral("project_rename"));
}

TEST_F(SidebarScreenshots, ThreadDialogs)
{
    SidebarFixture f(320);
    const llm::Thread deleted = thread("d1", "p1", "Gone", llm::THREAD_LIFECYCLE_STATE_DELETED);
    auto* purge = new ThreadPurgeDialog(f.placed.view(), deleted);
    // click() also works on a button that isn't on screen yet, so the dialog is pictured with the
    // subtree option already chosen.
    purge->subtreeChoice()->click();
    shootDialog(f, purge, QStringLiteral("thread_purge_scope"));
    shootDialog(f, new ThreadRenameDialog(f.placed.view(), QStringLiteral("Check the figures")), QStringLiteral("thread_rename"));

    llm::Thread pinned = thread("a1", "p1", "Pinned one");
    pinned.set_is_pinned(true);
    // The listing has to be in the fake before the dialog is created, because the dialog loads its
    // threads from these actions. It holds a plain thread and a pinned one, and the pending pin
    // below belongs to the plain one.
    f.actions.listings[llm::THREAD_LIFECYCLE_FILTER_ACTIVE] = {thread("t1", "p1", "Write the report"), pinned};
    f.model.pending = {{thread("t1", "p1", "Write the report"), llm::THREAD_LIFECYCLE_ACTION_PIN, {}, 1}};
    f.model.publish();
    auto* lifecycle = new ThreadLifecycleDialog(f.placed.view(), f.model.projects().value()[0], f.model, f.actions);
    // shootDialog() isn't used because this dialog loads its rows asynchronously: one round of
    // events could picture it still loading. The test pumps until loading() turns false, then
    // processes events once more to lay out the rows that arrived.
    lifecycle->QDialog::show();
    ASSERT_TRUE(pumpUntil([&] { return !lifecycle->loading(); }));
    QApplication::processEvents();
    save(f.placed.frame(), QStringLiteral("thread_lifecycle"));
    lifecycle->finishWith(std::nullopt);

    // As with the named confirmation, the opener shows the dialog itself, so processing events is
    // enough before the picture.
    ResponsiveDialog* confirm = AppDialog::openConfirmDanger(f.placed.view(), tr(QStringLiteral("llm.sidebar.delete_title")),
        tr(QStringLiteral("llm.sidebar.delete_message")), {.confirmLabel = tr(QStringLiteral("llm.thread_lifecycle.delete"))});
    QApplication::processEvents();
    save(f.placed.frame(), QStringLiteral("task_delete_confirm"));
    confirm->finishWith(std::nullopt);
}

} // namespace
} // namespace tolvane::test
