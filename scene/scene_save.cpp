#include "app/Unit1.h"

#include "platform/colors.h"
#include "platform/conversions.h"
#include "platform/exceptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A scene file written beside its target and renamed over it only once every
// byte is on disk, so a failed save leaves an existing file as it was.
class ReplacingFile {
public:
    explicit ReplacingFile(const std::string& target) : target_(target) {}
    ~ReplacingFile() {
        if (!temporary_.empty()) {
            stream_.Close();
            ::unlink(temporary_.c_str());
        }
    }
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void Open() {
        // A short fixed name in the target's folder, so that the rename stays
        // within one file system and a long target name still fits.
        const std::string pattern = FolderOf(target_) + ".orbivane-save-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = ::mkstemp(name.data());
        if (fd < 0)
            Fail(std::strerror(errno));
        temporary_ = name.data();
        // mkstemp makes the file private; give it the mode of the file it
        // replaces, or the one a new file would get.
        const int chmodResult = ::fchmod(fd, TargetMode());
        const int chmodError = errno;
        ::close(fd);
        if (chmodResult != 0)
            Fail(std::strerror(chmodError));
        if (!stream_.OpenWrite(temporary_))
            Fail(stream_.ErrorText());
    }

    void WriteLine(const std::string& text) {
        if (!stream_.Write(text) || !stream_.Write("\n"))
            Fail(stream_.ErrorText());
    }

    void Commit() {
        if (!stream_.Close())
            Fail(stream_.ErrorText());
        SyncToDisk();
        if (::rename(temporary_.c_str(), target_.c_str()) != 0)
            Fail(std::strerror(errno));
        temporary_.clear();
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const {
        throw Exception("Cannot create file \"" + target_ + "\". " + reason);
    }

    static std::string FolderOf(const std::string& path) {
        const auto slash = path.rfind('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }

    mode_t TargetMode() const {
        struct stat status;
        if (::stat(target_.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            return status.st_mode & 07777;
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }

    void SyncToDisk() const {
        const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            Fail(std::strerror(errno));
        const int syncResult = ::fsync(fd);
        const int syncError = errno;
        ::close(fd);
        if (syncResult != 0)
            Fail(std::strerror(syncError));
    }

    std::string target_;
    std::string temporary_;
    TextStream stream_;
};

}  // namespace

void TForm1::Button5Click(TObject*) {
    Timer1->SetEnabled(false);
    SaveDialog1->SetDefaultExt("kro");
    SaveDialog1->SetFilter("*.kro |*.kro");
    SaveDialog1->SetOptions(SaveDialog1->Options() | ofOverwritePrompt);
    if (!SaveDialog1->Execute())
        return;

    ReplacingFile file(SaveDialog1->FileName());
    file.Open();
    file.WriteLine("KIRO C++v.1");
    file.WriteLine("global");
    file.WriteLine(FloatToStr(ColorToRGB(Color())));
    file.WriteLine("global");
    file.WriteLine(IntToStr(secondGlobal));
    file.WriteLine("global");
    file.WriteLine(IntToStr(moverCount));
    for (std::size_t i = 0; i < circles.size(); ++i) {
        current = circles[i];
        file.WriteLine("circle:");
        file.WriteLine(FloatToStr(current.radius));
        file.WriteLine(FloatToStr(current.centre.x));
        file.WriteLine(FloatToStr(current.centre.y));
        file.WriteLine(IntToStr(current.colour));
        file.WriteLine(BoolToStr(current.fill));
        file.WriteLine(current.path);
    }
    file.Commit();
}
