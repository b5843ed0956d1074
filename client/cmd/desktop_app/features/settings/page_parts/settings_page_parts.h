#pragma once

// The parts every settings sub-page is made of, so they all look alike:
//
//   auto* page = new SettingsSubPage(tr("settings.logs.title"), "log_settings_back");
//   connect(page, &SettingsSubPage::backRequested, ...);
//   QFrame* card = settingsCard("diagnostics_status_card");
//   cardLayout(card)->addWidget(settingsErrorText(tr(...)));

#include "features/settings/section_builder/settings_tile.h"

#include <QFrame>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tolvane {

// A pushed page: a bar with the back button and the title, and a scrolling column centred and at
// most `maxWidth` wide inside the page margins of the width.
class SettingsSubPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 1040;

    SettingsSubPage(const QString& title, const QString& backKey, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return column_; }
    // The right end of the title bar, for the page's own actions.
    QHBoxLayout* actions() const { return actions_; }
    QScrollArea* scrollArea() const { return scroll_; }

signals:
    void backRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollArea* scroll_;
    QWidget* content_;
    QVBoxLayout* column_;
    QHBoxLayout* actions_;
};

// A card of the theme with a vertical layout of 16-unit margins.
QFrame* settingsCard(const QString& key = {});
QVBoxLayout* cardLayout(QFrame* card);

QLabel* settingsCardTitle(const QString& text);
QLabel* settingsBodyText(const QString& text);
QLabel* settingsMutedText(const QString& text, bool small = false);
QLabel* settingsErrorText(const QString& text);

} // namespace tolvane
