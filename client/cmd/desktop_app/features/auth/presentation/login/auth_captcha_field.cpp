/*
 * Shows a captcha picture beside its answer field and swaps the picture box between a spinner, a
 * failure text and the image. The field loads nothing itself: the refresh button emits a signal,
 * and the owner answers with setLoading and setCaptcha. Decoding runs on a worker, and a running
 * number lets the result of an older picture be dropped. The setters change flags and leave the
 * choice of page to showCurrent.
 */
#include "features/auth/presentation/login/auth_captcha_field.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/i18n/tr.h"
#include "core/picture/bounded_picture_reader.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStackedWidget>
#include <QToolButton>

namespace tolvane {

namespace {
constexpr int kRowSpacing = 8;
constexpr double kSpinnerDiameter = 20;
constexpr double kSpinnerStroke = 2;
// A captcha picture is a few kilobytes; anything near this is not one.
constexpr int kImageAllocationLimitMb = 8;
// The values are page indexes of `box_`, so they must keep the order in which the constructor adds
// the three widgets.
enum Page { spinnerPage, failedPage, imagePage };

QImage decode(const QByteArray& png)
{
    return readPictureBytes(png, {.allocationLimitMb = kImageAllocationLimitMb});
}
}  // namespace

AuthCaptchaField::AuthCaptchaField(const Keys& keys, QWidget* parent)
    : QWidget(parent)
{
    auto* row = rowLayout(this, {0, 0, 0, 0}, kRowSpacing);

    auto* field = new ThemedTextField(tolvane::tr(QStringLiteral("auth.captcha"), QStringLiteral("验证码")), keys.answer);
    answer_ = field->lineEdit();
    answer_->setMaxLength(kMaxAnswerLength);
    answer_->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    row->addWidget(field, 1);

    box_ = new QStackedWidget;
    // A fixed box keeps the row from moving when the spinner, the text and the picture replace one
    // another.
    box_->setFixedSize(kImageWidth, kImageHeight);
    auto* spinnerHolder = new QWidget;
    auto* spinnerLayout = new QHBoxLayout(spinnerHolder);
    spinnerLayout->addWidget(new CircularProgress(kSpinnerDiameter, kSpinnerStroke, QColor()), 0, Qt::AlignCenter);
    box_->addWidget(spinnerHolder);
    auto* failed = themedLabel(tolvane::tr(QStringLiteral("auth.captcha_load_failed"), QStringLiteral("加载失败")),
                               styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    failed->setAlignment(Qt::AlignCenter);
    box_->addWidget(failed);
    image_ = new QLabel;
    image_->setObjectName(keys.image);
    image_->setScaledContents(true);
    box_->addWidget(image_);
    row->addWidget(box_);

    refresh_ = appIconButton(IconButtonVariant::standard, iconGlyphName(AppIcon::refresh),
                             tolvane::tr(QStringLiteral("auth.captcha_refresh"), QStringLiteral("刷新验证码")), keys.refresh);
    connect(refresh_, &QToolButton::clicked, this, &AuthCaptchaField::refreshRequested);
    row->addWidget(refresh_);
    // Both flags start false and there is no picture, so the failure text is the page set here
    // until the owner calls setLoading(true).
    showCurrent();
}

void AuthCaptchaField::setCaptcha(const std::optional<AuthCaptcha>& captcha)
{
    // Counted up for an empty captcha too, so a decode still running cannot bring back a picture
    // that was cleared. The name hides the free function, hence the qualified call below.
    const quint64 decode = ++decodes_;
    decoding_ = bool(captcha);
    if (!captcha) {
        hasCaptcha_ = false;
        showCurrent();
        return;
    }
    showCurrent();
    // Decoded off the UI thread: the picture is the server's. The one shown stays until the new
    // one is ready, and stays when the new one does not decode.
    launchGuarded(this, runOnWorker([png = captcha->imagePng] { return tolvane::decode(png); }),
                  [this, decode](QImage picture) {
                      // With captcha 1 still decoding when captcha 2 arrives, `decodes_` is 2 and
                      // the result numbered 1 stops here. `decoding_` is left alone because it now
                      // belongs to the newer call.
                      if (decode != decodes_) {
                          return;  // a newer captcha came meanwhile
                      }
                      if (!picture.isNull()) {
                          image_->setPixmap(QPixmap::fromImage(picture));
                      }
                      hasCaptcha_ = !image_->pixmap().isNull();
                      decoding_ = false;
                      showCurrent();
                  });
}

void AuthCaptchaField::setLoading(bool loading)
{
    loading_ = loading;
    showCurrent();
}

void AuthCaptchaField::showCurrent()
{
    // Waiting wins over a picture that is already there. Refresh is blocked while loading but not
    // while decoding, as a newer captcha simply outdates the running decode.
    box_->setCurrentIndex(loading_ || decoding_ ? spinnerPage : hasCaptcha_ ? imagePage : failedPage);
    refresh_->setEnabled(!loading_);
}

}  // namespace tolvane
