// Videos of thin outlines read back by independent programs: ffprobe counts
// the frames and reads the rate, ffmpeg decodes every frame to RGB to be
// compared with the frame given, headless Chromium plays the file. Skipped
// where a program is missing. And a video that fails leaves no file.

#include "export/still_rendering.h"
#include "export/video_encoding.h"
#include "support/colour_names.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/outside_programs.h"
#include "support/test_folder.h"
#include "text/exceptions.h"
#include "threads/worker_pool.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 161;  // odd sides, which a quarter of the colour samples could not split
constexpr int kHeight = 91;
constexpr int kFrames = 30;
constexpr int kRate = 12;

// Outlines one pixel wide in six colours on white, and a few filled discs,
// turning a little each frame: the picture that loses its colours at 4:2:0.
std::vector<QImage> ThinOutlines() {
    const Colour colours[] = {kRed, kBlue, kGreen, kFuchsia, kNavy, kOlive};
    std::vector<QImage> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
        std::deque<circle> circles;
        for (int i = 0; i < 24; ++i) {
            // The 24 circles go almost once round, 0.26 * 24 = 6.24 against 6.28 for a full turn.
            // Each frame turns them 0.05 further, 1.45 in all by the last.
            const double angle = 0.26 * i + 0.05 * frame;
            // Centres lie up to 90 across and 40 down from (80, 45), so x runs from about -10 to
            // 170 and some circles cross the sides of the 161-wide frame. Radii go from 3 to 18 in
            // steps of 2.5.
            circles.emplace_back(80 + 30 * std::cos(angle) * (1 + i % 3), 45 + 20 * std::sin(angle) * (1 + i % 2),
                                 3 + i % 7 * 2.5);
            circles.back().colour = colours[i % 6];
            circles.back().fill = i % 5 == 0;
        }
        frames.push_back(RenderStill(circles, kWhite, ViewFit{}, kWidth, kHeight, WorkerPool::Shared()));
    }
    return frames;
}

// A format at a size, with what ffprobe reads of it.
struct Format {
    const char* name;
    const char* ending;
    VideoSize size;
    const char* codec;   // as ffprobe names them
    const char* pixels;
    int scale() const { return size == VideoSize::Doubled ? 2 : 1; }
};

std::ostream& operator<<(std::ostream& out, const Format& format) { return out << format.name; }

// gtest builds a new fixture for each test, so each has its own folder_ object and renders frames_
// afresh. Record() makes the video that the reading tests examine; the two tests of failed videos
// drive the encoder themselves.
class VideoEncodingTest : public testing::TestWithParam<Format> {
protected:
    std::string Record() {
        const std::string path = folder_.Path(std::string("recording.") + GetParam().ending);
        VideoSettings settings;
        settings.format = *VideoFormatOfName(path);
        settings.framesPerSecond = kRate;
        settings.size = GetParam().size;
        // The encoder is given the size of the frames, not of the video, and its own Width() and
        // Height() must report the video's: 322 by 182 when the size is Doubled.
        VideoEncoder encoder(path, settings, kWidth, kHeight);
        EXPECT_EQ(encoder.Width(), Width());
        EXPECT_EQ(encoder.Height(), Height());
        for (const QImage& frame : frames_)
            encoder.Push(frame);
        // Needed for the file to appear at all: an encoder destroyed without it must leave the
        // target as it was, which a test below checks.
        encoder.Finish();
        return path;
    }

    static int Width() { return GetParam().scale() * kWidth; }
    static int Height() { return GetParam().scale() * kHeight; }

    TestFolder folder_;
    const std::vector<QImage> frames_ = ThinOutlines();
};

TEST_P(VideoEncodingTest, FfprobeReadsTheCodecTheSizeTheRateAndEveryFrame) {
    if (!Installed("ffprobe"))
        GTEST_SKIP() << "ffprobe is not installed";
    const std::string path = Record();
    // -count_frames makes ffprobe decode the stream, so nb_read_frames is a real count and not a
    // number from the header. nw=1 drops the section lines. The text is compared whole, so the
    // order of its lines counts.
    EXPECT_EQ(Output("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                     "stream=codec_name,width,height,pix_fmt,avg_frame_rate,nb_read_frames -of default=nw=1 '" +
                     path + "'"),
              std::string("codec_name=") + GetParam().codec + "\nwidth=" + std::to_string(Width()) +
                  "\nheight=" + std::to_string(Height()) + "\npix_fmt=" + GetParam().pixels +
                  "\navg_frame_rate=" + std::to_string(kRate) + "/1\nnb_read_frames=" + std::to_string(kFrames) +
                  "\n");
}

// RGB PSNR of each decoded frame against the frame given (every pixel of it
// doubled for a doubled video).
TEST_P(VideoEncodingTest, EveryFrameKeepsItsColoursWithin40Decibels) {
    if (!Installed("ffmpeg"))
        GTEST_SKIP() << "ffmpeg is not installed";
    const std::string path = Record();
    const std::string decoded = Output("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt rgb24 -");
    const int scale = GetParam().scale();
    // rgb24 has three bytes a pixel and no padding between rows: 3 * 161 * 91 = 43953 bytes a
    // frame, or 175812 doubled. The std::size_t comes first so that the whole product is computed
    // in it.
    const std::size_t frameBytes = std::size_t{3} * Width() * Height();
    // Fatal, because the loop below would read past the end of a shorter output.
    ASSERT_EQ(decoded.size(), kFrames * frameBytes);
    for (int frame = 0; frame < kFrames; ++frame) {
        double squares = 0;
        const auto* pixels = reinterpret_cast<const unsigned char*>(decoded.data() + frame * frameBytes);
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x) {
                // Whole-number division maps video pixels 0 and 1 of a doubled row both to frame
                // pixel 0.
                const QRgb given = frames_[frame].pixel(x / scale, y / scale);
                const unsigned char* got = pixels + (std::size_t(y) * Width() + x) * 3;
                for (const int difference : {got[0] - qRed(given), got[1] - qGreen(given), got[2] - qBlue(given)})
                    squares += difference * difference;
            }
        const double meanSquare = squares / static_cast<double>(frameBytes);
        // Identical frames have no error to divide by and count as infinitely good. At the 40
        // decibels asked, the mean square is 65025 / 10000, about 6.5, which is a root mean square
        // error of about 2.55 levels out of 255.
        const double psnr = meanSquare == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / meanSquare);
        EXPECT_GE(psnr, 40) << "frame " << frame + 1;
    }
}

