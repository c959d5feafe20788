/* Draws a UTF-8 string with one of the fonts linked in, on a 128x64 SSD1306 full buffer whose byte and
   GPIO callbacks do nothing, and prints the buffer as a PBM picture.
   usage: u8g2_draw FONT X TOP ASCENT TEXT   (the line's top at TOP, its baseline ASCENT rows below)
          u8g2_draw size FONT                 (the font's bytes, as u8g2 counts them)
          u8g2_draw ascent FONT               (the top of the font's bounding box above its baseline) */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "u8g2.h"
#include "u8g2_draw_fonts.h"

#define X(name) extern const uint8_t name[];
DRAW_FONTS
#undef X

static const struct {
    const char *name;
    const uint8_t *font;
} fonts[] = {
#define X(name) {#name, name},
    DRAW_FONTS
#undef X
};

static uint8_t nothing(u8x8_t *u8x8, uint8_t msg, uint8_t arg_int, void *arg_ptr) {
    (void)u8x8, (void)msg, (void)arg_int, (void)arg_ptr;
    return 1;
}

int main(int argc, char **argv) {
    const int sizeOnly = argc == 3 && strcmp(argv[1], "size") == 0;
    const int ascentOnly = argc == 3 && strcmp(argv[1], "ascent") == 0;
    const uint8_t *font = NULL;
    size_t i;
    for (i = 0; argc >= 2 && i < sizeof fonts / sizeof fonts[0]; ++i)
        if (strcmp(fonts[i].name, argv[sizeOnly || ascentOnly ? 2 : 1]) == 0)
            font = fonts[i].font;
    if (font && sizeOnly) {
        printf("%lu\n", (unsigned long)u8g2_GetFontSize(font));
        return 0;
    }
    if (!font || (argc != 6 && !ascentOnly)) {
        fprintf(stderr, "usage: u8g2_draw FONT X TOP ASCENT TEXT | u8g2_draw size|ascent FONT\n");
        return 64;
    }
    {
        u8g2_t u8g2;
        const uint8_t *buffer;
        int x, y, width, height;
        u8g2_Setup_ssd1306_128x64_noname_f(&u8g2, U8G2_R0, nothing, nothing);
        u8g2_ClearBuffer(&u8g2);
        u8g2_SetFont(&u8g2, font);
        if (ascentOnly) {
            printf("%d\n", u8g2_GetMaxCharHeight(&u8g2) + u8g2.font_info.y_offset);
            return 0;
        }
        u8g2_DrawUTF8(&u8g2, atoi(argv[2]), atoi(argv[3]) + atoi(argv[4]), argv[5]);
        buffer = u8g2_GetBufferPtr(&u8g2);
        width = u8g2_GetDisplayWidth(&u8g2);
        height = u8g2_GetDisplayHeight(&u8g2);
        /* SSD1306 pages: 8 rows a byte, bit 0 the top one */
        printf("P4\n%d %d\n", width, height);
        for (y = 0; y < height; ++y) {
            for (x = 0; x < width; x += 8) {
                int bit, byte = 0;
                for (bit = 0; bit < 8; ++bit)
                    if (x + bit < width && (buffer[(y / 8) * width + x + bit] >> (y % 8) & 1))
                        byte |= 0x80 >> bit;
                putchar(byte);
            }
        }
    }
    return 0;
}
