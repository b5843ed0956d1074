#pragma once

// The cards of the space overview page: a quota with its bar, a space with its role-based menu
// and members button, a machine with its unbind button, a section heading and an empty section.
// A card reads its item through a function, again on each change `follow` tells: the page makes a
// card once per item and a refreshed overview sets its texts in place. What a card is built
// around (a space's role and kind, a machine's state) stays with the card.

#include "brivanta/facade/space_management/space_management.pb.h"

#include "core/widgets/binding/bound_part.h"

#include <QWidget>

#include <functional>

namespace tolvane {

namespace sm = brivanta::facade::space_management;

struct SpaceFacts {
    bool canManage = false;
    bool isOwner = false;
    bool isPublicLike = false;
};
SpaceFacts spaceFactsOf(const sm::SpaceSummary& space);

// The entries of a space's actions menu, in order: "invite", "rename", "leave", "delete".
QStringList spaceMenuEntries(const SpaceFacts& facts);

struct SpaceCardActions {
    std::function<void(const QString& entry)> menu;
    std::function<void()> members;
};

// The used and the allowed count of a quota.
using QuotaCounts = std::function<std::pair<int, int>()>;
QWidget* quotaCard(const Follow& follow, const QString& glyph, const QString& label, QuotaCounts counts);
// Side by side from 600 wide, else one above the other.
QWidget* quotaPanel(const Follow& follow, std::function<sm::AccountQuota()> quota);
QWidget* sectionHeader(const QString& title, const QString& description, const QList<QWidget*>& buttons);
QWidget* spaceCard(const Follow& follow, std::function<sm::SpaceSummary()> space, SpaceCardActions actions);
QWidget* machineCard(const Follow& follow, std::function<sm::LoginNode()> node, std::function<void()> unbind);
QWidget* emptySection(const QString& glyph, const QString& text);

}  // namespace tolvane
