/*
 * Draws one project in the sidebar and turns pointer, key, menu and accessibility input into calls
 * to the owner's onToggle and onAction. The constructor builds the widgets once; apply() then
 * writes the current inputs into them, and runs again after new inputs, a theme change or a
 * language change. The row never flips its own expanded state: it asks through onToggle and shows
 * the result when setInputs brings it. Arrow, Home and End keys also move the focus through the
 * sidebar's focus controller, when there is one.
 */
#include "features/sidebar/presentation/project_sidebar_project_row.h"

#include "features/sidebar/presentation/sidebar_action_menu.h"
#include "features/sidebar/presentation/sidebar_glyph.h"
#include "features/sidebar/presentation/task_sidebar_focus_controller.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/translated_texts.h"
#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/focus/desktop_focus_outline.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

// The row's measures.
constexpr int kMinHeight = 48;
constexpr int kLeadingSize = 48;
constexpr int kStartInset = 16;
constexpr int kStartInsetCompact = 8;
constexpr int kLeadingGap = 16;
constexpr int kLeadingGapCompact = 8;
constexpr int kOuterInset = 8;
constexpr int kOuterInsetCompact = 4;
// The same in both width modes, so going compact leaves the row's height alone.
constexpr int kOuterInsetVertical = 2;
constexpr double kRadius = 8;
constexpr double kFolderSize = 22;
constexpr double kChevronSize = 14;
constexpr int kChevronGap = 2;
constexpr double kDotSize = 8;

QColor primary(const ThemeData& theme)
{
    return theme.colorScheme.primary;
}
QColor onSurfaceVariantColour(const ThemeData& theme)
{
    return theme.colorScheme.onSurfaceVariant;
}

} // namespace

ProjectSidebarProjectRow::ProjectSidebarProjectRow(Inputs inputs, QWidget* parent)
    : SidebarRow(parent)
    , inputs_(std::move(inputs))
{
    SidebarRowAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // The outer layout takes 2 above and 2 below, so 52 in all leaves the surface its full 48.
    setMinimumHeight(kMinHeight + 2 * kOuterInsetVertical);

    surface_ = new QWidget;
    content_ = rowLayout(surface_, {kStartInset, 0, 0, 0});

    expand_ = new QToolButton;
    expand_->setObjectName(MCPDebugKeys::llmProjectExpand(inputs_.projectId));
    expand_->setFixedSize(kLeadingSize, kLeadingSize);
    expand_->setFocusPolicy(Qt::NoFocus);
    expand_->setAutoRaise(true);
    // The chevron stands before the folder, each whole, side by side in the leading square.
    const int glyphsStart = (kLeadingSize - int(kChevronSize) - kChevronGap - int(kFolderSize)) / 2;
    // The glyphs are placed by hand. With the present sizes glyphsStart is (48 - 14 - 2 - 22) / 2
    // = 5, which puts the chevron at x 5, y 17 and the folder at x 21, y 13. Larger glyphs must
    // still add up to 48 or less, or the start turns negative.
    chevron_ = new SidebarGlyph(QStringLiteral("chevron_right"), kChevronSize, onSurfaceVariantColour, expand_);
    chevron_->move(glyphsStart, (kLeadingSize - int(kChevronSize)) / 2);
    folder_ = new SidebarGlyph(QStringLiteral("folder"), kFolderSize, onSurfaceVariantColour, expand_);
    folder_->move(glyphsStart + int(kChevronSize) + kChevronGap, (kLeadingSize - int(kFolderSize)) / 2);
    // Centred on the folder's lower right corner: x 21 + 22 - 4 = 39 and y 13 + 22 - 4 = 31, so it
    // ends at 47, just inside the button. Created after the folder, it is stacked above it.
    dot_ = new SidebarGlyph(QStringLiteral("circle"), kDotSize, primary, expand_);
    dot_->move(folder_->x() + int(kFolderSize) - int(kDotSize) / 2, folder_->y() + int(kFolderSize) - int(kDotSize) / 2);
    // The callback is looked up at click time, so one replaced by setInputs takes effect without
    // connecting again.
    connect(expand_, &QToolButton::clicked, this, [this] {
        if (inputs_.onToggle) {
            inputs_.onToggle();
        }
    });
    content_->addWidget(expand_);
    // Has to stay the second item added to this layout: applyCompact() finds the gap by its index,
    // 1.
    content_->addSpacing(kLeadingGap);

    auto* texts = columnLayout(0);
    title_ = new ElidedLabel({}, 1);
    subtitle_ = new ElidedLabel({}, 1);
    // Equal stretches above and below keep the two lines vertically centred in the row.
    texts->addStretch();
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    texts->addStretch();
    content_->addLayout(texts, 1);

    // The second string of each entry is what onAction receives; F2 and the accessible actions
    // send the same "rename" and "delete", so a changed string must change there too.
    menu_ = new SidebarActionMenu(
        {
            {tolvane::tr(QStringLiteral("project.rename_action"), QStringLiteral("重命名")), QStringLiteral("rename"), {}, false},
            {tolvane::tr(QStringLiteral("project.ai_rename"), QStringLiteral("本地生成标题")), QStringLiteral("ai_rename"), {}, false},
            {tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")), QStringLiteral("delete"),
                MCPDebugKeys::llmProjectDeleteAction(inputs_.projectId), true},
        },
        tolvane::tr(QStringLiteral("llm.sidebar.project_menu"), QStringLiteral("项目操作")),
        MCPDebugKeys::llmProjectActions(inputs_.projectId));
    connect(menu_, &SidebarActionMenu::chosen, this, [this](const QString& action) {
        if (inputs_.onAction) {
            inputs_.onAction(action);
        }
    });
    // The hover is worked out again here because the open menu had taken the pointer; by now
    // isMenuOpen() is already false.
    connect(menu_, &SidebarActionMenu::closed, this, &ProjectSidebarProjectRow::refreshHover);
    content_->addWidget(menu_);

    auto* outline = new DesktopFocusOutline(surface_, this, kRadius);
    outer_ = columnLayout(this, {kOuterInset, kOuterInsetVertical, kOuterInset, kOuterInsetVertical});
    outer_->addWidget(outline);

    // Comes after the labels and glyphs are built, since apply() writes to them through their
    // pointers.
    watchTheme(this, [this] { apply(); });
    apply();
    updateMenuVisibility();
}

