#pragma once

// One catalogue entry of the available tab: the category square, the name, the install status
// badge, the version and package size, the one action (install, update or uninstall), the
// description and a row with the rating, the download count and the first two tags. The whole
// card is one tap target (details); below 600 pixels of width the name takes up to four lines and
// the action moves under the version row.
//
//   auto* card = new MarketPluginCard(entry, {.onInstall = ..., .onUninstall = ..., .onUpdate = ...,
//       .onTap = ...});

#include "features/plugins/domain/plugin_info.h"

#include "core/widgets/cards/tappable_card.h"

#include <functional>

class QGridLayout;
class QPushButton;

namespace tolvane {

class ElidedLabel;

// 999 as "999", 1500 as "1.5K", 999999 as "1000.0K", 1000000 as "1.0M" (one fixed decimal).
QString formatMarketDownloadCount(std::int64_t count);

struct MarketPluginCardActions {
    std::function<void()> onInstall;
    std::function<void()> onUninstall;
    std::function<void()> onUpdate;
    std::function<void()> onTap;
};

class MarketPluginCard : public TappableCard {
    Q_OBJECT
public:
    MarketPluginCard(MarketPlugin plugin, MarketPluginCardActions actions, QWidget* parent = nullptr);

    const MarketPlugin& plugin() const { return plugin_; }
    QPushButton* actionButton() const { return action_; }
    // What the badge and the stats row read (for tests and assistive technology).
    QString statusText() const;
    QString ratingText() const;
    QString downloadText() const;
    QStringList tagTexts() const;
    int nameMaxLines() const;
    bool compact() const { return compact_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* statusBadge();
    QWidget* statsRow();
    void makeAction(const MarketPluginCardActions& actions);
    void applyWidth(int width);

    MarketPlugin plugin_;
    QGridLayout* header_;
    ElidedLabel* name_;
    QWidget* titles_;
    QPushButton* action_ = nullptr;
    QWidget* actionSlot_ = nullptr;
    bool compact_ = false;
    bool placed_ = false;
};

} // namespace tolvane
