#pragma once

#include <memory>
#include <optional>
#include <string>

class QImage;

// A video file made of frames pushed in order, through the system's video
// library: H.264 in MP4, or VP9 in WebM. Frames are converted from RGB and
// handed to one encoder as they come; the file is written as the encoder
// gives its packets, so memory stays the same however many frames come. The
// file replaces its target only when Finish completes: an error, or an
// encoder dropped unfinished, leaves no file and an existing one as it was.

enum class VideoFormat { H264InMp4, Vp9InWebm };

// The format a file's name asks for: ".mp4" or ".webm", in any case.
std::optional<VideoFormat> VideoFormatOfName(const std::string& path);

// How large the video's pictures are, and so how their colours are kept. A
// 1-pixel outline at a quarter of the colour samples (4:2:0, two by two
// pixels to a sample) loses its colour to the background around it, so
// either way every pixel of a frame keeps a colour sample of its own.
enum class VideoSize {
    // The frames' own pixels, each with its colour (4:4:4). H.264 keeps every
    // frame exactly (lossless, the rounding to YUV aside): a picture of flat
    // colours and thin outlines takes less room so than lossy at the same
    // look. Browsers and desktop players play it.
    FramePixels,
    // Every pixel doubled, at a quarter of the colour samples (4:2:0): every
    // player plays it, phones' hardware decoders too.
    Doubled,
};

struct VideoSettings {
    VideoFormat format = VideoFormat::H264InMp4;
    int framesPerSecond = 25;
    VideoSize size = VideoSize::FramePixels;
};

class VideoEncoder {
public:
    // Opens the encoder for frames of width by height pixels and the file
    // that will replace `path`. Raises "This system's video library has no
    // H.264 encoder." (or "... no VP9 encoder.") when the library was built
    // without it, "Cannot create file "NAME". REASON" when the file cannot be
    // made, and "The video could not be encoded" when the encoder refuses.
    VideoEncoder(const std::string& path, const VideoSettings& settings, int width, int height);
    // Discards what was written unless finished.
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // The next frame (32-bit RGB, the size given), shown for one period of
    // the frame rate.
    void Push(const QImage& frame);
    // Drains the encoder, ends the container and replaces the target.
    void Finish();

    // The size of the video's pictures: the frames' own, or twice that.
    int Width() const;
    int Height() const;

private:
    struct Open;
    std::unique_ptr<Open> open_;
};
