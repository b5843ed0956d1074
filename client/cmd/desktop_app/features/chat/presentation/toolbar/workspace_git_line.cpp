/*
 * Shows a glyph and a text in one colour, both derived from a workspace. setWorkspace keeps a copy
 * and refreshes text and colour; a theme change goes through restyle alone, which leaves the text
 * as it is.
 */
#include "features/chat/presentation/toolbar/workspace_git_line.h"

#include "features/chat/presentation/toolbar/glyph_text.h"
#include "features/chat/presentation/toolbar/workspace_git_text.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tolvane {

namespace {
constexpr double kIconSize = 12;
constexpr int kIconGap = 4;
constexpr int kTextSize = 11;
} // namespace

WorkspaceGitLine::WorkspaceGitLine(QWidget* parent)
    : QWidget(parent), icon_(glyphLabel(QStringLiteral("account_tree"), kIconSize)), text_(new ElidedLabel({}, 1))
{
    auto* row = rowLayout(this, {0, 0, 0, 0}, kIconGap);
    row->addWidget(icon_);
    QFont font = text_->font();
    font.setPixelSize(kTextSize);
    text_->setFont(font);
    row->addWidget(text_, 1);
    watchTheme(this, [this] { restyle(); });
}

void WorkspaceGitLine::setWorkspace(const WorkspaceInfo& workspace)
{
    // The copy lets restyle find the git state again when the theme changes, long after the
    // caller's object may be gone.
    workspace_ = workspace;
    text_->setText(workspaceGitText(workspace));
    // The colour depends on the git state as well as the theme, so a new workspace needs it set
    // anew.
    restyle();
}

QString WorkspaceGitLine::text() const
{
    return text_->text();
}

void WorkspaceGitLine::restyle()
{
    const QColor color = workspaceGitColor(themeOf(this), workspace_.gitState);
    setGlyphColor(icon_, color);
    text_->setColor(color);
}

} // namespace tolvane
