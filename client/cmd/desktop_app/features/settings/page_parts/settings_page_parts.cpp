#include "features/settings/page_parts/settings_page_parts.h"

#include "core/i18n/tr.h"
#include "core/layout/app_layout_constraints.h"
#include "core/theme/theme_data.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/theme_surface.h"
#include "core/widgets/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kCardPadding = 16;
constexpr int kCardSpacing = 10;
constexpr int kSectionGap = 16;

} // namespace

SettingsSubPage::SettingsSubPage(const QString& title, const QString& backKey, QWidget* parent)
    : QWidget(parent), scroll_(new QScrollArea), content_(new QWidget), column_(new QVBoxLayout),
      actions_(new QHBoxLayout)
{
    fillWithThemeSurface(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 16, 4);
    bar->setSpacing(8);
    auto* back = appIconButton(IconButtonVariant::standard, QStringLiteral("arrow_back"),
        tolvane::tr(QStringLiteral("common.back"), QStringLiteral("返回")), backKey);
    connect(back, &QToolButton::clicked, this, &SettingsSubPage::backRequested);
    bar->addWidget(back);
    bar->addWidget(themedLabel(title, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600)));
    bar->addStretch(1);
    actions_->setSpacing(8);
    bar->addLayout(actions_);
    outer->addLayout(bar);

    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget;
    auto* centring = new QHBoxLayout(holder);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addStretch(1);
    content_->setMaximumWidth(kMaxContentWidth);
    content_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    centring->addWidget(content_, 100);
    centring->addStretch(1);
    column_->setParent(nullptr);
    content_->setLayout(column_);
    column_->setSpacing(kSectionGap);
    column_->setAlignment(Qt::AlignTop);
    scroll_->setWidget(holder);
    outer->addWidget(scroll_, 1);
}

void SettingsSubPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QMarginsF margins = AppLayoutConstraints::pagePadding(event->size().width());
    column_->setContentsMargins(qRound(margins.left()), qRound(margins.top()), qRound(margins.right()),
        qRound(margins.bottom()));
}

QFrame* settingsCard(const QString& key)
{
    auto* card = new QFrame;
    card->setProperty("role", QStringLiteral("card"));
    if (!key.isEmpty()) {
        card->setObjectName(key);
    }
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    layout->setSpacing(kCardSpacing);
    return card;
}

QVBoxLayout* cardLayout(QFrame* card)
{
    return static_cast<QVBoxLayout*>(card->layout());
}

QLabel* settingsCardTitle(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
}

QLabel* settingsBodyText(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurface()));
}

QLabel* settingsMutedText(const QString& text, bool small)
{
    return themedLabel(text, styleLook(small ? &TextTheme::bodySmall : &TextTheme::bodyMedium, onSurfaceVariant()));
}

QLabel* settingsErrorText(const QString& text)
{
    return themedLabel(text,
        styleLook(&TextTheme::bodyMedium, [](const ThemeData& theme) { return theme.colorScheme.error; }));
}

} // namespace tolvane
