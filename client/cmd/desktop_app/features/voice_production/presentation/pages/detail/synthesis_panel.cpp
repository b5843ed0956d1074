/*
 * Controls the synthesis of one project: progress counts, the audio output folder, language and
 * model choice, and the buttons to annotate, synthesise and export. The selected project's
 * provider drives the view; each change runs rebuild(), which draws the cards anew but keeps the
 * language and model cards. The edit mode of the output folder is the panel's own state, in
 * editing_ and typedDir_, and survives those rebuilds. The actions run as coroutines that call the
 * service and report through snack bars; since the panel can be closed while they wait, they hold
 * it through a QPointer.
 */
#include "features/voice_production/presentation/pages/detail/synthesis_panel.h"

#include "features/voice_production/domain/models/project_progress.h"
#include "features/voice_production/presentation/pages/detail/annotate_config_dialog.h"
#include "features/voice_production/presentation/pages/detail/language_selector_card.h"
#include "features/voice_production/presentation/pages/detail/tts_model_selector_card.h"
#include "features/voice_production/presentation/pages/voice_workbench_providers.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "features/translation/presentation/widgets/translation_file_pickers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

namespace {
// A function-local static is created on first use, which avoids building a QString-based object
// during static initialisation.
const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("SynthesisPanel"));
    return logger;
}

// Call it only from inside a catch block: it takes the error from std::current_exception(), which
// is null elsewhere.
QString failure(const QString& key, const QString& fallback)
{
    return tolvane::tr(key, fallback, {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}});
}

// A large number above its caption, both centred, for the status card.
QWidget* countColumn(int count, const QString& label)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addWidget(themedLabel(QString::number(count), styleLook(&TextTheme::headlineSmall, onSurface())), 0, Qt::AlignHCenter);
    addAlignedText(column, themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), Qt::AlignHCenter);
    return box;
}

QFrame* card()
{
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}
} // namespace

// Compares the numeric values of the enum, so the order of ProjectStatus matters: ready and every
// status with a higher value allow synthesis. A new status has to be placed on the right side of
// ready.
bool SynthesisPanel::canStartSynthesis(const VoiceProductionProject& project)
{
    return value(project.status) >= value(ProjectStatus::ready);
}

// column_ must exist before the watch and the first rebuild(). The language and model cards are
// not made here but in the first rebuild() that has a project to show.
SynthesisPanel::SynthesisPanel(ProviderContainer& scope, QString projectId, QWidget* parent)
    : QWidget(parent), scope_(scope), projectId_(std::move(projectId))
{
    setObjectName(QStringLiteral("voice_synthesis_panel"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* scroll = framelessScrollArea();
    auto* holder = new QWidget;
    column_ = columnLayout(holder, {16, 16, 16, 16}, 12);
    scroll->setWidget(holder);
    outer->addWidget(scroll);
    projectWatch_ = scope_.listen(selectedProjectProvider, this, [this] { rebuild(); });
    rebuild();
}

// Runs in three steps: take the two lasting cards out of the layout, clear the rest, then fill the
// column again. Loading, error and a missing project each end early with a single text.
void SynthesisPanel::rebuild()
{
    // The model card keeps its own watch; it is moved out and back rather than rebuilt.
    if (modelCard_) {
        // removeWidget() only ends the layout's hold on the card; the widget and the member
        // pointer stay valid. This must come before clearLayout(), which would otherwise clear the
        // card with everything else.
        column_->removeWidget(modelCard_);
    }
    // The language card is kept for the same reason: it watches its own providers and redraws
    // itself.
    if (languageCard_) {
        column_->removeWidget(languageCard_);
    }
    clearLayout(column_);
    const auto& project = scope_.read(selectedProjectProvider).state();
    if (!project.hasValue()) {
        const QString text = project.hasError()
            ? tolvane::tr(QStringLiteral("novel.error_occurred"), QStringLiteral("错误: {error}"),
                  {{QStringLiteral("error"), publicErrorMessage(project.error())}})
            : tolvane::tr(QStringLiteral("common.loading"), QStringLiteral("正在加载"));
        addAlignedText(column_, themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), Qt::AlignCenter);
        return;
    }
    // A value that is empty means the request succeeded but found no project, which is different
    // from an error.
    if (!project.value()) {
        addAlignedText(column_, themedLabel(tolvane::tr(QStringLiteral("novel.project_not_found"), QStringLiteral("项目不存在")),
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), Qt::AlignCenter);
        return;
    }
    const auto& p = *project.value();
    // Outside edit mode typedDir_ follows the saved folder, so editing starts from it. During an
    // edit it is left alone, or a project update arriving meanwhile would overwrite what the user
    // has typed.
    if (!editing_) {
        typedDir_ = p.outputDir;
    }
    column_->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.synthesis_control"), QStringLiteral("合成控制")),
        styleLook(&TextTheme::titleMedium, onSurface())));
    column_->addWidget(statusCard(p));
    column_->addWidget(outputCard(p));
    // Created once, then only put back into the column by later rebuilds.
    if (!languageCard_) {
        languageCard_ = new LanguageSelectorCard(scope_);
    }
    column_->addWidget(languageCard_);
    if (!modelCard_) {
        modelCard_ = new TtsModelSelectorCard(scope_);
    }
    column_->addWidget(modelCard_);
    column_->addWidget(actions(p));
    column_->addStretch(1);
}

