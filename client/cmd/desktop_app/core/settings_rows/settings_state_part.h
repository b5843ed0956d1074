#pragma once

// The part of a settings section for one of its states (signed in, a value read), built the first
// time that state is shown and kept from then on: a change of state shows or hides it in place.
// Its Tab stops are put where it stands, not after everything the window held before it.
//
//   signedIn_ = new SettingsStatePart([this] { return buildSignedInRows(); });
//   signedIn_->setShown(loggedIn);   // built on the first true

#include <QWidget>

#include <functional>

namespace tolvane {

class SettingsStatePart : public QWidget {
    Q_OBJECT
public:
    explicit SettingsStatePart(std::function<QWidget*()> build, QWidget* parent = nullptr);

    // Builds the part first if it is to be shown and was never built; shows it once it is placed.
    void setShown(bool shown);
    // Null until first shown.
    QWidget* content() const { return content_; }

private:
    std::function<QWidget*()> build_;
    QWidget* content_ = nullptr;
};

} // namespace tolvane
