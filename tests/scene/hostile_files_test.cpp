// Files that a user might hand to "load" by mistake or by malice. Each gives a
// clear error or what the format makes of its bytes; a file that fails to
// open keeps the scene; and no load waits on its input.

#include "scene_window.h"

#include <QDir>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr off_t kBound = 256 * 1024 * 1024;

const std::string kHeaderAndGlobals = "KIRO C++v.1\nglobal\n255\nglobal\n0\nglobal\n2\n";
const std::string kScene = kHeaderAndGlobals + "circle:\n10\n20\n30\n255\n0\n01\ncircle:\n5\n6\n7\n0\n-1\n\n";

// What the load must leave; an open error means the scene before it stays.
struct Outcome {
    std::string openError;                 // the reason after "Cannot open file "NAME". "
    std::vector<std::string> errorBoxes;   // otherwise: the format's errors, in full
    std::vector<circle> circles;           // otherwise: the circles read
};

struct HostileCase {
    std::string name;
    // Makes the file in folder; returns the path to load.
    std::function<std::string(const std::string& folder)> make;
    std::function<Outcome()> expected;
};

std::ostream& operator<<(std::ostream& out, const HostileCase& row) { return out << row.name; }

// A text with the NUL bytes that its literal holds.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

void Write(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

std::string Sparse(const std::string& path, off_t size) {
    Write(path, "");
    EXPECT_EQ(::truncate(path.c_str(), size), 0);
    return path;
}

// A circle in the order of a record's lines.
circle Record(double radius, double x, double y, Colour colour, bool fill, const std::string& path) {
    return CircleAt(x, y).Radius(radius).Colour(colour).Filled(fill).Path(path);
}

Outcome OpenError(const std::string& reason) { return {reason, {}, {}}; }
Outcome Read(std::vector<circle> circles, std::vector<std::string> errors = {}) {
    return {"", std::move(errors), std::move(circles)};
}

const std::vector<circle> kSceneCircles = {Record(10, 20, 30, 255, false, "01"), Record(5, 6, 7, 0, true, "")};

std::vector<HostileCase> Cases() {
    const std::string nulRadius = Bytes("circle:\n1\0\n0\n0\n0\n0\n\n");
    const std::string nulPath = Bytes("circle:\n1\n2\n3\n4\n0\n0\0" "1\n");
    return {
        {"Fifo",
         [](const std::string& folder) {
             const std::string path = folder + "/pipe.kro";
             EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
             return path;
         },
         [] { return OpenError("Not a regular file"); }},
        {"Socket",
         [](const std::string& folder) {
             const std::string path = folder + "/socket.kro";
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             EXPECT_LT(path.size(), sizeof address.sun_path);
             path.copy(address.sun_path, sizeof address.sun_path - 1);
             const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
             EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(listener);  // the socket file stays
             return path;
         },
         [] { return OpenError("Not a regular file"); }},
        {"Device", [](const std::string&) { return std::string("/dev/zero"); },
         [] { return OpenError("Not a regular file"); }},
        {"LinkToADevice",
         [](const std::string& folder) {
             const std::string path = folder + "/random.kro";
             EXPECT_EQ(::symlink("/dev/urandom", path.c_str()), 0);
             return path;
         },
         [] { return OpenError("Not a regular file"); }},
        {"Folder",
         [](const std::string& folder) {
             EXPECT_TRUE(QDir(QString::fromStdString(folder)).mkdir("scenes.kro"));
             return folder + "/scenes.kro";
         },
         [] { return OpenError("Is a directory"); }},
        {"SparseFileOverTheBound", [](const std::string& folder) { return Sparse(folder + "/big.kro", kBound + 1); },
         [] { return OpenError("File too large"); }},
        // Zero bytes are no header: nothing more is read.
        {"SparseFileAtTheBound", [](const std::string& folder) { return Sparse(folder + "/big.kro", kBound); },
         [] { return Read({}); }},
        {"LinkLoop",
         [](const std::string& folder) {
             EXPECT_EQ(::symlink("b.kro", (folder + "/a.kro").c_str()), 0);
             EXPECT_EQ(::symlink("a.kro", (folder + "/b.kro").c_str()), 0);
             return folder + "/a.kro";
         },
         [] { return OpenError("Too many levels of symbolic links"); }},
        // Permissions do not hold the superuser back (CI runs as root): the
        // file is then read like any other.
        {"NoReadPermission",
         [](const std::string& folder) {
             const std::string path = folder + "/private.kro";
             Write(path, kScene);
             EXPECT_EQ(::chmod(path.c_str(), 0), 0);
             return path;
         },
         [] { return ::geteuid() == 0 ? Read(kSceneCircles) : OpenError("Permission denied"); }},
        {"ZeroBytes",
         [](const std::string& folder) {
             Write(folder + "/empty.kro", "");
             return folder + "/empty.kro";
         },
         [] { return Read({}); }},
        {"NulInARadius",
         [nulRadius](const std::string& folder) {
             Write(folder + "/nul.kro", kHeaderAndGlobals + "circle:\n3\n1\n2\n0\n0\n\n" + nulRadius);
             return folder + "/nul.kro";
         },
         [] {
             return Read({Record(3, 1, 2, 0, false, "")},
                         {Bytes("'1\0' is not a valid floating point value.")});
         }},
        {"NulInAPath",
         [nulPath](const std::string& folder) {
             Write(folder + "/nul.kro", kHeaderAndGlobals + nulPath);
             return folder + "/nul.kro";
         },
         [] { return Read({Record(1, 2, 3, 4, false, Bytes("0\0" "1"))}); }},
        // Carriage returns are dropped: the file is one line, no header.
        {"CarriageReturnsOnly",
         [](const std::string& folder) {
             Write(folder + "/mac.kro", "KIRO C++v.1\rglobal\r255\rglobal\r0\rglobal\r2\rcircle:\r1\r2\r3\r4\r0\r\r");
             return folder + "/mac.kro";
         },
         [] { return Read({}); }},
        // A path line is cut to 48 characters, and the rest of it ends the list.
        {"LineOfTenMillionCharacters",
         [](const std::string& folder) {
             Write(folder + "/long.kro",
                   kHeaderAndGlobals + "circle:\n1\n2\n3\n4\n0\n" + std::string(10'000'000, '7') + "\ncircle:\n");
             return folder + "/long.kro";
         },
         [] { return Read({Record(1, 2, 3, 4, false, std::string(48, '7'))}); }},
    };
}

class HostileFileTest : public SceneWindowTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFileTest, GivesAClearErrorOrTheFormatsBehaviourAtOnce) {
    const HostileCase& row = GetParam();
    WriteBytes(InFolder("scene.kro"), kScene);
    PressLoad(InFolder("scene.kro"));
    ASSERT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
    ASSERT_EQ(std::vector<circle>(form().scene.circles.begin(), form().scene.circles.end()), kSceneCircles);
    const std::string path = row.make(folder.path().toStdString());
    const Outcome expected = row.expected();

    const auto start = std::chrono::steady_clock::now();
    PressLoad(path);
    const auto took = std::chrono::steady_clock::now() - start;

    // Not a performance figure: a load that waits on its input never returns.
    // The bound leaves room for a file at the size bound, which is read whole
    // before its first line is looked at, on a busy or instrumented build.
    EXPECT_LT(took, std::chrono::seconds(10));
    const std::vector<circle> circles(form().scene.circles.begin(), form().scene.circles.end());
    if (!expected.openError.empty()) {
        EXPECT_EQ(dialogs.ErrorTexts(),
                  std::vector<std::string>{"Cannot open file \"" + path + "\". " + expected.openError + "."});
        EXPECT_EQ(circles, kSceneCircles);
    } else {
        EXPECT_EQ(dialogs.ErrorTexts(), expected.errorBoxes);
        EXPECT_EQ(circles, expected.circles);
    }
    EXPECT_FALSE(form().sceneFile.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFileTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
