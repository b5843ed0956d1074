#pragma once

// A tool page drawn in each of four looks (light and dark theme, Chinese and English as packaged)
// at 1280 × 900, its pictures written as page_pixels/<page>_<state>_<theme>_<lang>.png. Then it is
// drawn twice more, built in one theme and switched to the other for each picture (and back after
// it): every picture must be the one the page built in that theme showed, so no part keeps the
// colours of the theme it was built in. The fake
// node agent answers every call with its demo reply. Inputs live in a folder of a fixed name under
// the temporary folder, emptied for each look, so the paths and names a page shows are the same in
// every run; a lock file keeps two runs of the same test (another build's, say) out of each other.

#include "core/tool_facades/convert_advanced_grpc_service.h"
#include "features/document_tools/services/remote/document_advanced_grpc_service.h"
#include "core/tool_facades/video_grpc_service.h"
#include "features/video/presentation/pages/common/video_tool_context.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_convert/fake_convert_services.h"
#include "testing/fake_document/fake_document_services.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_video/fake_video_services.h"
#include "testing/themed_placement/packaged_translations.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QLockFile>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane::test {

struct PageLook {
    const char* theme;     // "light" or "dark"
    const char* language;  // "zh_CN" or "en_US"
};

class ToolPagePixels : public ::testing::Test {
protected:
    ToolPagePixels();
    ~ToolPagePixels() override;

    // Runs `draw` once per look with the look's table, theme, a fresh input folder and picker.
    void forEachLook(const std::function<void()>& draw);
    // Places the page (taken) as the app places its pages, in the current look.
    template <class Page>
    Page* place(Page* page)
    {
        placed_.reset();
        placed_ = std::make_unique<ThemedPlacement>(page, theme_);
        page->window()->resize(1280, 900);
        QCoreApplication::processEvents();
        return page;
    }
    // Writes the window as page_pixels/<page>_<state>_<theme>_<lang>.png; in English, every text it
    // shows must be English or declared data.
    void shoot(const char* page, const char* state);

    // A path inside the input folder, its parent folders made.
    QString path(const QString& name) const;
    // A folder inside the input folder, made.
    QString subfolder(const QString& name) const;
    QString photo(const QString& name, QSize size = {1200, 800}) const;
    QString samplePdf(const QString& name, int pages) const;
    QString bytes(const QString& name, qsizetype size, char fill) const;
    VideoToolContext videoContext() { return {feedback, picker, video, [] {}, nullptr}; }
    // The theme of the current look, for the pages whose tools take their accent from it.
    const ThemeData& theme() const { return theme_; }

    FakeConvertServices convertFake;
    FakeVideoServices videoFake;
    FakeDocumentServices documentFake;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
    VideoGrpcService video{channels};
    ConvertAdvancedGrpcService advanced{channels};
    DocumentAdvancedGrpcService documents{channels};
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker;

private:
    void runLook(const PageLook& look, const char* builtIn, const std::function<void()>& draw);
    QImage steadyPicture(const QString& name);

    QDir folder_;
    QLockFile lock_;
    const PageLook* look_ = nullptr;
    ThemeData theme_;
    // While the switched passes run: the theme each picture is taken in, and the pictures of the
    // pages built in it, by name.
    std::optional<ThemeData> shownIn_;
    QHash<QString, QImage> builtInTheirTheme_;
    std::unique_ptr<ThemedPlacement> placed_;
};

}  // namespace tolvane::test
