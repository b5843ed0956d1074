#pragma once

// Puts a text on the clipboard and, once it is there and `context` is still shown, publishes the
// success message. A clipboard that refuses is logged, not shown.

#include <QString>

class QWidget;

namespace tolvane {

class ProviderContainer;

void copyMeetingText(ProviderContainer& scope, QWidget* context, const QString& text, const QString& successMessage);

// Automation keys of the meeting views: prefix + the slug of `id` + suffix.
QString meetingSlugKey(const QString& prefix, const QString& id, const QString& suffix);

} // namespace tolvane
