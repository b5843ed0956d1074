/*
 * Shows the file translation page by rebuilding it whole from fileTranslationProvider whenever
 * that state changes. Buttons, switches and pickers send their changes to the notifier and leave
 * it to the subscription to redraw. Only two things are kept in the tab itself, whether the output
 * panel is open and which cards are expanded, and their handlers call render() themselves. Because
 * widgets are short-lived, their handlers carry copies of ids, paths or settings rather than
 * references into the state.
 */
#include "features/translation/presentation/pages/tabs/file/file_translation_tab.h"

#include "features/translation/presentation/pages/tabs/file/translation_file_icon.h"
#include "features/translation/presentation/widgets/tinted_box.h"
#include "features/translation/presentation/widgets/translation_copy.h"
#include "features/translation/presentation/widgets/translation_drop_zone.h"
#include "features/translation/presentation/widgets/translation_file_pickers.h"
#include "features/translation/presentation/widgets/translation_text_save.h"
#include "features/translation/state/translation_providers/file_translation_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/file/output/output_name.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/layout/clear_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
// Upper limit in pixels for the translated text inside a card; longer text scrolls, so one file
// can't push the others far down the list.
constexpr int kContentMaxHeight = 200;

} // namespace

FileTranslationTab::FileTranslationTab(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), layout_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("translation_files_tab"));
    layout_->setContentsMargins(16, 12, 16, 16);
    // The subscription covers later changes only as they come, so the direct render() below draws
    // the state as it stands when the tab is built.
    watch_ = scope_.listen(fileTranslationProvider, this, [this] { render(); });
    render();
}

// Empties the layout and builds every widget again. Anything that must outlast a state change has
// to live in the notifier or in a member such as showOutputConfig_ or expanded_, since a value
// held only by a widget is gone after the next call.
void FileTranslationTab::render()
{
    clearLayout(layout_);
    const FileTranslationState& state = scope_.read(fileTranslationProvider).state();
    auto* toolbar = new QHBoxLayout;
    toolbar->addStretch(1);
    auto* tune = appIconButton(IconButtonVariant::standard, QStringLiteral("tune"),
        tolvane::tr(QStringLiteral("translation.output_config"), QStringLiteral("输出配置")), QStringLiteral("translation_files_output_config"));
    if (showOutputConfig_) {
        // The open panel is marked by tinting its button. The colour is written into the style
        // sheet as #rrggbb text when render() runs.
        tune->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(themeOf(this).colorScheme.primary.name()));
    }
    // Whether the panel is open is not part of the notifier's state, so no notification follows
    // the flip and the handler has to redraw by itself.
    connect(tune, &QToolButton::clicked, this, [this] {
        showOutputConfig_ = !showOutputConfig_;
        render();
    });
    toolbar->addWidget(tune);
    // The counts and the two batch buttons exist only when there are files to act on; an empty
    // list leaves just the settings button in the toolbar.
    if (state.hasFiles()) {
        toolbar->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.file_stats"), QStringLiteral("{fileCount} 个文件 · 完成 {doneCount} · 失败 {errorCount}"),
                                           {{QStringLiteral("fileCount"), state.files.size()}, {QStringLiteral("doneCount"), state.doneCount()},
                                               {QStringLiteral("errorCount"), state.errorCount()}}),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        auto* clear = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("common.clear"), QStringLiteral("清除")),
            QStringLiteral("translation_files_clear"));
        setButtonGlyph(clear, QStringLiteral("cleaning_services"));
        // While a batch runs, clearing, starting another batch and editing the output settings are
        // all disabled. All three depend on isTranslatingAll and come back with the first render
        // after it turns false.
        clear->setEnabled(!state.isTranslatingAll);
        connect(clear, &QPushButton::clicked, this, [this] { scope_.read(fileTranslationProvider).clearAll(); });
        toolbar->addWidget(clear);
        auto* all = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("translation.translate_all"), QStringLiteral("翻译全部")),
            QStringLiteral("translation_files_translate_all"));
        if (!state.isTranslatingAll) {
            setButtonGlyph(all, QStringLiteral("translate"));
        }
        all->setEnabled(!state.isTranslatingAll);
        connect(all, &QPushButton::clicked, this, [this] { launchGuarded(scope_.read(fileTranslationProvider).translateAll()); });
        toolbar->addWidget(all);
    }
    layout_->addLayout(toolbar);
    if (showOutputConfig_) {
        QWidget* panel = outputPanel();
        // Disabling the panel disables its child widgets with it, so the controls inside need no
        // check of their own.
        panel->setEnabled(!state.isTranslatingAll);
        layout_->addWidget(panel);
    }
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    layout_->addWidget(divider);
    // The cards and the drop zone exclude each other: the drop zone is there only while the list
    // is empty, and the first file added replaces it with the card list.
    if (state.hasFiles()) {
        QVBoxLayout* column = addTranslationCardList(layout_);
        for (const auto& file : state.files) {
            column->addWidget(fileCard(file));
        }
        // Fills the space below the last card, so a few cards stay at the top instead of spreading
        // over the height.
        column->addStretch(1);
    } else {
        // The texts are matched to the struct's fields by position, so their order here must
        // follow its declaration. The list of formats comes from the same function that feeds the
        // file picker and the refusal message.
        TranslationDropZone::Texts texts{QStringLiteral("upload_file"),
            tolvane::tr(QStringLiteral("translation.files.drop_here"), QStringLiteral("拖拽文件到此处")),
            tolvane::tr(QStringLiteral("translation.files.release_to_add"), QStringLiteral("松开以添加文件")),
            tolvane::tr(QStringLiteral("translation.files.supported_formats"), QStringLiteral("支持格式：{formats}"),
                {{QStringLiteral("formats"), translatableFileExtensions().join(QStringLiteral("  "))}}),
            tolvane::tr(QStringLiteral("common.select_file"), QStringLiteral("选择文件")), QStringLiteral("translation_files_pick")};
        // Both ways in end at addPaths(): dropped paths go there directly, and the pick button
        // gets there through pickFiles().
        layout_->addWidget(new TranslationDropZone(texts, [this] { pickFiles(); }, [this](const QStringList& paths) { addPaths(paths); }), 1);
    }
}

