/*
 * Hands addresses to a replaceable opener and records each request before trying it, so failed and
 * merely logged ones are in the history too.
 */
#include "engine/Url.h"

#include "engine/Log.h"

namespace engine {

namespace {
// A local static is built on first use, so other static initialisers can already call in.
std::shared_ptr<IUrlOpener>& Opener() {
    static std::shared_ptr<IUrlOpener> opener;
    return opener;
}
std::vector<std::string>& History() {
    static std::vector<std::string> opened;
    return opened;
}
}  // namespace

void Url::SetOpener(std::shared_ptr<IUrlOpener> opener) { Opener() = std::move(opener); }

bool Url::Open(const std::string& url) {
    History().push_back(url);
    if (auto& opener = Opener()) {
        if (opener->Open(url)) return true;
        Log::Warning("OpenURL failed: " + url);
        return false;
    }
    Log::Info("OpenURL: " + url);
    return false;
}

const std::vector<std::string>& Url::Opened() { return History(); }

void Url::Reset() { History().clear(); }

}  // namespace engine
