#include "export/video_encoding.h"

#include "io/replacing_file.h"
#include "text/exceptions.h"

#include <QImage>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>

namespace {

[[noreturn]] void FailToEncode() { throw Exception("The video could not be encoded"); }

void Check(int result) {
    if (result < 0)
        FailToEncode();
}

bool EndsWith(const std::string& name, const std::string& ending) {
    if (name.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char wanted, char given) { return std::tolower(static_cast<unsigned char>(given)) == wanted; });
}

struct Codec {
    const char* encoder;   // libavcodec's name for it
    const char* shown;     // as the error names it
    const char* container; // libavformat's name for it
};

Codec CodecOf(VideoFormat format) {
    return format == VideoFormat::H264InMp4 ? Codec{"libx264", "H.264", "mp4"} : Codec{"libvpx-vp9", "VP9", "webm"};
}

struct FreeCodecContext {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FreeFrame {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct FreePacket {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FreeScaler {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
struct FreeFormat {
    void operator()(AVFormatContext* format) const { avformat_free_context(format); }
};
struct FreeIo {
    void operator()(AVIOContext* io) const {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

constexpr int kIoBufferBytes = 1 << 16;

}  // namespace

std::optional<VideoFormat> VideoFormatOfName(const std::string& path) {
    if (EndsWith(path, ".mp4"))
        return VideoFormat::H264InMp4;
    if (EndsWith(path, ".webm"))
        return VideoFormat::Vp9InWebm;
    return std::nullopt;
}

// The muxer writes through an I/O context of our own into the replacing
// file; it seeks back to fill in sizes, so each write goes where the muxer
// stands. What the file raises cannot cross the library's C frames: it is
// kept, the library is told of an I/O error, and it is raised again once the
// library has returned.
struct VideoEncoder::Open {
    Open(const std::string& path, const VideoSettings& settings, int givenWidth, int givenHeight)
        : file(path), frameWidth(givenWidth), frameHeight(givenHeight) {
        // The library's own notes go to standard error; only its errors do,
        // as ours.
        av_log_set_level(AV_LOG_ERROR);
        const Codec codec = CodecOf(settings.format);
        const AVCodec* found = avcodec_find_encoder_by_name(codec.encoder);
        if (found == nullptr)
            throw Exception(std::string("This system's video library has no ") + codec.shown + " encoder.");
        const bool doubled = settings.size == VideoSize::Doubled;
        width = frameWidth * (doubled ? 2 : 1);
        height = frameHeight * (doubled ? 2 : 1);
        pixels = doubled ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_YUV444P;

        encoder.reset(avcodec_alloc_context3(found));
        if (!encoder)
            throw std::bad_alloc();
        encoder->width = width;
        encoder->height = height;
        encoder->pix_fmt = pixels;
        encoder->time_base = AVRational{1, settings.framesPerSecond};
        encoder->framerate = AVRational{settings.framesPerSecond, 1};
        // Studio-range BT.709, stated in the stream so that every player
        // turns it back into the same RGB.
        encoder->color_range = AVCOL_RANGE_MPEG;
        encoder->colorspace = AVCOL_SPC_BT709;
        encoder->color_primaries = AVCOL_PRI_BT709;
        encoder->color_trc = AVCOL_TRC_BT709;
        // The encoder's own threads, as many as it finds cores for.
        encoder->thread_count = 0;
        ChooseQuality(settings.format, doubled);

        AVFormatContext* made = nullptr;
        Check(avformat_alloc_output_context2(&made, nullptr, codec.container, nullptr));
        container.reset(made);
        if (container->oformat->flags & AVFMT_GLOBALHEADER)
            encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        Check(avcodec_open2(encoder.get(), found, nullptr));
        AVStream* stream = avformat_new_stream(container.get(), nullptr);
        if (stream == nullptr)
            throw std::bad_alloc();
        stream->time_base = encoder->time_base;
        stream->avg_frame_rate = encoder->framerate;
        Check(avcodec_parameters_from_context(stream->codecpar, encoder.get()));

        scaler.reset(sws_getContext(frameWidth, frameHeight, AV_PIX_FMT_RGB32, width, height, pixels, SWS_POINT,
                                    nullptr, nullptr, nullptr));
        if (!scaler)
            FailToEncode();
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        sws_setColorspaceDetails(scaler.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
        picture.reset(av_frame_alloc());
        packet.reset(av_packet_alloc());
        if (!picture || !packet)
            throw std::bad_alloc();
        picture->format = pixels;
        picture->width = width;
        picture->height = height;
        Check(av_frame_get_buffer(picture.get(), 0));

        file.Open();
        auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
        if (buffer == nullptr)
            throw std::bad_alloc();
        io.reset(avio_alloc_context(buffer, kIoBufferBytes, 1, this, nullptr, &Open::WritePacket, &Open::Seek));
        if (!io) {
            av_free(buffer);
            throw std::bad_alloc();
        }
        container->pb = io.get();
        Call(avformat_write_header(container.get(), nullptr));
    }

    static int WritePacket(void* opaque, std::uint8_t* bytes, int size) {
        auto* open = static_cast<Open*>(opaque);
        try {
            open->file.WriteAt(static_cast<std::uint64_t>(open->position), reinterpret_cast<const char*>(bytes),
                               static_cast<std::size_t>(size));
        } catch (...) {
            open->failure = std::current_exception();
            return AVERROR(EIO);
        }
        open->position += size;
        open->end = std::max(open->end, open->position);
        return size;
    }

    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto* open = static_cast<Open*>(opaque);
        switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return open->end;
        case SEEK_SET:
            break;
        case SEEK_CUR:
            offset += open->position;
            break;
        case SEEK_END:
            offset += open->end;
            break;
        default:
            return AVERROR(EINVAL);
        }
        if (offset < 0)
            return AVERROR(EINVAL);
        open->position = offset;
        return offset;
    }

