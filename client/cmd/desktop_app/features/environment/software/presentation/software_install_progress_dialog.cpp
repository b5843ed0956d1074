/*
 * Runs one software install and shows it live in a modal-style dialog. Showing the dialog for the
 * first time starts the stream; each event goes through progress_.apply(), and ended() then
 * redraws everything from progress_ and tells the caller when the run is over. All state of the
 * run lives in progress_, so render() can be repeated at will. Until the run ends, the close
 * button, the Escape key and a click on the barrier do not dismiss the dialog.
 */
#include "features/environment/software/presentation/software_install_progress_dialog.h"

#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "features/environment/presentation/widgets/environment_small_views.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

constexpr double kIconSize = 20;
constexpr int kInstallProgressGap = 12;
constexpr int kBarHeight = 6;
constexpr int kLogMaxHeight = 260;
constexpr int kProgressScale = 1000;

} // namespace

// Carries the widgets from make() to the constructor. The base class needs its settings, content
// included, before any member of this class exists, so the widgets are made first and the pointers
// are copied into members afterwards.
struct SoftwareInstallProgressDialog::Parts {
    ResponsiveDialogSettings settings;
    IconLabel* icon;
    QLabel* status;
    QProgressBar* bar;
    QPlainTextEdit* log;
    QPushButton* close;

    static Parts make()
    {
        Parts parts;
        auto* content = new QWidget;
        auto* column = columnLayout(content, {0, 0, 0, 0}, kInstallProgressGap);
        auto* statusRow = rowLayout(8);
        parts.icon = new IconLabel(AppIcon::download, kIconSize, environmentPrimary());
        parts.icon->setObjectName(QStringLiteral("environment_install_icon"));
        statusRow->addWidget(parts.icon);
        parts.status = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()),
            QStringLiteral("environment_install_status"));
        statusRow->addWidget(parts.status, 1);
        column->addLayout(statusRow);
        parts.bar = new QProgressBar;
        parts.bar->setObjectName(QStringLiteral("environment_install_progress"));
        parts.bar->setTextVisible(false);
        parts.bar->setFixedHeight(kBarHeight);
        column->addWidget(parts.bar);
        parts.log = new QPlainTextEdit;
        parts.log->setObjectName(QStringLiteral("environment_install_log"));
        parts.log->setReadOnly(true);
        parts.log->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        parts.log->setMaximumHeight(kLogMaxHeight);
        parts.log->setMinimumHeight(120);
        column->addWidget(parts.log);
        parts.close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
            QStringLiteral("environment_install_close"));
        // Stays disabled until render() sees a finished run.
        parts.close->setEnabled(false);
        parts.settings.title = themedLabel(
            tolvane::tr(QStringLiteral("environment.software.auto_install"), QStringLiteral("自动安装")),
            styleLook(&TextTheme::titleLarge, onSurface()));
        parts.settings.content = content;
        parts.settings.actions = {parts.close};
        parts.settings.barrierDismissible = false;
        return parts;
    }
};

// Delegates so that Parts::make() runs before the base class is constructed. As a parameter of the
// private constructor, parts lives through the base and member initialization that reads it.
SoftwareInstallProgressDialog::SoftwareInstallProgressDialog(QWidget* parent, const SoftwareGrpcService& service,
    QStringList componentIds, SoftwareInstallSteps confirmedSteps, QList<env::SoftwareRegistryEndpoint> registryOverrides,
    std::function<void()> onCompleted)
    : SoftwareInstallProgressDialog(parent, service, std::move(componentIds), std::move(confirmedSteps),
          std::move(registryOverrides), std::move(onCompleted), Parts::make())
{
}

SoftwareInstallProgressDialog::SoftwareInstallProgressDialog(QWidget* parent, const SoftwareGrpcService& service,
    QStringList componentIds, SoftwareInstallSteps confirmedSteps, QList<env::SoftwareRegistryEndpoint> registryOverrides,
    std::function<void()> onCompleted, Parts parts)
    : ResponsiveDialog(parent, parts.settings), service_(service), componentIds_(std::move(componentIds)),
      overrides_(std::move(registryOverrides)), onCompleted_(std::move(onCompleted)), icon_(parts.icon),
      status_(parts.status), bar_(parts.bar), log_(parts.log), close_(parts.close)
{
    setObjectName(QStringLiteral("environment_install_dialog"));
    // Set before the stream can start, since progress_ checks each started step against this plan.
    progress_.setConfirmedPlan(std::move(confirmedSteps));
    connect(close_, &QPushButton::clicked, this, [this] { finishWith(true); });
    // The frame has polished its content by now: apply at once, then on every theme change.
    const auto applyLook = [this] {
        const ThemeData& theme = themeOf(log_);
        log_->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; background: %2; border: 1px solid %3;"
                                           " border-radius: 8px; padding: 6px; }")
                                .arg(cssColor(theme.colorScheme.onSurfaceVariant),
                                    cssColor(theme.colorScheme.surfaceContainerLow),
                                    cssColor(withAlpha(theme.components.divider.color, 0.5))));
        // After the sheet, which puts the application font back; the document keeps its own.
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setFamilies({QStringLiteral("DejaVu Sans Mono")});
        font.setStyleHint(QFont::Monospace);
        font.setPixelSize(12);
        log_->setFont(font);
        log_->document()->setDefaultFont(font);
        bar_->setStyleSheet(progressBarStyleSheet(withAlpha(theme.components.divider.color, 0.3), theme.colorScheme.primary, 3));
    };
    watchTheme(log_, this, applyLook);
    applyLook();
    // Shows the initial state before any event: the preparing text, an indeterminate bar and a
    // disabled close button.
    render();
}

