/*
 * Draws one knowledge base as a clickable card. The constructor builds the whole widget tree once
 * with empty texts, and setBase() then fills it, both at the end of construction and whenever the
 * same knowledge base is read again. Parts without content are hidden rather than removed; only
 * the label chips are built anew, by showLabels(). Clicks and menu entries pass the current base_
 * to the callbacks, and paintEvent() draws the background from the theme and the hover state.
 */
#include "features/knowledge/presentation/list/knowledge_base_card.h"

#include "features/knowledge/presentation/common/centered_notice.h"
#include "features/knowledge/presentation/common/small_chip.h"
#include "features/knowledge/presentation/list/knowledge_base_card_texts.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kFolderGlyph = 26;
constexpr double kStatGlyph = 16;
constexpr double kIndexGlyph = 14;
constexpr int kChipSpacing = 6;
constexpr double kIconBoxRadius = 12;
constexpr double kIconBoxTint = 0.12;

ColorFn successColor()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).success; };
}

// The folder in its tinted rounded square.
class FolderBox : public QWidget {
public:
    explicit FolderBox(bool indexed) : indexed_(indexed)
    {
        setFixedSize(KnowledgeBaseCard::kIconBox, KnowledgeBaseCard::kIconBox);
    }

    void setIndexed(bool indexed)
    {
        // Spares a repaint when a refresh leaves the index state as it was.
        if (indexed_ == indexed)
            return;
        indexed_ = indexed;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Colours are looked up at each paint, so none kept in a member can go stale when the
        // theme changes.
        const ColorScheme& colors = themeOf(this).colorScheme;
        const QColor tone = indexed_ ? colors.primary : colors.outline;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(painter, rect(), kIconBoxRadius, withAlpha(tone, kIconBoxTint));
        const QPixmap glyph = glyphPixmap(indexed_ ? QStringLiteral("folder") : QStringLiteral("folder_open"),
            kFolderGlyph, tone, devicePixelRatioF());
        // The pixmap is made for the screen's pixel ratio, so centring needs its size in logical
        // units: a glyph 26 wide in the 48 box starts at (48 - 26) / 2 = 11, on a screen of any
        // ratio.
        const QSizeF size = glyph.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), glyph);
    }

private:
    bool indexed_;
};

// Returns the icon and text as one box, so that a stat is hidden as a whole, and hands the label
// out through `text` for setBase() to fill. `text` must not be null.
QWidget* stat(const QString& glyph, QLabel** text, ColorFn color)
{
    auto* box = new QWidget;
    auto* row = rowLayout(box, {0, 0, 0, 0}, 4);
    row->addWidget(glyphLabel(glyph, kStatGlyph, color));
    *text = themedLabel(QString(), styleLook(&TextTheme::bodySmall, color));
    row->addWidget(*text);
    return box;
}

} // namespace

// The click handler goes to the base class before base_ and actions_ are initialised. That works
// because it captures only `this` and reads them at the click. An action left empty is skipped.
KnowledgeBaseCard::KnowledgeBaseCard(const KnowledgeBase& base, KnowledgeBaseCardActions actions, QWidget* parent)
    : TappableCard([this] { if (actions_.open) actions_.open(base_); }, parent)
    , base_(base)
    , actions_(std::move(actions))
{
    // The object name here and those of the menu button and delete entry come from the id and are
    // set only once. A card must therefore stay with one id; setBase() would leave the old names
    // in place.
    setObjectName(QStringLiteral("knowledge_card_") + MCPDebugKeys::_slug(base.id));
    column_ = columnLayout(this, {kPadding, kPadding, kPadding, kPadding}, 10);

    auto* top = rowLayout(12);
    // Held as a plain QWidget in the header because FolderBox is local to this file; setBase()
    // casts it back, so nothing else may be stored in folder_.
    folder_ = new FolderBox(base.hasIndex);
    top->addWidget(folder_, 0, Qt::AlignTop);
    auto* titles = columnLayout(4);
    auto* nameRow = rowLayout(6);
    name_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700));
    nameRow->addWidget(name_, 1);
    defaultChip_ = new SmallChip(tolvane::tr(QStringLiteral("kb.default_badge"), QStringLiteral("默认")),
        [](const ThemeData& t) { return t.colorScheme.secondaryContainer; },
        [](const ThemeData& t) { return t.colorScheme.onSecondaryContainer; });
    nameRow->addWidget(defaultChip_);
    titles->addLayout(nameRow);
    indexRow_ = new QWidget;
    auto* indexRow = rowLayout(indexRow_, {0, 0, 0, 0}, 4);
    indexRow->addWidget(glyphLabel(QStringLiteral("check_circle"), kIndexGlyph, successColor()));
    indexRow->addWidget(themedLabel(tolvane::tr(QStringLiteral("kb.index_built"), QStringLiteral("索引已构建")),
        styleLook(&TextTheme::labelSmall, successColor())));
    indexRow->addStretch(1);
    titles->addWidget(indexRow_);
    titles->addStretch(1);
    top->addLayout(titles, 1);

    menuButton_ = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"),
        tolvane::tr(QStringLiteral("common.more"), QStringLiteral("更多")), MCPDebugKeys::knowledgeActions(base.id));
    menu_ = new QMenu(this);
    QAction* edit = menu_->addAction(tolvane::tr(QStringLiteral("common.edit"), QStringLiteral("编辑")));
    edit->setData(QStringLiteral("edit"));
    QAction* remove = menu_->addAction(tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")));
    remove->setData(QStringLiteral("delete"));
    remove->setObjectName(MCPDebugKeys::knowledgeDeleteAction(base.id));
    // In a style sheet min-height counts the content without its padding, so the entry height is
    // reduced first: 48 - 16 = 32px.
    menu_->setStyleSheet(QStringLiteral("QMenu::item { min-height: %1px; }").arg(kMenuEntryHeight - 16));
    connect(edit, &QAction::triggered, this, [this] { if (actions_.edit) actions_.edit(base_); });
    connect(remove, &QAction::triggered, this, [this] { if (actions_.remove) actions_.remove(base_); });
    connect(menuButton_, &QToolButton::clicked, this, [this] {
        // popup() returns at once instead of blocking as exec() does; the point is the button's
        // lower left corner in screen coordinates.
        menu_->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height())));
    });
    top->addWidget(menuButton_, 0, Qt::AlignTop);
    column_->addLayout(top);

    description_ = themedElidedLabel(QString(), 2, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    column_->addWidget(description_);
    // Pushes the stats to the bottom of the card. The column now holds the top row at 0, the
    // description at 1 and this stretch at 2, an order showLabels() relies on when it inserts the
    // chips at index 2.
    column_->addStretch(1);

    auto* stats = rowLayout(12);
    documents_ = stat(QStringLiteral("description"), &documentsText_, onSurfaceVariant());
    stats->addWidget(documents_);
    size_ = stat(QStringLiteral("storage"), &sizeText_, onSurfaceVariant());
    stats->addWidget(size_);
    created_ = stat(QStringLiteral("schedule"), &createdText_, onSurfaceVariant());
    stats->addWidget(created_);
    stats->addStretch(1);
    shared_ = glyphLabel(QStringLiteral("public"), kStatGlyph, kbPrimaryColor(), QStringLiteral("knowledge_card_shared"));
    stats->addWidget(shared_);
    column_->addLayout(stats);
    // Has to come last: setBase() uses the widgets made above without checking them, and most of
    // these pointers have no value until assigned.
    setBase(base);
}