ProjectSidebarProjectRow::~ProjectSidebarProjectRow() = default;

// Replaces the inputs as a whole, callbacks included; a field left out falls back to its default
// instead of keeping its old value. The automation keys made from projectId are set only in the
// constructor, so a row is to be reused for the same project alone.
void ProjectSidebarProjectRow::setInputs(Inputs inputs)
{
    inputs_ = std::move(inputs);
    apply();
    updateMenuVisibility();
}

// Built from taskCount, not from the subtitle. With the fallback texts, a current project "Docs"
// with 3 tasks reads "项目 Docs，3 个任务，包含当前任务"; the suffix brings its own comma, hence the empty
// separator.
QString ProjectSidebarProjectRow::semanticsLabel() const
{
    QString label = tolvane::tr(QStringLiteral("llm.sidebar.project_semantics"), QStringLiteral("项目 {name}，{count} 个任务"),
        {{QStringLiteral("name"), inputs_.displayName}, {QStringLiteral("count"), inputs_.taskCount}});
    if (inputs_.isCurrent) {
        // The separator belongs to the language: a Chinese comma reads wrong in English. Joined
        // so that a switch of language words both parts again.
        label = joinedParts({label, tolvane::tr(QStringLiteral("llm.sidebar.contains_current_task_suffix"), QStringLiteral("，包含当前任务"))},
                            QString());
    }
    return label;
}

void ProjectSidebarProjectRow::changeEvent(QEvent* event)
{
    SidebarRow::changeEvent(event);
    // The task count is written again at every theme change: kept in the old language, it put
    // "3 tasks" back on a Chinese screen.
    if (event->type() == QEvent::LanguageChange) {
        // Has to precede apply(), which copies the subtitle into its label. The accessible name
        // needs no such step, as apply() composes it afresh.
        inputs_.subtitle = TranslatedTexts::reworded(inputs_.subtitle);
        apply();
    }
}

// Writes the state and colours into the existing widgets and can be repeated freely. Both fonts
// start from the row's own font each time, so a bold title goes back to normal once the project is
// no longer current.
void ProjectSidebarProjectRow::apply()
{
    const bool expanded = inputs_.isExpanded;
    const QString toggleLabel = expanded ? tolvane::tr(QStringLiteral("common.collapse"), QStringLiteral("收起"))
                                         : tolvane::tr(QStringLiteral("common.expand"), QStringLiteral("展开"));
    expand_->setToolTip(toggleLabel);
    expand_->setAccessibleName(toggleLabel);
    folder_->setGlyph(expanded ? QStringLiteral("folder_open") : QStringLiteral("folder"), onSurfaceVariantColour);
    chevron_->setGlyph(expanded ? QStringLiteral("expand_more") : QStringLiteral("chevron_right"), onSurfaceVariantColour);
    dot_->setVisible(inputs_.isCurrent);

    title_->setText(inputs_.displayName);
    QFont titleFont = font();
    titleFont.setWeight(inputs_.isCurrent ? QFont::Bold : QFont::Normal);
    title_->setFont(titleFont);
    const ThemeData& theme = themeOf(this);
    title_->setColor(theme.colorScheme.onSurface);
    subtitle_->setText(inputs_.subtitle);
    QFont small = font();
    // Pixel sizes are whole numbers while the theme's size may be fractional: 12.4 gives 12.
    small.setPixelSize(qRound(theme.textTheme.bodySmall.size));
    subtitle_->setFont(small);
    subtitle_->setColor(theme.colorScheme.onSurfaceVariant);
    setToolTip(inputs_.displayName);
    setAccessibleName(semanticsLabel());
}

