/* LVGL 9 for the font tests: no OS, 8-bit grey display (L8), its own heap (so allocations can be
 * counted), files through stdio as drive 'A', the software renderer. Everything else keeps LVGL's
 * defaults. */
#ifndef LV_CONF_H
#define LV_CONF_H
#define LV_COLOR_DEPTH 8
#define LV_USE_OS LV_OS_NONE
#define LV_USE_STDLIB_MALLOC LV_STDLIB_BUILTIN
#define LV_MEM_SIZE (512U * 1024U)
#define LV_USE_LOG 0
#define LV_USE_DRAW_SW 1
#define LV_USE_FS_STDIO 1
#define LV_FS_STDIO_LETTER 'A'
#define LV_FS_STDIO_PATH ""
#define LV_FS_STDIO_CACHE_SIZE 0
#endif
