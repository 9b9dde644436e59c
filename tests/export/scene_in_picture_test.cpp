// The scene carried in a PNG, an SVG and a GIF, and read back from their
// bytes: every byte value survives, a picture without one has none, a
// damaged or cut picture gives the scene or none (never other bytes, never a
// crash), the bound holds, and readers that know nothing of it read the
// pictures as before (Qt and pngcheck for the PNG, giflib for the GIF).

#include "export/gif_encoding.h"
#include "export/png_encoding.h"
#include "export/scene_in_picture.h"
#include "export/svg_writing.h"
#include "support/colour_names.h"
#include "support/gif_reading.h"
#include "support/test_folder.h"
#include "text/exceptions.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace {

// A save's header and line ends, then every byte value, NUL and bytes that
// are not UTF-8 among them, long enough for several GIF sub-blocks.
std::string AnyBytesScene() {
    // The text takes 13 + 8 + 10 = 31 bytes and the loops add 3 * 256, so the scene is 799 bytes.
    // A GIF sub-block holds at most 255.
    std::string scene = "KIRO C++v.1\r\nglobal\r\n16777215\r\n";
    for (int round = 0; round < 3; ++round)
        for (int byte = 0; byte < 256; ++byte)
            scene += static_cast<char>(byte);
    return scene;
}

QImage SmallPicture() {
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(0xFF204080u);
    picture.setPixel(3, 2, 0xFFFFFFFFu);
    return picture;
}

// The function gives the file's bytes; an empty scene asks for a picture without one, and
// PictureKindOf must name the kind either way.
struct Writer {
    const char* name;
    PictureKind kind;
    std::function<std::string(const std::string& scene)> write;
};

std::string Png(const std::string& scene) { return EncodePng(SmallPicture(), scene); }

std::string Svg(const std::string& scene) {
    std::deque<circle> circles{circle(3, 2, 2), circle(1, 1, 5)};
    circles[0].colour = kRed;
    circles[0].fill = true;
    circles[1].colour = kBlue;
    return SceneSvg(circles, kWhite, ViewFit{}, 7, 5, scene);
}

std::string Gif(const std::string& scene) {
    return GifHeader(7, 5, scene) + EncodeGifFrame(SmallPicture(), QImage(), 4).bytes + GifTrailer();
}

const Writer kWriters[] = {
    {"png", PictureKind::Png, Png},
    {"svg", PictureKind::Svg, Svg},
    {"gif", PictureKind::Gif, Gif},
};

class SceneInPictureTest : public testing::TestWithParam<Writer> {};

TEST_P(SceneInPictureTest, EveryByteOfTheSceneComesBack) {
    const std::string scene = AnyBytesScene();
    const std::string picture = GetParam().write(scene);
    EXPECT_EQ(PictureKindOf(picture), GetParam().kind);
    EXPECT_EQ(SceneInPicture(picture, 1 << 20), scene);
}

TEST_P(SceneInPictureTest, APictureWrittenWithoutASceneHasNone) {
    const std::string picture = GetParam().write("");
    EXPECT_EQ(PictureKindOf(picture), GetParam().kind);
    EXPECT_EQ(SceneInPicture(picture, 1 << 20), std::nullopt);
}

// The bound is inclusive: 799 bytes pass under a bound of 799, while 798 must throw, not return
// nullopt or a shortened scene.
TEST_P(SceneInPictureTest, ASceneLongerThanTheBoundIsTooLarge) {
    const std::string scene = AnyBytesScene();
    const std::string picture = GetParam().write(scene);
    EXPECT_EQ(SceneInPicture(picture, scene.size()), scene);
    try {
        SceneInPicture(picture, scene.size() - 1);
        ADD_FAILURE() << "a scene one byte over the bound was read";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "File too large");
    }
}

