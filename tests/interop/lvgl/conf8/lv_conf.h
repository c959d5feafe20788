/* LVGL 8.3 for the font tests: no OS, 8-bit colour, its own heap (so allocations can be counted), files
 * through stdio as drive 'A'. Everything else keeps LVGL's defaults. */
#ifndef LV_CONF_H
#define LV_CONF_H
#define LV_COLOR_DEPTH 8
#define LV_MEM_CUSTOM 0
#define LV_MEM_SIZE (256U * 1024U)
#define LV_USE_LOG 0
#define LV_USE_FS_STDIO 1
#define LV_FS_STDIO_LETTER 'A'
#define LV_FS_STDIO_PATH ""
#define LV_FS_STDIO_CACHE_SIZE 0
#endif
