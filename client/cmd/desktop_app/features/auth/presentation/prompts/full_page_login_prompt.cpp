/*
 * Lays out the whole prompt in its constructor: a column of limited width, centred both ways
 * inside a scroll area. It holds no sign-in state; the button only launches the dialog, and the
 * widget that embeds the prompt has to react to the new status, as AuthRequiredWidget does in
 * follow().
 */
#include "features/auth/presentation/prompts/full_page_login_prompt.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"
#include "features/auth/presentation/prompts/auth_login_dialog.h"
#include "features/auth/presentation/widgets/glyph_icon.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr double kLockDisc = 80;
constexpr double kLockGlyph = 40;
constexpr int kLoginPromptMaxWidth = 420;
constexpr int kLoginPromptSpacing = 16;
constexpr int kLoginPromptPadding = 24;
// Weighed against a stretch of 1 on each side, the body takes nearly the full width of a narrow
// window: about 400 of 408 px. Past kLoginPromptMaxWidth the surplus goes to the two sides
// equally.
constexpr int kLoginPromptBodyStretch = 100;
}  // namespace

FullPageLoginPrompt::FullPageLoginPrompt(const QString& featureName, ProviderContainer& scope, QWidget* parent)
    : QWidget(parent)
{
    auto* body = new QWidget;
    body->setMaximumWidth(kLoginPromptMaxWidth);
    auto* column = columnLayout(body,
        {kLoginPromptPadding, kLoginPromptPadding, kLoginPromptPadding, kLoginPromptPadding}, kLoginPromptSpacing);

    // A 40 glyph in an 80 disc leaves a margin of 20 on each side. Both colours are functions of
    // the theme, so none is fixed here.
    auto* lock = new GlyphIcon(QStringLiteral("lock"), kLockGlyph,
                               [](const ThemeData& theme) { return theme.colorScheme.onPrimaryContainer; });
    lock->setDisc([](const ThemeData& theme) { return theme.colorScheme.primaryContainer; }, kLockDisc);
    column->addWidget(lock, 0, Qt::AlignHCenter);

    QLabel* title = themedLabel(tolvane::tr(QStringLiteral("auth.required.title"), QStringLiteral("需要登录")),
                                styleLook(&TextTheme::titleLarge, onSurface(), 1.0, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    QLabel* message = themedLabel(
        tolvane::tr(QStringLiteral("auth.required.message"), QStringLiteral("使用「{feature}」功能前，请先登录您的账号"),
                    {{QStringLiteral("feature"), featureName}}),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);

    QPushButton* login = appButton(ButtonVariant::filled,
                                   tolvane::tr(QStringLiteral("auth.login_register"), QStringLiteral("登录 / 注册")),
                                   QStringLiteral("auth_required_login"));
    setButtonIcon(login, AppIcon::arrowForward);
    column->addWidget(login, 0, Qt::AlignHCenter);
    // The lambda keeps a reference to scope, so the container must outlive this prompt. A slot
    // cannot await the dialog's task, hence the launch; its answer is not used here.
    connect(login, &QPushButton::clicked, this,
            [this, &scope] { launchGuarded(showAuthLoginDialog(this, scope)); });

    QLabel* hint = themedLabel(tolvane::tr(QStringLiteral("auth.login_hint"), QStringLiteral("登录后即可使用全部功能")),
                               styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);

    auto* centre = new QWidget;
    auto* centring = new QVBoxLayout(centre);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(body, kLoginPromptBodyStretch);
    row->addStretch(1);
    // The equal stretches above and below share the spare height; when there is none they shrink
    // to nothing and the body keeps its own height.
    centring->addStretch();
    centring->addLayout(row);
    centring->addStretch();
    auto* scroll = framelessScrollArea();
    scroll->setWidget(centre);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    outer->addWidget(scroll);
}

}  // namespace tolvane
