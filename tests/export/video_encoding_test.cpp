// Videos of thin outlines read back by independent programs: ffprobe counts
// the frames and reads the rate, ffmpeg decodes every frame to RGB to be
// compared with the frame given, headless Chromium plays the file. Skipped
// where a program is missing. And a video that fails leaves no file.

#include "export/still_rendering.h"
#include "export/video_encoding.h"
#include "support/colour_names.h"
#include "support/file_size_limit.h"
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
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 161;  // odd sides: the doubled picture is even all the same
constexpr int kHeight = 91;
constexpr int kFrames = 30;
constexpr int kRate = 12;

bool Installed(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Output(const std::string& command) {
    std::string out;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        out.append(buffer, read);
    return out;
}

// Outlines one pixel wide in six colours on white, and a few filled discs,
// turning a little each frame: the picture that loses its colours at 4:2:0.
std::vector<QImage> ThinOutlines() {
    const Colour colours[] = {kRed, kBlue, kGreen, kFuchsia, kNavy, kOlive};
    std::vector<QImage> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
        std::deque<circle> circles;
        for (int i = 0; i < 24; ++i) {
            const double angle = 0.26 * i + 0.05 * frame;
            circles.emplace_back(80 + 30 * std::cos(angle) * (1 + i % 3), 45 + 20 * std::sin(angle) * (1 + i % 2),
                                 3 + i % 7 * 2.5);
            circles.back().colour = colours[i % 6];
            circles.back().fill = i % 5 == 0;
        }
        frames.push_back(RenderStill(circles, kWhite, ViewFit{}, kWidth, kHeight, WorkerPool::Shared()));
    }
    return frames;
}

struct Format {
    const char* name;
    const char* codec;  // as ffprobe names it
};

class VideoEncodingTest : public testing::TestWithParam<Format> {
protected:
    std::string Record() {
        const std::string path = folder_.Path(std::string("recording.") + GetParam().name);
        VideoSettings settings;
        settings.format = *VideoFormatOfName(path);
        settings.framesPerSecond = kRate;
        VideoEncoder encoder(path, settings, kWidth, kHeight);
        EXPECT_EQ(encoder.Width(), 2 * kWidth);
        EXPECT_EQ(encoder.Height(), 2 * kHeight);
        for (const QImage& frame : frames_)
            encoder.Push(frame);
        encoder.Finish();
        return path;
    }

    TestFolder folder_;
    const std::vector<QImage> frames_ = ThinOutlines();
};

TEST_P(VideoEncodingTest, FfprobeReadsTheCodecTheSizeTheRateAndEveryFrame) {
    if (!Installed("ffprobe"))
        GTEST_SKIP() << "ffprobe is not installed";
    const std::string path = Record();
    EXPECT_EQ(Output("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                     "stream=codec_name,width,height,pix_fmt,avg_frame_rate,nb_read_frames -of default=nw=1 '" +
                     path + "'"),
              std::string("codec_name=") + GetParam().codec + "\nwidth=" + std::to_string(2 * kWidth) +
                  "\nheight=" + std::to_string(2 * kHeight) + "\npix_fmt=yuv420p\navg_frame_rate=" +
                  std::to_string(kRate) + "/1\nnb_read_frames=" + std::to_string(kFrames) + "\n");
}

// RGB PSNR of each decoded frame against the frame given, every pixel of it
// doubled.
TEST_P(VideoEncodingTest, EveryFrameKeepsItsColoursWithin40Decibels) {
    if (!Installed("ffmpeg"))
        GTEST_SKIP() << "ffmpeg is not installed";
    const std::string path = Record();
    const std::string decoded = Output("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt rgb24 -");
    const std::size_t frameBytes = std::size_t{4} * kWidth * kHeight * 3;
    ASSERT_EQ(decoded.size(), kFrames * frameBytes);
    for (int frame = 0; frame < kFrames; ++frame) {
        double squares = 0;
        const auto* pixels = reinterpret_cast<const unsigned char*>(decoded.data() + frame * frameBytes);
        for (int y = 0; y < 2 * kHeight; ++y)
            for (int x = 0; x < 2 * kWidth; ++x) {
                const QRgb given = frames_[frame].pixel(x / 2, y / 2);
                const unsigned char* got = pixels + (std::size_t(y) * 2 * kWidth + x) * 3;
                for (const int difference : {got[0] - qRed(given), got[1] - qGreen(given), got[2] - qBlue(given)})
                    squares += difference * difference;
            }
        const double meanSquare = squares / static_cast<double>(frameBytes);
        const double psnr = meanSquare == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / meanSquare);
        EXPECT_GE(psnr, 40) << "frame " << frame + 1;
    }
}

