/*
 * Finds a character's glyph in a font file whose records follow double-byte code order. The
 * character becomes a code, the code a record index, and the index times the record size a file
 * offset. The free GetDz opens the file for each call, while FontImage reads it whole once and
 * then answers from memory. Both report a missing file first, then a character without a record,
 * and only then an unreadable file, and both leave the glyph bytes zeroed on failure.
 */
#include "font/glyph_lookup.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/code_page_936.h"

namespace tavelin {
namespace {

// Both bytes of a code lie in 0xA1..0xFE; the index arithmetic below counts zones and positions
// from 0xA1.
constexpr int kFirstByte = 0xA1;
constexpr int kLastByte = 0xFE;

bool FileExists(const std::filesystem::path &path) {
    // A path that cannot be examined yields false rather than an exception, so callers report it
    // as missing.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The checks that need no file: the record index of ch, or why there is none.
LookupResult IndexOf(char32_t ch, int &index) {
    const auto code = DoubleByteCode(ch);
    if (!code)
        return LookupResult::NotChinese;
    const auto found = RecordIndex(*code);
    if (!found)
        return LookupResult::NotInFont;
    index = *found;
    return LookupResult::GlyphFound;
}

// A record that lies wholly inside a file of fileSize bytes is found; one past the end is not in the
// font; a file that stops inside the record is damaged.
LookupResult CheckBounds(std::int64_t offset, int size, std::int64_t fileSize) {
    // With 32-byte records and a 100-byte file, offset 128 is not in the font, while offset 96
    // starts inside but would end at 128, so the file counts as damaged.
    if (offset >= fileSize)
        return LookupResult::NotInFont;
    if (offset + size > fileSize)
        return LookupResult::FontFileUnreadable;
    return LookupResult::GlyphFound;
}

// The font file open for reading, or closed when it cannot be a font file.
class FontFile {
public:
    FontFile(const std::filesystem::path &path, int recordSize) {
        // Checking by path first keeps devices and other special files from being opened at all.
        if (CheckFontFile(path, recordSize, std::uintmax_t(kAddressableRecords) * std::uintmax_t(recordSize)) !=
            LookupResult::GlyphFound)
            return;
        // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below as no regular file.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        struct stat info {};
        // The same conditions are tested again on the open descriptor, since the path may have
        // come to name another file after the first check.
        if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
            info.st_size % recordSize == 0 && info.st_size <= std::int64_t(kAddressableRecords) * recordSize) {
            size_ = info.st_size;
        } else if (fd_ >= 0) {
            ::close(fd_);
            // Marks the object unusable and keeps the destructor from closing the descriptor
            // twice.
            fd_ = -1;
        }
    }
    ~FontFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would share the descriptor, and both destructors would close it.
    FontFile(const FontFile &) = delete;
    FontFile &operator=(const FontFile &) = delete;

    bool usable() const { return fd_ >= 0; }
    std::int64_t size() const { return size_; }

    // Reads exactly size bytes at offset.
    bool Read(std::int64_t offset, std::size_t size, std::uint8_t *into) const {
        std::size_t done = 0;
        while (done < size) {
            // pread may return fewer bytes than asked, so the loop continues from done; 0 means
            // the file ended early, and bytes already stored in into stay there.
            const ssize_t got = ::pread(fd_, into + done, size - done, offset + std::int64_t(done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            done += std::size_t(got);
        }
        return true;
    }

private:
    int fd_ = -1;
    std::int64_t size_ = 0;
};

} // namespace

LookupResult CheckFontFile(const std::filesystem::path &path, int recordSize, std::uintmax_t maxBytes) {
    struct stat info {};
    // Only an absent path counts as missing; other failures, such as denied permission, count as
    // unreadable. recordSize must not be zero, as it divides the size below.
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? LookupResult::FontFileMissing : LookupResult::FontFileUnreadable;
    const auto size = std::uintmax_t(info.st_size);
    if (!S_ISREG(info.st_mode) || size == 0 || size > maxBytes || size % std::uintmax_t(recordSize) != 0)
        return LookupResult::FontFileUnreadable;
    return LookupResult::GlyphFound;
}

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

std::optional<int> RecordIndex(std::uint16_t code) {
    const int zone = code >> 8;
    const int position = code & 0xFF;
    if (zone < kFirstByte || zone > kLastByte || position < kFirstByte || position > kLastByte)
        return std::nullopt;
    // 0xB0A1 is zone 15, position 0, so its index is 15 * kPositionsPerZone.
    return (zone - kFirstByte) * kPositionsPerZone + (position - kFirstByte);
}

// The inverse of RecordIndex: index 1 gives 0xA1A2. The index is not checked, so it must be one
// that RecordIndex can return.
std::uint16_t CodeOfRecord(int index) {
    return std::uint16_t((kFirstByte + index / kPositionsPerZone) << 8 | (kFirstByte + index % kPositionsPerZone));
}

LookupResult GetDz(const FontSelection &font, char32_t ch, GlyphBytes &glyphBytes) {
    // The buffer has the glyph size, which must be at least the record size: the 12x12 font reads
    // 24 bytes into 32 and the last 8 stay zero.
    glyphBytes.assign(font.glyphByteCount, 0);
    if (!FileExists(font.fontPath))
        return LookupResult::FontFileMissing;
    int index = 0;
    if (const LookupResult result = IndexOf(ch, index); result != LookupResult::GlyphFound)
        return result;
    const FontFile file(font.fontPath, font.recordSize());
    if (!file.usable())
        return LookupResult::FontFileUnreadable;
    const std::int64_t offset = std::int64_t(index) * font.recordSize();
    LookupResult result = CheckBounds(offset, font.recordSize(), file.size());
    if (result == LookupResult::GlyphFound && !file.Read(offset, std::size_t(font.recordSize()), glyphBytes.data())) {
        // A failed read may have filled part of the buffer.
        std::fill(glyphBytes.begin(), glyphBytes.end(), 0);
        result = LookupResult::FontFileUnreadable;
    }
    return result;
}

FontImage::FontImage(const FontSelection &font) : font_(font) {
    if (!FileExists(font.fontPath)) {
        state_ = LookupResult::FontFileMissing;
        return;
    }
    // The file is closed again when the constructor ends, so later changes on disk do not affect
    // this image.
    const FontFile file(font.fontPath, font.recordSize());
    if (file.usable()) {
        data_.resize(std::size_t(file.size()));
        if (file.Read(0, data_.size(), data_.data()))
            return;
    }
    data_.clear();
    state_ = LookupResult::FontFileUnreadable;
}

LookupResult FontImage::GetDz(char32_t ch, GlyphBytes &glyphBytes) const {
    // A missing file skips the conversion, so it is reported ahead of NotChinese, as in the free
    // GetDz.
    const auto code = state_ == LookupResult::FontFileMissing ? std::nullopt : DoubleByteCode(ch);
    if (!code) {
        glyphBytes.assign(font_.glyphByteCount, 0);
        return state_ == LookupResult::FontFileMissing ? state_ : LookupResult::NotChinese;
    }
    return GetDzByCode(*code, glyphBytes); // which clears the bytes itself
}

LookupResult FontImage::GetDzByCode(std::uint16_t code, GlyphBytes &glyphBytes) const {
    glyphBytes.assign(font_.glyphByteCount, 0);
    if (state_ == LookupResult::FontFileMissing)
        return state_;
    const auto index = RecordIndex(code);
    if (!index)
        return LookupResult::NotInFont;
    // Tested after the index, so a code outside the zones gives NotInFont even when the file was
    // unreadable.
    if (state_ != LookupResult::GlyphFound)
        return state_;
    const std::int64_t offset = std::int64_t(*index) * font_.recordSize();
    const LookupResult result = CheckBounds(offset, font_.recordSize(), std::int64_t(data_.size()));
    if (result == LookupResult::GlyphFound)
        std::copy_n(data_.begin() + offset, font_.recordSize(), glyphBytes.begin());
    return result;
}

} // namespace tavelin
