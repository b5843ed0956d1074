/*
 * Builds one row of the file pool from child widgets that the constructor makes once; later calls
 * change their content or move them and make no new ones. arrange() places them for the wide or
 * the compact form, setFile() pushes new record data into them, and paintEvent() draws the card
 * behind them from the selection and hover state. The tile does not settle its own selection: a
 * click runs the toggle callback, and the owner answers through setSelected().
 */
#include "features/knowledge/presentation/file_pool/file_record_tile.h"

#include "features/knowledge/presentation/common/centered_notice.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kSelectedAlpha = 80.0 / 255.0;
constexpr double kBadgeAlpha = 28.0 / 255.0;
constexpr double kIconRadius = 8;
constexpr double kEmojiSize = 20;

// The record's emoji on its rounded box.
class FileIcon : public QWidget {
public:
    explicit FileIcon(QString icon) : icon_(std::move(icon)) { setFixedSize(FileRecordTile::kIconBox, FileRecordTile::kIconBox); }

    void setIcon(const QString& icon)
    {
        if (icon_ == icon)
            return;
        icon_ = icon;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ColorScheme& colors = themeOf(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A colour never set is an invalid QColor; the plain surface stands in for it.
        const QColor box = colors.surfaceContainerHighest.isValid() ? colors.surfaceContainerHighest : colors.surface;
        paintRoundedBox(painter, rect(), kIconRadius, box);
        QFont emoji = font();
        // The emoji font is asked first; characters it lacks come from the widget's own font.
        emoji.setFamilies({QStringLiteral("Noto Color Emoji"), font().family()});
        // In points: 20 * 0.75 = 15 pt, which is 20 px at 96 dpi.
        emoji.setPointSizeF(kEmojiSize * 0.75);
        painter.setFont(emoji);
        painter.setPen(colors.onSurface);
        painter.drawText(rect(), Qt::AlignCenter, icon_);
    }

private:
    QString icon_;
};

// The reference badge: the primary colour while referenced, the warning colour otherwise.
class ReferenceBadge : public QLabel {
public:
    explicit ReferenceBadge(qint64 count) : QLabel(referenceBadgeText(count)), referenced_(count > 0)
    {
        setObjectName(QStringLiteral("knowledge_file_pool_reference"));
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setMinimumWidth(FileRecordTile::kBadgeMin);
        setMaximumWidth(FileRecordTile::kBadgeMax);
        setContentsMargins(8, 4, 8, 4);
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        setFont(small);
    }

    void setCount(qint64 count)
    {
        setText(referenceBadgeText(count));
        referenced_ = count > 0;
        update();
    }

    // Looked up in the theme at each paint and not stored, so a changed theme shows with the next
    // repaint.
    QColor tone() const
    {
        const ThemeData& theme = themeOf(this);
        return referenced_ ? theme.colorScheme.primary : statusVisualOf(theme).warning;
    }

protected:
    // Takes the place of QLabel's own painting so that a long text can end in an ellipsis. At the
    // full width of 180 the side margins of 8 leave 164 for the text; text() still returns it
    // uncut.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(painter, rect(), 4, withAlpha(tone(), kBadgeAlpha));
        painter.setPen(tone());
        painter.setFont(font());
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
        painter.drawText(contentsRect(), Qt::AlignCenter, shown);
    }

private:
    bool referenced_;
};

} // namespace

QString referenceBadgeText(qint64 count)
{
    // The same test as in ReferenceBadge: from 1 up the count is named, 0 or less reads as
    // unreferenced, so wording and colour agree.
    if (count > 0)
        return tolvane::tr(QStringLiteral("kb.file_records.reference_count"), std::nullopt, {{QStringLiteral("count"), count}});
    return tolvane::tr(QStringLiteral("kb.file_records.no_reference"));
}

