#include "features/voice_production/presentation/pages/editor/import_chapter_text_dialog.h"

#include "features/voice_production/domain/models/role_info.h"
#include "features/voice_production/presentation/pages/editor/chapter_text_file.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "features/translation/presentation/widgets/translation_file_pickers.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/file/utils/bounded_file_read.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/dialogs/open_deleting_on_close.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

namespace {
const TaggedLogger& importChapterLog()
{
    static const TaggedLogger logger(QStringLiteral("ChapterImport"));
    return logger;
}

struct ImportMode {
    const char* mode;
    const char* labelKey;
    const char* label;
    const char* glyph;
};
constexpr ImportMode kModes[] = {
    {"replace", "novel.import_mode_replace", "替换", "swap_horiz"},
    {"append", "novel.import_mode_append", "追加", "playlist_add"},
    {"raw_only", "novel.import_mode_raw_only", "仅存草稿", "draft"},
};

} // namespace

QString importDefaultRole(const QString& typed)
{
    const QString role = typed.trimmed();
    return role.isEmpty() ? kNarrationRole : role;
}

QString importModeHint(const QString& mode)
{
    if (mode == QStringLiteral("replace")) {
        return tolvane::tr(QStringLiteral("novel.import_mode_replace_hint"), QStringLiteral("清空现有台词行，将文本按段落拆分为新台词行"));
    }
    if (mode == QStringLiteral("append")) {
        return tolvane::tr(QStringLiteral("novel.import_mode_append_hint"), QStringLiteral("保留现有台词行，将文本追加到末尾"));
    }
    if (mode == QStringLiteral("raw_only")) {
        return tolvane::tr(QStringLiteral("novel.import_mode_raw_only_hint"), QStringLiteral("仅保存原始草稿文本，不生成台词行（可后续手动分行）"));
    }
    return {};
}

struct ImportChapterTextDialog::Parts {
    ResponsiveDialogSettings frame;
    QList<QPushButton*> modes;
    QLabel* hint = nullptr;
    QVBoxLayout* fileChip = nullptr;
    QPlainTextEdit* content = nullptr;
    QToolButton* read = nullptr;
    QWidget* roleBox = nullptr;
    QLineEdit* role = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* import = nullptr;
};

ImportChapterTextDialog::Parts ImportChapterTextDialog::buildParts()
{
    Parts parts;
    const QString title = tolvane::tr(QStringLiteral("novel.import_chapter_text"), QStringLiteral("导入章节文本"));
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 10);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.import_mode"), QStringLiteral("导入方式")), styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    auto* segments = rowLayout(0);
    for (const ImportMode& mode : kModes) {
        auto* segment = appButton(ButtonVariant::filterChip, t(mode.labelKey, mode.label),
            QStringLiteral("voice_import_mode_") + QString::fromLatin1(mode.mode));
        setButtonGlyph(segment, QString::fromLatin1(mode.glyph));
        segment->setCheckable(true);
        segments->addWidget(segment);
        parts.modes << segment;
    }
    segments->addStretch(1);
    column->addLayout(segments);
    parts.hint = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    parts.hint->setWordWrap(true);
    column->addWidget(parts.hint);
    auto* chip = new QWidget;
    parts.fileChip = new QVBoxLayout(chip);
    parts.fileChip->setContentsMargins(0, 0, 0, 0);
    column->addWidget(chip);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.text_content"), QStringLiteral("文本内容")), styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    auto* contentRow = new QHBoxLayout;
    parts.content = new QPlainTextEdit;
    parts.content->setObjectName(QStringLiteral("voice_import_content"));
    parts.content->setPlaceholderText(tolvane::tr(QStringLiteral("novel.paste_or_read_hint"), QStringLiteral("粘贴章节内容，或点击下方按钮从文件读取…")));
    parts.content->setMinimumHeight(parts.content->fontMetrics().lineSpacing() * 6);
    parts.content->setMaximumHeight(parts.content->fontMetrics().lineSpacing() * 10 + 16);
    contentRow->addWidget(parts.content, 1);
    parts.read = appIconButton(IconButtonVariant::standard, QStringLiteral("upload_file"),
        tolvane::tr(QStringLiteral("novel.read_from_file"), QStringLiteral("从文件读取")), QStringLiteral("voice_import_read_file"));
    contentRow->addWidget(parts.read, 0, Qt::AlignBottom);
    column->addLayout(contentRow);
    auto* role = new ThemedTextField(tolvane::tr(QStringLiteral("novel.default_role"), QStringLiteral("默认角色")), QStringLiteral("voice_import_default_role"));
    role->lineEdit()->setPlaceholderText(tolvane::tr(QStringLiteral("novel.default_role_hint"), QStringLiteral("导入行的初始角色名（可后续批量修改）")));
    role->lineEdit()->setText(kNarrationRole);
    parts.role = role->lineEdit();
    parts.roleBox = role;
    column->addWidget(role);
    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")), QStringLiteral("voice_import_cancel"));
    parts.import = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.import"), QStringLiteral("导入")), QStringLiteral("voice_import_confirm"));
    parts.frame = titledDialogSettings(title, content, {parts.cancel, parts.import}, {.scrollable = true});
    return parts;
}

