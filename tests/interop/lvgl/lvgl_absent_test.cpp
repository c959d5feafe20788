// Stands in for the LVGL tests when the third-party sources are not beside the checkout.
#include <gtest/gtest.h>

TEST(LvglInterop, NeedsThirdPartySources) {
    GTEST_SKIP() << "LVGL 8.3.9 and 9.5.0 sources not found (../shared/third-party, or -DTAVELIN_THIRD_PARTY_DIR): "
                    "the LVGL font tests are not built";
}
