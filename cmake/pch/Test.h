// Test binaries also share GoogleTest's header.
#pragma once

#include "Common.h"

#include <gtest/gtest.h>
