#pragma once

// The captcha row of the sign-in forms: the answer field, the picture (a spinner while a new one
// loads, "加载失败" when there is none) and a refresh button.
//
//   auto* captcha = new AuthCaptchaField({"auth_login_captcha_answer", "auth_login_captcha_image", "auth_login_captcha_refresh"});
//   connect(captcha, &AuthCaptchaField::refreshRequested, this, [this] { loadCaptcha(login); });
//   captcha->setCaptcha(loaded); captcha->setLoading(false);

#include "features/auth/data/auth_records.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace tolvane {

class AuthCaptchaField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kImageWidth = 150;
    static constexpr int kImageHeight = 56;
    static constexpr int kMaxAnswerLength = 8;

    struct Keys {
        QString answer;
        QString image;
        QString refresh;
    };

    explicit AuthCaptchaField(const Keys& keys, QWidget* parent = nullptr);

    QLineEdit* answerEdit() const { return answer_; }
    // None shows the load-failed text; a picture that does not decode keeps the previous one.
    void setCaptcha(const std::optional<AuthCaptcha>& captcha);
    void setLoading(bool loading);

signals:
    void refreshRequested();

private:
    void showCurrent();

    QLineEdit* answer_;
    QStackedWidget* box_;
    QLabel* image_;
    QToolButton* refresh_;
    bool loading_ = false;
    bool hasCaptcha_ = false;
    bool decoding_ = false;  // a captcha's picture is being decoded
    quint64 decodes_ = 0;  // the newest captcha's number; an older decode lands nowhere
};

}  // namespace tolvane
