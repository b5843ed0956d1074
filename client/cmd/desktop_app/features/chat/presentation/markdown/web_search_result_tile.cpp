#include "features/chat/presentation/markdown/web_search_result_tile.h"

#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/icon_label.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"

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
constexpr double kRadius = 8;
constexpr double kBadgeRadius = 4;
constexpr double kHoverOpacity = 0.08;

ElidedLabel* textLine(const QString& text, int lines, double size, int weight, QColor color, bool underline,
                      QWidget* parent)
{
    auto* label = new ElidedLabel(text, lines, parent);
    QFont font = fontFor(themeOf(parent), TextStyle{size, weight});
    font.setUnderline(underline);
    label->setFont(font);
    label->setColor(color);
    return label;
}

QLabel* indexBadge(int index, int edge, const ThemeData& theme, QWidget* parent)
{
    auto* badge = new QLabel(QString::number(index), parent);
    badge->setObjectName(QStringLiteral("web_search_result_index"));
    badge->setTextFormat(Qt::PlainText);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(edge, edge);
    badge->setFont(fontFor(theme, TextStyle{kIndexSize, kSemiBold}));
    badge->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: %3px;")
                             .arg(cssColor(theme.colorScheme.onSecondary), cssColor(theme.colorScheme.secondary))
                             .arg(kBadgeRadius));
    return badge;
}

}  // namespace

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
    layOut(BreakpointContextX::isCompact(this));
    watchTheme(this, [this] { layOut(compact_); });
}

void WebSearchResultTile::layOut(bool compact)
{
    compact_ = compact;
    delete content_;
    content_ = new QWidget(this);
    layout()->addWidget(content_);

    const ThemeData& theme = themeOf(this);
    const QColor secondary = theme.colorScheme.secondary;
    const QColor text = theme.colorScheme.onSecondaryContainer;
    const int titleLines = compact ? kTitleLinesCompact : kTitleLines;

    auto* row = rowLayout(content_, {0, 0, 0, 0}, compact ? kGapCompact : kGap);
    row->addWidget(indexBadge(index_, compact ? kBadgeCompact : kBadge, theme, content_), 0, Qt::AlignTop);

    auto* column = columnLayout(2);
    const QString title = item_.title.isEmpty() ? item_.url : item_.title;
    auto* titleLabel = textLine(title, titleLines, theme.textTheme.bodyMedium.size, kSemiBold, secondary, true, content_);
    titleLabel->setObjectName(QStringLiteral("web_search_result_title"));
    column->addWidget(titleLabel);
    if (!item_.url.isEmpty() && !item_.title.isEmpty()) {
        auto* url = textLine(item_.url, titleLines, kUrlSize, 400, text, false, content_);
        url->setObjectName(QStringLiteral("web_search_result_url"));
        column->addWidget(url);
    }
    if (!item_.snippet.isEmpty()) {
        auto* snippet = textLine(item_.snippet, compact ? kSnippetLinesCompact : kSnippetLines, kSnippetSize, 400,
                                 withAlpha(text, kSnippetOpacity), false, content_);
        snippet->setObjectName(QStringLiteral("web_search_result_snippet"));
        column->addWidget(snippet);
    }
    row->addLayout(column, 1);
    if (!item_.url.isEmpty() && !compact) {
        auto* open = new IconLabel(AppIcon::openInNew, kOpenIconSize, secondary, content_);
        open->setObjectName(QStringLiteral("web_search_result_open_icon"));
        row->addWidget(open, 0, Qt::AlignTop);
    }
    content_->show();
}

void WebSearchResultTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& colors = themeOf(this).colorScheme;
    paintRoundedBox(painter, QRectF(rect()), kRadius, colors.secondaryContainer);
    if (hovered() && isTappable())
        paintRoundedBox(painter, QRectF(rect()), kRadius, withAlpha(colors.onSecondaryContainer, kHoverOpacity));
}

void WebSearchResultTile::showEvent(QShowEvent* event)
{
    TappableCard::showEvent(event);
    if (BreakpointContextX::isCompact(this) != compact_)
        layOut(!compact_);
}

void WebSearchResultTile::resizeEvent(QResizeEvent* event)
{
    TappableCard::resizeEvent(event);
    if (BreakpointContextX::isCompact(this) != compact_)
        layOut(!compact_);
}

}  // namespace tolvane
