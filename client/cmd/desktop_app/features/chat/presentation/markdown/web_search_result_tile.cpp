/*
 * Builds a web result card once from its item and from then on adjusts the same children. The
 * constructor makes the labels, then connects the width form and the theme watch, whose callbacks
 * lay them out and colour them. Labels for missing data are not made, so the pointers to the
 * address, the snippet and the open icon can stay null and are tested before use.
 */
#include "features/chat/presentation/markdown/web_search_result_tile.h"

#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/layout/width_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kBadgeCompact = 18;
constexpr int kBadge = 20;
constexpr int kGapCompact = 4;
constexpr int kGap = 8;
constexpr int kTitleLinesCompact = 4;
constexpr int kTitleLines = 2;
constexpr int kSnippetLinesCompact = 6;
constexpr int kSnippetLines = 4;
constexpr double kIndexSize = 10;
constexpr double kUrlSize = 10;
constexpr double kSnippetSize = 11;
constexpr double kSnippetOpacity = 0.70;
constexpr double kOpenIconSize = 14;
constexpr int kSemiBold = 600;
constexpr int kPadding = 8;
constexpr double kResultTileRadius = 8;
constexpr double kBadgeRadius = 4;
constexpr double kHoverOpacity = 0.08;

void setLook(ElidedLabel* label, double size, int weight, const QColor& color, bool underline)
{
    QFont font = fontFor(themeOf(label), TextStyle{size, weight});
    font.setUnderline(underline);
    label->setFont(font);
    label->setColor(color);
}

}  // namespace

// The base is initialised before item_, so the tap handler copies the address while item is still
// whole, and the later move does not touch that copy. An empty address passes an empty function in
// place of a handler, in step with isTappable.
WebSearchResultTile::WebSearchResultTile(int index, WebSearchResultItem item, WebResultOpener opener,
                                         QWidget* parent)
    : TappableCard(item.url.isEmpty() ? std::function<void()>()
                                      : std::function<void()>([opener, url = item.url] { opener(url); }),
                   parent),
      index_(index), item_(std::move(item))
{
    setObjectName(QStringLiteral("web_search_result_tile"));
    setAccessibleName(item_.title.isEmpty() ? item_.url : item_.title);
    columnLayout(this, {kPadding, kPadding, kPadding, kPadding});
    // takeForm and applyTheme use row_, badge_ and title_ without a null test, so the children
    // must exist before either can run.
    build();
    // The window's width decides, read on each resize and show of the tile.
    auto* form = new WidthForm(this, [](const QWidget& tile) { return BreakpointContextX::isCompact(&tile) ? 0 : 1; });
    // The function above returns 0 for the compact form and 1 for the wide one, hence the
    // comparison with 0.
    form->follow(this, [this](int taken) { takeForm(taken == 0); });
    watchTheme(this, [this] { applyTheme(); });
    applyTheme();
}

void WebSearchResultTile::build()
{
    auto* content = new QWidget(this);
    layout()->addWidget(content);
    // Built with the wide form's values; takeForm later sets the spacing and line counts that
    // apply, and gives the badge its size.
    row_ = rowLayout(content, {0, 0, 0, 0}, kGap);
    badge_ = new QLabel(QString::number(index_), content);
    badge_->setObjectName(QStringLiteral("web_search_result_index"));
    badge_->setTextFormat(Qt::PlainText);
    badge_->setAlignment(Qt::AlignCenter);
    row_->addWidget(badge_, 0, Qt::AlignTop);

    auto* column = columnLayout(2);
    // Without a title the address stands in for it, and the separate address line below is left
    // out so that it does not appear twice.
    title_ = new ElidedLabel(item_.title.isEmpty() ? item_.url : item_.title, kTitleLines, content);
    title_->setObjectName(QStringLiteral("web_search_result_title"));
    column->addWidget(title_);
    if (!item_.url.isEmpty() && !item_.title.isEmpty()) {
        url_ = new ElidedLabel(item_.url, kTitleLines, content);
        url_->setObjectName(QStringLiteral("web_search_result_url"));
        column->addWidget(url_);
    }
    if (!item_.snippet.isEmpty()) {
        snippet_ = new ElidedLabel(item_.snippet, kSnippetLines, content);
        snippet_->setObjectName(QStringLiteral("web_search_result_snippet"));
        column->addWidget(snippet_);
    }
    // The stretch of 1 gives the texts the width that the badge and the icon leave over.
    row_->addLayout(column, 1);
    if (!item_.url.isEmpty()) {
        // The colour is still invalid here; applyTheme sets it before the constructor ends.
        open_ = new IconLabel(AppIcon::openInNew, kOpenIconSize, QColor(), content);
        open_->setObjectName(QStringLiteral("web_search_result_open_icon"));
        row_->addWidget(open_, 0, Qt::AlignTop);
    }
}

void WebSearchResultTile::takeForm(bool compact)
{
    // Going compact shrinks the badge from 20 to 18 and the gap from 8 to 4, and raises the title
    // and address from 2 lines to 4 and the snippet from 4 to 6.
    compact_ = compact;
    row_->setSpacing(compact ? kGapCompact : kGap);
    const int badge = compact ? kBadgeCompact : kBadge;
    badge_->setFixedSize(badge, badge);
    const int titleLines = compact ? kTitleLinesCompact : kTitleLines;
    title_->setMaxLines(titleLines);
    if (url_)
        url_->setMaxLines(titleLines);
    if (snippet_)
        snippet_->setMaxLines(compact ? kSnippetLinesCompact : kSnippetLines);
    if (open_)
        open_->setVisible(!compact);
}

void WebSearchResultTile::applyTheme()
{
    const ThemeData& theme = themeOf(this);
    const QColor secondary = theme.colorScheme.secondary;
    const QColor text = theme.colorScheme.onSecondaryContainer;
    badge_->setFont(fontFor(theme, TextStyle{kIndexSize, kSemiBold}));
    // The two-argument arg fills %1 and %2 in one pass, and the next call fills %3 with the
    // radius, so 4 becomes "4px".
    badge_->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: %3px;")
                              .arg(cssColor(theme.colorScheme.onSecondary), cssColor(secondary))
                              .arg(kBadgeRadius));
    setLook(title_, theme.textTheme.bodyMedium.size, kSemiBold, secondary, true);
    if (url_)
        setLook(url_, kUrlSize, 400, text, false);
    if (snippet_)
        setLook(snippet_, kSnippetSize, 400, withAlpha(text, kSnippetOpacity), false);
    if (open_)
        open_->setColor(secondary);
}

void WebSearchResultTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& colors = themeOf(this).colorScheme;
    paintRoundedBox(painter, QRectF(rect()), kResultTileRadius, colors.secondaryContainer);
    // The hover tint is a second, translucent box over the fill. A tile without an address skips
    // it, since a tap there opens nothing.
    if (hovered() && isTappable())
        paintRoundedBox(painter, QRectF(rect()), kResultTileRadius, withAlpha(colors.onSecondaryContainer, kHoverOpacity));
}

}  // namespace tolvane