    // A library call that may have written: the file's own error first.
    void Call(int result) {
        if (failure)
            std::rethrow_exception(failure);
        Check(result);
    }

    void Encode(const AVFrame* frame) {
        Call(avcodec_send_frame(encoder.get(), frame));
        for (;;) {
            const int received = avcodec_receive_packet(encoder.get(), packet.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return;
            Check(received);
            av_packet_rescale_ts(packet.get(), encoder->time_base, container->streams[0]->time_base);
            packet->stream_index = 0;
            Call(av_interleaved_write_frame(container.get(), packet.get()));
        }
    }

    // The encoders' choices, measured on every example and on the recording
    // benchmark's 6000 small circles by the RGB PSNR of every frame against
    // the frame itself (above 40 dB each, with the densest scene closest to
    // the line), then by the size beside the GIF of the same ticks and the
    // time. At the frames' own pixels H.264 keeps every frame exactly: flat
    // colours and thin outlines cost it less so than lossy coding at 40 dB.
    // VP9's lossless files are several times larger; its screen-content
    // tuning keeps edges sharp, and its realtime speed is several times that
    // of its good quality at the same crf, for a file a little larger.
    void ChooseQuality(VideoFormat format, bool doubled) {
        void* options = encoder->priv_data;
        if (format == VideoFormat::H264InMp4) {
            if (doubled) {
                av_opt_set(options, "preset", "fast", 0);
                av_opt_set(options, "tune", "psnr", 0);
                av_opt_set_double(options, "crf", 18, 0);
            } else {
                av_opt_set(options, "preset", "faster", 0);
                av_opt_set_int(options, "qp", 0, 0);
            }
            return;
        }
        av_opt_set(options, "deadline", "realtime", 0);
        av_opt_set_int(options, "cpu-used", 8, 0);
        av_opt_set_int(options, "row-mt", 1, 0);
        av_opt_set(options, "tune-content", "screen", 0);
        av_opt_set_int(options, "aq-mode", 0, 0);
        av_opt_set_double(options, "crf", doubled ? 14 : 12, 0);
        encoder->bit_rate = 0;
    }

    void Push(const QImage& given) {
        const QImage frame =
            given.format() == QImage::Format_RGB32 ? given : given.convertToFormat(QImage::Format_RGB32);
        if (frame.width() != frameWidth || frame.height() != frameHeight)
            FailToEncode();
        Check(av_frame_make_writable(picture.get()));
        const std::uint8_t* rows[] = {frame.constBits()};
        const int strides[] = {static_cast<int>(frame.bytesPerLine())};
        sws_scale(scaler.get(), rows, strides, 0, frame.height(), picture->data, picture->linesize);
        picture->pts = nextPts++;
        Encode(picture.get());
    }

    void Finish() {
        Encode(nullptr);
        Call(av_write_trailer(container.get()));
        avio_flush(io.get());
        Call(io->error);
        file.Commit();
    }

    ReplacingFile file;
    int frameWidth;
    int frameHeight;
    int width = 0;
    int height = 0;
    AVPixelFormat pixels = AV_PIX_FMT_YUV444P;
    std::unique_ptr<AVCodecContext, FreeCodecContext> encoder;
    std::unique_ptr<AVFormatContext, FreeFormat> container;
    std::unique_ptr<SwsContext, FreeScaler> scaler;
    std::unique_ptr<AVFrame, FreeFrame> picture;
    std::unique_ptr<AVPacket, FreePacket> packet;
    std::unique_ptr<AVIOContext, FreeIo> io;
    std::int64_t nextPts = 0;
    std::int64_t position = 0;
    std::int64_t end = 0;
    std::exception_ptr failure;
};

VideoEncoder::VideoEncoder(const std::string& path, const VideoSettings& settings, int width, int height)
    : open_(std::make_unique<Open>(path, settings, width, height)) {}

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::Push(const QImage& frame) { open_->Push(frame); }

void VideoEncoder::Finish() { open_->Finish(); }

int VideoEncoder::Width() const { return open_->width; }
int VideoEncoder::Height() const { return open_->height; }
