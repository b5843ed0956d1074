#pragma once

// The demo inbox of the fake node agent: a few notifications of different kinds, an unread count,
// and the three sample approval requests raised one after another on request.

#include "testing/fake_notifications/fake_notification_service.h"

namespace tolvane::test {

void serveDemoNotifications(FakeNotificationService& service);
// Raises the next sample approval: terminal command, tool call, lifecycle hook, then again.
void raiseNextSampleApproval(FakeNotificationService& service);

} // namespace tolvane::test
