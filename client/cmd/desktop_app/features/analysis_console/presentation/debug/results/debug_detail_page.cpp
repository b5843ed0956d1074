/*
 * Builds a full-window page whose tab bar and view stack share one index: addTab appends to both,
 * and a change of tab switches the stack. Once the tabs are in, open moves the page into the
 * calling widget's window, hands on that widget's theme host and sizes the page. From then on the
 * page watches that window's resize events to keep covering it, until the back button deletes it.
 */
#include "features/analysis_console/presentation/debug/results/debug_detail_page.h"

#include "features/analysis_console/presentation/debug/debug_card_parts.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/navigation/page_back_button.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/input/underline_tab_bar.h"

#include "core/i18n/tr.h"
#include "core/theme/theme_host.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

DebugDetailPage::DebugDetailPage(ProviderContainer& scope, const QString& key, const QString& title, QString json)
    : tabs_(new QTabBar), contents_(new QStackedWidget)
{
    setObjectName(key);
    fillWithThemeSurface(this);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* bar = rowLayout({8, 8, 16, 0}, 8);
    bar->addWidget(pageBackButton(key + QStringLiteral("_back"), [this] {
        // The callback belongs to a button inside this page, so deletion waits for the event loop;
        // hide takes the page off the screen at once.
        hide();
        deleteLater();
    }, this));
    bar->addWidget(themedLabel(title, sizeLook(20, 600, onSurface()), key + QStringLiteral("_title")), 1);
    auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
        tolvane::tr(QStringLiteral("analysis.debug.common.copy_json"), QStringLiteral("复制JSON结构")),
        key + QStringLiteral("_copy_json"));
    // The scope is held by reference and must outlive the page, while the JSON is moved into the
    // connection.
    connect(copy, &QToolButton::clicked, this, [&scope, json = std::move(json)] {
        copyDebugReport(scope, json, QStringLiteral("analysis.debug.json_copied"), QStringLiteral("已复制完整 JSON 结果"));
    });
    bar->addWidget(copy);
    column->addLayout(bar);
    column->addWidget(tabs_, 0, Qt::AlignLeft);
    column->addWidget(contents_, 1);
    connect(tabs_, &QTabBar::currentChanged, contents_, &QStackedWidget::setCurrentIndex);
}

void DebugDetailPage::addTab(const QString& glyph, const QString& label, QWidget* content)
{
    glyphs_ << glyph;
    contents_->addWidget(content);
    tabs_->addTab(label);
    // The look is applied to the whole bar again for each new tab, so glyphs_ must keep one entry
    // per tab, in tab order.
    applyUnderlineTabLook(tabs_, {glyphs_, true});
}

QWidget* DebugDetailPage::tabView(int index) const
{
    return contents_->widget(index);
}

void DebugDetailPage::open(QWidget* from, DebugDetailPage* page)
{
    QWidget* window = from->window();
    ThemeHost* host = ThemeHost::hostOf(from);
    // A change of parent hides a widget, so show has to come after this.
    page->setParent(window);
    if (host)
        host->extendTo(page);
    page->setGeometry(window->rect());
    window->installEventFilter(page);
    page->show();
    page->raise();
    page->setFocus();
}

bool DebugDetailPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == parentWidget())
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

QWidget* detailScrollTab(QWidget* content)
{
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {16, 16, 16, 16});
    column->addWidget(content);
    column->addStretch(1);
    auto* scroll = framelessScrollArea();
    scroll->setWidget(holder);
    return scroll;
}

} // namespace tolvane