SoftwareInstallProgressDialog::~SoftwareInstallProgressDialog() = default;

void SoftwareInstallProgressDialog::showEvent(QShowEvent* event)
{
    ResponsiveDialog::showEvent(event);
    // A widget can get several show events, for example when hidden and shown again; the flag
    // keeps a second one from starting another install.
    if (!started_) {
        started_ = true;
        start();
    }
}

void SoftwareInstallProgressDialog::keyPressEvent(QKeyEvent* event)
{
    // Swallowed while the install runs, because the base dialog would otherwise handle Escape.
    // Once the run has finished, the key goes through as usual.
    if (event->key() == Qt::Key_Escape && !progress_.finished()) {
        event->accept();
        return;
    }
    ResponsiveDialog::keyPressEvent(event);
}

// Opens the install stream. The handlers are called later and may outlive the dialog, so they
// reach it through a QPointer and check it first.
void SoftwareInstallProgressDialog::start()
{
    QPointer<SoftwareInstallProgressDialog> self(this);
    StreamHandlers<env::SoftwareInstallEvent> handlers;
    handlers.onMessage = [self](const env::SoftwareInstallEvent& event) {
        if (self && self->isVisible()) {
            const bool endedNow = self->progress_.apply(event);
            // A run stopped before its completion event (a step nobody confirmed) must not go on
            // installing behind the dialog.
            if (endedNow && event.type() != env::SOFTWARE_INSTALL_EVENT_TYPE_COMPLETED && self->stream_) {
                self->stream_->cancel();
                self->streamEnded_ = true;
            }
            // Called for every event, not just the last, because ended() also redraws the log and
            // the bar.
            self->ended(endedNow);
        }
    };
    handlers.onFinished = [self](const CallStatus& end) {
        if (!self) {
            return;
        }
        // Recorded before the visibility check, so the flag is right for a hidden dialog as well.
        self->streamEnded_ = true;
        if (!self->isVisible()) {
            return;
        }
        // The user sees the public message; the transport's own text stays out of the dialog.
        self->ended(end.ok() ? self->progress_.endOfStream() : self->progress_.fail(publicErrorMessage(end.status)));
    };
    try {
        stream_ = service_.installSoftware(componentIds_, overrides_, std::move(handlers));
    } catch (const std::exception& error) {
        // The call threw before giving back a stream, so the run is ended here as failed and the
        // user can close the dialog.
        streamEnded_ = true;
        ended(progress_.fail(publicErrorMessage(error)));
    }
}

// Redraws first, so the dialog already shows the outcome and has its close button enabled when the
// callback runs.
void SoftwareInstallProgressDialog::ended(bool endedNow)
{
    render();
    if (endedNow && onCompleted_) {
        onCompleted_();
    }
}

// Derives every widget's state from progress_ alone. It keeps nothing between calls, which lets a
// result that turns from success to failure redraw correctly.
void SoftwareInstallProgressDialog::render()
{
    const QString message = progress_.statusMessage().isEmpty()
        ? tolvane::tr(QStringLiteral("environment.software.install_preparing"), QStringLiteral("准备安装"))
        : progress_.statusMessage();
    status_->setText(message);
    if (!progress_.finished()) {
        icon_->setIcon(AppIcon::download);
        icon_->setColor(themeOf(this).colorScheme.primary);
    } else if (progress_.success()) {
        icon_->setIcon(AppIcon::checkCircle);
        icon_->setColor(statusVisual(this).success);
    } else {
        icon_->setIcon(AppIcon::error);
        icon_->setColor(statusVisual(this).error);
    }
    if (const auto fraction = progress_.fraction()) {
        bar_->setRange(0, kProgressScale);
        // QProgressBar takes integers, so the fraction is scaled: step 2 of 3 becomes 667 of 1000.
        bar_->setValue(int(std::lround(*fraction * kProgressScale)));
    } else {
        // An equal minimum and maximum of 0 makes QProgressBar show a busy indicator, used while
        // the step count is unknown.
        bar_->setRange(0, 0);
    }
    const QString text = progress_.logLines().join(QLatin1Char('\n'));
    // setPlainText() discards the user's selection and scroll position, so it runs only when the
    // log has changed. The view then jumps to the newest entry.
    if (log_->toPlainText() != text) {
        log_->setPlainText(text);
        log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
    }
    close_->setEnabled(progress_.finished());
}

} // namespace tolvane