// Three equally wide counts, with a bar and a percentage below once there is any progress. At a
// fraction of 0 both are left out.
QWidget* SynthesisPanel::statusCard(const VoiceProductionProject& p)
{
    auto* frame = card();
    frame->setObjectName(QStringLiteral("voice_synthesis_status_card"));
    auto* column = new QVBoxLayout(frame);
    auto* counts = new QHBoxLayout;
    counts->addWidget(countColumn(p.totalChapters, tolvane::tr(QStringLiteral("novel.total_chapters"), QStringLiteral("总章节"))), 1);
    counts->addWidget(countColumn(p.processedChapters, tolvane::tr(QStringLiteral("novel.annotated"), QStringLiteral("已标注"))), 1);
    counts->addWidget(countColumn(p.synthesizedChapters, tolvane::tr(QStringLiteral("novel.synthesized"), QStringLiteral("已合成"))), 1);
    column->addLayout(counts);
    const double fraction = progressFraction(p);
    if (fraction > 0) {
        auto* bar = new QProgressBar;
        bar->setRange(0, 1000);
        // The scale of 1000 gives steps of a tenth of a percent: 0.4567 becomes 456, as the cast
        // cuts off the rest. A fraction above 1 is held at 1000, because QProgressBar ignores
        // values outside its range.
        bar->setValue(static_cast<int>(std::min(fraction, 1.0) * 1000));
        bar->setTextVisible(false);
        bar->setFixedHeight(6);
        column->addWidget(bar);
        column->addWidget(themedLabel(formatPercent(fraction, 1), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    return frame;
}

// Draws the folder card in one of two forms, chosen by editing_: the path as text with an edit
// button, or a field with browse, cancel and a save button. Switching form means changing editing_
// and calling rebuild().
QWidget* SynthesisPanel::outputCard(const VoiceProductionProject& p)
{
    auto* frame = card();
    frame->setObjectName(QStringLiteral("voice_output_dir_card"));
    auto* column = new QVBoxLayout(frame);
    auto* head = new QHBoxLayout;
    head->addWidget(glyphLabel(QStringLiteral("folder"), 20, onSurfaceVariant()));
    head->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.audio_output_dir"), QStringLiteral("音频输出目录")),
                        styleLook(&TextTheme::titleSmall, onSurface())),
        1);
    // Opening refers to the saved folder, not to the text being typed, so the button is there in
    // both forms but only when a folder has been saved.
    if (!p.outputDir.isEmpty()) {
        auto* open = appIconButton(IconButtonVariant::standard, QStringLiteral("open_in_new"),
            tolvane::tr(QStringLiteral("novel.open_in_file_manager"), QStringLiteral("在文件管理器中打开")), QStringLiteral("voice_output_dir_open"));
        // The node agent names this folder: it is opened only as an existing local directory.
        connect(open, &QToolButton::clicked, this, [this, dir = p.outputDir] {
            // The panel and the folder are passed as arguments rather than captured. Coroutine
            // arguments are copied into the coroutine's frame, whereas captures live in the lambda
            // object, and this temporary is gone before the first wait has ended.
            launchGuarded([](QPointer<SynthesisPanel> self, QString folder) -> QCoro::Task<void> {
                QCoro::Task<bool> opening = FileUtilsService::instance().openExistingDirectory(folder);
                const bool opened = co_await std::move(opening);
                if (!opened && self) {
                    ScaffoldMessengerX::showError(self, tolvane::tr(QStringLiteral("novel.output_dir_unavailable"),
                                                            QStringLiteral("输出目录不存在或不是本机文件夹")));
                }
            }(QPointer<SynthesisPanel>(this), dir));
        });
        head->addWidget(open);
    }
    auto* edit = editing_
        ? appIconButton(IconButtonVariant::standard, QStringLiteral("check"),
              tolvane::tr(QStringLiteral("novel.confirm_save_dir"), QStringLiteral("确认保存目录")), QStringLiteral("voice_output_dir_save"))
        : appIconButton(IconButtonVariant::standard, QStringLiteral("edit"),
              tolvane::tr(QStringLiteral("novel.edit_output_dir"), QStringLiteral("编辑输出目录")), QStringLiteral("voice_output_dir_edit"));
    // One handler serves both forms and decides by editing_ at the time of the click: the check
    // mark saves, the pencil starts editing. editing_ is set before rebuild() because rebuild()
    // draws by it.
    connect(edit, &QToolButton::clicked, this, [this] {
        if (editing_) {
            saveOutputDir();
        } else {
            editing_ = true;
            rebuild();
        }
    });
    head->addWidget(edit);
    column->addLayout(head);
    if (editing_) {
        auto* field = new QLineEdit(typedDir_);
        field->setObjectName(QStringLiteral("voice_output_dir_field"));
        field->setPlaceholderText(tolvane::tr(QStringLiteral("novel.input_or_select_dir"), QStringLiteral("输入或选择目录路径")));
        field->setAccessibleName(field->placeholderText());
        // Each keystroke is stored at once, so a rebuild can create a new field with the same
        // text. textEdited reports only the user's changes, not those made by code.
        connect(field, &QLineEdit::textEdited, this, [this](const QString& text) { typedDir_ = text; });
        column->addWidget(field);
        auto* row = new QHBoxLayout;
        auto* browse = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("novel.browse"), QStringLiteral("浏览")),
            QStringLiteral("voice_output_dir_browse"));
        connect(browse, &QPushButton::clicked, this, [this] {
            launchGuarded(this, pickTranslationFolder(this, tolvane::tr(QStringLiteral("novel.audio_output_dir"), QStringLiteral("音频输出目录"))),
                [this](std::optional<QString> folder) {
                    // No folder means the dialog was cancelled; the text typed so far stays.
                    if (!folder) {
                        return;
                    }
                    typedDir_ = *folder;
                    // The bookmark service can be absent. When present, it gets the folder as soon
                    // as it is picked, before the user saves.
                    if (auto bookmarks = scope_.read(voiceBookmarkServiceProvider)) {
                        launchGuarded(bookmarks->createAndSave(*folder));
                    }
                    // Still in edit mode, so the new field is filled from typedDir_ and shows the
                    // picked folder. Nothing is sent to the service until the user confirms.
                    rebuild();
                });
        });
        row->addWidget(browse);
        auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
            QStringLiteral("voice_output_dir_cancel"));
        // Leaving edit mode before the rebuild is what discards the text: rebuild() then sets
        // typedDir_ back to the saved folder.
        connect(cancel, &QPushButton::clicked, this, [this] {
            editing_ = false;
            rebuild();
        });
        row->addWidget(cancel);
        row->addStretch(1);
        column->addLayout(row);
    } else if (p.outputDir.isEmpty()) {
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.not_set"), QStringLiteral("（未设置）")),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    } else {
        column->addWidget(themedLabel(p.outputDir, styleLook(&TextTheme::bodySmall, onSurface())));
    }
    return frame;
}

