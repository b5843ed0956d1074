#pragma once

// The pieces the voice and guest screens share: the section card and its body text, the error
// summary, the voice template list with its delete confirmation and the guest row.

#include "brivanta/facade/identity/guest/guest.pb.h"
#include "brivanta/facade/speech/voice_identity.pb.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

#include <functional>

#include <vector>

namespace tolvane {

class ProviderContainer;
class VoiceIdentityPageController;

// A settings section (icon and heading over a card of rows); `action`, when given, is the last row.
QWidget* voiceSectionCard(const QString& title, const QString& glyph, QList<QWidget*> rows, QWidget* action = nullptr);
// A line of body text in a section card, named `key` when given.
QLabel* voiceBodyText(const QString& text, const QString& key = {});
// The failure of the last change or load, in the error container colours, as a live region.
QWidget* voiceErrorSummary(const QString& message);
// One numbered row per template with its delete button; `host` parents the confirmation, and a
// deletion the node agent confirmed is told through `container`'s feedback.
QWidget* voiceTemplateList(QWidget* host, ProviderContainer& container, VoiceIdentityPageController& page,
    const std::vector<brivanta::facade::speech::VoiceTemplateRecord>& templates, bool mutating);
// Name, remark, status and counts of one guest; tapping it runs `open`.
QWidget* voiceGuestRow(const brivanta::facade::identity::guest::ProfileGuest& guest,
    const std::vector<brivanta::facade::speech::VoiceTemplateRecord>& templates, std::function<void()> open);

// Automation keys take ids in this form.
QString voiceSlug(const std::string& id);

} // namespace tolvane
