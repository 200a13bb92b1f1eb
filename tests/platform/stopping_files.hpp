// The save-stopping file layers, under the names the store's tests use.
#pragma once

#include "platform/headless/stopping_files.hpp"

namespace testing_platform {
using plat::ModelDisk;
using plat::Stopping;
}  // namespace testing_platform
