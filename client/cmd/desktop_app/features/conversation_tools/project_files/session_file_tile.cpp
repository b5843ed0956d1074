/*
 * Lays out one artifact as icon, text column and actions button, and starts actions on it from two
 * places. A click on the tile opens the file directly, while the button toggles a menu whose items
 * each run one ProjectFileActions coroutine through launchGuarded. Everything shown is fixed at
 * construction, so a changed artifact needs a new tile. The actions object is borrowed and may be
 * null, in which case clicks and menu items do nothing.
 */
#include "features/conversation_tools/project_files/session_file_tile.h"

#include "features/conversation_tools/preview/document_artifact_preview_page.h"
#include "features/conversation_tools/project_files/project_file_actions.h"
#include "features/conversation_tools/project_files/project_file_icon.h"
#include "features/conversation_tools/project_files/project_files_rules.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kMenuGlyph = 18;
constexpr int kTextSpacing = 2;

} // namespace

SessionFileTile::SessionFileTile(ArtifactInfo artifact, bool compact, const ProjectFileActions* actions, QWidget* parent)
    : QFrame(parent), artifact_(std::move(artifact)), actions_(actions)
{
    // From here on the body reads artifact_, because the parameter has been moved from.
    setObjectName(QStringLiteral("session_file_tile"));
    // The pointing hand appears under the same id condition that mouseReleaseEvent checks, so the
    // cursor tells whether a click can open the file.
    setCursor(artifact_.artifactId.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    const QString path = artifact_.openPath();
    auto* row = new QHBoxLayout(this);
    const int padding = compact ? kCompactPadding : kPadding;
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(0);
    row->addWidget(new ProjectFileIcon(path), 0, Qt::AlignTop);
    row->addSpacing(kIconGap);

    auto* column = columnLayout(kTextSpacing);
    column->addWidget(themedElidedLabel(ProjectFilesRules::displayName(artifact_), 1,
        [](const ThemeData& theme) {
            auto look = styleLook(&TextTheme::bodySmall, onSurface())(theme);
            look.font.setBold(true);
            return look;
        },
        QStringLiteral("session_file_name")));
    // Prefers the recorded path and falls back to the draft path; with neither, the location label
    // is left out altogether.
    const QString location = artifact_.path.isEmpty() ? artifact_.draftPath : artifact_.path;
    if (!location.isEmpty()) {
        column->addWidget(themedElidedLabel(location, compact ? kCompactLocationLines : kLocationLines,
            styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("session_file_location")));
    }
    column->addWidget(themedElidedLabel(ProjectFilesRules::metaText(artifact_), 1,
        styleLook(&TextTheme::labelSmall, onSurfaceVariant()), QStringLiteral("session_file_meta")));
    column->addStretch(1);
    row->addLayout(column, 1);
    row->addSpacing(kActionsGap);
    actionsButton_ = buildActionsButton();
    row->addWidget(actionsButton_, 0, Qt::AlignTop);
}

QToolButton* SessionFileTile::buildActionsButton()
{
    auto* button = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"),
        tolvane::tr(QStringLiteral("llm.session_files.actions"), QStringLiteral("文件操作")),
        QStringLiteral("session_file_actions"));
    button->setIconSize(QSize(int(kActionsGlyph), int(kActionsGlyph)));
    connect(button, &QToolButton::clicked, this, &SessionFileTile::toggleMenu);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("session_file_menu"));
    // The lookup behind each action needs the id, so without one the items are still listed but
    // disabled.
    const bool usable = !artifact_.artifactId.isEmpty();
    // Adds one menu entry. The parameter run is generic because each caller passes a different
    // lambda type.
    const auto item = [this, usable](const QString& glyph, const QString& label, const QString& key, auto run) {
        QAction* action = menu_->addAction(QIcon(glyphPixmap(glyph, kMenuGlyph, themeOf(this).colorScheme.onSurfaceVariant)), label);
        action->setObjectName(key);
        action->setEnabled(usable);
        connect(action, &QAction::triggered, this, [this, run] {
            // The artifact is handed over by value, so a running action has its own copy and does
            // not depend on the tile's.
            if (actions_)
                launchGuarded(run(*actions_, artifact_));
        });
    };
    // Only chooses the label. open() repeats the check with the resolved path, and that later
    // answer decides what happens.
    const bool previews = DocumentArtifactPreviewPage::canPreview(artifact_);
    item(QStringLiteral("visibility"),
        previews ? tolvane::tr(QStringLiteral("llm.session_files.preview"), QStringLiteral("预览"))
                 : tolvane::tr(QStringLiteral("llm.session_files.open"), QStringLiteral("打开")),
        QStringLiteral("session_file_open"), [](const ProjectFileActions& a, ArtifactInfo f) { return a.open(f); });
    item(QStringLiteral("folder_open"), tolvane::tr(QStringLiteral("document.preview.open_directory"), QStringLiteral("打开目录")),
        QStringLiteral("session_file_open_directory"),
        [](const ProjectFileActions& a, ArtifactInfo f) { return a.openDirectory(f); });
    item(QStringLiteral("search"), tolvane::tr(QStringLiteral("llm.session_files.reveal_file"), QStringLiteral("定位文件")),
        QStringLiteral("session_file_reveal"), [](const ProjectFileActions& a, ArtifactInfo f) { return a.reveal(f); });
    item(QStringLiteral("content_copy"), tolvane::tr(QStringLiteral("document.preview.copy_path"), QStringLiteral("复制路径")),
        QStringLiteral("session_file_copy_path"), [](const ProjectFileActions& a, ArtifactInfo f) { return a.copyPath(f); });
    return button;
}

void SessionFileTile::toggleMenu()
{
    // The guarded pointer turns null if the menu is destroyed elsewhere.
    if (!menu_)
        return;
    if (menu_->isVisible()) {
        menu_->close();
        return;
    }
    // Opens with its corner at the button's lower left; popup() returns at once, so the menu's
    // choice arrives through the triggered signals.
    menu_->popup(actionsButton_->mapToGlobal(QPoint(0, actionsButton_->height())));
}

void SessionFileTile::paintEvent(QPaintEvent*)
{
    const ColorScheme& colors = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.outlineVariant, 1));
    painter.setBrush(colors.surface);
    // The one-pixel pen is centred on the outline, so half a pixel of inset keeps it inside: at a
    // width of 100 the outline runs from 0.5 to 99.5 and the stroke covers 0 to 100.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

void SessionFileTile::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // The release still comes here when the pointer has left the pressed tile, so the position
    // check lets a user drag off to cancel.
    if (event->button() != Qt::LeftButton || artifact_.artifactId.isEmpty() || !actions_ || !rect().contains(event->position().toPoint()))
        return;
    launchGuarded(actions_->open(artifact_));
}

} // namespace tolvane
