#include "profiles/fixed_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kv::profiles {
namespace {

TEST(FixedText, CutNeverSplitsACharacter) {
    struct Case {
        std::string text;
        size_t field;
        std::string stored;
    };
    const Case cases[] = {
        {"abc", 8, "abc"},
        {"abcdefgh", 8, "abcdefg"},  // room for the terminator
        {"ab\xC3\xA9", 4, "ab"},     // é would need bytes 3 and 4
        {"ab\xC3\xA9", 5, "ab\xC3\xA9"},
        {"\xE4\xB8\xAD\xE6\x96\x87", 6, "\xE4\xB8\xAD"},  // 中文: second character cut whole
        {"a\xF0\x9F\x98\x80", 5, "a"},                    // four-byte character
    };
    for (const Case& c : cases) {
        char field[16];
        std::memset(field, 'x', sizeof field);
        set_fixed_text(field, c.field, c.text);
        EXPECT_EQ(fixed_text(field, c.field), c.stored) << c.text;
        for (size_t i = c.stored.size(); i < c.field; ++i) EXPECT_EQ(field[i], 0) << i;
        EXPECT_EQ(field[c.field], 'x');  // nothing written past the field
    }
}

TEST(FixedText, UnterminatedFieldReadsToItsEnd) {
    const char field[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(fixed_text(field, 4), "abcd");
}

}  // namespace
}  // namespace kv::profiles
