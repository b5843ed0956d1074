/*
 * Shows one LAN search hit in a scrolling dialog that mirrors the state of its source. The dialog
 * stores the authority the hit came from and asks the source for the detail with it. Each changed
 * signal runs refresh(), which shows either the title and text or the status line, with a retry
 * button after a failure. Retrying only discards the detail at the source; the dialog moves on
 * when the source signals again.
 */
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/feature_views/lan_result_dialog.h"

#include "core/i18n/tr.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/fitting_scroll_area.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int padding = 16;

QPushButton* textButton(const QString& label, const QString& key)
{
    auto* button = new QPushButton(label);
    button->setObjectName(key);
    setButtonVariant(button, ButtonVariant::text);
    return button;
}

// The base dialog takes its content through the settings, so the body is wrapped before the base
// is constructed. It is still empty at this point; the constructor fills it afterwards.
ResponsiveDialogSettings frameFor(QWidget* body, QWidget* parent)
{
    auto* scroll = new FittingScrollArea(body);
    scroll->setMaximumHeight(int(responsiveDialogMaxHeight(windowSizeOf(parent).height())));
    ResponsiveDialogSettings settings;
    settings.content = scroll;
    settings.barrierDismissible = true;
    return settings;
}

}  // namespace

// The body is created as an argument of the private constructor because both the base class and
// body_ need the same widget, and no member can be set before the base exists.
LanResultDialog::LanResultDialog(QWidget* parent, LanDetailSource* source,
                                 std::optional<SearchAuthority> authority)
    : LanResultDialog(parent, source, std::move(authority), new QWidget)
{
}

LanResultDialog::LanResultDialog(QWidget* parent, LanDetailSource* source,
                                 std::optional<SearchAuthority> authority, QWidget* body)
    : ResponsiveDialog(parent, frameFor(body, parent)), source_(source), authority_(std::move(authority)), body_(body)
{
    auto* column = columnLayout(body_, {padding, padding, padding, padding});
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("search.lan.detail")),
                                  styleLook(&TextTheme::titleLarge, onSurface())));
    status_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
                          QStringLiteral("search_lan_status"));
    title_ = themedLabel(QString(), styleLook(&TextTheme::titleMedium, onSurface()),
                         QStringLiteral("search_lan_title"));
    text_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()),
                        QStringLiteral("search_lan_text"));
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    retry_ = textButton(tolvane::tr(QStringLiteral("common.retry")), QStringLiteral("search_lan_detail_retry"));
    auto* close = textButton(tolvane::tr(QStringLiteral("common.close")), QStringLiteral("search_lan_detail_close"));
    for (QWidget* w : {static_cast<QWidget*>(status_), static_cast<QWidget*>(title_),
                       static_cast<QWidget*>(text_), static_cast<QWidget*>(retry_)}) {
        column->addWidget(w);
    }
    column->addWidget(close, 0, Qt::AlignLeft);
    connect(close, &QPushButton::clicked, this, [this] { finishWith(std::nullopt); });
    connect(retry_, &QPushButton::clicked, this, [this] {
        // The authority is compared again at the click, as it may have changed since the last
        // refresh(). The first test matters too: two empty optionals compare equal, so without it
        // a missing authority would pass while no search is current.
        if (authority_ && authority_ == source_->currentAuthority()) {
            source_->discard(authority_);
        }
    });
    // The dialog does not own the source and uses it unchecked, so the source has to live as long
    // as the dialog can refresh or retry.
    connect(source_, &LanDetailSource::changed, this, &LanResultDialog::refresh);
    // Fills the dialog with the state the source already has, without waiting for a signal. It
    // comes last because refresh() uses the labels and the retry button created above.
    refresh();
}

void LanResultDialog::refresh()
{
    // The state is read once as a copy, so the phase and the texts shown belong together.
    const auto state = source_->detail(authority_);
    using Phase = LanDetailState::Phase;
    const bool loaded = state.phase == Phase::loaded;
    status_->setVisible(!loaded);
    title_->setVisible(loaded);
    text_->setVisible(loaded);
    retry_->setVisible(state.phase == Phase::failed);
    if (loaded) {
        title_->setText(state.detail.title);
        text_->setText(state.detail.text);
        // The size is fitted after the texts and visibilities are set, since these decide how much
        // room the content needs. The path for loading and failed ends with the same call.
        fitToWindow();
        return;
    }
    status_->setText(state.phase == Phase::loading ? tolvane::tr(QStringLiteral("search.lan.loading"))
                                                   : tolvane::tr(QStringLiteral("search.lan.error")));
    // Announced as a live region: assistive technology reads the new status.
    QAccessibleEvent event(status_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    // Retrying helps only while the search is still the one the hit came from.
    retry_->setEnabled(authority_.has_value() && authority_ == source_->currentAuthority());
    fitToWindow();
}

}  // namespace tolvane
