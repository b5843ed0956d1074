/*
 * Shows the preparation content a factory provides and, below it, one of two buttons that end the
 * onboarding. The content reports through statusChanged, and render() derives both buttons from
 * its status and from finishing_. A click on either button starts runFinish(), which sets
 * finishing_, awaits the callback and clears the flag again if the page still exists.
 */
#include "features/onboarding/presentation/pages/local_intelligence_setup_page.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/focus/busy_focus_hold.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"
#include "features/onboarding/presentation/pages/local_preparation_content.h"
#include "features/storage_setup/presentation/widgets/centred_scroll_column.h"
#include "features/storage_setup/presentation/widgets/storage_setup_message_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Its status is fixed at idle and it emits no statusChanged, so with it the page keeps offering
// the later button.
class PlaceholderPreparation final : public LocalPreparationContent {
public:
    explicit PlaceholderPreparation(QWidget* parent) : LocalPreparationContent(parent)
    {
        setObjectName(QStringLiteral("onboarding_prepare_intelligence"));
        columnLayout(this, {0, 0, 0, 0});
    }
    Status status() const override { return Status::idle; }
};

}  // namespace

const Provider<LocalPreparationFactory> localPreparationFactoryProvider{
    "localPreparationFactoryProvider", [](Ref&) {
        return LocalPreparationFactory([](ProviderContainer&, QWidget* parent) -> LocalPreparationContent* {
            return new PlaceholderPreparation(parent);
        });
    }};

LocalIntelligenceSetupPage::LocalIntelligenceSetupPage(ProviderContainer& scope, OnFinish onFinish, QWidget* parent)
    : QWidget(parent), onFinish_(std::move(onFinish))
{
    CentredScrollColumn* page = CentredScrollColumn::fill(this, kMaxContentWidth);
    QVBoxLayout* column = page->column();
    column->addWidget(glyphIcon(QStringLiteral("download_for_offline"), 64, page->content()), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    QLabel* title = themedLabel(tolvane::tr(QStringLiteral("onboarding.native.title"), QStringLiteral("按任务准备本机资源")),
                                styleLook(&TextTheme::headlineSmall, onSurface()));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addSpacing(12);
    QLabel* description = themedLabel(
        tolvane::tr(QStringLiteral("onboarding.native.description"),
                    QStringLiteral("选择用途与语言，查看所需资源和大小后再准备；已有资源会校验并复用。")),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    description->setAlignment(Qt::AlignHCenter);
    column->addWidget(description);
    column->addSpacing(16);
    // The factory is read once, while the page is built: one that is set afterwards does not reach
    // this page. The new content is handed page->content() as its parent.
    preparation_ = scope.read(localPreparationFactoryProvider)(scope, page->content());
    column->addWidget(preparation_);
    column->addSpacing(16);

    startUsing_ = appButton(ButtonVariant::filled,
                            tolvane::tr(QStringLiteral("onboarding.intelligence.start_using"), QStringLiteral("开始使用")),
                            QStringLiteral("onboarding_preparation_done"), page->content());
    setButtonIcon(startUsing_, AppIcon::arrowForward, IconPlacement::trailing);
    startUsing_->setDefault(true);
    later_ = appButton(ButtonVariant::text,
                       tolvane::tr(QStringLiteral("onboarding.intelligence.later"), QStringLiteral("稍后再说")),
                       QStringLiteral("onboarding_prepare_later"), page->content());
    column->addWidget(startUsing_, 0, Qt::AlignHCenter);
    column->addWidget(later_, 0, Qt::AlignHCenter);
    column->addStretch();
    hold_ = new BusyFocusHold(this, {startUsing_, later_});

    connect(startUsing_, &QPushButton::clicked, this, [this] { finish(); });
    connect(later_, &QPushButton::clicked, this, [this] { finish(); });
    connect(preparation_, &LocalPreparationContent::statusChanged, this, [this] { render(); });
    // Comes last because it uses the content, both buttons and hold_.
    render();
}

QWidget* LocalIntelligenceSetupPage::entryControl() const
{
    if (isTabStopNow(startUsing_)) {
        return startUsing_;
    }
    // The first of the preparation's controls in Tab order.
    if (QWidget* first = tabStopsBySection({preparation_}).value(0)) {
        return first;
    }
    return later_;
}

// Idle shows the later button enabled, busy shows it disabled, and completed shows the start
// button in its place. While finishing, whichever is shown is disabled.
void LocalIntelligenceSetupPage::render()
{
    // The hold is taken before the buttons are disabled, because Qt moves the focus off a widget
    // as it is disabled. It is released at the end, when they can take the focus again; that call
    // is also reached when no hold was taken, as on the first render.
    if (finishing_) {
        hold_->hold();
    }
    const LocalPreparationContent::Status status = preparation_->status();
    const bool prepared = status == LocalPreparationContent::Status::completed;
    startUsing_->setVisible(prepared);
    later_->setVisible(!prepared);
    startUsing_->setEnabled(!finishing_);
    later_->setEnabled(!finishing_ && status != LocalPreparationContent::Status::busy);
    if (!finishing_) {
        hold_->release();
    }
}

void LocalIntelligenceSetupPage::finish()
{
    launchGuarded(runFinish(QPointer<LocalIntelligenceSetupPage>(this)));
}

// Static with a QPointer, because the page can be deleted while the callback is awaited and `this`
// would then dangle. Up to the first co_await the code runs directly within the click, so self
// needs no check there; after it, each use is checked.
QCoro::Task<void> LocalIntelligenceSetupPage::runFinish(QPointer<LocalIntelligenceSetupPage> self)
{
    self->finishing_ = true;
    self->render();
    // Copied into the coroutine's frame, so the function and what it captured outlive the page if
    // that goes during the wait.
    OnFinish onFinish = self->onFinish_;
    try {
        if (onFinish) {
            QCoro::Task<void> finishing = onFinish();
            co_await finishing;
        }
    } catch (...) {
        // A failed finish gives the buttons back for another try, then the exception goes on to
        // launchGuarded().
        if (self) {
            self->finishing_ = false;
            self->render();
        }
        throw;
    }
    if (self) {
        self->finishing_ = false;
        self->render();
    }
}

}  // namespace tolvane
