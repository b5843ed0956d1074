/*
 * Shows a model download as four stage rows, a progress bar and a byte count. The constructor
 * builds the body, subscribes to the provider and queues startDownload(), which awaits the
 * notifier's download. Meanwhile each provider change runs refresh(), which redraws everything
 * from the notifier's progress. The close button and Escape both go through close(), and
 * canClose() decides whether it takes effect. Because the awaited call can outlast the dialog, a
 * shared flag tells the coroutine whether the dialog still exists.
 */
#include "features/voice/presentation/system_tts/system_tts_model_download_dialog.h"

#include "features/voice/state/system_tts/system_tts_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "core/labels/format_utils.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

constexpr double kStageGlyph = 20;

struct StageSpec {
    const char* key;
    const char* glyph;
};
// The order must match the numbers from stageIndex(), which refresh() compares with the row
// positions.
constexpr StageSpec kStages[4] = {
    {"llm.system_tts.download_stage.downloading", "download"},
    {"llm.system_tts.download_stage.verifying", "verified"},
    {"llm.system_tts.download_stage.installing", "install_desktop"},
    {"llm.system_tts.download_stage.completed", "check_circle_outline"},
};

// Gives the row of the current stage, or -1 without progress or for an unlisted stage, which
// leaves every row unmarked. A failure maps to row 0, so the error icon appears on the first row
// whichever stage was under way.
int stageIndex(const sp::SystemTTSModelDownloadProgress* progress)
{
    if (!progress) {
        return -1;
    }
    switch (progress->stage()) {
    case sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_DOWNLOADING: return 0;
    case sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_VERIFYING: return 1;
    case sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_INSTALLING: return 2;
    case sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_COMPLETED: return 3;
    case sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_FAILED: return 0;
    default: return -1;
    }
}

// The base class needs its content before this class's members exist, so it gets an empty widget
// that the constructor fills afterwards.
ResponsiveDialogSettings frameFor(QPushButton* close)
{
    const QString title = t("llm.system_tts.download_title");
    return titledDialogSettings(title, new QWidget, {close});
}

} // namespace

std::optional<double> systemTTSDownloadFraction(const sp::SystemTTSModelDownloadProgress* progress)
{
    if (!progress || progress->total_bytes() == 0) {
        return std::nullopt;
    }
    // 3 of 4 bytes give 0.75; a count beyond the total is held at 1.0 so the bar and percentage
    // cannot run over.
    return std::clamp(double(progress->downloaded_bytes()) / double(progress->total_bytes()), 0.0, 1.0);
}

QString systemTTSFormatMiB(std::uint64_t bytes)
{
    const double mib = double(bytes) / 1048576.0;
    // Rounds to one decimal: 5,505,024 bytes are 5.25 MiB, which becomes 52.5, then 53, and reads
    // "5.3".
    return QString::number(std::round(mib * 10.0) / 10.0, 'f', 1);
}

SystemTTSModelDownloadDialog::SystemTTSModelDownloadDialog(QWidget* parent, ProviderContainer& scope, sp::SystemTTSModel model)
    : ResponsiveDialog(parent, frameFor(appButton(ButtonVariant::text, t("llm.system_tts.download_close"),
                                                   QStringLiteral("llm_system_tts_download_close"))))
    , scope_(scope)
    , model_(std::move(model))
{
    // The button was made in the base initialiser, where no member could hold it, so it is found
    // again by its object name.
    close_ = findChild<QPushButton*>(QStringLiteral("llm_system_tts_download_close"));
    connect(close_, &QPushButton::clicked, this, [this] { close(); });
    // Takes the first direct child widget of the content box as the placeholder from frameFor(),
    // so anything placed before it there would receive the body instead.
    auto* holder = contentBox()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).value(0);
    auto* column = columnLayout(holder, {0, 0, 0, 0});
    column->addWidget(buildBody());
    // The lambda holds its own share of the flag, because destroyed is emitted from QObject's
    // destructor, when this class's members are already gone.
    connect(this, &QObject::destroyed, [mounted = mounted_] { *mounted = false; });
    subscription_ = scope_.listen(systemTTSProvider, this, [this] { refresh(); });
    refresh();
    // Queued, so the download starts from the event loop after the constructor has returned. With
    // the dialog as context, Qt drops the call if the dialog is destroyed first.
    QMetaObject::invokeMethod(this, [this] { launchGuarded(startDownload()); }, Qt::QueuedConnection);
}

