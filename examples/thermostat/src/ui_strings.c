/*
 * Defines the two texts that main.c draws, read there as UTF-8.
 */
#include "ui_strings.h"

const char *const ui_title = "温度控制";
const char *const ui_status = "当前 25.3C";
