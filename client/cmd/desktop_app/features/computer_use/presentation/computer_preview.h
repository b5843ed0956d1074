#pragma once

// The preview of a computer-use session: URL field and navigate button, the last screenshot
// (a press on it is a left click at that fraction of the picture), text field, type and enter.
// It builds the bare actions; the controller stamps their identities.
//
//   auto* preview = new ComputerPreview([&](cu::Action a) { return controller.perform(a); });
//   preview->setState(controller.state());

#include "features/computer_use/state/computer_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QPushButton;
class QLineEdit;

namespace tolvane {

class ComputerScreenshot;
class ThemedTextField;

class ComputerPreview : public QWidget {
    Q_OBJECT
public:
    using OnAction = std::function<QCoro::Task<void>(cu::Action)>;

    explicit ComputerPreview(OnAction onAction, QWidget* parent = nullptr);

    void setState(const ComputerState& state);

    ComputerScreenshot* screenshot() const { return screenshot_; }

private:
    void send(cu::Action action);

    OnAction onAction_;
    ThemedTextField* url_;
    QPushButton* navigate_;
    ComputerScreenshot* screenshot_;
    ThemedTextField* text_;
    QPushButton* type_;
    QPushButton* enter_;
};

} // namespace tolvane