QWidget* FileTranslationTab::outputPanel()
{
    // Takes a copy of the settings, which each handler copies again, changes in one field and
    // sends back whole. This relies on the panel being rebuilt after every change: if it stayed,
    // choosing a format and then toggling a switch would send the earlier format back along with
    // the switch.
    const FileTranslationOutputConfig config = scope_.read(fileTranslationProvider).state().outputConfig;
    auto* card = translationOutlinedCard();
    card->setObjectName(QStringLiteral("translation_files_output_panel"));
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(14, 12, 14, 12);
    // The title spans all five columns. Both rows below split them two to three, which lines up
    // the format with the layout switch and the directory with the code block switch.
    grid->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.output_config"), QStringLiteral("输出配置")),
                        styleLook(&TextTheme::titleSmall, onSurface())),
        0, 0, 1, 5);
    auto* formatColumn = new QVBoxLayout;
    formatColumn->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.output_format"), QStringLiteral("输出格式")),
        styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    auto* format = new QComboBox;
    format->setObjectName(QStringLiteral("translation_files_output_format"));
    for (FileOutputFormat value : kFileOutputFormats) {
        format->addItem(fileOutputFormatLabel(value), static_cast<int>(value));
    }
    // The enum value is used as the row number, so the values must match the order of
    // kFileOutputFormats, from which the rows are filled.
    format->setCurrentIndex(static_cast<int>(config.format));
    // activated reports only choices made by the user, so selecting the current format in code
    // sends nothing to the notifier.
    connect(format, &QComboBox::activated, this, [this, config](int index) {
        FileTranslationOutputConfig next = config;
        // The index is held to 0 through 5 before the cast, since a negative one would turn into a
        // huge std::size_t. An index of -1 gives the first format. The upper bound is written out,
        // so it has to move when the number of formats changes.
        next.format = kFileOutputFormats[static_cast<std::size_t>(std::clamp(index, 0, 5))];
        scope_.read(fileTranslationProvider).setOutputConfig(next);
    });
    formatColumn->addWidget(format);
    grid->addLayout(formatColumn, 1, 0, 1, 2);

    auto* dirColumn = new QVBoxLayout;
    dirColumn->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.output_directory"), QStringLiteral("输出目录")),
        styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    auto* dirRow = new QHBoxLayout;
    // The button shows the current choice as well as changing it. An empty outputDir stands for
    // the default directory, so it gets a descriptive label instead of a blank one.
    auto* dir = appButton(ButtonVariant::outlined,
        config.outputDir.isEmpty() ? tolvane::tr(QStringLiteral("translation.default_output_dir"), QStringLiteral("默认（translated/ 子目录）"))
                                   : config.outputDir,
        QStringLiteral("translation_files_output_directory"));
    setButtonGlyph(dir, QStringLiteral("folder"));
    connect(dir, &QPushButton::clicked, this, [this, config] {
        launchGuarded(this, pickTranslationFolder(this, tolvane::tr(QStringLiteral("translation.select_output_directory"), QStringLiteral("选择输出目录"))),
            [this, config](std::optional<QString> folder) {
                // No folder in the answer means there is nothing to apply, and the settings stay
                // as they were.
                if (folder) {
                    FileTranslationOutputConfig next = config;
                    next.outputDir = *folder;
                    scope_.read(fileTranslationProvider).setOutputConfig(next);
                }
            });
    });
    dirRow->addWidget(dir, 1);
    // Going back to the default is offered only when a directory has been chosen. It works by
    // emptying outputDir, the same value tested here.
    if (!config.outputDir.isEmpty()) {
        auto* reset = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
            tolvane::tr(QStringLiteral("translation.use_default_dir"), QStringLiteral("使用默认目录")));
        connect(reset, &QToolButton::clicked, this, [this, config] {
            FileTranslationOutputConfig next = config;
            next.outputDir.clear();
            scope_.read(fileTranslationProvider).setOutputConfig(next);
        });
        dirRow->addWidget(reset);
    }
    dirColumn->addLayout(dirRow);
    grid->addLayout(dirColumn, 1, 2, 1, 3);

    auto* layoutSwitch = new QCheckBox(tolvane::tr(QStringLiteral("translation.preserve_layout"), QStringLiteral("保留原始布局")));
    layoutSwitch->setToolTip(tolvane::tr(QStringLiteral("translation.preserve_layout_tip"), QStringLiteral("保持标题层级、表格、代码块等格式")));
    // toggled also fires when code changes the box, unlike the combo box's activated, so the state
    // is set before the handler is connected. The other order could write to the notifier while
    // the panel is still being built. The code block switch below follows the same order.
    layoutSwitch->setChecked(config.preserveLayout);
    connect(layoutSwitch, &QCheckBox::toggled, this, [this, config](bool on) {
        FileTranslationOutputConfig next = config;
        next.preserveLayout = on;
        scope_.read(fileTranslationProvider).setOutputConfig(next);
    });
    grid->addWidget(layoutSwitch, 2, 0, 1, 2);
    auto* codeSwitch = new QCheckBox(tolvane::tr(QStringLiteral("translation.translate_code_blocks"), QStringLiteral("翻译代码块")));
    codeSwitch->setToolTip(tolvane::tr(QStringLiteral("translation.translate_code_blocks_tip"), QStringLiteral("默认关闭（保留原始代码）")));
    codeSwitch->setChecked(config.translateCodeBlocks);
    connect(codeSwitch, &QCheckBox::toggled, this, [this, config](bool on) {
        FileTranslationOutputConfig next = config;
        next.translateCodeBlocks = on;
        scope_.read(fileTranslationProvider).setOutputConfig(next);
    });
    grid->addWidget(codeSwitch, 2, 2, 1, 3);
    return card;
}