ImportChapterTextDialog* ImportChapterTextDialog::open(QWidget* parent, ProviderContainer& scope, QString projectId, QString chapterId,
    std::function<void()> onImported)
{
    return openDeletingOnClose(new ImportChapterTextDialog(parent, scope, std::move(projectId), std::move(chapterId), std::move(onImported), buildParts()));
}

ImportChapterTextDialog::ImportChapterTextDialog(QWidget* parent, ProviderContainer& scope, QString projectId, QString chapterId,
    std::function<void()> onImported, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , scope_(scope)
    , projectId_(std::move(projectId))
    , chapterId_(std::move(chapterId))
    , onImported_(std::move(onImported))
    , modes_(parts.modes)
    , hint_(parts.hint)
    , fileChip_(parts.fileChip)
    , content_(parts.content)
    , roleBox_(parts.roleBox)
    , role_(parts.role)
    , import_(parts.import)
{
    setObjectName(QStringLiteral("voice_import_dialog"));
    for (int i = 0; i < modes_.size(); ++i) {
        connect(modes_[i], &QPushButton::clicked, this, [this, i] { setMode(QString::fromLatin1(kModes[i].mode)); });
    }
    connect(content_, &QPlainTextEdit::textChanged, this, &ImportChapterTextDialog::refreshImport);
    connect(parts.read, &QToolButton::clicked, this, &ImportChapterTextDialog::pickFile);
    connect(parts.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(import_, &QPushButton::clicked, this, &ImportChapterTextDialog::doImport);
    setMode(mode_);
    refreshImport();
}

void ImportChapterTextDialog::setMode(const QString& mode)
{
    mode_ = mode;
    for (int i = 0; i < modes_.size(); ++i) {
        modes_[i]->setChecked(mode_ == QString::fromLatin1(kModes[i].mode));
    }
    static_cast<QLabel*>(hint_)->setText(importModeHint(mode_));
    roleBox_->setVisible(mode_ != QStringLiteral("raw_only"));
}

void ImportChapterTextDialog::refreshImport()
{
    import_->setEnabled(!importing_ && !content_->toPlainText().trimmed().isEmpty());
    import_->setText(importing_ ? QStringLiteral("…") : tolvane::tr(QStringLiteral("common.import"), QStringLiteral("导入")));
}

void ImportChapterTextDialog::showFile()
{
    clearLayout(fileChip_);
    if (fileName_.isEmpty()) {
        return;
    }
    auto* row = new QHBoxLayout;
    row->addWidget(glyphLabel(QStringLiteral("description"), 16, onSurfaceVariant()));
    row->addWidget(themedLabel(fileName_, styleLook(&TextTheme::labelMedium, onSurface())));
    auto* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")),
        QStringLiteral("voice_import_remove_file"));
    connect(remove, &QToolButton::clicked, this, [this] {
        QMetaObject::invokeMethod(this, [this] {
            fileName_.clear();
            content_->clear();
            showFile();
        }, Qt::QueuedConnection);
    });
    row->addWidget(remove);
    row->addStretch(1);
    fileChip_->addLayout(row);
}

void ImportChapterTextDialog::pickFile()
{
    QPointer<ImportChapterTextDialog> self(this);
    const QString title = tolvane::tr(QStringLiteral("novel.read_from_file"), QStringLiteral("从文件读取"));
    const QStringList extensions = {QStringLiteral("txt"), QStringLiteral("md")};
    launchGuarded([self, title, extensions]() -> QCoro::Task<void> {
        const QStringList files = co_await pickTranslationFiles(self.data(), title, extensions, false);
        if (!self || files.isEmpty() || files.first().isEmpty()) {
            co_return;
        }
        const QString path = files.first();
        const QString name = QFileInfo(path).fileName();
        QString text;
        try {
            // Named, not a temporary of the co_await: GCC 12 may destroy such a temporary twice.
            QCoro::Task<QString> reading = runOnWorker([path] { return readChapterTextFile(path); });
            text = co_await std::move(reading);
        } catch (const FileTooLargeError& tooLarge) {
            importChapterLog().w(QStringLiteral("章节文本文件过大，未读取"));
            if (self) {
                ScaffoldMessengerX::showError(self, tolvane::tr(QStringLiteral("novel.file_too_large"),
                    QStringLiteral("{name} 文件过大（{size} MB），最大支持 {limit} MB"),
                    {{QStringLiteral("name"), name}, {QStringLiteral("size"), wholeMegabytes(tooLarge.bytes())},
                        {QStringLiteral("limit"), wholeMegabytes(tooLarge.maxBytes())}}));
            }
            co_return;
        } catch (...) {
            importChapterLog().w(QStringLiteral("章节文本文件无法读取为 UTF-8 文本"));
            if (self) {
                ScaffoldMessengerX::showError(self, tolvane::tr(QStringLiteral("novel.read_file_failed"), QStringLiteral("无法读取文件：{name}"),
                    {{QStringLiteral("name"), name}}));
            }
            co_return;
        }
        if (!self) {
            co_return;
        }
        self->fileName_ = name;
        self->content_->setPlainText(text);
        self->showFile();
    });
}

void ImportChapterTextDialog::doImport()
{
    const QString text = content_->toPlainText().trimmed();
    if (text.isEmpty() || importing_) {
        return;
    }
    importing_ = true;
    refreshImport();
    QPointer<ImportChapterTextDialog> self(this);
    const QString role = importDefaultRole(role_->text());
    launchGuarded([self, scope = &scope_, projectId = projectId_, chapterId = chapterId_, text, role, mode = mode_]() -> QCoro::Task<void> {
        try {
            const TextImportResult result = co_await scope->read(voiceProductionServiceProvider)->importChapterText(projectId, chapterId, text, role, mode);
            if (!self) {
                co_return;
            }
            if (self->onImported_) {
                self->onImported_();
            }
            ScaffoldMessengerX::showSuccess(self, tolvane::tr(QStringLiteral("novel.import_success"), QStringLiteral("导入完成：{chars} 字，生成 {lines} 行"),
                {{QStringLiteral("chars"), result.charsImported}, {QStringLiteral("lines"), result.linesCreated}}));
            self->finishWith(true);
        } catch (...) {
            if (self) {
                ScaffoldMessengerX::showError(self, tolvane::tr(QStringLiteral("novel.import_failed"), QStringLiteral("导入失败: {error}"),
                    {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
                self->importing_ = false;
                self->refreshImport();
            }
        }
    });
}

} // namespace tolvane::voice_production
