/*
 * Builds the cards and text labels shared by the settings pages, with colours and text styles
 * looked up from the theme. A card gets its vertical layout in makeSettingsCard, and cardLayout
 * later hands that layout back for adding content.
 */
#include "features/settings/page_parts/settings_page_parts.h"

#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kCardPadding = 16;
constexpr int kCardSpacing = 10;

} // namespace

QFrame* settingsCard(const QString& key)
{
    auto* card = new QFrame;
    makeSettingsCard(card, key);
    return card;
}

void makeSettingsCard(QFrame* card, const QString& key)
{
    card->setProperty("role", QStringLiteral("card"));
    // Without a key the object name is left as it was, so a card class may set its own.
    if (!key.isEmpty()) {
        card->setObjectName(key);
    }
    columnLayout(card, {kCardPadding, kCardPadding, kCardPadding, kCardPadding}, kCardSpacing);
}

QVBoxLayout* cardLayout(QFrame* card)
{
    // The cast is unchecked: the card must have been through settingsCard or makeSettingsCard
    // first. A card without a layout gives null.
    return static_cast<QVBoxLayout*>(card->layout());
}

QLabel* settingsCardTitle(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
}

QLabel* settingsBodyText(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurface()));
}

QLabel* settingsMutedText(const QString& text, bool small)
{
    return themedLabel(text, styleLook(small ? &TextTheme::bodySmall : &TextTheme::bodyMedium, onSurfaceVariant()));
}

QLabel* settingsErrorText(const QString& text)
{
    return themedLabel(text,
        styleLook(&TextTheme::bodyMedium, [](const ThemeData& theme) { return theme.colorScheme.error; }));
}

} // namespace tolvane
