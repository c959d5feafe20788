/* The reader of a Tavelin SPI flash font image.
 * Made by Tavelin: tavelin-cli flash -o /tmp/tavelin-test-GnMwda/font.bin --header /tmp/tavelin-test-GnMwda/f.h --font-dir /tmp/tavelin-test-Y1DiBJ --font 1 --source x.c
 * Image: 265792 bytes at 0x00000000, format 1, sections aligned to 4096 bytes, header CRC-32 0xA416B5BD.
 *   hzk16_song at 0x00001000: 16x16 hanzi, rows, msb-first, positive (逐行, 顺向, 阴码), 8178 records of 32 bytes from 0xA1A1
 * The addresses are this image's: make the image and this file again together. */
#include "f.h"

/* The image is little-endian: fields are read byte by byte, whatever the MCU. */
static uint32_t font_flash_get16(const uint8_t *at)
{
    return (uint32_t)at[0] | (uint32_t)at[1] << 8;
}

static uint32_t font_flash_get32(const uint8_t *at)
{
    return font_flash_get16(at) | font_flash_get16(at + 2) << 16;
}

/* CRC-32 as zlib's crc32 and IEEE 802.3 (polynomial 0xEDB88320 reflected), a nibble at a time. */
static uint32_t font_flash_crc32_update(uint32_t crc, const uint8_t *bytes, uint32_t length)
{
    static const uint32_t table[16] = {
        0x00000000UL, 0x1DB71064UL, 0x3B6E20C8UL, 0x26D930ACUL,
        0x76DC4190UL, 0x6B6B51F4UL, 0x4DB26158UL, 0x5005713CUL,
        0xEDB88320UL, 0xF00F9344UL, 0xD6D6A3E8UL, 0xCB61B38CUL,
        0x9B64C2B0UL, 0x86D3D2D4UL, 0xA00AE278UL, 0xBDBDF21CUL,
    };
    while (length-- > 0u) {
        crc ^= *bytes++;
        crc = (crc >> 4) ^ table[crc & 15u];
        crc = (crc >> 4) ^ table[crc & 15u];
    }
    return crc;
}

static int font_flash_crc32_of_flash(font_flash_read_fn read_flash, uint32_t address, uint32_t length, uint32_t *crc)
{
    uint8_t buffer[64];
    uint32_t value = 0xFFFFFFFFUL;
    while (length > 0u) {
        uint32_t piece = length < (uint32_t)sizeof buffer ? length : (uint32_t)sizeof buffer;
        if (read_flash(address, buffer, piece) != 0)
            return FONT_FLASH_READ_FAILED;
        value = font_flash_crc32_update(value, buffer, piece);
        address += piece;
        length -= piece;
    }
    *crc = value ^ 0xFFFFFFFFUL;
    return FONT_FLASH_OK;
}

/* Header: magic "TVFI", version (2), section count (2), header size (4), image size (4), base (4),
 * alignment (4), then 32 bytes per section (offset at +16, length at +20, CRC-32 at +24), then the
 * CRC-32 of everything before it. */
int font_flash_check(font_flash_read_fn read_flash)
{
    uint8_t bytes[32];
    uint32_t count, header_size, crc, k;
    int result;
    if (read_flash(FONT_FLASH_BASE, bytes, 24u) != 0)
        return FONT_FLASH_READ_FAILED;
    if (bytes[0] != 0x54u || bytes[1] != 0x56u || bytes[2] != 0x46u || bytes[3] != 0x49u)
        return FONT_FLASH_BAD_MAGIC;
    if (font_flash_get16(bytes + 4) != FONT_FLASH_FORMAT_VERSION)
        return FONT_FLASH_BAD_VERSION;
    count = font_flash_get16(bytes + 6);
    header_size = font_flash_get32(bytes + 8);
    if (count > 16u || header_size != 28u + 32u * count)
        return FONT_FLASH_BAD_HEADER;
    result = font_flash_crc32_of_flash(read_flash, FONT_FLASH_BASE, header_size - 4u, &crc);
    if (result != FONT_FLASH_OK)
        return result;
    if (read_flash(FONT_FLASH_BASE + header_size - 4u, bytes, 4u) != 0)
        return FONT_FLASH_READ_FAILED;
    if (font_flash_get32(bytes) != crc)
        return FONT_FLASH_BAD_HEADER;
    if (crc != FONT_FLASH_HEADER_CRC)
        return FONT_FLASH_OTHER_IMAGE;
    for (k = 0u; k < count; ++k) {
        uint32_t section_crc;
        if (read_flash(FONT_FLASH_BASE + 24u + 32u * k, bytes, 32u) != 0)
            return FONT_FLASH_READ_FAILED;
        result = font_flash_crc32_of_flash(read_flash, FONT_FLASH_BASE + font_flash_get32(bytes + 16), font_flash_get32(bytes + 20), &section_crc);
        if (result != FONT_FLASH_OK)
            return result;
        if (section_crc != font_flash_get32(bytes + 24))
            return FONT_FLASH_BAD_SECTION;
    }
    return FONT_FLASH_OK;
}

/* address = FONT_FLASH_HZK16_SONG_ADDRESS + ((zone - 0xA1) * 94 + (position - 0xA1)) * 32,
 * zone = code >> 8 (0xA1..0xF7), position = code & 0xFF (0xA1..0xFE) */
uint32_t font_flash_hzk16_song_address(uint16_t code)
{
    uint32_t zone = (uint32_t)code >> 8;
    uint32_t position = (uint32_t)code & 0xFFu;
    if (zone < 0xA1u || zone > 0xF7u || position < 0xA1u || position > 0xFEu)
        return 0u;
    return FONT_FLASH_HZK16_SONG_ADDRESS + ((zone - 0xA1u) * 94u + (position - 0xA1u)) * FONT_FLASH_HZK16_SONG_RECORD_SIZE;
}

int font_flash_hzk16_song_glyph(font_flash_read_fn read_flash, uint16_t code, uint8_t *glyph)
{
    uint32_t address = font_flash_hzk16_song_address(code);
    if (address == 0u)
        return FONT_FLASH_NOT_FOUND;
    return read_flash(address, glyph, FONT_FLASH_HZK16_SONG_RECORD_SIZE) == 0 ? FONT_FLASH_OK : FONT_FLASH_READ_FAILED;
}