// Cut anywhere, the picture gives the whole scene or none.
TEST_P(SceneInPictureTest, ACutPictureGivesTheSceneOrNone) {
    const std::string scene = AnyBytesScene();
    const std::string picture = GetParam().write(scene);
    // Lengths run from 0, an empty file, to one byte short of the whole. Nothing is caught here,
    // so a cut that makes the reader throw fails the test too.
    for (std::size_t length = 0; length < picture.size(); ++length) {
        const std::optional<std::string> read = SceneInPicture(picture.substr(0, length), 1 << 20);
        if (read) {
            ASSERT_EQ(*read, scene) << "cut at " << length;
        }
    }
}

// Each byte in turn set to each of a few values: no crash, and from a PNG,
// whose chunk has a checksum, the scene or none.
TEST_P(SceneInPictureTest, ADamagedPictureNeverCrashesTheReader) {
    const std::string scene = AnyBytesScene();
    const std::string picture = GetParam().write(scene);
    // '<' opens a tag in an SVG and '=' is base64 padding; as the length byte of a GIF sub-block,
    // 0 ends the chain and 0xFF claims 255 bytes. Where the byte already has the value, the
    // picture stays whole and its scene may come back.
    for (std::size_t at = 0; at < picture.size(); ++at)
        for (const char value : {'\0', '\x01', '\xFF', '<', '='}) {
            std::string damaged = picture;
            damaged[at] = value;
            const std::optional<std::string> read = SceneInPicture(damaged, 1 << 20);
            // The SVG and GIF formats have no checksum, so a changed byte can come back as a
            // different scene, and there only a crash or a throw fails. A PNG chunk's CRC-32
            // catches every change confined to one byte, so a scene that does come back must be
            // the right one.
            if (read && GetParam().kind == PictureKind::Png) {
                ASSERT_EQ(*read, scene) << "byte " << at << " set to " << int(value);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Pictures, SceneInPictureTest, testing::ValuesIn(kWriters),
                         [](const testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

TEST(SceneInPng, QtReadsThePictureAsWithoutTheScene) {
    const std::string png = Png(AnyBytesScene());
    const QImage read = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG");
    // A PNG of two colours may be read as an indexed image, so it is brought to the format of
    // SmallPicture before the comparison.
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), SmallPicture());
}

TEST(SceneInPng, PngcheckFindsNothingWrong) {
    if (std::system("command -v pngcheck >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pngcheck is not installed";
    TestFolder folder;
    const std::string path = folder.Path("scene.png");
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before pngcheck opens it.
    std::ofstream(path, std::ios::binary) << Png(AnyBytesScene());
    const std::string command = "pngcheck -q '" + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(SceneInPng, TheChunkIsZtxtKeyedBeforeTheImageData) {
    const std::string png = Png(AnyBytesScene());
    // A zTXt chunk's data starts with the keyword, a NUL that ends it and a compression method
    // byte, 0 for deflate. Both zeros are added as single characters because a plain literal would
    // end at the first.
    const std::size_t text = png.find(std::string("zTXt") + kSceneKeyword + '\0' + '\0');
    ASSERT_NE(text, std::string::npos);
    EXPECT_LT(text, png.find("IDAT"));
}

TEST(SceneInGif, GiflibReadsTheFramesAsWithoutTheScene) {
    const GifAnimation with = ReadGifBytes(Gif(AnyBytesScene()));
    const GifAnimation without = ReadGifBytes(Gif(""));
    // Asserted first, because two empty frame lists would also compare equal below.
    ASSERT_EQ(with.frames.size(), 1u);
    EXPECT_TRUE(with.loopsForever);
    EXPECT_EQ(with.frames, without.frames);
    EXPECT_EQ(with.delays, without.delays);
}

TEST(SceneInGif, AnotherProgramsCommentIsNoScene) {
    std::string gif = GifHeader(7, 5);
    // An extension (0x21) of the comment kind (0xFE): length 5, the five letters, and the 0 that
    // ends the sub-blocks. The size 9 is given because a plain literal would lose that last zero.
    gif += std::string("\x21\xFE\x05hello\x00", 9);
    gif += EncodeGifFrame(SmallPicture(), QImage(), 4).bytes + GifTrailer();
    EXPECT_EQ(SceneInPicture(gif, 1 << 20), std::nullopt);
}

TEST(SceneInSvg, TheSceneIsInTheMetadataAsBase64Lines) {
    // Fifteen bytes make exactly twenty base64 characters, without padding. The last three, 0A 80
    // FF, become "CoD/", which goes wrong if bytes above 7F are taken as negative.
    const std::string svg = Svg("KIRO C++v.1\r\n\x80\xFF");
    EXPECT_NE(svg.find(std::string("<metadata>\n") + kSvgSceneOpening + "\nS0lSTyBDKyt2LjENCoD/\n" +
                       kSvgSceneClosing + "\n</metadata>\n"),
              std::string::npos)
        << svg;
}

// Headless Chromium's screenshots of the same SVG with and without the scene.
TEST(SceneInSvg, ChromiumDrawsThePictureAsWithoutTheScene) {
    if (std::system("command -v chromium >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "chromium is not installed";
    TestFolder folder;
    const auto screenshot = [&folder](const std::string& name, const std::string& scene) {
        const std::string svg = folder.Path(name + ".svg");
        const std::string png = folder.Path(name + ".png");
        std::ofstream(svg, std::ios::binary) << Svg(scene);
        const std::string command = "timeout 60 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
                                    "--window-size=7,5 --screenshot='" + png + "' 'file://" + svg +
                                    "' >/dev/null 2>&1";
        // EXPECT, not ASSERT: a fatal assertion returns no value, which a lambda returning a
        // QImage does not allow.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    };
    const QImage without = screenshot("without", "");
    // Two failed screenshots would be two null images and compare equal, so the first must be a
    // real one.
    ASSERT_FALSE(without.isNull());
    EXPECT_EQ(screenshot("with", AnyBytesScene()), without);
}

struct Signature {
    const char* name;
    std::string bytes;
    std::optional<PictureKind> kind;
};

class PictureKindTest : public testing::TestWithParam<Signature> {};

TEST_P(PictureKindTest, TheSignatureNamesTheKind) { EXPECT_EQ(PictureKindOf(GetParam().bytes), GetParam().kind); }

// The PNG signature counts only in full: eight bytes name the kind, the first six do not. An SVG
// may have a byte order mark, spaces, a declaration, comments or a doctype ahead of its root, but
// an svg tag inside another root or in running text does not make one.
INSTANTIATE_TEST_SUITE_P(
    Signatures, PictureKindTest,
    testing::Values(Signature{"scene_file", "KIRO C++v.1\r\nglobal\r\n", std::nullopt},
                    Signature{"empty", "", std::nullopt},
                    Signature{"png", std::string("\x89PNG\r\n\x1a\n", 8), PictureKind::Png},
                    Signature{"png_cut_short", "\x89PNG\r\n", std::nullopt},
                    Signature{"gif87a", "GIF87a", PictureKind::Gif},
                    Signature{"gif89a", "GIF89a", PictureKind::Gif},
                    Signature{"svg_with_declaration", "<?xml version=\"1.0\"?>\n<svg width=\"1\"/>", PictureKind::Svg},
                    Signature{"svg_after_a_byte_order_mark", "\xEF\xBB\xBF<svg/>", PictureKind::Svg},
                    Signature{"svg_alone", "  <svg/>", PictureKind::Svg},
                    Signature{"svg_after_comment_and_doctype",
                              "<!-- drawn -->\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x\">\n<svg/>",
                              PictureKind::Svg},
                    Signature{"html_holding_an_svg", "<html><body><svg/></body></html>", std::nullopt},
                    Signature{"text_mentioning_svg", "a note on <svg> files", std::nullopt}),
    [](const testing::TestParamInfo<Signature>& info) { return std::string(info.param.name); });

}  // namespace
