/*
 * Shows one document on a page with an app bar above a stack that starts on a spinner. The
 * constructor builds both and then launches read, which loads and decodes the file on a worker and
 * ends in showText or showFailure. Either one adds a widget to the stack, switches to it, sets the
 * phase and emits contentReady. The app bar depends only on the artifact and the file service, so
 * its buttons work in every phase.
 */
#include "features/conversation_tools/preview/document_artifact_preview_page.h"

#include "features/conversation_tools/preview/document_preview_body.h"
#include "features/conversation_tools/preview/document_preview_rules.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/file/file_system_error.h"
#include "core/file/utils/bounded_file_read.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/navigation/page_back_button.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QStringDecoder>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kSpinnerSize = 32;
constexpr double kSpinnerStroke = 3;
constexpr int kAppBarHeight = 56;
constexpr int kAppBarPadding = 8;

// Created on first use and shared by all pages.
const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("DocumentPreview"));
    return log;
}

// Runs on the worker, so it touches no widget and reports trouble by throwing; read turns the
// exception into the failure text.
QString readUtf8(const QString& path)
{
    // The limit is 1 << 20 = 1048576 bytes.
    const QByteArray bytes = readFileBounded(path, DocumentArtifactPreviewPage::kMaxFileBytes);
    // Stateless makes a sequence cut off at the end of the file an error; otherwise the decoder
    // would hold the bytes back for a next call that never comes.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder's call returns a lazy result, and the conversion to QString does the work.
    // hasError therefore tells something only after this line.
    QString text = decode(bytes);
    if (decode.hasError())
        throw FileSystemError(QStringLiteral("the document is not UTF-8 text"), path);
    return text;
}

} // namespace

DocumentArtifactPreviewPage::DocumentArtifactPreviewPage(ArtifactInfo artifact, QWidget* parent)
    : DocumentArtifactPreviewPage(std::move(artifact), FileUtilsService::instance(), parent)
{
}

// The service is held by reference and must outlive the page, since the folder and open buttons
// use it at each click.
DocumentArtifactPreviewPage::DocumentArtifactPreviewPage(ArtifactInfo artifact, FileUtilsService& files, QWidget* parent)
    : QWidget(parent), artifact_(std::move(artifact)), files_(files)
{
    setObjectName(QStringLiteral("document_preview_page"));
    fillWithThemeSurface(this);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    column->addWidget(buildAppBar());
    // Has no parent until addLayout below hands it and its widgets to the page. The first widget
    // added to a stacked layout becomes the current one, so the spinner shows without a further
    // call.
    body_ = new QStackedLayout;
    auto* spinnerBox = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinnerBox);
    spinnerColumn->addWidget(new CircularProgress(kSpinnerSize, kSpinnerStroke, QColor()), 0, Qt::AlignCenter);
    body_->addWidget(spinnerBox);
    column->addLayout(body_, 1);

    // Comes last because a QCoro task runs at once up to its first suspension, and its result
    // handlers need body_ to be in place.
    launchGuarded(read(QPointer(this), artifact_.openPath()));
}

