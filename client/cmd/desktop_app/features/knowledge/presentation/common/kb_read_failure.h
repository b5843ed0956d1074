#pragma once

// How a failed read of one file's data is told: refused (reading stops), failed (a retry is
// offered) or a profile that changed under the screen (set by the screen, never derived).
//
//   KBReadFailure kind = kbReadFailureOf(std::current_exception());
//   layout->addWidget(new KBReadFailureNotice(kind, [this] { reload(); }));

#include <QWidget>

#include <exception>
#include <functional>

class QPushButton;

namespace tolvane {

enum class KBReadFailure { permissionDenied, requestFailed, profileChanged };

KBReadFailure kbReadFailureOf(std::exception_ptr error);
QString kbReadFailureText(KBReadFailure kind);

class KBReadFailureNotice : public QWidget {
    Q_OBJECT
public:
    KBReadFailureNotice(KBReadFailure kind, std::function<void()> retry = {}, QWidget* parent = nullptr);

    // Shown only for a failed request with a retry action.
    QPushButton* retryButton() const { return retry_; }

private:
    QPushButton* retry_ = nullptr;
};

} // namespace tolvane
