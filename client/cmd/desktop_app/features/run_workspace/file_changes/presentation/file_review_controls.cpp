/*
 * Paints the review dialog's tabs and file rows on top of QAbstractButton, which supplies the
 * click handling. A tab draws everything itself, and setCurrent switches its colours and label
 * weight by repainting. A row leaves its content to child widgets and paints only the tint behind
 * them. Its selected flag is set at construction, where it also picks the weight of the file name,
 * so showing another selection takes a new row.
 */
#include "features/run_workspace/file_changes/presentation/file_review_controls.h"

#include "features/run_workspace/file_changes/domain/file_change_diff.h"
#include "features/run_workspace/file_changes/presentation/file_change_diff_views.h"
#include "features/run_workspace/file_changes/presentation/file_changes_look.h"

#include "core/theme/semantic_colors.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kTabGlyphSize = 16;
constexpr int kTabPaddingX = 12;
constexpr int kTabHeight = 32;
constexpr int kTabGap = 6;
constexpr double kTabRadius = 8;
constexpr int kRowHeight = 48;
constexpr double kRowRadius = 8;
constexpr double kReviewPathSize = 10;

} // namespace

FileReviewTab::FileReviewTab(const QString& glyph, const QString& text, const QString& key, QWidget* parent)
    : QAbstractButton(parent)
    , glyph_(glyph)
{
    setText(text);
    setAccessibleName(text);
    setObjectName(key);
    setCursor(Qt::PointingHandCursor);
    // With a fixed policy a layout gives the tab exactly its sizeHint, so that hint has to cover
    // the widest label.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FileReviewTab::setCurrent(bool current)
{
    current_ = current;
    update();
}

QFont FileReviewTab::labelFont() const
{
    QFont font = this->font();
    font.setPixelSize(int(themeOf(this).textTheme.labelLarge.size));
    font.setWeight(current_ ? QFont::DemiBold : QFont::Normal);
    return font;
}

QSize FileReviewTab::sizeHint() const
{
    // Measured in the heavier weight even when the tab is not current, so its width stays put as
    // the selection moves. A label 50 pixels wide gives 12 * 2 + 16 + 6 + 50 + 1 = 97 by 32.
    QFont bold = labelFont();
    bold.setWeight(QFont::DemiBold);
    const int textWidth = QFontMetrics(bold).horizontalAdvance(text());
    return {kTabPaddingX * 2 + int(kTabGlyphSize) + kTabGap + textWidth + 1, kTabHeight};
}

void FileReviewTab::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    const ColorScheme& scheme = theme.colorScheme;
    const QColor fore = current_ ? scheme.primary : scheme.onSurfaceVariant;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(current_ ? scheme.primary : semanticColorsOf(theme).divider, 1));
    painter.setBrush(current_ ? QBrush(scheme.primaryContainer) : QBrush(Qt::NoBrush));
    // The half-pixel inset centres the one-pixel outline on whole pixels; on the bare rectangle
    // half of the stroke would fall outside the widget and be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kTabRadius, kTabRadius);
    const qreal ratio = devicePixelRatioF();
    const int glyphTop = (height() - int(kTabGlyphSize)) / 2;
    painter.drawPixmap(kTabPaddingX, glyphTop, glyphPixmap(glyph_, kTabGlyphSize, fore, ratio));
    painter.setFont(labelFont());
    painter.setPen(fore);
    // The label starts at 12 + 16 + 6 = 34, past the glyph and its gap, matching the sum in
    // sizeHint.
    painter.drawText(rect().adjusted(kTabPaddingX + int(kTabGlyphSize) + kTabGap, 0, -kTabPaddingX, 0),
        Qt::AlignVCenter | Qt::AlignLeft, text());
}

FileReviewRow::FileReviewRow(const FileChangeItem& item, bool selected, QWidget* parent)
    : QAbstractButton(parent)
    , selected_(selected)
{
    setObjectName(QStringLiteral("file_review_file_row"));
    setAccessibleName(item.path);
    setCursor(Qt::PointingHandCursor);
    auto* row = rowLayout(this, {12, 4, 12, 4}, 12);
    row->addWidget(fileChangeActionIcon(item.action), 0, Qt::AlignVCenter);
    auto* texts = columnLayout(0);
    texts->addWidget(themedElidedLabel(fileNameOf(item.path), 1,
        styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, selected ? QFont::DemiBold : QFont::Normal),
        QStringLiteral("file_review_file_name")));
    texts->addWidget(themedElidedLabel(item.path, 1, sizeLook(kReviewPathSize, QFont::Normal, onSurfaceVariant()),
        QStringLiteral("file_review_file_path")));
    row->addLayout(texts, 1);
    row->addWidget(fileChangeActionBadge(item.action), 0, Qt::AlignVCenter);
    // A press on a label or icon must count as a press on the row. This has to run last:
    // findChildren sees only widgets already parented here, and the two labels get their parent
    // when their column joins the row layout.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize FileReviewRow::sizeHint() const
{
    // The width follows the content while the height is pinned, so all rows line up. It relies on
    // the layout the constructor installs.
    return {layout()->sizeHint().width(), kRowHeight};
}

void FileReviewRow::paintEvent(QPaintEvent*)
{
    if (!selected_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(themeOf(this).colorScheme.primaryContainer);
    painter.drawRoundedRect(QRectF(rect()), kRowRadius, kRowRadius);
}

} // namespace tolvane
