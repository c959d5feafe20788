/* Draws the UI strings on a 128x64 SSD1306 frame buffer, glyph by glyph from the generated table,
 * and prints the top of the screen as '#' and '.'. */
#include <stdio.h>

#include "ui_font.h"
#include "ui_strings.h"

#define SCREEN_WIDTH 128
#define SCREEN_HEIGHT 64

/* The controller's memory: 8-row pages top to bottom, a byte a column, the top pixel bit 0. */
static unsigned char screen[SCREEN_HEIGHT / 8][SCREEN_WIDTH];

static void plot(int x, int y) {
    if (x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT)
        screen[y / 8][x] |= (unsigned char)(1u << (y % 8));
}

/* A glyph in the same page layout: ceil(height / 8) pages of width column bytes. */
static void draw_glyph(const unsigned char *glyph, int width, int height, int x, int y) {
    int page, column, bit;
    for (page = 0; page < (height + 7) / 8; ++page)
        for (column = 0; column < width; ++column)
            for (bit = 0; bit < 8 && page * 8 + bit < height; ++bit)
                if (glyph[page * width + column] >> bit & 1)
                    plot(x + column, y + page * 8 + bit);
}

static void draw_text(const char *s, int x, int y) {
    unsigned long code;
    while ((code = ui_font_next_utf8(&s)) != 0) {
        const int ascii = code < 0x80;
        const unsigned char *glyph = ascii ? ui_font_find_ascii(code) : ui_font_find(code);
        const int width = ascii ? UI_FONT_ASCII_WIDTH : UI_FONT_WIDTH;
        if (glyph)
            draw_glyph(glyph, width, ascii ? UI_FONT_ASCII_HEIGHT : UI_FONT_HEIGHT, x, y);
        x += width;
    }
}

int main(void) {
    int x, y;
    draw_text(ui_title, 0, 0);
    draw_text(ui_status, 0, 14);
    for (y = 0; y < 28; ++y) {
        for (x = 0; x < SCREEN_WIDTH; ++x)
            putchar(screen[y / 8][x] >> (y % 8) & 1 ? '#' : '.');
        putchar('\n');
    }
    return 0;
}
