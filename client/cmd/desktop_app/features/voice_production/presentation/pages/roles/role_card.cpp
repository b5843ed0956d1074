/*
 * Shows one role of a project as a card: name and line count, profile chips, bound voice, and
 * buttons to edit, delete or change the voice. The content is laid out once from a copy of the
 * role and is not updated later. Binding a voice and deleting the role write through the service
 * and then invalidate the project's role list, leaving it to the list's readers to show the new
 * state. Both run as coroutines on copied values, so they can finish after the card is gone; the
 * card is needed just for the parent window and error messages.
 */
#include "features/voice_production/presentation/pages/roles/role_card.h"

#include "features/voice_production/presentation/pages/roles/role_profile_sheet.h"
#include "features/voice_production/presentation/pages/roles/role_summary.h"
#include "features/voice_production/presentation/pages/roles/voice_picker_dialog.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

namespace {
// Builds one glyph-and-text pill for the profile row. max is the text limit handed to
// clippedChipText, so a long description cannot take over the card, and key names the box, with
// _text added for the label inside.
QWidget* chip(const QString& glyph, const QString& text, int max, const QString& key)
{
    auto* box = new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerHigh; }, 8);
    box->setObjectName(key);
    auto* row = rowLayout(box, {6, 2, 8, 2}, 3);
    row->addWidget(glyphLabel(glyph, 14, onSurfaceVariant()));
    row->addWidget(themedLabel(clippedChipText(text, max), sizeLook(11, 400, onSurface()), key + QStringLiteral("_text")));
    return box;
}

// The glyph of a standard icon button in a theme colour, kept through theme changes.
void setIconButtonGlyphColor(QToolButton* button, ColorFn color)
{
    watchTheme(button, [button, color] {
        // HexArgb keeps the alpha, which the plain #rrggbb name would lose: opaque red becomes
        // #ffff0000.
        const QString sheet = QStringLiteral("QToolButton { color: %1; }").arg(color(themeOf(button)).name(QColor::HexArgb));
        // Setting a style sheet makes Qt restyle the button, so an unchanged colour is skipped.
        if (button->styleSheet() != sheet) {
            button->setStyleSheet(sheet);
        }
    });
}

QWidget* avatar(const QString& name)
{
    auto* circle = new TintedBox([](const ThemeData& t) { return t.colorScheme.primaryContainer; }, 16);
    // The corner value of 16 is half the side of 32, which rounds the square into a full circle;
    // change both together.
    circle->setFixedSize(32, 32);
    auto* row = rowLayout(circle, {0, 0, 0, 0});
    auto* letter = themedLabel(avatarLetter(name), sizeLook(14, 700, [](const ThemeData& t) { return t.colorScheme.onPrimaryContainer; }),
        QStringLiteral("voice_role_avatar"));
    letter->setAlignment(Qt::AlignCenter);
    row->addWidget(letter);
    return circle;
}
} // namespace

RoleCard::RoleCard(ProviderContainer& scope, QString projectId, RoleInfo role, QWidget* parent)
    : QFrame(parent), scope_(scope), projectId_(std::move(projectId)), role_(std::move(role))
{
    setObjectName(QStringLiteral("voice_role_card_") + role_.role);
    setProperty("role", QStringLiteral("card"));   // the theme's card: fill, radius and border
    auto* column = columnLayout(this, {12, 12, 12, 12}, 8);

    auto* header = new QHBoxLayout;
    header->addWidget(avatar(role_.role));
    auto* names = columnLayout(0);
    names->addWidget(themedElidedLabel(role_.role, 1, styleLook(&TextTheme::titleSmall, onSurface())));
    names->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.lines_count_suffix"), QStringLiteral("{count} 行台词"),
                                     {{QStringLiteral("count"), role_.lineCount}}),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    header->addLayout(names, 1);
    auto* profile = appIconButton(IconButtonVariant::standard, QStringLiteral("edit_note"),
        tolvane::tr(QStringLiteral("novel.edit_role_profile"), QStringLiteral("编辑角色简介")), QStringLiteral("voice_role_profile_button"));
    // The primary colour tells roles with a profile from those without, which keep the button's
    // usual colour.
    if (role_.hasProfile()) {
        setIconButtonGlyphColor(profile, [](const ThemeData& t) { return t.colorScheme.primary; });
    }
    connect(profile, &QToolButton::clicked, this, [this] { RoleProfileSheet::open(window(), scope_, projectId_, role_); });
    header->addWidget(profile);
    auto* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("delete"),
        tolvane::tr(QStringLiteral("novel.delete_role"), QStringLiteral("删除角色")), QStringLiteral("voice_role_delete"));
    setIconButtonGlyphColor(remove, [](const ThemeData& t) { return t.colorScheme.error; });
    connect(remove, &QToolButton::clicked, this, &RoleCard::confirmDelete);
    header->addWidget(remove);
    column->addLayout(header);

    // The divider and the chips come together, so a role without a profile gets neither. The
    // fields are still tested one by one, since a profile may be partial: with a description and
    // no accent, the accent chip is left out.
    if (role_.hasProfile()) {
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        column->addWidget(divider);
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(8, 4, chips);
        if (!role_.description.isEmpty()) {
            flow->addWidget(chip(QStringLiteral("person"), role_.description, 30, QStringLiteral("voice_role_chip_description")));
        }
        if (!role_.accent.isEmpty()) {
            flow->addWidget(chip(QStringLiteral("record_voice_over"), role_.accent, 20, QStringLiteral("voice_role_chip_accent")));
        }
        if (!role_.ttsInstruct.isEmpty()) {
            flow->addWidget(chip(QStringLiteral("tune"), role_.ttsInstruct, 30, QStringLiteral("voice_role_chip_instruct")));
        }
        column->addWidget(chips);
    }

    auto* voice = new QHBoxLayout;
    voice->addWidget(glyphLabel(QStringLiteral("mic"), 16, onSurfaceVariant()));
    const bool bound = !role_.voiceId.isEmpty();
    // The lambda is wrapped in ColorFn because both arms of the conditional need a common type,
    // and a bare lambda has a type of its own.
    voice->addWidget(themedElidedLabel(bound ? role_.voiceId : tolvane::tr(QStringLiteral("novel.unbound_voice"), QStringLiteral("未绑定音色")), 1,
        styleLook(&TextTheme::bodySmall, bound ? ColorFn([](const ThemeData& t) { return t.colorScheme.secondary; }) : onSurfaceVariant())), 1);
    auto* pick = appButton(ButtonVariant::text, bound ? tolvane::tr(QStringLiteral("common.replace"), QStringLiteral("更换"))
                                                      : tolvane::tr(QStringLiteral("novel.bind"), QStringLiteral("绑定")),
        QStringLiteral("voice_role_pick_voice"));
    setButtonGlyph(pick, QStringLiteral("swap_horiz"));
    connect(pick, &QPushButton::clicked, this, &RoleCard::pickVoice);
    voice->addWidget(pick);
    column->addLayout(voice);
}

