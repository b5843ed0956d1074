// The voice media module takes App's classes from the shared library App. A test links App's code
// in, so loading the module here would map a second App whose start-up fails inside the loader; the
// module is refused instead, with the fixed text, and the loader stays free for the other threads.

#include "features/voice/media/loading/voice_media_library.h"

#include "features/voice/domain/audio_endpoint_records.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace tolvane::test {
namespace {

// Whether another thread can take the loader's lock (every dlopen does) within `bound`.
bool anotherThreadLoadsALibrary(std::chrono::seconds bound)
{
    // Shared with the thread, which outlives this call if the lock is never released.
    auto loaded = std::make_shared<std::promise<bool>>();
    std::future<bool> answer = loaded->get_future();
    std::thread([loaded] {
        void* library = dlopen("libm.so.6", RTLD_NOW);
        loaded->set_value(library != nullptr);
        if (library) {
            dlclose(library);
        }
    }).detach();
    return answer.wait_for(bound) == std::future_status::ready && answer.get();
}

TEST(VoiceMediaLibrary, ARunWithAppLinkedInRefusesTheModuleAndLeavesTheLoaderFree)
{
    const QString module =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libtolvane_voice_media.so"));
    ASSERT_TRUE(QFileInfo::exists(module)) << "the module is built beside the tests: " << module.toStdString();
    bool refused = false;
    try {
        loadVoiceMediaFactory();
        ADD_FAILURE() << "the module loaded beside the App linked in";
    } catch (const AudioEndpointException& failure) {
        refused = true;
        EXPECT_EQ(failure.kind(), AudioEndpointFailureKind::deviceUnavailable);
        EXPECT_EQ(failure.detail(), QStringLiteral("本机语音组件不可用"));
    } catch (const std::exception& escaped) {
        ADD_FAILURE() << "escaped the loader: " << escaped.what();
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(anotherThreadLoadsALibrary(std::chrono::seconds(30))) << "the loader's lock was left taken";
}

}  // namespace
}  // namespace tolvane::test
