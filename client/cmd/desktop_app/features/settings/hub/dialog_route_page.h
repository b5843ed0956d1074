#pragma once

// A routed settings page whose content is one of the app's dialogs: shown once, on the first
// show, over this frame; when it closes the route is left.

#include "core/settings_rows/settings_sub_page.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

class DialogRoutePage : public SettingsSubPage {
    Q_OBJECT
public:
    using OpenDialog = std::function<QCoro::Task<void>(QWidget* parent)>;

    DialogRoutePage(const QString& title, OpenDialog open, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    OpenDialog open_;
    bool opened_ = false;
};

} // namespace tolvane
