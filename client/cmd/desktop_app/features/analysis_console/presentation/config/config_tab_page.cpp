/*
 * Shows a runtime configuration as one of four screens: a spinner, an error with a retry button,
 * an empty notice, or a scrolling list of cards above a save bar. State flows one way: the
 * notifier signals a change, onState picks the screen from its state and either rebuilds the view
 * or just refreshes the info card and the bar. Edits made in a card travel back through edit(),
 * which updates the notifier's copy without redrawing the cards being typed into. Loading, saving
 * and resetting are asynchronous calls on the notifier, started with launchGuarded.
 */
#include "features/analysis_console/presentation/config/config_tab_page.h"

#include "features/analysis_console/presentation/config/config_card_builders.h"
#include "features/analysis_console/presentation/config/config_dialogs.h"
#include "features/plugin_settings/frame/settings_card.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/component_themes.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/centred_content_holder.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

constexpr int kListSpacing = 12;
constexpr int kPagePadding = 16;

} // namespace

// screen_ starts as none, which onState never chooses, so the direct call below builds a first
// view even before the load has reported anything. root_ has to exist by then because onState adds
// that view to it.
ConfigTab::ConfigTab(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), notifier_(std::make_unique<AnalysisConfigNotifier>(scope))
{
    setObjectName(QStringLiteral("analysis_config_tab"));
    root_ = columnLayout(this, {0, 0, 0, 0}, 0);
    watch_ = connect(notifier_.get(), &NotifierBase::changed, this, [this] { onState(); });
    onState();
    launchGuarded(notifier_->load());
}

ConfigTab::~ConfigTab()
{
    // The notifier and the other members are destroyed before the QObject base would drop this
    // connection. Cutting it first keeps a late change signal from running onState on a
    // half-destroyed tab.
    disconnect(watch_);
}

// Applies a change that came from a card. The notifier may signal while it is being edited, and
// editing_ makes onState ignore that signal, so the cards keep their focus and cursor. The bars
// are then refreshed by hand, since that signal was skipped.
void ConfigTab::edit(const std::function<void(pa::RuntimeConfig&)>& change)
{
    editing_ = true;
    notifier_->edit(change);
    // Adopting the new copy marks it as already on screen. Without this, the next ordinary signal,
    // such as a change of the busy flag, would find a different copy and rebuild all the cards.
    shown_ = notifier_->state().editable;
    editing_ = false;
    showBars();
}

void ConfigTab::onState()
{
    if (editing_)
        return;
    const AnalysisConfigState& state = notifier_->state();
    Screen next = Screen::cards;
    // The order decides which condition wins: loading comes before an error, so a retry shows the
    // spinner even if an old error text is still set. A missing editable copy counts as empty
    // although loaded is true.
    if (state.loading)
        next = Screen::loading;
    else if (state.errorText)
        next = Screen::error;
    else if (!state.loaded || !state.editable)
        next = Screen::empty;
    // The copies are compared by pointer, not by content, so a new copy with equal values still
    // rebuilds the cards. The other screens stay as they are while the same one is chosen again.
    if (next == screen_ && (next != Screen::cards || state.editable == shown_)) {
        showBars();
        return;
    }
    screen_ = next;
    if (view_)
        retireWidget(view_);
    // These pointers refer into the retired view, so they are reset before another one is built.
    // The two button pointers keep their old values, and showBars reads them only on the cards
    // screen, after showCards has set them anew.
    view_ = nullptr;
    list_ = nullptr;
    infoSlot_ = nullptr;
    bottomBar_ = nullptr;
    switch (next) {
    case Screen::loading:
        view_ = centredContentHolder(new CircularProgress(32, 3, QColor()));
        view_->setObjectName(QStringLiteral("analysis_config_loading"));
        break;
    case Screen::error: {
        auto* column = new QWidget;
        auto* lines = columnLayout(column, 8);
        lines->addWidget(glyphLabel(QStringLiteral("error_outline"), 40,
                             [](const ThemeData& t) { return statusVisualOf(t).error; }),
            0, Qt::AlignHCenter);
        addAlignedText(lines, themedLabel(t("analysis.config.load_failed", "加载配置失败"), styleLook(&TextTheme::titleMedium, onSurface())),
            Qt::AlignHCenter);
        auto* detail = themedLabel(*state.errorText, styleLook(&TextTheme::bodySmall, hintColor()),
            QStringLiteral("analysis_config_error"));
        detail->setWordWrap(true);
        addAlignedText(lines, detail, Qt::AlignHCenter);
        auto* retry = appButton(ButtonVariant::filled, t("common.retry", "重试"), QStringLiteral("analysis_config_retry"));
        setButtonIcon(retry, AppIcon::refresh);
        connect(retry, &QPushButton::clicked, this, [this] { launchGuarded(notifier_->load()); });
        lines->addWidget(retry, 0, Qt::AlignHCenter);
        view_ = centredContentHolder(column);
        break;
    }
    case Screen::empty:
        view_ = centredContentHolder(themedLabel(t("analysis.config.empty", "暂无配置项"), styleLook(&TextTheme::bodyMedium, hintColor()),
            QStringLiteral("analysis_config_empty")));
        break;
    // The value none cannot arrive here, because next starts as cards; it is listed to make the
    // switch complete.
    case Screen::cards:
    case Screen::none:
        showCards();
        break;
    }
    root_->addWidget(view_, 1);
    showBars();
}

