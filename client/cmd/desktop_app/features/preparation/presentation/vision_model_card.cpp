/*
 * Shows the shared preparation state as a status line, an engine line, a progress bar and three
 * buttons. A click launches a coroutine of the controller; the controller changes its state, the
 * scope's listener calls sync, and sync rewrites the widgets from that state. The card keeps no
 * copy of the phase, so the buttons never set texts or visibility themselves. sync uses all these
 * widgets, so it may run only once they have been created.
 */
#include "features/preparation/presentation/vision_model_card.h"

#include "features/preparation/presentation/builtin_model_preparation_controls.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

using Phase = VisionModelPreparationPhase;

constexpr int padding = 16;
constexpr int sectionGap = 12;
constexpr double titleIconSize = 20;
constexpr double cornerRadius = 12;

} // namespace

VisionModelCard::VisionModelCard(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("vision_model_card"));
    auto* column = columnLayout(this, {padding, padding, padding, padding}, sectionGap);

    auto* header = rowLayout(8);
    header->addWidget(new IconLabel(AppIcon::image, titleIconSize, [](const ThemeData& t) { return t.colorScheme.primary; }));
    header->addWidget(themedLabel(tolvane::tr(QStringLiteral("vision.model.title"), QStringLiteral("内置图文模型")),
                          styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)),
        1);
    column->addLayout(header);
    // Created empty; sync fills in the text. Word wrap lets the longer sentences break instead of
    // widening the card.
    text_ = themedLabel({}, styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("visual_model_status"));
    text_->setWordWrap(true);
    column->addWidget(text_);
    runtime_ = themedLabel({}, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("visual_model_runtime"));
    column->addWidget(runtime_);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("visual_model_progress"));
    progress_->setTextVisible(false);
    progress_->setFixedHeight(4);
    column->addWidget(progress_);
    auto* buttons = new QWidget;
    auto* row = new FlowLayout(8, 8, buttons);
    prepare_ = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("vision.prepare.action"), QStringLiteral("准备图文模型")),
        QStringLiteral("visual_model_prepare"));
    setButtonIcon(prepare_, AppIcon::download);
    cancel_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        QStringLiteral("visual_model_cancel"));
    refresh_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("vision.prepare.refresh"), QStringLiteral("重新检查")),
        QStringLiteral("visual_model_refresh"));
    setButtonIcon(refresh_, AppIcon::refresh);
    row->addWidget(prepare_);
    row->addWidget(cancel_);
    row->addWidget(refresh_);
    column->addWidget(buttons);
    // The card is the context object, so the connections end with it. The launched work belongs to
    // the controller and may go on after the card is gone.
    connect(prepare_, &QPushButton::clicked, this, [this] { launchGuarded(controller().prepare()); });
    connect(cancel_, &QPushButton::clicked, this, [this] { launchGuarded(controller().cancel()); });
    connect(refresh_, &QPushButton::clicked, this, [this] { launchGuarded(controller().refresh()); });
    // Listening starts before the first sync, so no change can fall between the two; that sync
    // gives the widgets their first content without waiting for a change.
    watching_ = scope_.listen(visionModelPreparationProvider, this, [this] { sync(); });
    sync();
    // One check just after the first build, unless the card is gone by then.
    QPointer<VisionModelCard> self(this);
    // The zero timer fires once control is back in the event loop. refresh sets the state before
    // it first suspends, so a direct call would change shared state in the middle of building the
    // widgets. If another card already has a run going, the busy flag makes this call return
    // without effect.
    QTimer::singleShot(0, this, [self] {
        if (self) {
            launchGuarded(self->controller().refresh());
        }
    });
}

VisionModelPreparationController& VisionModelCard::controller()
{
    // Looked up at each use, so the card stores no reference to a holder whose lifetime the scope
    // manages.
    return scope_.read(visionModelPreparationProvider);
}

