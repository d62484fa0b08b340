/*
 * Checks the key table and the functions that search it. One test takes sample rows and looks each
 * up by code, by usage and by name, expecting the table's own element back each time. The others
 * cover how a press with its extended flag finds its key, the closing zero record, and the rules
 * the real rows keep. The sample rows serve the first test alone, and no test changes the table.
 */
#include "profiles/key_name_table.h"

#include <gtest/gtest.h>

#include <set>

namespace kv::profiles {
namespace {

struct KeyCase {
    size_t index;
    uint8_t vk;
    uint16_t usage;
    const char* name;
};

// Rows where the table's ranges start, end or have their exceptions.
constexpr KeyCase kKeyCases[] = {
    {0, 0x08, 0x2A, " BackSpace "}, {10, 0x21, 0x4B, " Page UP "}, {23, 0x2F, 0x75, " Help "},
    {24, 0x30, 0x27, " 0 "},        {25, 0x31, 0x1E, " 1 "},       {33, 0x39, 0x26, " 9 "},
    {34, 0x41, 0x04, " A "},        {59, 0x5A, 0x1D, " Z "},       {63, 0x60, 0x62, " Num_0 "},
    {72, 0x69, 0x61, " Num_9 "},    {75, 0x6C, 0x58, " Num_  "},   {79, 0x70, 0x3A, " F1 "},
    {90, 0x7B, 0x45, " F12 "},      {96, 0xDC, 0x31, " \\ "},      {103, 0xBC, 0x36, " , "},
};

TEST(KeyNameTable, RecordsAtRangeEdgesAndLookupsInAllThreeDirections) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.index);
        const KeyRecord& key = KeyNameTable[c.index];
        EXPECT_EQ(key.vk, c.vk);
        EXPECT_EQ(key.usage, c.usage);
        EXPECT_EQ(key_name(key), c.name);
        // Addresses are compared, not contents: each lookup must return the element of the table
        // itself. For the row with index 34, the codes 0x41 and 0x04 and the name " A " must all
        // lead to &KeyNameTable[34], and key_index turns that pointer back into 34.
        EXPECT_EQ(find_key_by_vk(c.vk), &key);
        EXPECT_EQ(find_key_by_usage(c.usage), &key);
        EXPECT_EQ(find_key_by_name(c.name), &key);
        EXPECT_EQ(key_index(&key), c.index);
    }
}

// Without NumLock the keypad reports the navigation keys' codes but not their extended bit.
TEST(KeyNameTable, APressNamesTheKeyItWasMadeOn) {
    // Two codes can lead to one key: 0x2E without the extended bit and 0x6E both give " Num_. ".
    const struct {
        uint8_t vk;
        bool extended;
        const char* name;
    } cases[] = {
        {0x2E, true, " Delete "}, {0x2E, false, " Num_. "},  {0x24, true, " Home "},
        {0x24, false, " Num_7 "}, {0x2D, false, " Num_0 "},  {0x23, false, " Num_1 "},
        {0x28, false, " Num_2 "}, {0x22, false, " Num_3 "},  {0x25, false, " Num_4 "},
        {0x0C, false, " Num_5 "}, {0x27, false, " Num_6 "},  {0x26, false, " Num_8 "},
        {0x21, false, " Num_9 "}, {0x21, true, " Page UP "}, {0x5C, true, " R_WIN "},
        {0x6E, false, " Num_. "}, {0x0D, true, " Enter "},   {0x41, false, " A "},
    };
    for (const auto& c : cases) {
        // The cast to int makes the stream print a number; a uint8_t would be printed as a
        // character.
        SCOPED_TRACE(testing::Message() << std::hex << int(c.vk) << " " << c.extended);
        const KeyRecord* key = find_pressed_key(c.vk, c.extended);
        // Must stop the test on null, because the next line dereferences the pointer.
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key_name(*key), c.name);
    }
    EXPECT_EQ(find_pressed_key(0x0C, true), nullptr);  // Clear is no key of the table
    EXPECT_EQ(find_pressed_key(0xAD, false), nullptr);
}

// The last record has code 0 and usage 0, so a search that ran over the whole table would find it
// for 0. The lookups have to stop before it and return null.
TEST(KeyNameTable, EndsWithZeroRecordThatLookupsNeverFind) {
    ASSERT_EQ(KeyNameTable.size(), 105u);
    const KeyRecord& end = KeyNameTable.back();
    EXPECT_EQ(end.vk, 0);
    EXPECT_EQ(end.usage, 0);
    EXPECT_EQ(key_name(end), "");
    EXPECT_EQ(find_key_by_vk(0), nullptr);
    EXPECT_EQ(find_key_by_usage(0), nullptr);
    EXPECT_EQ(find_key_by_name(""), nullptr);
}

TEST(KeyNameTable, KeysAreDistinctAndNamesPaddedByOneBlank) {
    std::set<uint8_t> vks;
    std::set<uint16_t> usages;
    // kKeyCount has to leave out the closing record, whose empty name would fail the length check
    // below.
    for (size_t i = 0; i < kKeyCount; ++i) {
        const KeyRecord& key = KeyNameTable[i];
        vks.insert(key.vk);
        usages.insert(key.usage);
        const std::string_view name = key_name(key);
        EXPECT_EQ(key.zero, 0);
        EXPECT_LT(key.usage, 0x100) << i;
        // Three characters are a blank, one visible character and a blank. Stopping here also
        // keeps front() and back() off an empty view, where they are undefined.
        ASSERT_GE(name.size(), 3u) << i;
        EXPECT_EQ(name.front(), ' ') << i;
        EXPECT_EQ(name.back(), ' ') << i;
    }
    // A set drops duplicates, so two rows sharing a code would leave it smaller than kKeyCount.
    EXPECT_EQ(vks.size(), kKeyCount);
    EXPECT_EQ(usages.size(), kKeyCount);
}

}  // namespace
}  // namespace kv::profiles
