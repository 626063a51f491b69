#pragma once
// The languages of the start-up texts, one column each in the language table.
#include <cstdint>

enum class ELanguage : int32_t {
    SimplifiedChinese = 0,
    TraditionalChinese = 1,
    English = 2,
    Thai = 3,
};
