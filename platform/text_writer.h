#pragma once

#include <string>
#include <string_view>

class ReplacingFile;

// Text written in text mode into a file that replaces its target on
// commit: each LF becomes CR LF, and the bytes go to the file in blocks.
// The file (opened, not yet committed) raises its own errors; the writer
// does not commit it. Destroying a writer that is not closed drops what it
// still holds, and the file is discarded unless committed.
class TextWriter {
public:
    explicit TextWriter(ReplacingFile& file);

    // Writes text, each LF as CR LF; a write error raises the file's error.
    // A closed writer takes no text.
    void Write(std::string_view text);
    // Hands what is held to the file (raising its error); the writer never
    // writes again.
    void Close();

private:
    void Flush();

    ReplacingFile* file_;
    std::string pending_;
};