// Builds one card, with its status line and buttons chosen by the file's status. The item belongs
// to the state and may be gone by the time a button is pressed, so the handlers capture copies,
// never the reference itself.
QWidget* FileTranslationTab::fileCard(const FileTranslateItem& file)
{
    auto* card = translationOutlinedCard();
    card->setObjectName(QStringLiteral("translation_files_card"));
    auto* column = columnLayout(card, {12, 10, 8, 10});
    auto* row = new QHBoxLayout;
    row->addWidget(translationFileIcon(translationFileExtension(file.name)), 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    texts->addWidget(themedElidedLabel(file.name, 1, styleLook(&TextTheme::bodyLarge, onSurface())));
    auto* status = new QHBoxLayout;
    switch (file.status) {
    case FileTranslateStatus::idle:
        status->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.status_waiting"), QStringLiteral("等待翻译")),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        break;
    case FileTranslateStatus::translating:
        status->addWidget(new CircularProgress(14, 2, schemeColorOf(&ColorScheme::primary)));
        status->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.translating"), QStringLiteral("翻译中…")),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        break;
    case FileTranslateStatus::done:
        status->addWidget(glyphLabel(QStringLiteral("check"), 16, schemeColorOf(&ColorScheme::primary)));
        status->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.status_done"), QStringLiteral("翻译完成")),
            styleLook(&TextTheme::bodySmall, schemeColorOf(&ColorScheme::primary))));
        break;
    case FileTranslateStatus::error:
        status->addWidget(glyphLabel(QStringLiteral("error"), 16, schemeColorOf(&ColorScheme::error)));
        // A failure without a message of its own gets the general text. The label is elided to one
        // line and given the stretch, so a long message uses the width available and doesn't make
        // the card taller.
        status->addWidget(themedElidedLabel(file.errorMessage.value_or(tolvane::tr(QStringLiteral("translation.status_failed"), QStringLiteral("翻译失败"))),
                              1, styleLook(&TextTheme::bodySmall, schemeColorOf(&ColorScheme::error))),
            1);
        break;
    }
    status->addStretch(1);
    texts->addLayout(status);
    // outputPath is optional and is read only behind hasOutputFile(). A finished file without an
    // output file gets no path button, and its translation can be reached through the buttons
    // further down.
    if (file.status == FileTranslateStatus::done && file.hasOutputFile()) {
        auto* path = appButton(ButtonVariant::text, *file.outputPath, QStringLiteral("translation_files_output_path"));
        setButtonGlyph(path, QStringLiteral("folder"));
        // The path is copied into the handler under its own name, and the same copy goes to the
        // clipboard helper and into the message.
        connect(path, &QPushButton::clicked, this, [this, output = *file.outputPath] {
            copyTranslationText(scope_, this, output,
                tolvane::tr(QStringLiteral("translation.copied_path"), QStringLiteral("路径已复制：{path}"), {{QStringLiteral("path"), output}}));
        });
        texts->addWidget(path, 0, Qt::AlignLeft);
    }
    row->addLayout(texts, 1);
    // Expansion is remembered by file id, not by card, so it holds when the cards are rebuilt or
    // the file's position in the list changes.
    const bool expanded = expanded_.contains(file.id);
    if (file.status == FileTranslateStatus::done) {
        auto* view = appIconButton(IconButtonVariant::standard, expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
            expanded ? tolvane::tr(QStringLiteral("translation.collapse"), QStringLiteral("收起"))
                     : tolvane::tr(QStringLiteral("translation.view_translation"), QStringLiteral("查看译文")));
        connect(view, &QToolButton::clicked, this, [this, id = file.id] {
            // remove() tells whether the id was in the set, so one call both collapses an open
            // card and detects a closed one, which is then added.
            if (!expanded_.remove(id)) {
                expanded_.insert(id);
            }
            render();
        });
        row->addWidget(view, 0, Qt::AlignTop);
        auto* save = appIconButton(IconButtonVariant::standard, QStringLiteral("save"),
            tolvane::tr(QStringLiteral("translation.save_translation"), QStringLiteral("保存译文")));
        // Captures the whole item, so saving works with the path and text the file had when this
        // card was built.
        connect(save, &QToolButton::clicked, this, [this, file] { saveTranslated(file); });
        row->addWidget(save, 0, Qt::AlignTop);
    }
    // Retry is offered only after a failure and view and save only after success, so waiting and
    // running files have just the remove button.
    if (file.status == FileTranslateStatus::error) {
        auto* retry = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
            tolvane::tr(QStringLiteral("translation.retranslate"), QStringLiteral("重新翻译")));
        connect(retry, &QToolButton::clicked, this, [this, id = file.id] {
            launchGuarded(scope_.read(fileTranslationProvider).retranslateFile(id));
        });
        row->addWidget(retry, 0, Qt::AlignTop);
    }
    auto* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
        tolvane::tr(QStringLiteral("common.remove"), QStringLiteral("移除")));
    connect(remove, &QToolButton::clicked, this, [this, id = file.id] { scope_.read(fileTranslationProvider).removeFile(id); });
    row->addWidget(remove, 0, Qt::AlignTop);
    column->addLayout(row);
    // Both conditions are needed: a card can be marked as expanded while its file has no
    // translated text, and then no box is added.
    if (expanded && file.translatedContent) {
        auto* box = new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerHigh; }, 8);
        auto* inner = new QVBoxLayout(box);
        auto* text = themedLabel(*file.translatedContent, styleLook(&TextTheme::bodySmall, onSurface()));
        // Lets the user mark and copy part of the translation with the mouse; a QLabel doesn't
        // allow that by default.
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* scroll = framelessScrollArea();
        scroll->setWidget(text);
        scroll->setMaximumHeight(kContentMaxHeight);
        inner->addWidget(scroll);
        column->addWidget(box);
    }
    return card;
}

