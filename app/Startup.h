#pragma once
#include <string>

#include "app/Options.h"

namespace engine {
class App;
}

namespace app {

// --save-dir, else $QUILLABY_HOME, else $XDG_DATA_HOME/quillaby, else ~/.local/share/quillaby.
// Empty (with error set) when no home folder is known.
std::string ResolveSaveDir(const Options& options, std::string& error);

// What a run needs before its first frame: the save folder (made when missing, and tried
// with a write), the log file in it, the data folder, the random seed and the preference
// store read from the save folder. False with one line in error when one of them fails.
bool Startup(const Options& options, std::string& error);

// Quitting: OnApplicationQuit everywhere, the store written, the log closed.
void Shutdown(engine::App& app);

}  // namespace app
