#pragma once

// Answers for the demo node agent: two categories of the user, one review item ("review-demo-1")
// and accepting replies to submissions, removals and votes.

#include "testing/fake_classifier/fake_classifier_service.h"

namespace tolvane::test {

void useSampleClassifier(FakeClassifierService& classifier);

} // namespace tolvane::test
