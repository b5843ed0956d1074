/*
 * Lays out four tabs over one stacked widget and keeps the two case lists current. Tab changes,
 * the refresh button, a sent form, the timer and an acknowledged case lead to loadCases, which
 * fills submitted_ and received_ and passes them to the inbox. showCaseLists then draws both lists
 * from those members plus loading_ and error_. loadCases and openCase are coroutines that can
 * outlive the page, so they watch it through a QPointer and check that before touching its members
 * after a wait.
 */
#include "features/support/presentation/support_page.h"

#include "core/widgets/layout/scroll_tab_stop.h"
#include "features/support/presentation/completed_downloads_tab.h"
#include "features/support/presentation/support_case_detail_dialog.h"
#include "features/support/presentation/support_case_list.h"
#include "features/support/presentation/support_feedback_form.h"
#include "features/support/presentation/support_labels.h"
#include "features/support/state/support_case_listing.h"
#include "features/support/state/support_inbox_provider.h"

#include "core/i18n/joined_text.h"
#include "core/settings_rows/settings_back_route.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/router/route_pages.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/centred_content_holder.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace support = brivanta::facade::support;

namespace {

// Has to equal the number of SupportPage::Tab values, because the loop index that names a button
// is also passed to showTab.
constexpr int kCaseTabCount = 4;

} // namespace

SupportPage::SupportPage(ProviderContainer& scope, std::chrono::milliseconds refreshInterval, QWidget* parent)
    : SettingsSubPage(tolvane::tr(QStringLiteral("support.title")), parent)
    , scope_(scope)
    , repository_(*scope.read(supportRepositoryProvider))
{
    setObjectName(QStringLiteral("support_page"));
    refresh_ = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("support.refresh")), QStringLiteral("support_refresh"));
    connect(refresh_, &QToolButton::clicked, this, [this] { launchGuarded(loadCases()); });
    actions()->addWidget(refresh_);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* tabRow = new QHBoxLayout;
    // The order follows the Tab enum: i = 2 gives the "received" label, and clicking it calls
    // showTab(2), which is receivedTab.
    const char* tabKeys[kCaseTabCount] = {"support.tab.submit", "support.tab.mine", "support.tab.received",
        "support.tab.downloads"};
    for (int i = 0; i < kCaseTabCount; ++i) {
        QPushButton* tab = appButton(ButtonVariant::filterChip, tolvane::tr(QLatin1String(tabKeys[i])),
            QStringLiteral("support_tab_") + QString::number(i));
        // A click on the current tab unchecks it by itself; showTab then checks it again, so one
        // tab stays marked.
        tab->setCheckable(true);
        connect(tab, &QPushButton::clicked, this, [this, i] { showTab(i); });
        tabRow->addWidget(tab);
        tabButtons_.append(tab);
    }
    tabRow->addStretch(1);
    column->addLayout(tabRow);
    stack_ = new QStackedWidget;
    AppFeedbackNotifier& feedback = scope_.read(appFeedbackProvider);
    auto* form = new SupportFeedbackForm(repository_, feedback);
    // showTab loads only on a change of tab, so the explicit load covers a user who moved to the
    // submitted cases while the form was being sent. Otherwise showTab's load is normally running
    // already and the second call returns at once.
    connect(form, &SupportFeedbackForm::submitted, this, [this] {
        showTab(mineTab);
        launchGuarded(loadCases());
    });
    auto* formScroll = new QScrollArea;
    followContentForTabStop(formScroll);
    formScroll->setWidget(form);
    formScroll->setWidgetResizable(true);
    formScroll->setFrameShape(QFrame::NoFrame);
    // Pages must be added in Tab order, since showTab uses the tab number as the stack index.
    stack_->addWidget(formScroll);
    const auto retry = [this] { launchGuarded(loadCases()); };
    const auto open = [this](const support::SupportCase& supportCase) { launchGuarded(openCase(supportCase)); };
    mineList_ = new SupportCaseList(QStringLiteral("support_mine_tab"), retry, open);
    receivedList_ = new SupportCaseList(QStringLiteral("support_received_tab"), retry, open);
    stack_->addWidget(mineList_);
    stack_->addWidget(receivedList_);
    // The downloads tab loads each time it is shown afresh.
    auto* downloadsSlot = new QWidget;
    // The slot needs its layout from the start: showTab adds the downloads widget through layout()
    // when the tab is first opened.
    columnLayout(downloadsSlot, {0, 0, 0, 0}, 0);
    stack_->addWidget(downloadsSlot);
    column->addWidget(stack_, 1);
    setContent(content);

    // The interval is in milliseconds, so 30 s arrives as 30000. Ticks on the form and downloads
    // tabs load nothing.
    timer_ = clock().periodic(refreshInterval.count(), this, [this] {
        if (tab_ == mineTab || tab_ == receivedTab)
            launchGuarded(loadCases(true));
    });
    // Runs last because it uses the buttons, stack and lists made above. tab_ already holds
    // feedbackTab, so nothing counts as changed and no load starts.
    showTab(feedbackTab);
}

