#pragma once
#include <string>

// The folder the stand-ins keep their files in (the game's save folder). Empty until the
// front end sets it: then nothing is written to disk (tests, quillaby-sim).
class SaveFolder {
public:
    static void Set(const std::string& dir);
    static const std::string& Path();
};