// The card's tap and the check box share one toggle callback. The child widgets have no parent
// until arrange() puts them into the tile's layout, so a widget added here must be placed there
// too, in both forms.
FileRecordTile::FileRecordTile(const KBFile& file, bool selected, bool compact, std::function<void()> toggle, QWidget* parent)
    : TappableCard(toggle, parent)
    , file_(file)
    , selected_(selected)
    , compact_(compact)
    , check_(new QCheckBox)
    , badge_(new ReferenceBadge(file.knowledgeBaseCount))
    , icon_(new FileIcon(file.fileIcon()))
    , name_(themedElidedLabel(file.fileName, 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600),
          QStringLiteral("knowledge_file_pool_name")))
    , path_(themedElidedLabel(file.filePath.isEmpty() ? file.typeLabel() : file.filePath, 1,
          styleLook(&TextTheme::bodySmall, kbOutlineColor())))
    , size_(themedLabel(file.formattedSize(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
          QStringLiteral("knowledge_file_pool_size")))
{
    setObjectName(MCPDebugKeys::knowledgeFilePoolRecord(file.fileRecordId));
    setAccessibleName(file.fileName);
    check_->setChecked(selected);
    check_->setAccessibleName(file.fileName);
    // clicked, unlike toggled, is not emitted by setChecked(), so setSelected() can set the box
    // without calling the owner back.
    connect(check_, &QCheckBox::clicked, this, [toggle] { toggle(); });
    arrange();
}

// Meant for the same record: the object name made from the record's id in the constructor is not
// renewed, and the selection is left alone. The casts rely on the widget types the constructor
// chose; change them together.
void FileRecordTile::setFile(const KBFile& file)
{
    file_ = file;
    setAccessibleName(file_.fileName);
    check_->setAccessibleName(file_.fileName);
    static_cast<ReferenceBadge*>(badge_)->setCount(file_.knowledgeBaseCount);
    static_cast<FileIcon*>(icon_)->setIcon(file_.fileIcon());
    static_cast<ElidedLabel*>(name_)->setText(file_.fileName);
    static_cast<ElidedLabel*>(path_)->setText(file_.filePath.isEmpty() ? file_.typeLabel() : file_.filePath);
    size_->setText(file_.formattedSize());
}

void FileRecordTile::setCompact(bool compact)
{
    if (compact == compact_)
        return;
    compact_ = compact;
    // compact_ is set before this because arrange() reads it. The tile already has a layout by
    // now, and Qt does not replace a widget's layout while the old one is there.
    layOutAgain(this, [this] { arrange(); });
}

void FileRecordTile::arrange()
{
    auto* column = columnLayout(this, {kPadding, kPadding, kPadding, kPadding}, 8);
    auto* first = rowLayout(0);
    first->addWidget(check_);
    first->addSpacing(8);
    first->addWidget(icon_);
    first->addSpacing(12);
    auto* info = columnLayout(4);
    info->addWidget(name_);
    info->addWidget(path_);
    first->addLayout(info, 1);
    if (compact_) {
        size_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Lifts the fixed width the wide form sets; without both calls a tile going from wide to
        // compact would keep its size text at 110.
        size_->setMinimumWidth(0);
        size_->setMaximumWidth(QWIDGETSIZE_MAX);
        column->addLayout(first);
        auto* second = new QHBoxLayout;
        second->addWidget(badge_);
        second->addStretch(1);
        second->addWidget(size_);
        column->addLayout(second);
    } else {
        first->addSpacing(12);
        first->addWidget(badge_);
        first->addSpacing(12);
        size_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A fixed width lines the sizes up from tile to tile; the name and path, with the row's
        // stretch, take the space left over.
        size_->setFixedWidth(kSizeBox);
        first->addWidget(size_);
        column->addLayout(first);
    }
}

void FileRecordTile::setSelected(bool selected)
{
    selected_ = selected;
    check_->setChecked(selected);
    update();
}

void FileRecordTile::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    const QColor fill = selected_ ? withAlpha(theme.colorScheme.primaryContainer, kSelectedAlpha) : theme.colorScheme.surface;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Hover is mixed over the selection fill, 40 percent of the way to the hover colour, so a
    // selected row still looks selected under the pointer.
    paintRoundedBox(painter, rect(), kRadius, hovered() ? lerpColor(fill, theme.hoverColor, 0.4) : fill,
        BorderSide{theme.components.divider.color.isValid() ? theme.components.divider.color : theme.colorScheme.outlineVariant, 1});
}

} // namespace tolvane