void SupportPage::showTab(int index)
{
    // Compared before tab_ is overwritten; choosing the current tab again redraws but loads
    // nothing.
    const bool changed = index != tab_;
    tab_ = index;
    for (int i = 0; i < tabButtons_.size(); ++i)
        tabButtons_[i]->setChecked(i == index);
    if (index == downloadsTab && changed) {
        // Made the first time it is shown (it loads as it is made), loaded again each later time.
        if (downloads_) {
            downloads_->reload();
        } else {
            downloads_ = new CompletedDownloadsTab(repository_, scope_.read(completedDownloadSourcesProvider),
                scope_.read(appFeedbackProvider));
            stack_->widget(downloadsTab)->layout()->addWidget(downloads_);
        }
    }
    stack_->setCurrentIndex(index);
    syncRefreshButton();
    if (changed && (index == mineTab || index == receivedTab))
        launchGuarded(loadCases());
    showCaseLists();
}

// Visibility follows tab_ and the enabled state follows loading_, so this has to run after either
// one changes.
void SupportPage::syncRefreshButton()
{
    refresh_->setVisible(tab_ == mineTab || tab_ == receivedTab);
    refresh_->setEnabled(!loading_);
}

// Replaces both lists together, or neither if one listing fails. A call made while a load runs is
// dropped, not queued. A silent load neither clears nor sets error_.
QCoro::Task<void> SupportPage::loadCases(bool silent)
{
    if (loading_)
        co_return;
    QPointer<SupportPage> self(this);
    loading_ = true;
    if (!silent)
        error_.clear();
    syncRefreshButton();
    showCaseLists();
    const SupportRepository& repository = repository_;
    ProviderContainer& scope = scope_;
    try {
        // QCoro tasks start when called, so both listings are under way before the first wait.
        auto mine = listAllSupportCases(repository, support::SUPPORT_CASE_DELIVERY_ROLE_REPORTER);
        auto received = listAllSupportCases(repository, support::SUPPORT_CASE_DELIVERY_ROLE_TARGET);
        const auto submittedCases = co_await std::move(mine);
        const auto receivedCases = co_await std::move(received);
        if (!self)
            co_return;
        submitted_ = submittedCases;
        received_ = receivedCases;
        scope.read(supportInboxProvider).updateFromCases(submitted_, received_);
    } catch (...) {
        if (!self)
            co_return;
        if (!silent)
            error_ = publicErrorMessage(std::current_exception());
    }
    // Reached after success and failure alike; the early returns above happen only when the page
    // is gone. If loading_ stayed true, every later load would be dropped.
    loading_ = false;
    syncRefreshButton();
    showCaseLists();
}

void SupportPage::showCaseLists()
{
    mineList_->show(submitted_, loading_, error_);
    receivedList_->show(received_, loading_, error_);
}

// The case is taken by value because a reload may replace the list it came from while this
// coroutine waits.
QCoro::Task<void> SupportPage::openCase(support::SupportCase supportCase)
{
    QPointer<SupportPage> self(this);
    // Held as a local reference because the acknowledgement below is sent even if the page was
    // destroyed while the dialog was open.
    const SupportRepository& repository = repository_;
    ProviderContainer& scope = scope_;
    try {
        auto fetching = repository.getCase(QString::fromStdString(supportCase.case_id()), supportCase.delivery_role());
        const support::GetSupportCaseResponse response = co_await fetching;
        if (!self || !response.found())
            co_return;
        auto* dialog = new SupportCaseDetailDialog(window(), response);
        // The dialog deletes itself on closing, so the code after the wait reads response and no
        // longer touches dialog.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        auto closed = AppDialog::answerOf(dialog);
        co_await std::move(closed);
        const support::SupportCase& shown = response.support_case();
        if (shown.acknowledged())
            co_return;
        // Sends the revision the dialog was built from, not one that may have arrived while it was
        // open.
        auto acknowledging = repository.acknowledge(QString::fromStdString(shown.case_id()), shown.delivery_role(),
            shown.status_revision());
        co_await acknowledging;
        if (!self)
            co_return;
        auto reloading = self->loadCases();
        co_await reloading;
    } catch (...) {
        if (self)
            scope.read(appFeedbackProvider).error(publicErrorMessage(std::current_exception()));
    }
}

void registerSupportScreen(ProviderContainer& scope)
{
    // The factory keeps a reference to scope, so scope must outlive the registered route.
    RoutePages::instance().registerScreen(QStringLiteral("SupportPage"), [&scope](const RouteMatch&, AppRouter& router) {
        return leavesOnBack(new SupportPage(scope, std::chrono::seconds(30)), router);
    });
}

} // namespace tolvane