void FileTranslationTab::pickFiles()
{
    launchGuarded(this, pickTranslationFiles(this, tolvane::tr(QStringLiteral("common.select_file"), QStringLiteral("选择文件")),
                            translatableFileExtensions(), true),
        [this](QStringList paths) {
            // Empty entries are dropped and an empty list stops here. Passed on, a picker closed
            // without a choice would reach addPaths() and be answered with the message about
            // unsupported file types.
            paths.removeAll(QString());
            if (!paths.isEmpty()) {
                addPaths(paths);
            }
        });
}

// Shared end of the picker and the drop zone, so files from either are screened the same way
// before they reach the notifier.
void FileTranslationTab::addPaths(const QStringList& paths)
{
    const auto records = translatableFileRecords(paths);
    // The message appears only when no usable record comes back. If at least one does, the records
    // are added and nothing is said about any path left out.
    if (records.isEmpty()) {
        ScaffoldMessengerX::showInfo(this, tolvane::tr(QStringLiteral("translation.error_unsupported_file_type"), QStringLiteral("不支持的文件类型，支持: {formats}"),
            {{QStringLiteral("formats"), translatableFileExtensions().join(QStringLiteral(", "))}}));
        return;
    }
    scope_.read(fileTranslationProvider).addFiles(records);
}