void KnowledgeBaseCard::setBase(const KnowledgeBase& base)
{
    base_ = base;
    setAccessibleName(base_.name);
    static_cast<FolderBox*>(folder_)->setIndexed(base_.hasIndex);
    name_->setText(base_.name);
    defaultChip_->setVisible(base_.isDefault);
    indexRow_->setVisible(base_.hasIndex);
    const bool described = !base_.description.isEmpty();
    description_->setText(described ? base_.description : tolvane::tr(QStringLiteral("kb.no_description"), QStringLiteral("暂无描述")));
    // The look is set on every call, not just the text, because a description can come or go
    // between two reads and the placeholder has a fainter colour of its own.
    setThemedLook(description_, styleLook(&TextTheme::bodyMedium, described ? onSurfaceVariant() : kbOutlineColor()));
    showLabels();
    documents_->setVisible(base_.documentCount > 0);
    documentsText_->setText(documentCountText(base_.documentCount));
    size_->setVisible(base_.totalSizeBytes > 0);
    sizeText_->setText(base_.formattedSize());
    // The date stands in only when there is nothing else to count: 0 documents and 0 bytes show
    // the date alone, 3 documents and 0 bytes show the document count alone.
    created_->setVisible(base_.documentCount <= 0 && base_.totalSizeBytes <= 0);
    createdText_->setText(createdDateText(base_.createdAt));
    shared_->setVisible(base_.enableNetworkSharing);
}

// Replaces the chip row when the labels differ from those last shown. Order counts too, as the
// lists are compared item by item.
void KnowledgeBaseCard::showLabels()
{
    // The chips are one part per set of labels: another set takes their place.
    if (labels_ && labelsShown_ == base_.labels)
        return;
    labelsShown_ = base_.labels;
    // The old row leaves the column before a new one is inserted, and the pointer is cleared so
    // that an empty set of labels ends with no row at all.
    if (labels_) {
        column_->removeWidget(labels_);
        retireInPlace(labels_);
        labels_ = nullptr;
    }
    if (labelsShown_.isEmpty())
        return;
    const LabelChips chips = labelChipsFor(labelsShown_);
    labels_ = new QWidget;
    labels_->setObjectName(QStringLiteral("knowledge_card_labels"));
    auto* flow = new FlowLayout(kChipSpacing, kChipSpacing, labels_);
    const ColorFn chipFill = [](const ThemeData& t) { return t.colorScheme.surfaceContainerHighest; };
    for (const QString& label : chips.shown)
        flow->addWidget(new SmallChip(label, chipFill, onSurfaceVariant()));
    if (!chips.overflow.isEmpty())
        flow->addWidget(new SmallChip(chips.overflow, chipFill, kbOutlineColor()));
    // After the description, before the stretch.
    column_->insertWidget(2, labels_);
}

// Paints the full background itself and does not call the base class. Light and dark themes differ
// in fill and in border opacity, 0.6 against 0.3; hovering mixes the fill halfway towards the
// theme's hover colour.
void KnowledgeBaseCard::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    const bool dark = theme.isDark();
    const QColor fill = dark ? theme.components.card.fill : theme.colorScheme.surfaceContainerLowest;
    const BorderSide border{withAlpha(theme.colorScheme.outlineVariant, dark ? 0.3 : 0.6), 1};
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, rect(), kRadius, hovered() ? lerpColor(fill, theme.hoverColor, 0.5) : fill, border);
}

} // namespace tolvane