// The dialog's answer is discarded, so a caller learns that it closed but not whether the model
// was installed.
QCoro::Task<void> SystemTTSModelDownloadDialog::show(QWidget* parent, ProviderContainer& scope, sp::SystemTTSModel model)
{
    auto* dialog = new SystemTTSModelDownloadDialog(parent, scope, std::move(model));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    auto answering = AppDialog::answerOf(dialog);
    co_await std::move(answering);
}

QWidget* SystemTTSModelDownloadDialog::buildBody()
{
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, 12);
    QLabel* description = themedLabel(t("llm.system_tts.download_description", nullptr,
                                          {{QStringLiteral("name"), QString::fromStdString(model_.display_name())}}),
        styleLook(&TextTheme::bodyMedium, onSurface()));
    description->setWordWrap(true);
    column->addWidget(description);

    auto* stages = new QWidget;
    stages->setObjectName(QStringLiteral("llm_system_tts_download_stages"));
    auto* list = columnLayout(stages, {0, 0, 0, 0}, 4);
    // Each row holds both an icon and a spinner; refresh() shows exactly one of them.
    for (int i = 0; i < 4; ++i) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("llm_system_tts_download_stage_%1").arg(i));
        auto* line = rowLayout(row, {0, 4, 0, 4}, 12);
        rows_[i].glyph = QString::fromLatin1(kStages[i].glyph);
        rows_[i].icon = glyphLabel(rows_[i].glyph, kStageGlyph, onSurfaceVariant());
        rows_[i].icon->setFixedSize(int(kStageGlyph), int(kStageGlyph));
        line->addWidget(rows_[i].icon);
        rows_[i].spinner = new CircularProgress(kStageGlyph, 2, schemeColorOf(&ColorScheme::primary));
        rows_[i].spinner->setFixedSize(int(kStageGlyph), int(kStageGlyph));
        line->addWidget(rows_[i].spinner);
        line->addWidget(themedLabel(t(kStages[i].key), styleLook(&TextTheme::bodyMedium, onSurface())), 1);
        list->addWidget(row);
    }
    column->addWidget(stages);

    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("llm_system_tts_download_progress"));
    progress_->setTextVisible(false);
    progress_->setFixedHeight(4);
    // Steps of a tenth of a percent, matching the factor of 1000 in refresh().
    progress_->setRange(0, 1000);
    column->addWidget(progress_);
    bytes_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("llm_system_tts_download_bytes"));
    bytes_->setAlignment(Qt::AlignRight);
    column->addWidget(bytes_);
    failed_ = themedLabel(t("llm.system_tts.download_failed"), styleLook(&TextTheme::bodyMedium, schemeColorOf(&ColorScheme::error)),
        QStringLiteral("llm_system_tts_download_failed"));
    failed_->setWordWrap(true);
    column->addWidget(failed_);
    return body;
}

// A running download blocks closing. Otherwise either held progress or the end of this dialog's
// own call is enough; before both, just after opening, the dialog stays shut to closing so that
// the queued start is not skipped.
bool SystemTTSModelDownloadDialog::canClose() const
{
    const SystemTTSNotifier& notifier = scope_.read(systemTTSProvider);
    if (notifier.modelDownloading()) {
        return false;
    }
    return notifier.modelDownloadProgress().has_value() || callEnded_;
}