// Switches insets only when the width crosses the limit: 239 is compact, 240 is not. compact_
// starts false, matching the wide insets set by the constructor, so the early return is right from
// the first resize.
void ProjectSidebarProjectRow::applyCompact()
{
    const bool compact = width() < kCompactBelow;
    if (compact == compact_) {
        return;
    }
    compact_ = compact;
    content_->setContentsMargins(compact ? kStartInsetCompact : kStartInset, 0, 0, 0);
    // The spacer after the leading button is the layout's second item.
    if (QSpacerItem* gap = content_->itemAt(1)->spacerItem()) {
        gap->changeSize(compact ? kLeadingGapCompact : kLeadingGap, 0);
    }
    const int outer = compact ? kOuterInsetCompact : kOuterInset;
    outer_->setContentsMargins(outer, kOuterInsetVertical, outer, kOuterInsetVertical);
    // A spacer resized after it joined a layout is not noticed by itself; without this the old gap
    // could stay in the cached geometry.
    content_->invalidate();
}

void ProjectSidebarProjectRow::moveFocusDown()
{
    if (TaskSidebarFocusController* focus = TaskSidebarFocusController::maybeOf(this)) {
        focus->focusVertical(this, true);
    }
}

// The order is a contract with doAccessibleAction(), which picks by position: toggle, rename,
// delete. The first name depends on the expanded state.
QStringList ProjectSidebarProjectRow::accessibleActionNames() const
{
    return {
        inputs_.isExpanded ? tolvane::tr(QStringLiteral("common.collapse"), QStringLiteral("收起")) : tolvane::tr(QStringLiteral("common.expand"), QStringLiteral("展开")),
        tolvane::tr(QStringLiteral("project.rename_action"), QStringLiteral("重命名")),
        tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")),
    };
}

// Compares with names built now, in the current language and state. A "collapse" request that
// arrives after the row has collapsed matches nothing and is dropped, so it cannot expand the row
// again.
void ProjectSidebarProjectRow::doAccessibleAction(const QString& name)
{
    const QStringList names = accessibleActionNames();
    if (name == names[0] && inputs_.onToggle) {
        inputs_.onToggle();
    } else if (name == names[1] && inputs_.onAction) {
        inputs_.onAction(QStringLiteral("rename"));
    } else if (name == names[2] && inputs_.onAction) {
        inputs_.onAction(QStringLiteral("delete"));
    }
}

// Handled keys are accepted even when they change nothing, such as Left on a collapsed row or Home
// without a focus controller, so they do not travel on to a parent widget.
void ProjectSidebarProjectRow::keyPressEvent(QKeyEvent* event)
{
    const auto toggle = [this] {
        if (inputs_.onToggle) {
            inputs_.onToggle();
        }
    };
    TaskSidebarFocusController* focus = TaskSidebarFocusController::maybeOf(this);
    switch (event->key()) {
    case Qt::Key_Left:
        if (inputs_.isExpanded) {
            toggle();
        }
        break;
    case Qt::Key_Right:
        // Right works in two stages: an expanded row passes the focus to what lies below, a
        // collapsed one is expanded first and passes it on afterwards.
        if (inputs_.isExpanded) {
            moveFocusDown();
        } else {
            toggle();
            // The tree shows on the next turn of the loop; the row may be gone by then.
            QTimer::singleShot(0, this, [self = QPointer<ProjectSidebarProjectRow>(this)] {
                if (self) {
                    self->moveFocusDown();
                }
            });
        }
        break;
    case Qt::Key_Home:
        if (focus) {
            focus->focusBoundary(true);
        }
        break;
    case Qt::Key_End:
        if (focus) {
            focus->focusBoundary(false);
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        toggle();
        break;
    case Qt::Key_F2:
        if (inputs_.onAction) {
            inputs_.onAction(QStringLiteral("rename"));
        }
        break;
    default:
        // Returns before the accept below, leaving the fate of the event to the shared row
        // handling.
        keyForMenuOrWidget(event);
        return;
    }
    event->accept();
}

// A click elsewhere on the row toggles as the expand button does. The button takes its own mouse
// events, so one click does not toggle twice.
void ProjectSidebarProjectRow::mouseReleaseEvent(QMouseEvent* event)
{
    releaseOnRow(event, inputs_.onToggle);
}

void ProjectSidebarProjectRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Runs after the new width is in place, as the mode is read from width().
    applyCompact();
}

} // namespace tolvane
