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
#include "core/widgets/layout/keyed_widgets.h"

#include <functional>

class QGridLayout;
class QPushButton;

namespace tolvane {

class ElidedLabel;
class FlowLayout;
class Follow;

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
    // Sets the card to the entry's new values, in place.
    void setPlugin(MarketPlugin plugin);
    // The action offered, by the entry's state (install, update or uninstall).
    QPushButton* actionButton() const;
    // Whether the action takes a press (not while an operation runs).
    void setActionEnabled(bool enabled);
    // What the badge and the stats row read (for tests and assistive technology).
    QString statusText() const;
    QString ratingText() const;
    QString downloadText() const;
    QStringList tagTexts() const;
    int nameMaxLines() const;
    bool compact() const { return compact_; }

signals:
    void pluginChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* statusBadge(const Follow& shown);
    QWidget* statsRow(const Follow& shown);
    void showTags();
    enum class Action { install, update, uninstall };
    void makeActions(const Follow& shown, const MarketPluginCardActions& actions);
    Action actionOffered() const;
    void offerAction(Action offered);
    QPushButton* makeAction(Action action);
    void applyWidth(int width);

    MarketPlugin plugin_;
    QGridLayout* header_;
    KeyedWidgets<QString, QWidget> tags_;
    QStringList tagsShown_;
    FlowLayout* stats_ = nullptr;
    ElidedLabel* name_;
    QWidget* titles_;
    QPushButton* install_ = nullptr;
    QPushButton* update_ = nullptr;
    QPushButton* uninstall_ = nullptr;
    QWidget* actionSlot_ = nullptr;
    MarketPluginCardActions actions_;
    bool actionEnabled_ = true;
    bool compact_ = false;
    bool placed_ = false;
};

} // namespace tolvane
