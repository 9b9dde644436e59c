// The batch tool end to end: every example loaded back out of the PNG, the
// SVG and the GIF it wrote dumps and saves as the example itself; a picture
// without a scene says so and keeps the scene; a video of the ticks decodes
// (ffmpeg, ffprobe) to the PNG frames of the same ticks within 40 dB.

#include "batch_process.h"
#include "support/file_bytes.h"
#include "support/outside_programs.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Each test gets its own fixture object and so its own empty folder, which QTemporaryDir deletes
// with the fixture. Scripts name their files relative to that folder, and Path() turns the same
// names into full ones for the checks.
class PictureScene : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_.filePath(QString::fromStdString(name)).toStdString(); }

    BatchRun Run(const std::string& script) const {
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before the tool reads it. A second Run in a test overwrites the script but
        // leaves the first run's outputs in place.
        std::ofstream(Path("script"), std::ios::binary) << script;
        return RunBatch(folder_.path(), {"--separator", ".", QString::fromStdString(Path("script"))});
    }

    std::string Bytes(const std::string& name) const { return FileBytes(Path(name)); }

    QTemporaryDir folder_;
};

// The dumps of one run's output, each from its "running" line on.
std::vector<std::string> Dumps(const std::string& out) {
    std::vector<std::string> dumps;
    for (std::size_t at = out.find("running "); at != std::string::npos;) {
        // The leading newline keeps the search from matching the dump that starts at `at`, which
        // would never advance. For "running a\nx\nrunning b\n", `next` is 11, the first dump is
        // the 12 characters up to and including that newline, and the second starts at 12.
        const std::size_t next = out.find("\nrunning ", at);
        // The closing newline stays with its dump, so that an inner dump can equal the last one,
        // which runs to the end of the output.
        dumps.push_back(out.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at));
        at = next == std::string::npos ? next : next + 1;
    }
    return dumps;
}

class ExampleThroughPictures : public PictureScene, public testing::WithParamInterface<const char*> {};

