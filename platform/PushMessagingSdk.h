#pragma once
#include <functional>
#include <string>

// Desktop stand-in of the push-message service: subscribing hands out a local token from a
// later frame (the same token for the same save folder and seed); messages arrive only when
// injected (tests, a maker's tool). Nothing leaves the machine.
class PushMessagingSdk {
public:
    static void Subscribe(std::function<void(const std::string& token)> onToken,
                          std::function<void(const std::string& from)> onMessage);
    // delivers a message from `from` on a later frame
    static void InjectMessage(const std::string& from);
    static std::string LocalToken();
};
