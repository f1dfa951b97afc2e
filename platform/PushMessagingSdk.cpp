/*
 * Keeps one pair of handlers for the whole process and answers them through PlatformDriver. The
 * posted functions look the handlers up at delivery, so the latest Subscribe decides who hears a
 * token or a message.
 */
#include "platform/PushMessagingSdk.h"

#include <cstdio>

#include "engine/Random.h"
#include "platform/PlatformDriver.h"
#include "platform/SaveFolder.h"

namespace {
struct State {
    std::function<void(const std::string&)> onToken, onMessage;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

std::string PushMessagingSdk::LocalToken() {
    // FNV-1a over the save folder and the seed: stable, and no draw from the game's stream
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](unsigned char c) {
        h ^= c;
        h *= 1099511628211ull;
    };
    for (char c : SaveFolder::Path()) mix((unsigned char)c);
    uint64_t seed = engine::Random::Seed();
    // Taken by shifts, lowest byte first, so the machine's byte order does not matter: a seed of
    // 0x0102 mixes 02, 01, then six zero bytes.
    for (int i = 0; i < 8; ++i) mix((unsigned char)(seed >> (8 * i)));
    char buf[40];
    std::snprintf(buf, sizeof buf, "local-%016llx", (unsigned long long)h);
    return buf;
}

void PushMessagingSdk::Subscribe(std::function<void(const std::string&)> onToken,
                                 std::function<void(const std::string&)> onMessage) {
    S().onToken = std::move(onToken);
    S().onMessage = std::move(onMessage);
    PlatformDriver::Post(0, [] {
        if (S().onToken) S().onToken(LocalToken());
    });
}

void PushMessagingSdk::InjectMessage(const std::string& from) {
    // The name is captured by value because the caller's string may be gone by delivery. With no
    // message handler at that time the message is dropped.
    PlatformDriver::Post(0, [from] {
        if (S().onMessage) S().onMessage(from);
    });
}
