#pragma once

// The parts every settings sub-page is made of, so they all look alike (the page itself is
// SettingsSubPage):
//
//   auto* page = new SettingsSubPage(tr("settings.logs.title"), "log_settings_back");
//   connect(page, &SettingsSubPage::backRequested, ...);
//   QFrame* card = settingsCard("diagnostics_status_card");
//   cardLayout(card)->addWidget(settingsErrorText(tr(...)));

#include "core/settings_rows/settings_sub_page.h"
#include "core/settings_rows/settings_tile.h"

#include <QFrame>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tolvane {

// A card of the theme with a vertical layout of 16-unit margins.
QFrame* settingsCard(const QString& key = {});
// The same look and layout given to a card of a class of its own.
void makeSettingsCard(QFrame* card, const QString& key = {});
QVBoxLayout* cardLayout(QFrame* card);

QLabel* settingsCardTitle(const QString& text);
QLabel* settingsBodyText(const QString& text);
QLabel* settingsMutedText(const QString& text, bool small = false);
QLabel* settingsErrorText(const QString& text);

} // namespace tolvane
