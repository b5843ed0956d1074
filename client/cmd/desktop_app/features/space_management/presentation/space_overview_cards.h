#pragma once

// The cards of the space overview page: a quota with its bar, a space with its role-based menu
// and members button, a machine with its unbind button, a section heading and an empty section.

#include "brivanta/facade/space_management/space_management.pb.h"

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

QWidget* quotaCard(const QString& glyph, const QString& label, int used, int limit);
// Side by side from 600 wide, else one above the other.
QWidget* quotaPanel(const sm::AccountQuota& quota);
QWidget* sectionHeader(const QString& title, const QString& description, const QList<QWidget*>& buttons);
QWidget* spaceCard(const sm::SpaceSummary& space, SpaceCardActions actions);
QWidget* machineCard(const sm::LoginNode& node, std::function<void()> unbind);
QWidget* emptySection(const QString& glyph, const QString& text);

}  // namespace tolvane
