#include "features/ocr/presentation/ocr_model_preparation_card.h"

#include "features/preparation/presentation/builtin_model_preparation_controls.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

using Phase = OCRModelPreparationPhase;

constexpr int kVerticalMargin = 8;
constexpr int kInnerSpacing = 12;
constexpr int kGap = 8;

}  // namespace

OCRModelPreparationCard::OCRModelPreparationCard(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("ocr_model_preparation"));
    auto* outer = columnLayout(this, {kInnerSpacing, kVerticalMargin + kInnerSpacing, kInnerSpacing, kVerticalMargin + kInnerSpacing}, kGap);
    text_ = themedLabel({}, styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("ocr_model_phase"));
    text_->setWordWrap(true);
    outer->addWidget(text_);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("ocr_model_progress"));
    progress_->setTextVisible(false);
    progress_->setFixedHeight(4);
    outer->addWidget(progress_);
    auto* buttons = new QWidget;
    auto* row = new FlowLayout(kGap, kGap, buttons);
    prepare_ = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("ocr.prepare.action"), QStringLiteral("准备内置 OCR")),
                         QStringLiteral("ocr_model_prepare"));
    setButtonIcon(prepare_, AppIcon::download);
    cancel_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("ocr.prepare.cancel"), QStringLiteral("取消下载")),
                        QStringLiteral("ocr_model_cancel"));
    refresh_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("ocr.prepare.refresh"), QStringLiteral("重新检查")),
                         QStringLiteral("ocr_model_refresh"));
    setButtonIcon(refresh_, AppIcon::refresh);
    row->addWidget(prepare_);
    row->addWidget(cancel_);
    row->addWidget(refresh_);
    outer->addWidget(buttons);
    connect(prepare_, &QPushButton::clicked, this, [this] { launchGuarded(controller().prepare()); });
    connect(cancel_, &QPushButton::clicked, this, [this] { launchGuarded(controller().cancel()); });
    connect(refresh_, &QPushButton::clicked, this, [this] { launchGuarded(controller().refresh()); });
    watching_ = scope_.listen(ocrModelPreparationProvider, this, [this] { sync(); });
    sync();
    checkSoon();
}

void OCRModelPreparationCard::checkSoon()
{
    // One check just after the card is built or taken into use again, unless it is gone or let
    // go by then.
    QPointer<OCRModelPreparationCard> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->isInUse()) {
            launchGuarded(self->controller().refresh());
        }
    });
}

void OCRModelPreparationCard::setInUse(bool inUse)
{
    if (inUse == isInUse()) {
        return;
    }
    inUse_ = inUse;
    if (!inUse) {
        watching_ = {};
        return;
    }
    watching_ = scope_.listen(ocrModelPreparationProvider, this, [this] { sync(); });
    sync();
    checkSoon();
}

OCRModelPreparationController& OCRModelPreparationCard::controller()
{
    return scope_.read(ocrModelPreparationProvider);
}

QString OCRModelPreparationCard::phaseText(Phase phase)
{
    switch (phase) {
    case Phase::checking: return tolvane::tr(QStringLiteral("ocr.prepare.checking"), QStringLiteral("正在检查内置 OCR 模型…"));
    case Phase::missing: return tolvane::tr(QStringLiteral("ocr.prepare.missing"), QStringLiteral("首次使用需准备约 31 MB 的 OCR 模型。"));
    case Phase::preparing: return tolvane::tr(QStringLiteral("ocr.prepare.downloading"), QStringLiteral("正在下载并校验 OCR 模型…"));
    case Phase::cancelling: return tolvane::tr(QStringLiteral("ocr.prepare.cancelling"), QStringLiteral("正在取消下载…"));
    case Phase::ready: return tolvane::tr(QStringLiteral("ocr.prepare.ready"), QStringLiteral("内置 OCR 模型已就绪"));
    case Phase::failed:
        return tolvane::tr(QStringLiteral("ocr.prepare.failed"), QStringLiteral("模型尚未就绪，请检查连接、网络与存储后重试。"));
    case Phase::cancelled: return tolvane::tr(QStringLiteral("ocr.prepare.cancelled"), QStringLiteral("下载已取消，可重新准备。"));
    }
    return {};
}

void OCRModelPreparationCard::sync()
{
    const OCRModelPreparationState& state = controller().state();
    const Phase phase = state.phase;
    text_->setText(phaseText(phase));
    syncPreparationControls(state, progress_, prepare_, cancel_);
    refresh_->setVisible(phase == Phase::missing || phase == Phase::ready || phase == Phase::failed || phase == Phase::cancelled);
}

void OCRModelPreparationCard::paintEvent(QPaintEvent*)
{
    const auto& scheme = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()).adjusted(0, kVerticalMargin, 0, -kVerticalMargin), 12, scheme.surfaceContainerLow,
                    {scheme.outlineVariant, 1});
}

}  // namespace tolvane
