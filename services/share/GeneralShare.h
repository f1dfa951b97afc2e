#pragma once
#include <functional>
#include <string>

// Hands a text to the device's share mechanism. The desktop has no share sheet: the text
// goes to the clipboard, the request is logged, and the game says where the text went.
class GeneralShare {
public:
    // what the game shows after a share (true: the text is on the clipboard)
    static inline std::function<void(bool onClipboard)> notice;

    void shareText(const std::string& title, const std::string& text);
};