TEST_P(VideoEncodingTest, ChromiumLoadsTheVideoAtItsSize) {
    if (!Installed("chromium"))
        GTEST_SKIP() << "chromium is not installed";
    const std::string path = Record();
    const std::string page = folder_.Path("play.html");
    std::ofstream(page) << "<html><body><div id=\"r\">pending</div><video muted src=\"" << path
                        << "\"></video><script>const v = document.querySelector('video');"
                           "v.addEventListener('loadeddata', () => { document.getElementById('r').textContent = "
                           "'loaded ' + v.videoWidth + 'x' + v.videoHeight; });"
                           "v.addEventListener('error', () => { document.getElementById('r').textContent = "
                           "'error ' + v.error.code; });</script></body></html>";
    const std::string dom = Output("timeout 60 chromium --headless --no-sandbox --disable-gpu "
                                   "--allow-file-access-from-files --virtual-time-budget=10000 --dump-dom 'file://" +
                                   page + "' 2>/dev/null");
    EXPECT_NE(dom.find("<div id=\"r\">loaded " + std::to_string(2 * kWidth) + "x" + std::to_string(2 * kHeight) +
                       "</div>"),
              std::string::npos)
        << dom;
}

TEST_P(VideoEncodingTest, AnUnfinishedVideoLeavesTheTargetAsItWas) {
    const std::string path = folder_.Path(std::string("kept.") + GetParam().name);
    std::ofstream(path) << "old";
    {
        VideoSettings settings;
        settings.format = *VideoFormatOfName(path);
        VideoEncoder encoder(path, settings, kWidth, kHeight);
        encoder.Push(frames_[0]);
    }
    std::ifstream kept(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{std::string("kept.") + GetParam().name});
}

TEST_P(VideoEncodingTest, AFullDiskSaysSoAndLeavesNoFile) {
    const std::string path = folder_.Path(std::string("full.") + GetParam().name);
    try {
        const FileSizeLimit limit(4096);
        VideoSettings settings;
        settings.format = *VideoFormatOfName(path);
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

INSTANTIATE_TEST_SUITE_P(Formats, VideoEncodingTest,
                         testing::Values(Format{"mp4", "h264"}, Format{"webm", "vp9"}),
                         [](const testing::TestParamInfo<Format>& info) { return std::string(info.param.name); });

// Each way of keeping the colours, by the size and the samples ffprobe
// reads: at a quarter of the samples an odd side gets one more column or
// row; at full samples the frames keep their own size.
struct Samples {
    const char* name;
    ColourSamples colours;
    int width;
    int height;
    const char* pixels;
};

class ColourSamplesTest : public testing::TestWithParam<Samples> {};

TEST_P(ColourSamplesTest, FfprobeReadsTheSizeAndTheSamples) {
    if (!Installed("ffprobe"))
        GTEST_SKIP() << "ffprobe is not installed";
    TestFolder folder;
    const std::string path = folder.Path("samples.mp4");
    VideoSettings settings;
    settings.colours = GetParam().colours;
    VideoEncoder encoder(path, settings, kWidth, kHeight);
    EXPECT_EQ(encoder.Width(), GetParam().width);
    EXPECT_EQ(encoder.Height(), GetParam().height);
    for (const QImage& frame : ThinOutlines())
        encoder.Push(frame);
    encoder.Finish();
    EXPECT_EQ(Output("ffprobe -v error -select_streams v:0 -show_entries stream=width,height,pix_fmt "
                     "-of default=nw=1 '" + path + "'"),
              "width=" + std::to_string(GetParam().width) + "\nheight=" + std::to_string(GetParam().height) +
                  "\npix_fmt=" + GetParam().pixels + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ColourSamplesTest,
    testing::Values(Samples{"quarter_padded_to_even", ColourSamples::Quarter, kWidth + 1, kHeight + 1, "yuv420p"},
                    Samples{"quarter_of_doubled", ColourSamples::QuarterOfDoubled, 2 * kWidth, 2 * kHeight, "yuv420p"},
                    Samples{"full", ColourSamples::Full, kWidth, kHeight, "yuv444p"}),
    [](const testing::TestParamInfo<Samples>& info) { return std::string(info.param.name); });

struct Name {
    const char* name;
    std::string path;
    std::optional<VideoFormat> format;
};

class VideoFormatOfNameTest : public testing::TestWithParam<Name> {};

TEST_P(VideoFormatOfNameTest, TheEndingChoosesTheFormat) {
    EXPECT_EQ(VideoFormatOfName(GetParam().path), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(
    Names, VideoFormatOfNameTest,
    testing::Values(Name{"mp4", "a/b.mp4", VideoFormat::H264InMp4}, Name{"upper_case_mp4", "B.MP4", VideoFormat::H264InMp4},
                    Name{"webm", "x.webm", VideoFormat::Vp9InWebm}, Name{"mixed_case_webm", "x.WebM", VideoFormat::Vp9InWebm},
                    Name{"gif", "x.gif", std::nullopt}, Name{"mp4_in_the_folder", "x.mp4/y", std::nullopt},
                    Name{"ending_alone", "mp4", std::nullopt}, Name{"empty", "", std::nullopt}),
    [](const testing::TestParamInfo<Name>& info) { return std::string(info.param.name); });

}  // namespace
