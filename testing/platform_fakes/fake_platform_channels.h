#pragma once

#include "testing/platform_fakes/fake_method_channel.h"

#include <QString>

namespace tolvane::testing {

// The host's four channels as in-memory fakes with the host's answers for ordinary calls:
// - paths: "resolve" of a served identity gives root/<identity>/{config,data,state,cache,runtime};
// - bookmarks: a bookmark is "fake-bookmark:" + path in Base64, every access is granted;
// - clipboard: "readImage" finds no image;
// - speech: one default voice, and "synthesizeToFile" answers its output path (writing nothing).
// Each can be re-scripted, held or uninstalled by the test.
struct FakePlatformChannels {
    FakePlatformChannels(MethodChannelRegistry& registry, const QString& root);

    FakeMethodChannel paths;
    FakeMethodChannel bookmarks;
    FakeMethodChannel clipboardImage;
    FakeMethodChannel systemTts;
};

}  // namespace tolvane::testing
