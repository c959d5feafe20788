/*
 * Turns a character into the bytes of its glyph: the character becomes a double-byte code, the
 * code a record index, and the index times the record size an offset into the font file. One route
 * opens the file for every lookup and reads a single record; FontImage reads the whole file once
 * and then copies from memory. Both share the index arithmetic and the bounds check, and report
 * failures as a LookupResult. The output buffer is zeroed before anything can fail, so a failed
 * lookup leaves a blank glyph of full length.
 */
#include "glyph_lookup.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "code_page_936.h"

namespace tavelin {
namespace {

constexpr int kFirstByte = 0xA1;
constexpr int kLastByte = 0xFE;

enum class ReadStatus { Ok, PastEnd, Unreadable };

// Steps of a lookup up to the file read; found holds the record offset.
struct Address {
    LookupResult result;
    std::int64_t offset = 0;
};

Address AddressOf(const FontSelection &font, char32_t ch) {
    const auto code = DoubleByteCode(ch);
    if (!code)
        return {LookupResult::NotChinese};
    const auto index = RecordIndex(*code);
    if (!index)
        return {LookupResult::NotInFont};
    // Widened before multiplying, so that the product is not computed in int.
    return {LookupResult::GlyphFound, std::int64_t(*index) * font.recordSize()};
}

// Copies a record that lies wholly inside a file of fileSize bytes.
ReadStatus CheckBounds(std::int64_t offset, int size, std::int64_t fileSize) {
    // With 32-byte records in a 100-byte file, offset 64 is Ok, 96 is Unreadable (it would end at
    // 128) and 128 is PastEnd. An empty file gives PastEnd even for record 0.
    if (offset >= fileSize)
        return ReadStatus::PastEnd;
    if (offset + size > fileSize)
        return ReadStatus::Unreadable; // the file stops inside the record: damaged
    return ReadStatus::Ok;
}

LookupResult Finish(ReadStatus status) {
    switch (status) {
    case ReadStatus::Ok:
        return LookupResult::GlyphFound;
    case ReadStatus::PastEnd:
        return LookupResult::NotInFont;
    case ReadStatus::Unreadable:
        break;
    }
    return LookupResult::FontFileUnreadable;
}

ReadStatus ReadRecordFromFile(const std::filesystem::path &path, std::int64_t offset, int size, std::uint8_t *into) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ReadStatus::Unreadable;
    struct stat info {};
    // Opening a directory read-only can succeed, hence the regular-file test before its size is
    // used.
    ReadStatus status = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? CheckBounds(offset, size, info.st_size)
                                                                         : ReadStatus::Unreadable;
    // A short read counts as failure too, as when the file shrinks after fstat.
    if (status == ReadStatus::Ok && ::pread(fd, into, size, offset) != size)
        status = ReadStatus::Unreadable;
    ::close(fd);
    return status;
}

bool ReadWholeFile(const std::filesystem::path &path, std::vector<std::uint8_t> &data) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        data.resize(std::size_t(info.st_size));
        std::size_t done = 0;
        // read may deliver less than asked, so it goes on until the size from fstat is reached; an
        // interrupted call is retried, while end of file before that size is a failure.
        while (ok && done < data.size()) {
            const ssize_t got = ::read(fd, data.data() + done, data.size() - done);
            ok = got > 0 || (got < 0 && errno == EINTR);
            done += got > 0 ? std::size_t(got) : 0;
        }
    }
    ::close(fd);
    if (!ok)
        data.clear();
    return ok;
}

} // namespace

std::string_view LookupMessage(LookupResult result) {
    switch (result) {
    case LookupResult::GlyphFound:
        return {};
    case LookupResult::FontFileMissing:
        return "当前路径汉字库不存在！！！";
    case LookupResult::NotChinese:
        return "您输入的字符不是汉字！！！";
    case LookupResult::NotInFont:
        return "当前汉字库中没有这个字符！！！";
    case LookupResult::FontFileUnreadable:
        return "当前汉字库文件已损坏或无法读取！！！";
    }
    return {};
}

// Both bytes must lie in 0xA1 to 0xFE. 0xB0A1 gives 15 * kPositionsPerZone + 0.
std::optional<int> RecordIndex(std::uint16_t code) {
    const int zone = code >> 8;
    const int position = code & 0xFF;
    if (zone < kFirstByte || zone > kLastByte || position < kFirstByte || position > kLastByte)
        return std::nullopt;
    return (zone - kFirstByte) * kPositionsPerZone + (position - kFirstByte);
}

// The inverse of RecordIndex, without a range check: index kPositionsPerZone gives 0xA2A1.
std::uint16_t CodeOfRecord(int index) {
    return std::uint16_t((kFirstByte + index / kPositionsPerZone) << 8 | (kFirstByte + index % kPositionsPerZone));
}

// glyphByteCount must be at least recordSize(), since the read writes that many bytes into the
// buffer.
LookupResult GetDz(const FontSelection &font, char32_t ch, GlyphBytes &glyphBytes) {
    glyphBytes.assign(font.glyphByteCount, 0);
    std::error_code error;
    if (!std::filesystem::exists(font.fontPath, error))
        return LookupResult::FontFileMissing;
    const Address address = AddressOf(font, ch);
    if (address.result != LookupResult::GlyphFound)
        return address.result;
    const LookupResult result =
        Finish(ReadRecordFromFile(font.fontPath, address.offset, font.recordSize(), glyphBytes.data()));
    // A failed read may already have written part of the record.
    if (result != LookupResult::GlyphFound)
        std::fill(glyphBytes.begin(), glyphBytes.end(), 0);
    return result;
}

FontImage::FontImage(const FontSelection &font) : font_(font) {
    std::error_code error;
    if (!std::filesystem::exists(font.fontPath, error))
        state_ = LookupResult::FontFileMissing;
    else if (!ReadWholeFile(font.fontPath, data_))
        state_ = LookupResult::FontFileUnreadable;
}

LookupResult FontImage::GetDz(char32_t ch, GlyphBytes &glyphBytes) const {
    glyphBytes.assign(font_.glyphByteCount, 0);
    // An unreadable file is reported only after the character check, so a non-Chinese character
    // gets NotChinese here as it does from the free GetDz.
    if (state_ == LookupResult::FontFileMissing)
        return state_;
    const auto code = DoubleByteCode(ch);
    if (!code)
        return LookupResult::NotChinese;
    return GetDzByCode(*code, glyphBytes);
}

LookupResult FontImage::GetDzByCode(std::uint16_t code, GlyphBytes &glyphBytes) const {
    glyphBytes.assign(font_.glyphByteCount, 0);
    // Tested before the index, so with an unreadable file even a code outside the table gives
    // FontFileUnreadable.
    if (state_ != LookupResult::GlyphFound)
        return state_;
    const auto index = RecordIndex(code);
    if (!index)
        return LookupResult::NotInFont;
    const std::int64_t offset = std::int64_t(*index) * font_.recordSize();
    const ReadStatus status = CheckBounds(offset, font_.recordSize(), std::int64_t(data_.size()));
    if (status == ReadStatus::Ok)
        std::copy_n(data_.begin() + offset, font_.recordSize(), glyphBytes.begin());
    return Finish(status);
}

} // namespace tavelin