TEST_P(ExampleThroughPictures, LoadsBackToTheSameDumpAndTheSameSave) {
    const std::string example = std::string(ORBIVANE_EXAMPLES) + "/" + GetParam() + ".kro";
    const BatchRun run = Run("load " + example + "\ndump\nsave from.kro\npng a.png\nsvg a.svg\ngif a.gif 2\n"
                             "load a.png\ndump\nsave png.kro\nload a.svg\ndump\nsave svg.kro\n"
                             "load a.gif\ndump\nsave gif.kro\n");
    ASSERT_EQ(run.err, "");
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> dumps = Dumps(run.out);
    // Dump 0 is the example itself; 1 to 3 follow the loads of the PNG, the SVG and the GIF.
    ASSERT_EQ(dumps.size(), 4u) << run.out;
    for (std::size_t i = 1; i < dumps.size(); ++i)
        EXPECT_EQ(dumps[i], dumps[0]) << "dump " << i + 1;
    const std::string saved = Bytes("from.kro");
    // Without this, empty saves on both sides would compare equal and pass.
    ASSERT_FALSE(saved.empty());
    // Comparing inside EXPECT_TRUE makes a failure print the file's name rather than both files'
    // bytes.
    for (const char* name : {"png.kro", "svg.kro", "gif.kro"})
        EXPECT_TRUE(Bytes(name) == saved) << name << " differs from the example's save";
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleThroughPictures,
                         testing::Values("brush-seed", "colour-pick", "concentric-dilation", "elliptic-rotation",
                                         "hidden-mirrors", "huge-arcs", "hyperbolic-flow", "moving-mirrors",
                                         "path-words", "rings", "spiral-four-movers", "steiner-chain"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // GoogleTest allows no dashes in test names: "brush-seed" becomes
                             // "brush_seed".
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

TEST_F(PictureScene, APictureWithoutASceneSaysSoAndKeepsTheScene) {
    QImage plain(8, 8, QImage::Format_RGB32);
    plain.fill(0xFF00FF00u);
    ASSERT_TRUE(plain.save(QString::fromStdString(Path("plain.png"))));
    const std::string example = std::string(ORBIVANE_EXAMPLES) + "/rings.kro";
    const BatchRun run = Run("load " + example + "\ndump\nload plain.png\ndump\n");
    EXPECT_EQ(run.err, "error: plain.png holds no Orbivane scene.\n");
    const std::vector<std::string> dumps = Dumps(run.out);
    // The refused load must not end the script: the dump after it has to appear too.
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[1], dumps[0]);
}

// A format at a scale: the frames' own pixels, or every pixel doubled.
struct VideoCase {
    // Names the test case, so it must be unique even where two cases share an ending.
    const char* name;
    const char* ending;
    int scale;
};

std::ostream& operator<<(std::ostream& out, const VideoCase& video) { return out << video.name; }

class VideoOfTicks : public PictureScene, public testing::WithParamInterface<VideoCase> {};

constexpr int kTicks = 40;

// The same ticks from the same start, in two runs: "go" switches the trails.
TEST_P(VideoOfTicks, EveryFrameIsWithin40DecibelsOfThePngOfTheSameTick) {
    if (!Installed("ffmpeg") || !Installed("ffprobe"))
        GTEST_SKIP() << "ffmpeg or ffprobe is not installed";
    const std::string start = "load " + std::string(ORBIVANE_EXAMPLES) + "/spiral-four-movers.kro\ngo\n";
    const std::string video = std::string("ticks.") + GetParam().ending;
    const int scale = GetParam().scale;
    // Both runs write into the same folder, the first the PNG frames and the second the video.
    ASSERT_EQ(Run(start + "frames . " + std::to_string(kTicks) + "\n").err, "");
    ASSERT_EQ(
        Run(start + "video " + video + " " + std::to_string(kTicks) + " 30 " + std::to_string(scale) + "\n").err, "");

    const QImage first(QString::fromStdString(Path("frame-00001.png")));
    ASSERT_FALSE(first.isNull());
    const int width = scale * first.width();
    const int height = scale * first.height();
    // ffprobe decodes the stream to count its frames, and prints the fields in its own order,
    // which the expected text follows.
    EXPECT_EQ(Output("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                     "stream=width,height,avg_frame_rate,nb_read_frames -of default=nw=1 '" + Path(video) + "'"),
              "width=" + std::to_string(width) + "\nheight=" + std::to_string(height) +
                  "\navg_frame_rate=30/1\nnb_read_frames=" + std::to_string(kTicks) + "\n");

    const std::string decoded = Output("ffmpeg -v error -i '" + Path(video) + "' -f rawvideo -pix_fmt rgb24 -");
    // The cast comes first so that the whole product is computed as size_t.
    const std::size_t frameBytes = std::size_t(width) * height * 3;
    // Raw rgb24 frames follow each other without padding, so tick t starts at (t - 1) *
    // frameBytes; the exact size keeps the reads below within the buffer.
    ASSERT_EQ(decoded.size(), kTicks * frameBytes);
    for (int tick = 1; tick <= kTicks; ++tick) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05d.png", tick);
        const QImage frame = QImage(QString::fromStdString(Path(name))).convertToFormat(QImage::Format_RGB32);
        const auto* pixels = reinterpret_cast<const unsigned char*>(decoded.data() + (tick - 1) * frameBytes);
        double squares = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // At scale 2, video columns 6 and 7 both compare with the frame's column 3.
                const QRgb given = frame.pixel(x / scale, y / scale);
                const unsigned char* got = pixels + (std::size_t(y) * width + x) * 3;
                // The bytes are promoted to int, so a difference may be negative without wrapping.
                for (const int difference : {got[0] - qRed(given), got[1] - qGreen(given), got[2] - qBlue(given)})
                    squares += difference * difference;
            }
        const double meanSquare = squares / static_cast<double>(frameBytes);
        // 40 dB allows a mean square of 65025 / 10000, about 6.5, or some 2.55 levels a channel.
        // Identical frames have a mean square of zero and count as infinitely close.
        EXPECT_GE(meanSquare == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / meanSquare), 40) << "tick " << tick;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, VideoOfTicks,
                         testing::Values(VideoCase{"mp4", "mp4", 1}, VideoCase{"webm", "webm", 1},
                                         VideoCase{"mp4_doubled", "mp4", 2}),
                         [](const testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

}  // namespace
