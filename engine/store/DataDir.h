#pragma once
// Where the game keeps what it writes (store, logs, local profile): one folder per user.
#include <filesystem>
#include <string>

namespace vx {

// The data folder: the override if one is set, else $XDG_DATA_HOME/varnox2d (when absolute),
// else $HOME/.local/share/varnox2d, else ./varnox2d. Only computes the path; callers create it.
std::filesystem::path dataDir();
// Use exactly this folder as the data folder (the --data-dir option). Empty: back to the default.
void setDataDirOverride(std::filesystem::path dir);
// Why `dir` cannot serve as a data folder ("" when it can): it is a file, the game may not write
// in it, or it does not exist and cannot be made where its nearest existing parent is. Only
// looks, so a refused folder is left as it was.
std::string dataDirProblem(const std::filesystem::path& dir);

}  // namespace vx
