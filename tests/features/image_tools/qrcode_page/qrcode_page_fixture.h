/*
 * Builds the QR page for the tests on a scripted picker, a real feedback notifier and an opener
 * that only records addresses. Tests set the picker's answers, act on the page, then read the
 * feedback, the recorded addresses or the files in a temporary folder.
 */
#pragma once

#include "features/image_tools/presentation/pages/image_qrcode/image_qrcode_page.h"
#include "features/image_tools/services/code/image_qrcode_render_service.h"

#include "testing/platform_fakes/scripted_picker.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/file/utils/file_utils_service.h"

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane::test {

class QrcodePageTest : public ::testing::Test {
protected:
    // The page is handed the fixture's members, so it must be gone before the fixture is; a local
    // in the test body is.
    std::unique_ptr<ImageQRCodePage> open(int tab = 0)
    {
        return std::make_unique<ImageQRCodePage>(tab, feedback, picker, opener, [] {});
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString writeCode(const QString& name, const QString& content, int size = 240) const
    {
        const QString file = path(name);
        ImageQrcodeRenderService::renderImage({.content = content, .size = size}).save(file, "PNG");
        return file;
    }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    QList<QUrl> launched;
    // canLaunch agrees to every address, so a refused link was refused before it got here.
    FileUtilsService opener{SystemOpener{.runOpenCommand = {},
                                         .openFile = {},
                                         .canLaunch = [](const QUrl&) { return true; },
                                         .launch = [this](const QUrl& url) {
                                             launched.append(url);
                                             return true;
                                         }}};
};

}  // namespace tolvane::test