// Static, with a guarded pointer, because the page may be closed while the worker still reads. The
// path is passed by value, so nothing on the worker reaches into the page, and self is tested
// after the wait before each use.
QCoro::Task<void> DocumentArtifactPreviewPage::read(QPointer<DocumentArtifactPreviewPage> self, QString path)
{
    try {
        auto reading = runOnWorker([path] { return readUtf8(path); });
        const QString text = co_await reading;
        if (self)
            self->showText(text);
    } catch (const FileTooLargeError& tooLarge) {
        // This handler must stay ahead of the catch-all, which would otherwise replace the size
        // message with the general one. The failure is logged even when the page is already gone.
        logger().w(QStringLiteral("文档过大，不预览"), {.error = LogError(std::current_exception())});
        if (self)
            self->showFailure(tolvane::tr(QStringLiteral("document.preview.too_large"),
                QStringLiteral("{name} 文件过大（{size} MB），最大支持 {limit} MB"),
                {{QStringLiteral("name"), DocumentPreviewRules::fileName(tooLarge.path())},
                    {QStringLiteral("size"), wholeMegabytes(tooLarge.bytes())},
                    {QStringLiteral("limit"), wholeMegabytes(tooLarge.maxBytes())}}));
    } catch (...) {
        // Takes every other failure, among them text that is not UTF-8 and anything thrown while
        // showText builds the view.
        logger().w(QStringLiteral("读取文档预览失败"), {.error = LogError(std::current_exception())});
        if (self)
            self->showFailure(tolvane::tr(QStringLiteral("document.preview.read_failed"), QStringLiteral("无法读取文件：{error}"),
                {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
    }
}

bool DocumentArtifactPreviewPage::canPreview(const ArtifactInfo& artifact)
{
    return DocumentPreviewRules::canPreview(artifact);
}

// Called before body_ exists, so it must not use it.
QWidget* DocumentArtifactPreviewPage::buildAppBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("document_preview_app_bar"));
    bar->setFixedHeight(kAppBarHeight);
    auto* row = rowLayout(bar, {kAppBarPadding, 0, kAppBarPadding, 0});
    row->addWidget(pageBackButton(QStringLiteral("document_preview_back"), [this] { emit closeRequested(); }, this));
    // An artifact without a title shows its file name, so a path ending in "docs/plan.md" reads
    // "plan.md".
    const QString title = artifact_.title.isEmpty() ? DocumentPreviewRules::fileName(artifact_.openPath()) : artifact_.title;
    // The stretch of 1 gives the title all the spare width, which pushes the three buttons to the
    // right edge.
    row->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::titleMedium, onSurface()),
                       QStringLiteral("document_preview_title")),
        1, Qt::AlignVCenter);

    auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
        tolvane::tr(QStringLiteral("document.preview.copy_path"), QStringLiteral("复制路径")),
        QStringLiteral("document_preview_copy_path"));
    connect(copy, &QToolButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(artifact_.openPath()); });
    auto* folder = appIconButton(IconButtonVariant::standard, QStringLiteral("folder_open"),
        tolvane::tr(QStringLiteral("document.preview.open_directory"), QStringLiteral("打开所在目录")),
        QStringLiteral("document_preview_open_directory"));
    // Without a known folder there is nothing to open. The other two buttons stay enabled.
    folder->setEnabled(!artifact_.openDirPath().isEmpty());
    connect(folder, &QToolButton::clicked, this,
        [this] { launchGuarded(files_.openDirectory(artifact_.openDirPath())); });
    auto* open = appIconButton(IconButtonVariant::standard, QStringLiteral("open_in_new"),
        tolvane::tr(QStringLiteral("document.preview.open_system_app"), QStringLiteral("用系统应用打开")),
        QStringLiteral("document_preview_open_system_app"));
    connect(open, &QToolButton::clicked, this, [this] { launchGuarded(files_.openFile(artifact_.openPath())); });
    row->addWidget(copy);
    row->addWidget(folder);
    row->addWidget(open);
    return bar;
}

// The spinner stays in the stack behind the new widget. The phase is set before the signal, so a
// listener that asks for phase() already sees shown.
void DocumentArtifactPreviewPage::showText(const QString& text)
{
    auto* body = new DocumentPreviewBody(artifact_.openPath(), text);
    body_->addWidget(body);
    body_->setCurrentWidget(body);
    phase_ = Phase::shown;
    emit contentReady();
}

// contentReady is emitted here too: it means that reading has ended, not that it worked, and
// phase() tells the two apart.
void DocumentArtifactPreviewPage::showFailure(const QString& text)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {kFailureInset, kFailureInset, kFailureInset, kFailureInset});
    auto* label = themedLabel(text,
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("document_preview_read_failed"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // At most six lines.
    label->setMaximumHeight(kFailureLines * label->fontMetrics().lineSpacing());
    // Equal stretches above and below keep the message in the middle of the page.
    column->addStretch(1);
    column->addWidget(label);
    column->addStretch(1);
    body_->addWidget(box);
    body_->setCurrentWidget(box);
    phase_ = Phase::failed;
    emit contentReady();
}

} // namespace tolvane
