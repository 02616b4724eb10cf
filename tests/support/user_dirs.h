// Tests never read or write the real home: the first call points
// $XDG_CONFIG_HOME and $XDG_STATE_HOME at fresh folders of this test
// process (removed when it ends) and returns their parent.
#pragma once

#include <filesystem>

const std::filesystem::path& useTemporaryUserDirs();
