// The test suites' shared headers: the app's set plus the test framework.
#pragma once

#include "app_pch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