TEST_P(VideoEncodingTest, ChromiumLoadsTheVideoAtItsSize) {
    if (!Installed("chromium"))
        GTEST_SKIP() << "chromium is not installed";
    const std::string path = Record();
    const std::string page = folder_.Path("play.html");
    // The page starts at "pending" and its script replaces that when the first frame's data is
    // loaded or an error arrives, so the dumped page tells apart a video that loaded, one that
    // failed and one that did neither.
    std::ofstream(page) << "<html><body><div id=\"r\">pending</div><video muted src=\"" << path
                        << "\"></video><script>const v = document.querySelector('video');"
                           "v.addEventListener('loadeddata', () => { document.getElementById('r').textContent = "
                           "'loaded ' + v.videoWidth + 'x' + v.videoHeight; });"
                           "v.addEventListener('error', () => { document.getElementById('r').textContent = "
                           "'error ' + v.error.code; });</script></body></html>";
    const std::string dom = Output("timeout 60 chromium --headless --no-sandbox --disable-gpu "
                                   "--allow-file-access-from-files --virtual-time-budget=10000 --dump-dom 'file://" +
                                   page + "' 2>/dev/null");
    EXPECT_NE(dom.find("<div id=\"r\">loaded " + std::to_string(Width()) + "x" + std::to_string(Height()) + "</div>"),
              std::string::npos)
        << dom;
}

TEST_P(VideoEncodingTest, AnUnfinishedVideoLeavesTheTargetAsItWas) {
    const std::string path = folder_.Path(std::string("kept.") + GetParam().ending);
    std::ofstream(path) << "old";
    {
        VideoSettings settings;
        settings.format = *VideoFormatOfName(path);
        settings.size = GetParam().size;
        VideoEncoder encoder(path, settings, kWidth, kHeight);
        // One frame and no Finish(): the encoder is destroyed at the closing brace, and that must
        // drop the video while the old file keeps its bytes.
        encoder.Push(frames_[0]);
    }
    EXPECT_EQ(FileBytes(path), "old");
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{std::string("kept.") + GetParam().ending});
}

TEST_P(VideoEncodingTest, AFullDiskSaysSoAndLeavesNoFile) {
    const std::string path = folder_.Path(std::string("full.") + GetParam().ending);
    try {
        // The limit is declared first and so outlives the encoder, whose clean-up then runs under
        // it as well. The error may come from a Push() or from Finish(); both are inside the try.
        const FileSizeLimit limit(4096);
        VideoSettings settings;
        settings.format = *VideoFormatOfName(path);
        settings.size = GetParam().size;
        VideoEncoder encoder(path, settings, kWidth, kHeight);
        for (const QImage& frame : frames_)
            encoder.Push(frame);
        encoder.Finish();
        ADD_FAILURE() << "a video beyond the file size limit was written";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Cannot create file \"" + path + "\". File too large");
    }
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{});
}

// At the frame's own size the colour samples are kept whole (4:4:4). A doubled video can use
// 4:2:0, because each 2 by 2 block comes from one frame pixel and loses nothing by sharing a
// single colour sample.
INSTANTIATE_TEST_SUITE_P(
    Formats, VideoEncodingTest,
    testing::Values(Format{"mp4", "mp4", VideoSize::FramePixels, "h264", "yuv444p"},
                    Format{"mp4_doubled", "mp4", VideoSize::Doubled, "h264", "yuv420p"},
                    Format{"webm", "webm", VideoSize::FramePixels, "vp9", "yuv444p"},
                    Format{"webm_doubled", "webm", VideoSize::Doubled, "vp9", "yuv420p"}),
    [](const testing::TestParamInfo<Format>& info) { return std::string(info.param.name); });

struct Name {
    const char* name;
    std::string path;
    std::optional<VideoFormat> format;
};

class VideoFormatOfNameTest : public testing::TestWithParam<Name> {};

TEST_P(VideoFormatOfNameTest, TheEndingChoosesTheFormat) {
    EXPECT_EQ(VideoFormatOfName(GetParam().path), GetParam().format);
}

// Case does not matter, the dot does, and only the last part of the path counts: "x.mp4/y" is a
// file named y.
INSTANTIATE_TEST_SUITE_P(
    Names, VideoFormatOfNameTest,
    testing::Values(Name{"mp4", "a/b.mp4", VideoFormat::H264InMp4}, Name{"upper_case_mp4", "B.MP4", VideoFormat::H264InMp4},
                    Name{"webm", "x.webm", VideoFormat::Vp9InWebm}, Name{"mixed_case_webm", "x.WebM", VideoFormat::Vp9InWebm},
                    Name{"gif", "x.gif", std::nullopt}, Name{"mp4_in_the_folder", "x.mp4/y", std::nullopt},
                    Name{"ending_alone", "mp4", std::nullopt}, Name{"empty", "", std::nullopt}),
    [](const testing::TestParamInfo<Name>& info) { return std::string(info.param.name); });

}  // namespace