// Asks for a voice, stores it for this role and invalidates the list. The current voice id goes to
// the picker; no answer ends the run before anything is written.
void RoleCard::pickVoice()
{
    QPointer<RoleCard> self(this);
    launchGuarded([self, scope = &scope_, projectId = projectId_, role = role_]() -> QCoro::Task<void> {
        // Qualified because inside the class the plain name would find this member function rather
        // than the free one.
        const auto voiceId = co_await voice_production::pickVoice(self ? self->window() : nullptr, *scope, role.voiceId);
        if (!voiceId) {
            co_return;
        }
        try {
            // Named, not a braced temporary inside the co_await: the compiler destroys those twice.
            const RoleUpsert upsert{.projectId = projectId, .roleName = role.role, .voiceId = *voiceId};
            co_await scope->read(voiceProductionServiceProvider)->upsertRole(upsert);
        } catch (...) {
            // The card may have been removed during the wait; then there is nowhere to show the
            // error, and it is dropped.
            if (self) {
                ScaffoldMessengerX::showError(self, tolvane::tr(QStringLiteral("novel.update_failed"), QStringLiteral("更新失败: {error}"),
                    {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
            }
            co_return;
        }
        // Reached after a successful write, and run even when the card is gone, since other
        // readers of the list still need the change. The scope therefore has to outlive the
        // request.
        scope->invalidate(roleListProvider(projectId));
    });
}

void RoleCard::confirmDelete()
{
    QPointer<RoleCard> self(this);
    // The texts are built while the card surely exists; the coroutine then works from copies of
    // them and of the role name.
    const QString title = tolvane::tr(QStringLiteral("novel.delete_role_title"), QStringLiteral("删除角色「{role}」？"), {{QStringLiteral("role"), role_.role}});
    const QString message = tolvane::tr(QStringLiteral("novel.delete_role_content"), QStringLiteral("仅删除角色档案，台词行中的角色名不受影响。"));
    launchGuarded([self, scope = &scope_, projectId = projectId_, name = role_.role, title, message]() -> QCoro::Task<void> {
        const DangerOptions options{.confirmKey = QStringLiteral("voice_role_delete_confirm")};
        const auto answer = co_await AppDialog::confirmDanger(self ? self->window() : nullptr, title, message, options);
        // Compared with true, so that a dialog closed without an answer counts as a refusal just
        // as a no does.
        if (answer != true) {
            co_return;
        }
        try {
            co_await scope->read(voiceProductionServiceProvider)->deleteRole(projectId, name);
        } catch (...) {
            if (self) {
                ScaffoldMessengerX::showError(self, tolvane::tr(QStringLiteral("novel.delete_failed"), QStringLiteral("删除失败: {error}"),
                    {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
            }
            co_return;
        }
        // As in pickVoice, a failed call returns before this point, so the list is not read anew
        // for nothing.
        scope->invalidate(roleListProvider(projectId));
    });
}

} // namespace tolvane::voice_production
