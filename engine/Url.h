#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Opens an address (a web page, a mail draft) with whatever the device uses for it. The
// window front end plugs in the system's opener; without one (headless, tests) the address
// is only written to the log. Every address asked for is kept, so tests can read them.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

class Url {
public:
    static void SetOpener(std::shared_ptr<IUrlOpener> opener);
    // true when the opener took it
    static bool Open(const std::string& url);
    static const std::vector<std::string>& Opened();
    static void Reset();  // forgets the addresses asked for (the opener stays)
};

}  // namespace engine
