/*
 * Holds string literals in several forms: adjacent, multi-line, raw and escaped.
 */
#include "menu.h"
// "comment"
extern "C" void f(void);
const char *a = "温度" /* j */ " 25.3V";
const char *b = "第一行\n"
    "第二行";
char c = 'x'; const char *d = u8R"(原"样)";
#define T "\u4e2d\x41"