// Builds the cards from the notifier's current copy and remembers that copy in shown_ for later
// comparisons. The info slot and the bottom bar are left without their state-dependent content,
// which showBars supplies straight afterwards.
void ConfigTab::showCards()
{
    const AnalysisConfigState& state = notifier_->state();
    shown_ = state.editable;
    view_ = new QWidget;
    auto* column = columnLayout(view_, {0, 0, 0, 0}, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("analysis_config_list"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    list_ = columnLayout(content, {kPagePadding, kPagePadding, kPagePadding, kPagePadding}, kListSpacing);
    infoSlot_ = new QWidget;
    new QVBoxLayout(infoSlot_);
    infoSlot_->layout()->setContentsMargins(0, 0, 0, 0);
    list_->addWidget(infoSlot_);
    // The local name hides the member function, so the call inside the lambda needs this-> to
    // reach ConfigTab::edit.
    const ConfigEdit edit = [this](const std::function<void(pa::RuntimeConfig&)>& change) { this->edit(change); };
    for (QWidget* card : configSectionCards(scope_, *shown_, edit))
        list_->addWidget(card);
    list_->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    // The bar is added beside the scroll area rather than inside it, so it stays in view while the
    // cards scroll.
    bottomBar_ = new QWidget;
    bottomBar_->setObjectName(QStringLiteral("analysis_config_bottom_bar"));
    auto* bar = rowLayout(bottomBar_, {kPagePadding, 8, kPagePadding, 8});
    bar->addStretch(1);
    discardButton_ = appButton(ButtonVariant::text, t("analysis.config.discard", "放弃更改"),
        QStringLiteral("analysis_config_discard"));
    saveButton_ = appButton(ButtonVariant::filled, t("analysis.config.save", "保存配置"), QStringLiteral("analysis_config_save"));
    setButtonIcon(saveButton_, AppIcon::save);
    connect(discardButton_, &QPushButton::clicked, this, [this] { notifier_->discard(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { launchGuarded(notifier_->save()); });
    bar->addWidget(discardButton_);
    bar->addWidget(saveButton_);
    column->addWidget(bottomBar_);
}

// Replaces the info card whole but changes the bottom bar in place, so it can run after each edit
// without touching the cards. It does nothing on the other screens, where neither part exists.
void ConfigTab::showBars()
{
    if (screen_ != Screen::cards || !infoSlot_)
        return;
    const AnalysisConfigState& state = notifier_->state();
    clearLayout(infoSlot_->layout());
    infoSlot_->layout()->addWidget(configInfoCard(state.hasUnsavedChanges, state.lastUpdate, [this] {
        // The dialog's answer can come after the tab has been closed, so the callback checks a
        // QPointer before it uses the notifier.
        QPointer<ConfigTab> self(this);
        showResetDialog(this, [self](bool models, bool cache) {
            if (self)
                launchGuarded(self->notifier_->reset(models, cache));
        });
    }));
    // The bar appears only while there are unsaved changes. During a running operation both
    // buttons are disabled, which prevents a second save or a discard halfway through.
    bottomBar_->setVisible(state.hasUnsavedChanges);
    discardButton_->setEnabled(!state.busy);
    saveButton_->setEnabled(!state.busy);
    saveButton_->setText(state.busy ? t("analysis.config.saving", "保存中...") : t("analysis.config.save", "保存配置"));
}

} // namespace tolvane