// The buttons follow the project status at the time of the rebuild: start is always shown but may
// be disabled, annotation appears only at splitDone and export only at completed.
QWidget* SynthesisPanel::actions(const VoiceProductionProject& p)
{
    auto* box = new QWidget;
    auto* row = new FlowLayout(8, 8, box);
    auto* start = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("novel.start_synthesis"), QStringLiteral("开始合成")),
        QStringLiteral("voice_start_synthesis"));
    start->setEnabled(canStartSynthesis(p));
    connect(start, &QPushButton::clicked, this, [this] { startSynthesis(); });
    row->addWidget(start);
    if (p.status == ProjectStatus::splitDone) {
        auto* annotate = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("novel.llm_annotate"), QStringLiteral("LLM 标注")),
            QStringLiteral("voice_llm_annotate"));
        setButtonGlyph(annotate, QStringLiteral("auto_fix_high"));
        connect(annotate, &QPushButton::clicked, this, [this] { processAll(); });
        row->addWidget(annotate);
    }
    if (p.status == ProjectStatus::completed) {
        auto* exporting = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("common.export"), QStringLiteral("导出")),
            QStringLiteral("voice_export_project"));
        // The id is copied into the handler, as p refers into provider state that can change
        // before the click.
        connect(exporting, &QPushButton::clicked, this, [this, id = p.projectId] { exportProject(id); });
        row->addWidget(exporting);
    }
    return box;
}