QString VisionModelCard::statusText(const VisionModelPreparationState& state)
{
    switch (state.phase) {
    case Phase::checking:
        return tolvane::tr(QStringLiteral("vision.prepare.checking"), QStringLiteral("正在检查图文模型…"));
    case Phase::missing:
        // Damaged files also arrive as missing, because that phase only means not installed:
        // installed false with file state invalid gives the damaged text. The record is optional
        // and has to be tested first.
        if (state.model && state.model->fileState == BuiltinModelFileState::invalid) {
            return tolvane::tr(QStringLiteral("vision.prepare.invalid"), QStringLiteral("图文模型文件损坏，请重新准备。"));
        }
        return tolvane::tr(QStringLiteral("vision.prepare.missing"),
            QStringLiteral("准备约 228 MB 的图文模型后，可在本机索引与搜索图片。"));
    case Phase::preparing:
        return tolvane::tr(QStringLiteral("vision.prepare.preparing"), QStringLiteral("正在下载并校验图文模型…"));
    case Phase::cancelling:
        return tolvane::tr(QStringLiteral("vision.prepare.cancelling"), QStringLiteral("正在取消准备…"));
    case Phase::ready:
        return tolvane::tr(QStringLiteral("vision.prepare.ready"), QStringLiteral("图文模型文件已校验就绪"));
    // A failed check ends in this phase too, so the sentence also appears when no download was
    // started.
    case Phase::failed:
        return tolvane::tr(QStringLiteral("vision.prepare.failed"), QStringLiteral("模型准备失败，请检查网络与存储后重试。"));
    case Phase::cancelled:
        return tolvane::tr(QStringLiteral("vision.prepare.cancelled"), QStringLiteral("准备已取消，可重试。"));
    }
    // The switch has no default, which lets a compiler warn about an unhandled phase; this line is
    // reached only by a value outside the enum.
    return {};
}

std::optional<QString> VisionModelCard::runtimeText(const VisionModelPreparationState& state)
{
    // The controller attaches no record while it checks, prepares or cancels, so the engine line
    // disappears during a run and returns with a result that carries a record.
    if (!state.model) {
        return std::nullopt;
    }
    switch (state.model->runtimeState) {
    case BuiltinModelRuntimeState::loaded:
        return tolvane::tr(QStringLiteral("vision.runtime.loaded"), QStringLiteral("双塔推理引擎已加载"));
    case BuiltinModelRuntimeState::closed:
        return tolvane::tr(QStringLiteral("vision.runtime.closed"), QStringLiteral("推理引擎已关闭"));
    case BuiltinModelRuntimeState::unloaded:
        return tolvane::tr(QStringLiteral("vision.runtime.unloaded"), QStringLiteral("推理引擎按需加载"));
    case BuiltinModelRuntimeState::notStarted:
        return tolvane::tr(QStringLiteral("vision.runtime.notStarted"), QStringLiteral("推理引擎尚未启动"));
    // Treated like an absent record: the caller hides the line instead of showing an unclear
    // state.
    case BuiltinModelRuntimeState::unspecified:
        break;
    }
    return std::nullopt;
}

void VisionModelCard::sync()
{
    const VisionModelPreparationState& state = controller().state();
    const Phase phase = state.phase;
    text_->setText(statusText(state));
    const std::optional<QString> runtime = runtimeText(state);
    // Hiding the label, rather than only emptying it, keeps the column from reserving a row and a
    // gap for it.
    runtime_->setVisible(runtime.has_value());
    runtime_->setText(runtime.value_or(QString()));
    syncPreparationControls(state, progress_, prepare_, cancel_);
    // While preparing, a re-check would return at once because the run holds the busy flag, so the
    // button is hidden. While checking or cancelling it stays in place but disabled, and in the
    // ready, missing, failed and cancelled phases it can be clicked.
    refresh_->setVisible(phase != Phase::preparing);
    refresh_->setEnabled(phase != Phase::checking && phase != Phase::cancelling);
}

void VisionModelCard::paintEvent(QPaintEvent*)
{
    // The colours are read at each paint, so a changed theme needs only a repaint and no stored
    // colour has to be updated.
    const auto& scheme = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()), cornerRadius, scheme.surfaceContainerLow, {scheme.outlineVariant, 1});
}

} // namespace tolvane
