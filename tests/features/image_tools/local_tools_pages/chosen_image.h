#pragma once

// Chooses a picture on a one-image editor (crop, rotate, resize) as a drop does, and waits until
// its decode has landed or the editor has given an unreadable file up.
//
//   ImageCropPage page(feedback, picker, {});
//   chooseImage(page, photo);

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QString>

#include <gtest/gtest.h>

namespace tolvane::test {

template <class Editor>
void chooseImage(Editor& page, const QString& file)
{
    tolvane::testing::waitForTask(page.selectFile(file));
    ASSERT_TRUE(pumpUntil([&page] { return !page.chosenFile() || page.source().decoded(); })) << file.toStdString();
}

}  // namespace tolvane::test