void SystemTTSModelDownloadDialog::refresh()
{
    const SystemTTSNotifier& notifier = scope_.read(systemTTSProvider);
    const auto& held = notifier.modelDownloadProgress();
    // Points into the notifier's optional value, so it is used within this call only.
    const sp::SystemTTSModelDownloadProgress* progress = held ? &*held : nullptr;
    const bool failedStage = progress && progress->stage() == sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_FAILED;
    const bool completed = progress && progress->stage() == sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_COMPLETED;
    const int index = stageIndex(progress);
    const ThemeData& theme = themeOf(this);
    for (int i = 0; i < 4; ++i) {
        // While installing, index is 2: rows 0 and 1 get a check, row 2 spins and row 3 keeps its
        // own glyph. On completion nothing spins, and the completed flag also checks row 3, which
        // i < index would leave out.
        const bool spinning = progress && !failedStage && !completed && i == index;
        rows_[i].spinner->setVisible(spinning);
        rows_[i].icon->setVisible(!spinning);
        QString glyph = rows_[i].glyph;
        QColor color = theme.colorScheme.onSurfaceVariant;
        if (failedStage && i == index) {
            glyph = QStringLiteral("error_outline");
            color = theme.colorScheme.error;
        } else if (i < index || completed) {
            glyph = QStringLiteral("check_circle");
            color = theme.colorScheme.primary;
        }
        rows_[i].icon->setPixmap(glyphPixmap(glyph, kStageGlyph, color, devicePixelRatioF()));
        rows_[i].icon->setProperty("glyph", glyph);
    }
    const auto fraction = systemTTSDownloadFraction(progress);
    // Without a known total there is no fraction, so the bar and byte count are hidden.
    progress_->setVisible(fraction.has_value());
    bytes_->setVisible(fraction.has_value());
    if (fraction) {
        // A fraction of 0.3337 sets the bar to 334.
        progress_->setValue(int(std::lround(*fraction * 1000)));
        bytes_->setText(t("llm.system_tts.download_bytes", nullptr,
            {{QStringLiteral("downloaded"), systemTTSFormatMiB(progress->downloaded_bytes())},
                {QStringLiteral("total"), systemTTSFormatMiB(progress->total_bytes())},
                {QStringLiteral("percent"), formatPercent(*fraction)}}));
    }
    // Also a download that ended without any finished stage tells the user it failed.
    failed_->setVisible(failedStage || (callFailed_ && !progress && !notifier.modelDownloading()));
    // Uses the same test as close(), so a visible button is one that works.
    close_->setVisible(canClose());
}

void SystemTTSModelDownloadDialog::close()
{
    if (!canClose()) {
        return;
    }
    // Clears the ended progress before finishing, so that a dialog opened later does not begin
    // with the old result.
    scope_.read(systemTTSProvider).clearModelDownloadProgress();
    finishWith(false);
}

void SystemTTSModelDownloadDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape is taken here so that it obeys canClose() too; other keys keep the base handling.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    ResponsiveDialog::keyPressEvent(event);
}

QCoro::Task<void> SystemTTSModelDownloadDialog::startDownload()
{
    // A copy in the coroutine's frame, which stays readable even when the dialog is deleted during
    // the wait.
    const auto mounted = mounted_;
    bool failed = false;
    SystemTTSNotifier& notifier = scope_.read(systemTTSProvider);
    try {
        auto downloading = notifier.downloadModel(QString::fromStdString(model_.model_id()));
        co_await std::move(downloading);
    } catch (...) {
        failed = true;  // the progress, or its absence, tells the user
    }
    // After the wait no member may be touched before this check, since the dialog may be gone.
    if (!*mounted) {
        co_return;
    }
    // A start refused because a download runs follows that one: closing still waits for its end.
    callEnded_ = true;
    // The flag alone shows no error: refresh() also requires that no progress is held and no
    // download runs.
    callFailed_ = failed;
    refresh();
}

} // namespace tolvane
