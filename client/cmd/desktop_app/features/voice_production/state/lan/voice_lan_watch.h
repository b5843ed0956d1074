#pragma once

// The LAN controller a view follows, counted as watched only while the view is shown. The
// provider may replace the controller (scope, connection or gateway changed): the watch moves
// to the new one so that the old one stops polling.
//
//   lan_.follow(&scope.read(voiceLanProvider(projectId)));   // on every provider change
//   lan_.shown();   lan_.hidden();                           // from showEvent / hideEvent

#include "features/voice_production/state/lan/voice_lan_controller.h"

#include <QPointer>

namespace tolvane::voice_production {

class VoiceLanWatch {
public:
    void follow(VoiceLanController* next)
    {
        if (next == lan_.data()) {
            return;
        }
        if (lan_ && watching_) {
            lan_->unwatch();
        }
        lan_ = next;
        if (watching_) {
            lan_->watch();
        }
    }

    void shown()
    {
        if (!watching_ && lan_) {
            watching_ = true;
            lan_->watch();
        }
    }

    void hidden()
    {
        if (watching_ && lan_) {
            watching_ = false;
            lan_->unwatch();
        }
    }

    VoiceLanController* get() const { return lan_.data(); }
    VoiceLanController* operator->() const { return lan_.data(); }
    explicit operator bool() const { return !lan_.isNull(); }

private:
    QPointer<VoiceLanController> lan_;
    bool watching_ = false;
};

} // namespace tolvane::voice_production
