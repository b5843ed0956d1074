#pragma once

// The wake listener's floating status card: the phase icon, the message (announced when it
// changes) and the actions the card offers; nothing at all in phase hidden.
//
//   card->show(phase, message, actions);
//   connect(card, &GlobalSpeechStatus::actionTriggered, this, [](GlobalSpeechAction a) { ... });

#include "features/voice/presentation/wake/global_speech_card_actions.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tolvane {

class IconLabel;

class GlobalSpeechStatus : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 360;

    explicit GlobalSpeechStatus(QWidget* parent = nullptr);

    void present(GlobalSpeechPhase phase, const QString& message, const GlobalSpeechCardActions& actions);
    QPushButton* mainButton() const { return main_; }

signals:
    void actionTriggered(GlobalSpeechAction action);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconLabel* icon_;
    QLabel* message_;
    QPushButton* main_;
    QPushButton* secondary_;
    GlobalSpeechCardActions actions_;
};

} // namespace tolvane
