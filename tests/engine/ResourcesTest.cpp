#include <gtest/gtest.h>

#include <string>

#include "engine/Resources.h"

namespace {

// text assets read the same whatever line ends and byte-order mark the file was saved with
TEST(ResourcesText, LineEndsBecomeLineFeedsAndTheMarkGoes) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"", ""},
        {"plain\nlines\n", "plain\nlines\n"},
        {"a\r\nb\r\n", "a\nb\n"},
        {"\r\n\r\n", "\n\n"},
        {"lone\rcr", "lone\rcr"},          // only a CR before an LF goes
        {"\r\r\nx\r", "\r\nx\r"},          // a CR run keeps all but the one before the LF
        {"end\r", "end\r"},
        {"\xEF\xBB\xBF{\r\n}", "{\n}"},    // the mark first
        {"\xEF\xBB\xBF", ""},
        {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF"}, // only a leading mark
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Resources::NormalizeText(c.in), c.out) << c.in;
}

}  // namespace
