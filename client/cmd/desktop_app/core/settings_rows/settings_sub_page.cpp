/*
 * Lays out a page as a title bar above either its own scrolling column or one content widget that
 * takes the column's place. The constructor builds the bar and the column completely, so column(),
 * actions() and scrollArea() can be used at once; the back button only emits backRequested, and
 * leaving the page is up to whoever connects to it. The column's margins are computed anew from
 * the page's width on each resize.
 */
#include "core/settings_rows/settings_sub_page.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"

#include "core/i18n/tr.h"
#include "core/layout/app_layout_constraints.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/scroll_tab_stop.h"
#include "core/widgets/navigation/page_back_button.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kSectionGap = 16;

} // namespace

QToolButton* settingsBackButton(const QString& key)
{
    return pageBackButton(key, {}, nullptr);
}

SettingsSubPage::SettingsSubPage(const QString& title, QWidget* parent)
    : SettingsSubPage(title, QStringLiteral("settings_page_back"), parent)
{
}

SettingsSubPage::SettingsSubPage(const QString& title, const QString& backKey, QWidget* parent)
    : QWidget(parent), outer_(new QVBoxLayout(this)), scroll_(new QScrollArea), column_(new QVBoxLayout),
      actions_(new QHBoxLayout)
{
    fillWithThemeSurface(this);
    followContentForTabStop(scroll_);
    outer_->setContentsMargins(0, 0, 0, 0);
    outer_->setSpacing(0);

    auto* bar = rowLayout({8, 8, 16, 4}, 8);
    back_ = settingsBackButton(backKey);
    connect(back_, &QToolButton::clicked, this, &SettingsSubPage::backRequested);
    bar->addWidget(back_);
    title_ = themedLabel(title, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600), QStringLiteral("settings_sub_page_title"));
    bar->addWidget(title_);
    bar->addStretch(1);
    actions_->setSpacing(8);
    bar->addLayout(actions_);
    outer_->addLayout(bar);

    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // A page of texts alone is a Tab stop of its own, for the arrow keys to scroll: named as the
    // page is.
    scroll_->setAccessibleName(title);
    // A scroll area stretches its widget over the whole viewport, so the width cap sits on an
    // inner widget between two stretches. In a viewport 2000 wide the inner widget stops at 1040
    // and each side gets 480; in a narrow one its factor of 100 against 1 leaves it nearly all the
    // width.
    auto* holder = new QWidget;
    auto* centring = rowLayout(holder, {0, 0, 0, 0});
    centring->addStretch(1);
    auto* inner = new QWidget;
    inner->setMaximumWidth(kMaxContentWidth);
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    centring->addWidget(inner, 100);
    centring->addStretch(1);
    inner->setLayout(column_);
    column_->setSpacing(kSectionGap);
    column_->setAlignment(Qt::AlignTop);
    scroll_->setWidget(holder);
    outer_->addWidget(scroll_, 1);
}

void SettingsSubPage::setTitle(const QString& title)
{
    title_->setText(title);
    scroll_->setAccessibleName(title);
}

void SettingsSubPage::setContent(QWidget* content)
{
    if (content_) {
        // Out of the page at once: no frame shows both, and no lookup finds the old one.
        outer_->removeWidget(content_);
        retireWidget(content_);
    }
    // The column is only hidden, so column() and scrollArea() stay valid, but nothing here shows
    // it again.
    scroll_->hide();
    content_ = content;
    outer_->addWidget(content_, 1);
}

void SettingsSubPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The margins follow the width of the page, not that of the capped column.
    const QMarginsF margins = AppLayoutConstraints::pagePadding(event->size().width());
    column_->setContentsMargins(qRound(margins.left()), qRound(margins.top()), qRound(margins.right()),
        qRound(margins.bottom()));
}

} // namespace tolvane