// Stores the typed folder, trimmed of outer white space. An empty text is sent as well, but no
// bookmark is made for it. If the request fails, editing_ stays true, so the user keeps the field
// and the text.
void SynthesisPanel::saveOutputDir()
{
    const QString folder = typedDir_.trimmed();
    QPointer<SynthesisPanel> self(this);
    launchGuarded([self, folder, id = projectId_]() -> QCoro::Task<void> {
        try {
            co_await self->scope_.read(voiceProductionServiceProvider)->updateProject(id, folder);
            // The panel may have been destroyed during the wait, so it is checked again after each
            // co_await before it is used.
            if (!self) {
                co_return;
            }
            if (auto bookmarks = self->scope_.read(voiceBookmarkServiceProvider); bookmarks && !folder.isEmpty()) {
                co_await bookmarks->createAndSave(folder);
            }
            if (!self) {
                co_return;
            }
            // Edit mode must end before the project is invalidated: the rebuild that the fresh
            // project causes then shows the plain path and takes the stored folder into typedDir_.
            self->editing_ = false;
            ScaffoldMessengerX::showSuccess(self, tolvane::tr(QStringLiteral("novel.output_dir_updated"), QStringLiteral("输出目录已更新")));
            self->scope_.invalidate(selectedProjectProvider);
        } catch (...) {
            if (self) {
                ScaffoldMessengerX::showError(self, failure(QStringLiteral("novel.update_failed"), QStringLiteral("更新失败: {error}")));
            }
        }
    });
}

