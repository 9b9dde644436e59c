/*
 * Keeps a temporary folder tree in which generated scripts can run: copies of scene files, made
 * once, and a run folder rebuilt by each Renew. The run folder holds ordinary, read-only,
 * symlinked and sticky places, so that writes meet many kinds of path. Renew comes before a run
 * and Strays after it, to list what the run left outside the two known folders or under a
 * temporary save name. The destructor removes the whole tree.
 */
#include "fuzz/scratch_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kOtherUser = 65534;  // nobody

std::string TopFolder() {
    const char* tmpdir = std::getenv("TMPDIR");
    std::string base = tmpdir && *tmpdir ? tmpdir : "";
    // A folder in memory keeps the saves' syncs off the disk.
    if (base.empty()) base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    // mkdtemp replaces the six X characters in place, so the pattern becomes the path of the new
    // folder.
    std::string pattern = base + "/orbivane-script-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + base);
    return pattern;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Folders made read-only are opened up again so that they can be emptied by
// a user other than root.
void RemoveAll(const fs::path& folder) {
    std::error_code ignored;
    // The status of the path itself is read, without following a link. A folder that does not
    // exist yet, as on the first Renew, is nothing to remove.
    if (!fs::exists(fs::symlink_status(folder))) return;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    // The iterator yields a folder before it descends into it, so the permissions added here are
    // in place when its contents are opened. Links do not count as folders, so their targets keep
    // their modes. Errors in this pass are ignored; remove_all still throws if something cannot be
    // removed.
    for (auto entry = fs::recursive_directory_iterator(folder, ignored); entry != fs::recursive_directory_iterator();
         entry.increment(ignored))
        if (entry->symlink_status(ignored).type() == fs::file_type::directory)
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder);
}

}  // namespace

ScratchFolders::ScratchFolders(const std::vector<std::string>& sceneFiles) : root_(TopFolder()), run_(root_ + "/run") {
    fs::create_directory(root_ + "/scenes");
    for (std::size_t i = 0; i < sceneFiles.size(); ++i) {
        // The index keeps files of the same name from different folders apart, as in "0-a.kro" and
        // "1-a.kro".
        const std::string copy = root_ + "/scenes/" + std::to_string(i) + "-" + fs::path(sceneFiles[i]).filename().string();
        fs::copy_file(sceneFiles[i], copy);
        scenes_.push_back(copy);
    }
}

ScratchFolders::~ScratchFolders() {
    try {
        RemoveAll(root_);
    } catch (const fs::filesystem_error&) {
        // Left behind in the temporary folder.
    }
}

void ScratchFolders::Renew() {
    RemoveAll(run_);
    const fs::path run(run_);
    fs::create_directories(run / "work" / "sub");
    WriteFile(run / "work" / "plain", "a file, not a folder\n");
    WriteFile(run / "work" / "own.kro", "KIRO C++v.1\nglobal\n16777215\nglobal\n1\nglobal\n2\n"
                                        "circle:\n50\n100\n100\n255\n0\ncircle:\n50\n100\n101\n255\n0\n"
                                        "circle:\n10\n140\n100\n65280\n-1\n");

    fs::create_directory(run / "readonly");
    WriteFile(run / "readonly" / "kept.kro", "KIRO C++v.1\nglobal\n0\nglobal\n1\nglobal\n2\n"
                                             "circle:\n30\n60\n60\n16711680\n-1\n01\n");
    // The file is written before its folder loses write permission; in the other order a user
    // other than root could not create it.
    fs::permissions(run / "readonly" / "kept.kro", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(run / "readonly", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    const fs::path links = run / "links";
    fs::create_directory(links);
    // Relative targets are resolved from the links folder, not from the current directory.
    fs::create_directory_symlink("../work", links / "to-work");
    fs::create_directory_symlink("../readonly", links / "to-readonly");
    // Reaches work in two steps, through to-work.
    fs::create_directory_symlink("to-work", links / "chain");
    // Points to itself, so following it fails instead of ending at a file.
    fs::create_symlink("loop", links / "loop");
    fs::create_directory_symlink("../missing", links / "dangling-folder");
    fs::create_symlink("../work/own.kro", links / "own.kro");
    fs::create_symlink(run_ + "/readonly/kept.kro", links / "kept.kro");
    // The folder "missing" is not made here, so a write through this link has no place to go,
    // while the next link names a new file in an existing folder.
    fs::create_symlink("../missing/scene.kro", links / "dangling.kro");
    fs::create_symlink("../work/made-through-link.png", links / "dangling-here.png");
    fs::create_symlink("../work/planted.png", links / "frame-00001.png");

    const fs::path sticky = run / "sticky";
    fs::create_directory(sticky);
    // In a sticky folder open to all, an entry can be removed or renamed only by its owner, the
    // folder's owner or root.
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
    fs::create_symlink("../work/given-away.png", sticky / "foreign.png");
    // Only root can give the link away; otherwise it stays the user's own.
    (void)::lchown((sticky / "foreign.png").c_str(), kOtherUser, kOtherUser);
}

std::vector<std::string> ScratchFolders::Strays() const {
    std::vector<std::string> strays;
    for (const auto& entry : fs::directory_iterator(root_))
        if (entry.path().filename() != "scenes" && entry.path().filename() != "run")
            strays.push_back(entry.path().string());
    std::error_code ignored;
    // Folder links are not followed, so the loop is harmless and nothing is listed twice through
    // links.
    for (auto entry = fs::recursive_directory_iterator(run_, fs::directory_options::skip_permission_denied, ignored);
         entry != fs::recursive_directory_iterator(); entry.increment(ignored))
        if (entry->path().filename().string().rfind(".orbivane-save-", 0) == 0)
            strays.push_back(entry->path().string());
    return strays;
}