// Has two outcomes. A file that already has an output on disk isn't written again: a dialog shows
// where it is and offers to copy the path. Otherwise the translated text held in the item goes to
// a save prompt.
void FileTranslationTab::saveTranslated(const FileTranslateItem& file)
{
    if (file.hasOutputFile()) {
        auto* body = themedLabel(*file.outputPath, styleLook(&TextTheme::bodyMedium, onSurface()));
        body->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* copy = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("translation.copy_path"), QStringLiteral("复制路径")));
        auto* confirm = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("translation.confirm"), QStringLiteral("确认")));
        ResponsiveDialogSettings settings;
        settings.icon = glyphLabel(QStringLiteral("check_circle"), 24, schemeColorOf(&ColorScheme::primary));
        settings.title = new DialogTitle(tolvane::tr(QStringLiteral("translation.file_saved"), QStringLiteral("文件已保存")));
        settings.content = body;
        settings.actions = {copy, confirm};
        auto* dialog = new ResponsiveDialog(window(), settings);
        // The dialog is shown without blocking, so it must outlive this function; the attribute
        // has Qt delete it once it is closed.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // With the dialog as the connection's context, the handler is dropped when the dialog is
        // destroyed and can't run on a deleted one. The path is copied because `file` is a
        // reference that may end before the click.
        connect(copy, &QPushButton::clicked, dialog, [this, dialog, output = *file.outputPath] {
            copyTranslationText(scope_, this, output, QString());
            dialog->finishWith(true);
        });
        connect(confirm, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
        dialog->show();
        return;
    }
    // With neither an output file nor translated text there is nothing to save, and the call ends
    // without a message. The check also makes the dereference below valid.
    if (!file.translatedContent) {
        return;
    }
    // The suggested name is built from the source file's name and the "_translated" suffix, which
    // sets it apart from the original.
    launchGuarded(saveTranslationText(this, *file.translatedContent, outputFileName(file.name, QStringLiteral("_translated")),
        kTranslatedFileSave));
}

} // namespace tolvane