// Asks for the settings first, then starts the annotation of the whole project. The scope is
// captured as a pointer of its own, so the project can still be re-read when the panel is closed
// during the request.
void SynthesisPanel::processAll()
{
    QPointer<SynthesisPanel> self(this);
    launchGuarded([self, scope = &scope_, id = projectId_]() -> QCoro::Task<void> {
        const std::optional<AnnotateConfig> config = co_await showAnnotateConfigDialog(self.data(), *scope);
        // Cancelling, having no provider and a failed provider list all come back as no config.
        // The dialog reports the last two itself, so nothing is shown here.
        if (!config || !self) {
            co_return;
        }
        try {
            co_await scope->read(voiceProductionServiceProvider)->processAllChapters(id, config->llmProviderId, config->maxChapters,
                config->pipelineMode, config->synthBatchSize);
        } catch (...) {
            if (self) {
                ScaffoldMessengerX::showError(self, failure(QStringLiteral("novel.annotate_failed"), QStringLiteral("标注失败: {error}")));
            }
            co_return;
        }
        // Comes before the check on self on purpose: the shared project state is out of date
        // whether or not this panel still exists.
        scope->invalidate(selectedProjectProvider);
        if (self) {
            // Success here means that the task was created, not that the annotation is finished,
            // and the text depends on the chosen mode.
            ScaffoldMessengerX::showSuccess(self, config->pipelineMode
                    ? tolvane::tr(QStringLiteral("novel.annotate_pipeline_created"), QStringLiteral("LLM 标注任务已创建（流水线模式：标注完一章立即入队合成）"))
                    : tolvane::tr(QStringLiteral("novel.annotate_task_created"), QStringLiteral("LLM 标注任务已创建")));
        }
    });
}

// The model id is read at the click, before the coroutine starts, so a later change in the model
// card does not affect this request.
void SynthesisPanel::startSynthesis()
{
    QPointer<SynthesisPanel> self(this);
    const QString model = scope_.read(selectedTTSModelIdProvider).state();
    launchGuarded([self, model, id = projectId_]() -> QCoro::Task<void> {
        try {
            const auto started = co_await self->scope_.read(voiceProductionServiceProvider)->synthesizeAll(id, model);
            if (!self) {
                co_return;
            }
            // The task id is published in a shared provider rather than kept in the panel, so
            // other code in the same scope can follow the task.
            self->scope_.read(synthTaskIdProvider).setState(started.taskId);
            ScaffoldMessengerX::showSuccess(self, tolvane::tr(QStringLiteral("novel.synthesis_task_created"), QStringLiteral("合成任务已创建")));
        } catch (...) {
            // Logged before the check on self, so a failure leaves a trace even when the panel is
            // gone and no message can be shown.
            log().w(QStringLiteral("启动合成失败"));
            if (self) {
                ScaffoldMessengerX::showError(self, failure(QStringLiteral("novel.start_synthesis_failed"), QStringLiteral("启动合成失败: {error}")));
            }
        }
    });
}

// Picks the target folder first; a cancelled picker or a closed panel ends it without a message.
// The project id comes from the button that was clicked, not from projectId_.
void SynthesisPanel::exportProject(QString projectId)
{
    QPointer<SynthesisPanel> self(this);
    launchGuarded([self, projectId]() -> QCoro::Task<void> {
        const auto folder = co_await pickTranslationFolder(self.data(), tolvane::tr(QStringLiteral("common.export"), QStringLiteral("导出")));
        if (!self || !folder) {
            co_return;
        }
        try {
            const auto files = co_await self->scope_.read(voiceProductionServiceProvider)->exportProject(projectId, *folder);
            if (!self) {
                co_return;
            }
            ScaffoldMessengerX::showSuccess(self,
                tolvane::tr(QStringLiteral("novel.export_success"), QStringLiteral("导出完成，共 {count} 个文件"),
                    {{QStringLiteral("count"), files.size()}}),
                SnackBarAction{tolvane::tr(QStringLiteral("novel.open_dir"), QStringLiteral("打开目录")),
                    [dir = *folder] { launchGuarded(FileUtilsService::instance().openDirectory(dir)); }});
        } catch (...) {
            if (self) {
                ScaffoldMessengerX::showError(self, failure(QStringLiteral("novel.export_failed"), QStringLiteral("导出失败: {error}")));
            }
        }
    });
}

} // namespace tolvane::voice_production
