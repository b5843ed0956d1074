/*
 * Stacks a banner above the child widget and ties its visibility to the repair state's
 * backgroundAdvice flag. The close button changes only that state; the listener then calls
 * refresh(), which hides the banner. The shared state thus remains the one source for what is
 * shown.
 */
#include "core/widgets/input/app_buttons.h"
#include "core/startup/recovery/runtime_repair_advice.h"

#include "core/i18n/tr.h"
#include "core/startup/recovery/runtime_repair_providers.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kBannerPadding = 12;

}  // namespace

RuntimeRepairAdvice::RuntimeRepairAdvice(QWidget* child, ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), banner_(new QWidget(this))
{
    banner_->setObjectName(QStringLiteral("runtime_repair_advice"));
    auto* row = rowLayout(banner_, {kBannerPadding, kBannerPadding, kBannerPadding, kBannerPadding});
    row->addWidget(themedLabel(tolvane::tr(QStringLiteral("runtime_repair.background_advice")),
                               styleLook(&TextTheme::bodyMedium, onSurface())), 1);
    auto* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
                                tolvane::tr(QStringLiteral("common.close")), QStringLiteral("runtime_repair_dismiss_advice"),
                                banner_);
    row->addWidget(close);
    connect(close, &QToolButton::clicked, this,
            [this] { container_.read(runtimeRepairProvider).dismissAdvice(); });

    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    column->addWidget(banner_);
    // A null child is allowed and leaves the banner alone in the column. Otherwise the child takes
    // the spare height.
    if (child != nullptr) {
        column->addWidget(child, 1);
    }
    repairState_ = container_.listen(runtimeRepairProvider, this, [this] { refresh(); });
    // The flag may have been set before this widget existed, so the current state is applied once
    // by hand.
    refresh();
}

bool RuntimeRepairAdvice::isBannerShown() const
{
    // isHidden() tells whether the banner itself was hidden; isVisible() would also be false while
    // the surrounding window is not shown.
    return !banner_->isHidden();
}

void RuntimeRepairAdvice::refresh()
{
    banner_->setVisible(container_.read(runtimeRepairProvider).state().backgroundAdvice);
}

}  // namespace tolvane
