#include "platform/text_writer.h"

#include "platform/replacing_file.h"

#include <stdexcept>

namespace {

// Written text is handed to the file in blocks of this size.
constexpr std::size_t kWriteBlock = 64 * 1024;

}  // namespace

TextWriter::TextWriter(ReplacingFile& file) : file_(&file) {}

void TextWriter::Write(std::string_view text) {
    if (file_ == nullptr)
        throw std::logic_error("TextWriter::Write after Close");
    for (const char c : text) {
        if (c == '\n')
            pending_ += '\r';
        pending_ += c;
    }
    if (pending_.size() >= kWriteBlock)
        Flush();
}

void TextWriter::Close() {
    if (file_ == nullptr)
        return;
    ReplacingFile& file = *file_;
    // Closed before the last write, which may raise: the writer never
    // writes again.
    file_ = nullptr;
    const std::string pending = std::move(pending_);
    pending_.clear();
    file.Write(pending.data(), pending.size());
}

void TextWriter::Flush() {
    // Emptied first: after a failed write nothing is sent again.
    const std::string pending = std::move(pending_);
    pending_.clear();
    file_->Write(pending.data(), pending.size());
}
