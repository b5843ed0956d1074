#include "features/knowledge/presentation/list/knowledge_base_card.h"

#include "features/knowledge/presentation/common/centered_notice.h"
#include "features/knowledge/presentation/common/small_chip.h"
#include "features/knowledge/presentation/list/knowledge_base_card_texts.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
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

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ColorScheme& colors = themeOf(this).colorScheme;
        const QColor tone = indexed_ ? colors.primary : colors.outline;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(painter, rect(), kIconBoxRadius, withAlpha(tone, kIconBoxTint));
        const QPixmap glyph = glyphPixmap(indexed_ ? QStringLiteral("folder") : QStringLiteral("folder_open"),
            kFolderGlyph, tone, devicePixelRatioF());
        const QSizeF size = glyph.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), glyph);
    }

private:
    bool indexed_;
};

QWidget* stat(const QString& glyph, const QString& text, ColorFn color)
{
    auto* box = new QWidget;
    auto* row = rowLayout(box, {0, 0, 0, 0}, 4);
    row->addWidget(glyphLabel(glyph, kStatGlyph, color));
    row->addWidget(themedLabel(text, styleLook(&TextTheme::bodySmall, color)));
    return box;
}

} // namespace

KnowledgeBaseCard::KnowledgeBaseCard(const KnowledgeBase& base, KnowledgeBaseCardActions actions, QWidget* parent)
    : TappableCard([this] { if (actions_.open) actions_.open(); }, parent)
    , base_(base)
    , actions_(std::move(actions))
{
    setObjectName(QStringLiteral("knowledge_card_") + MCPDebugKeys::_slug(base.id));
    setAccessibleName(base.name);
    auto* column = columnLayout(this, {kPadding, kPadding, kPadding, kPadding}, 10);

    auto* top = rowLayout(12);
    top->addWidget(new FolderBox(base.hasIndex), 0, Qt::AlignTop);
    auto* titles = columnLayout(4);
    auto* nameRow = rowLayout(6);
    nameRow->addWidget(themedElidedLabel(base.name, 1, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)), 1);
    if (base.isDefault) {
        nameRow->addWidget(new SmallChip(tolvane::tr(QStringLiteral("kb.default_badge"), QStringLiteral("默认")),
            [](const ThemeData& t) { return t.colorScheme.secondaryContainer; },
            [](const ThemeData& t) { return t.colorScheme.onSecondaryContainer; }));
    }
    titles->addLayout(nameRow);
    if (base.hasIndex) {
        auto* indexRow = rowLayout(4);
        indexRow->addWidget(glyphLabel(QStringLiteral("check_circle"), kIndexGlyph, successColor()));
        indexRow->addWidget(themedLabel(tolvane::tr(QStringLiteral("kb.index_built"), QStringLiteral("索引已构建")),
            styleLook(&TextTheme::labelSmall, successColor())));
        indexRow->addStretch(1);
        titles->addLayout(indexRow);
    }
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
    menu_->setStyleSheet(QStringLiteral("QMenu::item { min-height: %1px; }").arg(kMenuEntryHeight - 16));
    connect(edit, &QAction::triggered, this, [this] { if (actions_.edit) actions_.edit(); });
    connect(remove, &QAction::triggered, this, [this] { if (actions_.remove) actions_.remove(); });
    connect(menuButton_, &QToolButton::clicked, this, [this] {
        menu_->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height())));
    });
    top->addWidget(menuButton_, 0, Qt::AlignTop);
    column->addLayout(top);

    const bool described = !base.description.isEmpty();
    column->addWidget(themedElidedLabel(described ? base.description : tolvane::tr(QStringLiteral("kb.no_description"), QStringLiteral("暂无描述")),
        2, styleLook(&TextTheme::bodyMedium, described ? onSurfaceVariant() : kbOutlineColor())));

    if (!base.labels.isEmpty()) {
        const LabelChips chips = labelChipsFor(base.labels);
        auto* holder = new QWidget;
        holder->setObjectName(QStringLiteral("knowledge_card_labels"));
        auto* flow = new FlowLayout(kChipSpacing, kChipSpacing, holder);
        flow->setContentsMargins(0, 0, 0, 0);
        const ColorFn chipFill = [](const ThemeData& t) { return t.colorScheme.surfaceContainerHighest; };
        for (const QString& label : chips.shown)
            flow->addWidget(new SmallChip(label, chipFill, onSurfaceVariant()));
        if (!chips.overflow.isEmpty())
            flow->addWidget(new SmallChip(chips.overflow, chipFill, kbOutlineColor()));
        column->addWidget(holder);
    }
    column->addStretch(1);

    auto* stats = rowLayout(12);
    if (base.documentCount > 0)
        stats->addWidget(stat(QStringLiteral("description"), documentCountText(base.documentCount), onSurfaceVariant()));
    if (base.totalSizeBytes > 0)
        stats->addWidget(stat(QStringLiteral("storage"), base.formattedSize(), onSurfaceVariant()));
    if (base.documentCount <= 0 && base.totalSizeBytes <= 0)
        stats->addWidget(stat(QStringLiteral("schedule"), createdDateText(base.createdAt), onSurfaceVariant()));
    stats->addStretch(1);
    if (base.enableNetworkSharing)
        stats->addWidget(glyphLabel(QStringLiteral("public"), kStatGlyph, kbPrimaryColor(), QStringLiteral("knowledge_card_shared")));
    column->addLayout(stats);
}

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
