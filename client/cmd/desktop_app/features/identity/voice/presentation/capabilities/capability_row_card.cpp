#include "features/identity/voice/presentation/capabilities/capability_row_card.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/text/themed_text.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kCapabilityCardPadding = 16;
constexpr int kCardSpacing = 6;

QWidget* card()
{
    return new TintedBox([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; }, 12, nullptr,
        [](const ThemeData& theme) { return theme.colorScheme.outlineVariant; });
}

ColorFn errorColor()
{
    return [](const ThemeData& theme) { return theme.colorScheme.error; };
}

struct ChoiceOption {
    GrantChoice choice;
    const char* key;
    const char* glyph;
};

constexpr ChoiceOption kOptions[] = {
    {GrantChoice::none, "settings.voice_guest.capability.none", "block"},
    {GrantChoice::ask, "settings.voice_guest.capability.ask", "approval"},
    {GrantChoice::allow, "settings.voice_guest.capability.allow", "check_circle"},
};

QWidget* decisionControl(const CapabilityRowSettings& settings, const QString& title)
{
    auto* control = new QWidget;
    control->setObjectName(settings.key);
    control->setAccessibleName(t("settings.voice_guest.capability.decision_semantics", nullptr,
        {{QStringLiteral("name"), title}}));
    QBoxLayout* line = settings.compact ? static_cast<QBoxLayout*>(new QVBoxLayout(control))
                                        : static_cast<QBoxLayout*>(new QHBoxLayout(control));
    line->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(control);
    group->setExclusive(true);
    for (const ChoiceOption& option : kOptions) {
        const QString label = t(option.key);
        QAbstractButton* button = nullptr;
        if (settings.compact) {
            button = new QRadioButton(label);
        } else {
            QPushButton* chip = appButton(ButtonVariant::filterChip, label);
            chip->setCheckable(true);
            setButtonGlyph(chip, QString::fromLatin1(option.glyph));
            button = chip;
        }
        button->setObjectName(settings.key + QStringLiteral("_") + QString::number(int(option.choice)));
        button->setChecked(option.choice == settings.shown);
        button->setEnabled(settings.enabled);
        group->addButton(button, int(option.choice));
        line->addWidget(button);
    }
    if (!settings.compact) {
        line->addStretch();
    }
    QObject::connect(group, &QButtonGroup::idClicked, control, [choose = settings.choose](int id) {
        if (choose) {
            choose(GrantChoice(id));
        }
    });
    return control;
}

} // namespace

QString capabilityText(const QString& text, bool isKey)
{
    return isKey ? tolvane::tr(text) : text;
}

QWidget* capabilityRowCard(const CapabilityRowSettings& settings)
{
    QWidget* box = card();
    box->setObjectName(QStringLiteral("voice_guest_capability_row_") + settings.key);
    auto* column = columnLayout(box,
        {kCapabilityCardPadding, kCapabilityCardPadding, kCapabilityCardPadding, kCapabilityCardPadding}, kCardSpacing);
    const QString title = tolvane::tr(settings.entry.title);
    QLabel* heading = themedLabel(title, styleLook(&TextTheme::titleMedium, onSurface()));
    markAsHeading(heading);
    column->addWidget(heading);
    column->addWidget(themedLabel(t("settings.voice_guest.capability.scope", nullptr,
                                      {{QStringLiteral("scope"), capabilityText(settings.entry.target, settings.entry.targetIsKey)}}),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    column->addWidget(themedLabel(tolvane::tr(settings.entry.description), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    if (!settings.entry.editable) {
        column->addWidget(themedLabel(t("settings.voice_guest.capability.unavailable"),
            styleLook(&TextTheme::bodySmall, errorColor())));
    }
    column->addWidget(decisionControl(settings, title));
    return box;
}

QWidget* orphanGrantCard(const QString& revokeKey, bool enabled, std::function<void()> revoke)
{
    QWidget* box = card();
    auto* line = rowLayout(box, {kCapabilityCardPadding, kCapabilityCardPadding, kCapabilityCardPadding, kCapabilityCardPadding});
    QLabel* icon = glyphLabel(QStringLiteral("warning"), 24, errorColor());
    icon->setAccessibleName(QString());
    line->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(themedLabel(t("settings.voice_guest.capability.orphan"),
        styleLook(&TextTheme::titleSmall, onSurface())));
    texts->addWidget(themedLabel(t("settings.voice_guest.capability.orphan_description"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    line->addLayout(texts, 1);
    QPushButton* remove = appButton(ButtonVariant::text, t("settings.voice_guest.capability.orphan_revoke"), revokeKey);
    setButtonGlyph(remove, QStringLiteral("remove_circle_outline"));
    remove->setEnabled(enabled);
    QObject::connect(remove, &QPushButton::clicked, remove, [revoke = std::move(revoke)] {
        if (revoke) {
            revoke();
        }
    });
    line->addWidget(remove, 0, Qt::AlignVCenter);
    return box;
}

} // namespace tolvane
