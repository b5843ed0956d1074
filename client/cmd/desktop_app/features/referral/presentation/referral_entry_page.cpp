/*
 * Maps the sign-in status to one of four views and rebuilds the layout when that choice changes.
 * The status subscription drives render, and the constructor calls it once for the status already
 * there. Retry and the login page's callback both reload the status provider; the notification
 * that follows, not the click, swaps the view.
 */
#include "features/referral/presentation/referral_entry_page.h"

#include "core/i18n/tr.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "features/auth/presentation/login/login_page.h"
#include "features/referral/presentation/referral_page.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

ReferralEntryPage::ReferralEntryPage(ProviderContainer& scope, QString code, std::function<void()> back, QWidget* parent)
    : QWidget(parent), scope_(scope), code_(std::move(code)), back_(std::move(back)), layout_(new QVBoxLayout(this))
{
    fillWithThemeSurface(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    statusSubscription_ = scope_.listen(authStatusProvider, this, [this] { render(); });
    render();
}

void ReferralEntryPage::render()
{
    const auto& status = scope_.read(authStatusProvider).state();
    Shown next = Shown::loading;
    // An error wins over a value or a running load. A value that is being reloaded counts as
    // loading, so the old answer does not pick a page.
    if (status.hasError()) {
        next = Shown::failed;
    } else if (status.hasValue() && !status.isLoading()) {
        next = status.value().isLoggedIn ? Shown::referral : Shown::login;
    }
    // Notifications that lead to the same view stop here; rebuilding would throw away what was
    // typed into the page or the login form.
    if (next == shown_) {
        return;
    }
    shown_ = next;
    clearLayout(layout_);
    switch (next) {
    case Shown::loading:
        layout_->addStretch(1);
        layout_->addWidget(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
        layout_->addStretch(1);
        break;
    case Shown::failed: {
        QPushButton* retry = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
                                       QStringLiteral("referral_entry_retry"));
        connect(retry, &QPushButton::clicked, this, [this] { scope_.read(authStatusProvider).reload(); });
        layout_->addStretch(1);
        layout_->addWidget(retry, 0, Qt::AlignHCenter);
        layout_->addStretch(1);
        break;
    }
    case Shown::referral: {
        auto* page = new ReferralPage(scope_, code_);
        page->setObjectName(QStringLiteral("referral-") + code_);
        connect(page, &ReferralPage::backRequested, this, [this] { back_(); });
        layout_->addWidget(page);
        break;
    }
    case Shown::login: {
        // The login page holds this callback; the weak pointer makes it do nothing if it runs
        // after this page is gone.
        QPointer<ReferralEntryPage> self(this);
        auto* login = new LoginPage(scope_, [self] {
            if (self) {
                self->scope_.read(authStatusProvider).reload();
            }
        }, code_);
        login->setObjectName(QStringLiteral("register-") + code_);
        login->setMaximumWidth(560);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        // The factor 100 against 1 on either side gives the form nearly all the width up to its
        // limit of 560; beyond that the side stretches centre it.
        row->addWidget(login, 100);
        row->addStretch(1);
        layout_->addLayout(row);
        break;
    }
    case Shown::none: break;
    }
}

}  // namespace tolvane
