/*
 * Pins the function table's row order, command ids and stored codes, along with the default
 * function of each button slot. Lookups by command or by code give a row index, or -1 when no row
 * matches, so moving a row changes the numbers expected here.
 */
#include "profiles/function_catalogue.h"

#include <gtest/gtest.h>

namespace kv::profiles {
namespace {

TEST(FunctionCatalogue, CommandIdsFindTheirRowsAndMacrosFillTheLastFifteen) {
    EXPECT_EQ(catalogue_row_for_command(2010), 0);
    EXPECT_EQ(catalogue_row_for_command(2026), 13);
    EXPECT_EQ(catalogue_row_for_command(2030), 14);
    EXPECT_EQ(catalogue_row_for_command(2032), 16);
    EXPECT_EQ(catalogue_row_for_command(2017), -1);
    for (int m = 0; m < 15; ++m) {
        const FunctionRow& row = FunctionCatalogue[kFirstMacroRow + m];
        EXPECT_EQ(row.code, function::kMacro);
        EXPECT_EQ(row.command_id, kFirstMacroCommand + m);
    }
    EXPECT_EQ(catalogue_row_for_code(function::kNone), -1);
    EXPECT_EQ(catalogue_row_for_code(function::kSingleKey), 14);
    // Fifteen rows share the macro code, and the lookup gives the first of them.
    EXPECT_EQ(catalogue_row_for_code(function::kMacro), 17);
}

TEST(FunctionCatalogue, EveryStoredCodeExceptMacroHasExactlyOneRow) {
    for (int32_t code = 1; code <= 18; ++code) {
        int rows = 0;
        // Each comparison adds 0 or 1, so the sum is the number of rows with this code.
        for (const FunctionRow& row : FunctionCatalogue) rows += row.code == code;
        EXPECT_EQ(rows, code == function::kMacro ? 15 : 1) << code;
    }
}

TEST(DefaultFunctions, SlotsDefaultToTheMouseLayout) {
    // Codes 11 and 10 sit in slots 3 and 4, so from slot 5 on the code is the slot number less
    // one.
    const int32_t expected[kButtonSlots] = {1, 2, 3, 11, 10, 4, 5, 6, 7, 8, 9};
    for (size_t slot = 0; slot < kButtonSlots; ++slot)
        EXPECT_EQ(DefaultFunctions[slot], expected[slot]) << slot;
}

}  // namespace
}  // namespace kv::profiles
