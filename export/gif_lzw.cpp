#include "export/gif_lzw.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The largest code a 12-bit dictionary uses; reaching it starts the
// dictionary again, as giflib's own encoder does.
constexpr int kLastCode = 4095;
constexpr int kMaxWidth = 12;

// Codes packed low bit first into bytes.
class CodeWriter {
public:
    void Put(unsigned code, int width) {
        pending_ |= static_cast<std::uint64_t>(code) << pendingBits_;
        pendingBits_ += width;
        while (pendingBits_ >= 8) {
            bytes_ += static_cast<char>(pending_ & 0xFFu);
            pending_ >>= 8;
            pendingBits_ -= 8;
        }
    }

    // The bytes in sub-blocks of at most 255, the last bits padded.
    std::string Blocks() {
        if (pendingBits_ > 0)
            bytes_ += static_cast<char>(pending_ & 0xFFu);
        std::string blocks;
        blocks.reserve(bytes_.size() + bytes_.size() / 255 + 1);
        for (std::size_t at = 0; at < bytes_.size(); at += 255) {
            const std::size_t size = std::min<std::size_t>(255, bytes_.size() - at);
            blocks += static_cast<char>(size);
            blocks.append(bytes_, at, size);
        }
        return blocks;
    }

private:
    std::string bytes_;
    std::uint64_t pending_ = 0;
    int pendingBits_ = 0;
};

// The dictionary as a dense table: the code of (prefix code, next index) at
// prefix * alphabet + index, 0 for none (no string's code is 0). Kept in a
// stock between images, and emptied by undoing only the entries made, so
// an image pays neither for allocating nor for clearing it whole.
class Dictionary {
public:
    void Start(int alphabet) {
        Clear();
        alphabet_ = static_cast<std::size_t>(alphabet);
        if (codes_.size() < (kLastCode + 1) * alphabet_)
            codes_.assign((kLastCode + 1) * alphabet_, 0);
    }
    std::uint16_t& At(unsigned prefix, unsigned index) { return codes_[prefix * alphabet_ + index]; }
    void Made(unsigned prefix, unsigned index) { made_.push_back(static_cast<std::uint32_t>(prefix * alphabet_ + index)); }
    void Clear() {
        for (const std::uint32_t slot : made_)
            codes_[slot] = 0;
        made_.clear();
    }

private:
    std::vector<std::uint16_t> codes_;
    std::vector<std::uint32_t> made_;
    std::size_t alphabet_ = 0;
};

// The dictionaries not in use, one for each image being encoded at once.
// The stock is the program's, not a thread's: the encoders run on the
// worker pool's long-lived threads and on the caller.
class BorrowedDictionary {
public:
    BorrowedDictionary() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stock_.empty()) {
            dictionary_ = std::make_unique<Dictionary>();
        } else {
            dictionary_ = std::move(stock_.back());
            stock_.pop_back();
        }
    }
    ~BorrowedDictionary() {
        std::lock_guard<std::mutex> lock(mutex_);
        stock_.push_back(std::move(dictionary_));
    }
    BorrowedDictionary(const BorrowedDictionary&) = delete;
    BorrowedDictionary& operator=(const BorrowedDictionary&) = delete;

    Dictionary& operator*() { return *dictionary_; }

private:
    static inline std::mutex mutex_;
    static inline std::vector<std::unique_ptr<Dictionary>> stock_;
    std::unique_ptr<Dictionary> dictionary_;
};

}  // namespace

std::string GifLzwBlocks(const std::uint8_t* pixels, std::size_t count, int codeSize) {
    BorrowedDictionary borrowed;
    Dictionary& dictionary = *borrowed;
    const unsigned clearCode = 1u << codeSize;
    const unsigned endCode = clearCode + 1;
    dictionary.Start(static_cast<int>(clearCode));

    CodeWriter out;
    int width = codeSize + 1;
    unsigned next = clearCode + 2;
    out.Put(clearCode, width);
    unsigned prefix = pixels[0];
    for (std::size_t i = 1; i < count; ++i) {
        const unsigned index = pixels[i];
        std::uint16_t& longer = dictionary.At(prefix, index);
        if (longer != 0) {
            prefix = longer;
            continue;
        }
        out.Put(prefix, width);
        // The decoder, one code behind, widens its codes once the code it
        // is about to make no longer fits.
        if (next >= (1u << width) && width < kMaxWidth)
            ++width;
        if (next < kLastCode) {
            longer = static_cast<std::uint16_t>(next++);
            dictionary.Made(prefix, index);
        } else {
            out.Put(clearCode, width);
            dictionary.Clear();
            width = codeSize + 1;
            next = clearCode + 2;
        }
        prefix = index;
    }
    out.Put(prefix, width);
    if (next >= (1u << width) && width < kMaxWidth)
        ++width;
    out.Put(endCode, width);
    return out.Blocks();
}
