/*
 * Holds one process-wide path, built on first use and handed out by reference.
 */
#include "platform/SaveFolder.h"

namespace {
std::string& Dir() {
    static std::string d;
    return d;
}
}  // namespace

void SaveFolder::Set(const std::string& dir) { Dir() = dir; }
const std::string& SaveFolder::Path() { return Dir(); }
