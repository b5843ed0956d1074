// The chapter editor's actions on many lines at once, and the chapter's playback toggle.

#include "features/voice_production/presentation/pages/editor/chapter_editor_page.h"

#include "features/voice_production/presentation/pages/roles/auto_detect_roles_dialog.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/app_dialog.h"

#include <QPointer>

namespace tolvane::voice_production {

namespace {
// Created on first use and then shared by the later calls.
const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("ChapterEditor"));
    return logger;
}

} // namespace

// Stops only when the chapter itself is playing. If audio plays outside chapter mode, the toggle
// starts the chapter instead.
void ChapterEditorPage::togglePlay()
{
    auto& audio = scope_.read(chapterAudioProvider);
    if (audio.state().isChapterMode && audio.state().isPlaying) {
        audio.stop();
        return;
    }
    launchGuarded(audio.playChapter(lines()));
}

// The page can be closed while the service works, so the coroutine holds it through a QPointer and
// tests that after the wait. The ids are a copy, because the selection may change in the meantime.
// The container is captured separately, so the service is reached without the page.
void ChapterEditorPage::batchAssign(const QString& role)
{
    if (selection_.isEmpty()) {
        return;
    }
    QPointer<ChapterEditorPage> self(this);
    const QStringList ids = selection_;
    launchGuarded([self, ids, role, scope = &scope_, projectId = projectId_]() -> QCoro::Task<void> {
        try {
            co_await scope->read(voiceProductionServiceProvider)->batchAssignRole(ids, projectId, role);
        } catch (...) {
            // A failure leaves the selection as it is, so the user can try again with the same
            // lines.
            if (self) {
                ScaffoldMessengerX::showError(self, tolvane::tr(QStringLiteral("novel.assign_failed"), QStringLiteral("分配失败: {error}"),
                    {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
            }
            co_return;
        }
        if (!self) {
            co_return;
        }
        // The message below counts `ids`, as the selection is already empty by then.
        self->setSelection({});
        self->reload();
        ScaffoldMessengerX::showSuccess(self, tolvane::tr(QStringLiteral("novel.assigned_lines"), QStringLiteral("已将 {count} 行分配为\"{role}\""),
            {{QStringLiteral("count"), static_cast<int>(ids.size())}, {QStringLiteral("role"), role}}));
    });
}

// The ids are copied before the question is asked, so the number the user confirms is the number
// of lines the loop goes through, even if the selection changes while the dialog is open.
void ChapterEditorPage::batchDelete()
{
    QPointer<ChapterEditorPage> self(this);
    const QStringList ids = selection_;
    const QString title = tolvane::tr(QStringLiteral("common.confirm"), QStringLiteral("确认"));
    const QString message = tolvane::tr(QStringLiteral("novel.confirm_delete_lines"), QStringLiteral("删除选中的 {count} 行？"),
        {{QStringLiteral("count"), static_cast<int>(ids.size())}});
    launchGuarded([self, ids, title, message, scope = &scope_]() -> QCoro::Task<void> {
        const auto answer = co_await AppDialog::confirmDanger(self, title, message);
        // Anything but a clear yes, such as a dismissed dialog, deletes nothing.
        if (!self || answer != true) {
            co_return;
        }
        int failed = 0;
        // Lines are deleted one after another, and a failure is counted without ending the loop:
        // if the third of five fails, the other two are still tried and `failed` is 1. The loop
        // uses only the container, so it runs on when the page has been closed.
        for (const QString& id : ids) {
            try {
                co_await scope->read(voiceProductionServiceProvider)->deleteLine(id);
            } catch (...) {
                ++failed;
                log().w(QStringLiteral("台词删除失败: ") + publicErrorMessage(std::current_exception()));
            }
        }
        if (!self) {
            co_return;
        }
        // Cleared after a partial failure too, since the old selection would still name lines that
        // are gone.
        self->setSelection({});
        self->reload();
        // The user would otherwise take the lines still shown for a display lag.
        if (failed > 0) {
            ScaffoldMessengerX::showWarning(self, tolvane::tr(QStringLiteral("novel.delete_lines_failed"), QStringLiteral("{count} 行未能删除"),
                TrArgs{{QStringLiteral("count"), failed}}));
        }
    });
}

// The callback may come after the page is gone, hence the QPointer. It also invalidates the
// project's role list, which reload() alone is not relied on to refresh.
void ChapterEditorPage::showAutoDetect(std::optional<QStringList> lineIds)
{
    QPointer<ChapterEditorPage> self(this);
    AutoDetectRolesDialog::open(window(), scope_, projectId_, chapterId_, std::move(lineIds), [self] {
        if (!self) {
            return;
        }
        self->setSelection({});
        self->reload();
        self->scope_.invalidate(roleListProvider(self->projectId_));
    });
}

} // namespace tolvane::voice_production
