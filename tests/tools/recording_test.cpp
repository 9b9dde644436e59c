// End-to-end cases of the recording and export actions: orbivane-batch runs
// a script in a fresh folder, and what it wrote is read back with the
// decoders made for it (Qt's PNG reader, giflib, Qt's XML reader).

#include "support/gif_reading.h"
#include "batch_process.h"
#include "support/colour_names.h"
#include "support/image_difference.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/resource.h>
#include <grp.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The window of every run: small, so that the pictures are quick to compare.
constexpr int kWidth = 240;
// Some expectations spell these sizes out: the 360 x 240 of scale 1.5 and the rectangle 0 0 240
// 160 must change along with them.
constexpr int kHeight = 160;

// The members stand in the order x, y, radius, while a scene file has the radius first; SceneText
// does the reordering.
struct SceneCircle {
    double x, y, radius;
    // Red is in the low byte: 255 is red, 65280 green and 16711680 blue. The top byte can mark a
    // system colour, as in the SVG test.
    long colour;
    bool fill;
};

std::string SceneText(const std::vector<SceneCircle>& circles, long windowColour = 16777215) {
    std::ostringstream text;
    // Seventeen significant digits bring a double back unchanged, so the tool works with the very
    // numbers the tests calculate with.
    text.precision(17);
    text << "KIRO C++v.1\nglobal\n" << windowColour << "\nglobal\n1\nglobal\n2\n";
    for (const SceneCircle& c : circles)
        text << "circle:\n" << c.radius << "\n" << c.x << "\n" << c.y << "\n" << c.colour << "\n"
             << (c.fill ? -1 : 0) << "\n";
    return text.str();
}

// Two crossing mirrors turn a small red disc and a blue ring about (70, 80);
// the rest of the window stays as it is.
const std::vector<SceneCircle> kTurning = {
    {70, 80, 50, 0, false},
    {70, 81, 50.02, 0, false},
    {100, 80, 6, 255, true},
    {50, 60, 9, 16711680, false},
};

class Recording : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    std::string Path(const std::string& name) const { return folder.filePath(QString::fromStdString(name)).toStdString(); }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    // `options` follow the tool's usual ones (a later --size wins);
    // `inChild` runs in the tool's process before it starts.
    BatchRun RunScript(const std::string& script, const QStringList& options = {},
                       const std::function<void()>& inChild = {}) const {
        Write("script", script);
        return RunBatch(folder.path(), QStringList{"--separator", ".", "--size", QString("%1x%2").arg(kWidth).arg(kHeight)}
                                           << options << folder.filePath("script"),
                        inChild, tool);
    }

    // Loads kTurning (or the given circles), then the lines.
    BatchRun RunOnScene(const std::string& lines, const std::vector<SceneCircle>& circles = kTurning,
                        const QStringList& options = {}, const std::function<void()>& inChild = {}) const {
        // The scene is written afresh for each run, so two runs in one test start from the same
        // state and their pictures can be compared.
        Write("scene.kro", SceneText(circles));
        return RunScript("load " + Path("scene.kro") + "\n" + lines, options, inChild);
    }

    // A file that cannot be opened reads as an empty string; callers check the run's errors first.
    std::string Bytes(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    QImage Picture(const std::string& name) const {
        // PNG files may be read as indexed or with alpha. One common format makes == compare
        // colours rather than storage. A file that is missing or cannot be decoded gives a null
        // image.
        return QImage(QString::fromStdString(Path(name))).convertToFormat(QImage::Format_RGB32);
    }

    std::set<std::string> Files() const {
        std::set<std::string> names;
        // Takes the top level only, but counts folders too, so a stray folder shows up in a
        // comparison just as a file does.
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            names.insert(name.toStdString());
        return names;
    }

    QTemporaryDir folder;
    // The tool that runs; a test may run a copy of it.
    QString tool = ORBIVANE_BATCH;
};

std::string FrameName(int number) {
    char name[32];
    // Pads to five digits, 1 giving frame-00001.png, which covers the largest count the tool
    // takes, 99999.
    std::snprintf(name, sizeof name, "frame-%05d.png", number);
    return name;
}

// The smallest rectangle holding every pixel in which the pictures differ;
// empty when they are the same.
QRect Difference(const QImage& a, const QImage& b) {
    // Starts empty and grows by one pixel at a time: differences at (3, 4) and (10, 6) give a
    // rectangle at (3, 4), 8 wide and 3 high. `b` must be at least as large as `a`.
    QRect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

TEST_F(Recording, FramesAreWhatTheWindowShowsAfterEachTick) {
    const BatchRun recorded = RunOnScene("go\nframes . 4\n");
    ASSERT_EQ(recorded.err, "");
    ASSERT_EQ(recorded.status, 0);
    // A separate run ticks three times without recording. Its picture must equal frame 3, which
    // pins both when a frame is taken and that recording changes nothing in what is drawn.
    const BatchRun third = RunOnScene("go\ntick 3\npng third.png\n");
    ASSERT_EQ(third.err, "");

    std::vector<QImage> frames;
    for (int k = 1; k <= 4; ++k) {
        frames.push_back(Picture(FrameName(k)));
        ASSERT_FALSE(frames.back().isNull()) << FrameName(k);
        EXPECT_EQ(frames.back().size(), QSize(kWidth, kHeight)) << FrameName(k);
    }
    // Asking for 4 frames must not leave a fifth file.
    EXPECT_EQ(Files().count(FrameName(5)), 0u);
    EXPECT_EQ(frames[2], Picture("third.png"));
    // Guards against a scene that stands still, for which the comparison of frame 3 would prove
    // nothing.
    EXPECT_NE(frames[0], frames[1]);
}

TEST_F(Recording, FramesKeepTheTrailsTheWindowKeeps) {
    // The second "go" leaves every earlier position on the screen.
    const BatchRun run = RunOnScene("go\ngo\nframes . 3\ntick 5\npng later.png\n");
    ASSERT_EQ(run.err, "");
    const QImage first = Picture(FrameName(1));
    const QImage third = Picture(FrameName(3));
    // Every pixel drawn in frame 1 is still drawn in frame 3.
    const QRgb background = qRgb(255, 255, 255);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (first.pixel(x, y) != background) {
                // Compares with the background and not with the colour in frame 1, since a later
                // position may be drawn over an earlier one in another colour.
                ASSERT_NE(third.pixel(x, y), background) << x << ", " << y;
            }
}

TEST_F(Recording, GifHoldsTheFramesLoopingWithTheDelay) {
    // The same frames as PNG files, from a run of their own, are the reference for the GIF's
    // frames below.
    ASSERT_EQ(RunOnScene("go\nframes . 5\n").err, "");
    const BatchRun run = RunOnScene("go\ngif turning.gif 5 7\n");
    ASSERT_EQ(run.err, "");
    ASSERT_EQ(run.status, 0);

    const GifAnimation gif = ReadGif(Path("turning.gif"));
    EXPECT_EQ(gif.width, kWidth);
    EXPECT_EQ(gif.height, kHeight);
    EXPECT_TRUE(gif.loopsForever);
    ASSERT_EQ(gif.frames.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(FrameName(k + 1));
        EXPECT_EQ(gif.delays[k], 7);
        // Equality to the pixel can be asked because this scene stays within the 256 colours of a
        // GIF frame; beyond that the tool approximates.
        EXPECT_EQ(gif.frames[k], Picture(FrameName(k + 1)));
    }
    // After the first, a frame stores exactly the rectangle that changed: the
    // small part that moves, not the window.
    EXPECT_EQ(gif.areas[0], QRect(0, 0, kWidth, kHeight));
    for (int k = 1; k < 5; ++k) {
        SCOPED_TRACE(k);
        // Worked out from the decoded frames, independently of the rectangles that the file
        // states.
        const QRect changed = Difference(gif.frames[k - 1], gif.frames[k]);
        // A frame without any change is stored as one pixel, so an empty rectangle here would not
        // match the stored area.
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_EQ(gif.areas[k], changed);
        // A quarter of the window is 9,600 of its 38,400 pixels; the moving part has to stay below
        // that.
        EXPECT_LT(changed.width() * changed.height(), kWidth * kHeight / 4);
    }
}

TEST_F(Recording, GifDelayDefaultsToFourHundredthsAndAStillFrameTakesOnePixel) {
    // Stopped, no tick draws: every frame after the first is unchanged.
    const BatchRun run = RunOnScene("repaint\ngif still.gif 3\n");
    ASSERT_EQ(run.err, "");
    const GifAnimation gif = ReadGif(Path("still.gif"));
    ASSERT_EQ(gif.frames.size(), 3u);
    EXPECT_EQ(gif.delays, (std::vector<int>{4, 4, 4}));
    // Even an unchanged frame carries an image: a single pixel at the top left, which must leave
    // the picture as it was.
    EXPECT_EQ(gif.areas[1], QRect(0, 0, 1, 1));
    EXPECT_EQ(gif.frames[2], gif.frames[0]);
}

// The squares need no root, as only their order matters. The largest sum is 3 * 255 * 255 =
// 195,075, well within an int.
int SquaredDistance(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// 400 discs of 400 colours, redrawn at every repaint.
std::vector<SceneCircle> ManyColouredDiscs() {
    // The first two circles are the mirrors, as in kTurning. Here they are tiny and far outside
    // the window, so they add no pixels or colours to the picture.
    std::vector<SceneCircle> discs = {{-500, -500, 1, 0, false}, {-500, -490, 1, 0, false}};
    // Twenty columns 12 apart and twenty rows 8 apart fill the window. The colours all differ:
    // blue is i / 2, shared only by a pair of neighbours, whose reds are 101 apart modulo 256.
    // Disc 0 is black, and disc 1 has red 101, green 89 and blue 0.
    for (int i = 0; i < 400; ++i)
        discs.push_back({6.0 + (i % 20) * 12, 6.0 + (i / 20) * 8, 4, (i * 613) % 256 | ((i * 89) % 256) << 8 | i / 2 << 16,
                         true});
    return discs;
}

TEST_F(Recording, GifOfMoreThan256ColoursShowsTheNearestAndSaysSoOnce) {
    const BatchRun run = RunOnScene("repaint\npng colours.png\ngif colours.gif 2\n", ManyColouredDiscs());
    // This is the whole of stderr, although both frames have too many colours: the notice comes
    // once for the file, not once for each frame.
    EXPECT_EQ(run.err, "orbivane-batch: a frame of colours.gif has more than 256 colours; its pixels show the "
                       "nearest of its 256 most frequent\n");
    const GifAnimation gif = ReadGif(Path("colours.gif"));
    ASSERT_EQ(gif.frames.size(), 2u);
    // The PNG of the same repaint keeps every colour and serves as the true picture.
    const QImage exact = Picture("colours.png");
    // The palette is gathered from the pixels shown. Nothing is lost by that: a palette colour is
    // one of the frame's own, and its pixels show it exactly.
    std::set<QRgb> shown;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            shown.insert(gif.frames[0].pixel(x, y));
    ASSERT_LE(shown.size(), 256u);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QRgb want = exact.pixel(x, y);
            int best = SquaredDistance(want, *shown.begin());
            for (QRgb colour : shown)
                best = std::min(best, SquaredDistance(want, colour));
            // Distances are compared, not colours, because two palette colours can be equally near
            // and either one is right.
            ASSERT_EQ(SquaredDistance(want, gif.frames[0].pixel(x, y)), best) << x << ", " << y;
        }
}

TEST_F(Recording, GifThatFailsToWriteSaysNothingOfItsColours) {
    const BatchRun whole = RunOnScene("repaint\ngif whole.gif 2\n", ManyColouredDiscs());
    ASSERT_EQ(whole.status, 0) << whole.err;
    // The same script and scene give a file of the same length, so a limit one byte below it lets
    // everything through but the end.
    const auto size = static_cast<rlim_t>(QFile(QString::fromStdString(Path("whole.gif"))).size());
    // The approximated first frame is written; a later piece of the file is
    // not.
    const BatchRun cut = RunOnScene("repaint\ngif cut.gif 2\n", ManyColouredDiscs(), {}, [limit = size - 1] {
        // With a file size limit, a write beyond it fails with EFBIG ("File
        // too large") instead of raising SIGXFSZ.
        std::signal(SIGXFSZ, SIG_IGN);
        // The soft and the hard limit are both set, and the tool inherits them across exec.
        const rlimit fileSize{limit, limit};
        setrlimit(RLIMIT_FSIZE, &fileSize);
    });
    // The error stands alone: the notice about colours must wait until the file is complete, as it
    // would speak of a file that does not exist.
    EXPECT_EQ(cut.err, "error: Cannot create file \"cut.gif\". File too large.\n");
    // A script line that fails is reported on stderr and does not change the exit status; the
    // other tests of failing lines count on this too.
    EXPECT_EQ(cut.status, 0);
    EXPECT_EQ(Files().count("cut.gif"), 0u);
}

// Reads with from_chars, which ignores the locale, so a decimal comma would be noticed.
double Number(const QStringView text) {
    const std::string s = text.toString().toStdString();
    double value = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    // The parse has to reach the end of the text: "12px" would stop after 12 and fail here.
    EXPECT_EQ(result.ptr, s.data() + s.size()) << s;
    return value;
}

// "c I X Y R COLOUR FILL path=..." lines of a dump.
std::vector<std::vector<std::string>> DumpedCircles(const std::string& dump) {
    std::vector<std::vector<std::string>> circles;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        // A search from position 0 only asks whether the line begins with "c ".
        if (line.rfind("c ", 0) != 0)
            continue;
        // Splitting at blanks puts X in field 2, Y in field 3 and the radius in field 4, after the
        // "c" and the index.
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;)
            fields.push_back(word);
        circles.push_back(fields);
    }
    return circles;
}

TEST_F(Recording, SvgReadsBackToTheListAsARepaintDrawsIt) {
    // A filled disc, an outline, a system colour (kButtonShadow, grey) and a
    // negative radius, on a window colour of its own.
    const std::vector<SceneCircle> scene = {{40.25, 50.5, 30.125, 255, true},
                                            {120.1, 80.3, 45.7, 65280, false},
                                            {200, 100, 20, static_cast<long>(0x80000010), true},
                                            {60, 120, -15.5, 16711680, false}};
    Write("scene.kro", SceneText(scene, 0x00336699));
    const BatchRun run = RunScript("load " + Path("scene.kro") + "\ndump\nsvg scene.svg\n");
    ASSERT_EQ(run.err, "");
    const auto dumped = DumpedCircles(run.out);
    ASSERT_EQ(dumped.size(), scene.size());

    QFile file(QString::fromStdString(Path("scene.svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    ASSERT_TRUE(xml.readNextStartElement());
    ASSERT_EQ(xml.name(), QStringLiteral("svg"));
    EXPECT_EQ(xml.attributes().value("version"), QStringLiteral("1.1"));
    EXPECT_EQ(xml.attributes().value("width"), QString::number(kWidth));
    EXPECT_EQ(xml.attributes().value("height"), QString::number(kHeight));
    EXPECT_EQ(xml.attributes().value("viewBox"), QString("0 0 %1 %2").arg(kWidth).arg(kHeight));

    std::vector<std::map<QString, QString>> elements;
    bool sceneInMetadata = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() == QStringLiteral("g"))
            continue;
        // The scene the picture carries, read back in the scene tests.
        if (xml.name() == QStringLiteral("metadata")) {
            sceneInMetadata = xml.readNextStartElement() && xml.name() == QStringLiteral("scene") &&
                              xml.namespaceUri() == QStringLiteral("urn:x-orbivane:scene");
            xml.skipCurrentElement();
            xml.skipCurrentElement();
            continue;
        }
        std::map<QString, QString> element{{"name", xml.name().toString()}};
        for (const auto& attribute : xml.attributes())
            element[attribute.name().toString()] = attribute.value().toString();
        elements.push_back(element);
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(sceneInMetadata);
    ASSERT_EQ(elements.size(), scene.size() + 1);
    EXPECT_EQ(elements[0]["name"], "rect");
    EXPECT_EQ(elements[0]["fill"], "#996633");
    EXPECT_EQ(elements[0]["width"], QString::number(kWidth));

    const char* const colours[] = {"#ff0000", "#00ff00", "#a0a0a0", "#0000ff"};
    for (std::size_t i = 0; i < scene.size(); ++i) {
        SCOPED_TRACE(i);
        std::map<QString, QString>& c = elements[i + 1];
        EXPECT_EQ(c["name"], "circle");
        EXPECT_EQ(Number(c["cx"]), Number(QString::fromStdString(dumped[i][2])));
        EXPECT_EQ(Number(c["cy"]), Number(QString::fromStdString(dumped[i][3])));
        EXPECT_EQ(Number(c["r"]), std::fabs(Number(QString::fromStdString(dumped[i][4]))));
        EXPECT_EQ(c["stroke"], colours[i]);
        EXPECT_EQ(c["fill"], scene[i].fill ? colours[i] : "none");
    }
}

TEST_F(Recording, RenderAtTheWindowSizeIsThePngOfARepaint) {
    const BatchRun run = RunOnScene("repaint\npng window.png\nrender rendered.png " + std::to_string(kWidth) + "x" +
                               std::to_string(kHeight) + "\n");
    ASSERT_EQ(run.err, "");
    const QImage window = Picture("window.png");
    // Two missing files would both read as null images and compare equal.
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(Picture("rendered.png"), window);
}

TEST_F(Recording, RenderOfTheDrawingAreaIsCentredInAPictureOfAnotherShape) {
    // Twice the window's height in a picture three times as wide: a scale of
    // two, with the picture's margins left and right in the window colour.
    const BatchRun run = RunOnScene("repaint\nrender wide.png " + std::to_string(6 * kWidth) + "x" +
                               std::to_string(2 * kHeight) + "\n");
    ASSERT_EQ(run.err, "");
    const QImage wide = Picture("wide.png");
    // The picture is 1440 x 320. At a scale of two the drawing area takes 480 x 320 of it, which
    // leaves (1440 - 480) / 2 = 480 pixels, or 2 * kWidth, on each side.
    ASSERT_EQ(wide.size(), QSize(6 * kWidth, 2 * kHeight));
    const QRgb background = qRgb(255, 255, 255);
    // The red disc of radius 6 at (100, 80) lands at (2 * kWidth + 200, 160).
    EXPECT_EQ(wide.pixel(2 * kWidth + 200, 160), qRgb(255, 0, 0));
    // The disc's radius is 12 at this scale, so 14 pixels from its centre is just outside. A disc
    // drawn larger than that would be caught.
    EXPECT_EQ(wide.pixel(2 * kWidth + 200 + 14, 160), background);
    EXPECT_EQ(wide.pixel(10, 160), background);
}

TEST_F(Recording, ZoomedRenderShowsAHugeArcWithinAPixelOfTheExactOne) {
    // A circle whose top passes (120.3, 80.7); a square region about that
    // point rendered at 4000 pixels. At radius 3000000 the scaled box is
    // wider than 32-bit sides reach from a scale of 400 on, and than 2^32
    // pixels from about 716 on.
    struct Row {
        double radius;
        const char* region;  // left, top, right, bottom
        // The region's corner and the pixels per unit again as numbers, for the expected arc. They
        // have to agree with the text in `region`: 4000 pixels over 10 units is 400.
        double left, top, scale;
    };
    for (const Row& row : {Row{1e5, "115 75 125 85", 115, 75, 400}, Row{3e6, "115 75 125 85", 115, 75, 400},
                           Row{3e6, "120.29 80.69 120.31 80.71", 120.29, 80.69, 4000 / (120.31 - 120.29)},
                           Row{3e6, "120.299998 80.699998 120.300002 80.700002", 120.299998, 80.699998,
                               4000 / (120.300002 - 120.299998)}}) {
        SCOPED_TRACE(::testing::Message() << row.radius << " at " << row.scale);
        // Puts the centre one radius below 80.7, so that the top of the circle stays at the same
        // point whatever the radius.
        const double cx = 120.3, cy = 80.7 + row.radius;
        const BatchRun run = RunOnScene(std::string("render zoom.png 4000x4000 ") + row.region + "\n",
                                        {{-500, -500, 1, 0, false}, {-500, -490, 1, 0, false}, {cx, cy, row.radius, 0, false}});
        ASSERT_EQ(run.err, "");
        const QImage zoom = Picture("zoom.png");
        ASSERT_EQ(zoom.size(), QSize(4000, 4000));
        const QRgb outline = qRgb(0, 0, 0);
        // Every seventh column is a sample of 572 columns spread over the full width.
        for (int column = 0; column < 4000; column += 7) {
            SCOPED_TRACE(column);
            // Measures at the pixel's centre, hence the half. Near 3000000 neighbouring doubles
            // are about 4.7e-10 apart, almost half a pixel at the last row's scale of 1e9, so the
            // sum is done in long double.
            const long double x = row.left + (column + 0.5L) / row.scale;
            // The upper arc at x is cy - sqrt(r * r - (x - cx) * (x - cx)); taking off the
            // region's top and multiplying by the scale turns it into a picture row.
            const long double exact =
                (cy - std::sqrt(row.radius * (long double)row.radius - (x - cx) * (x - cx)) - row.top) * row.scale;
            int drawn = 0;
            for (int y = 0; y < 4000; ++y)
                if (zoom.pixel(column, y) == outline) {
                    ++drawn;
                    EXPECT_LE(std::fabs(y + 0.5L - exact), 1.0L) << "row " << y << ", exact " << double(exact);
                }
            // Without this a column with no outline at all would pass, as the check above looks
            // only at pixels that were drawn.
            EXPECT_GE(drawn, 1);
        }
    }
}

TEST_F(Recording, RenderRefusesACircleBeyondTheWideRasterizerAndWritesNothing) {
    // Radius 3000000 at a scale of 4e12: a box far more than 2^62 pixels
    // across.
    const BatchRun run = RunOnScene("render far.png 4000x4000 120 80 120.000000001 80.000000001\n",
                                    {{-500, -500, 1, 0, false}, {-500, -490, 1, 0, false}, {120, 3e6 + 80, 3e6, 0, false}});
    // At that scale the box would be 6000000 * 4e12 = 2.4e19 pixels wide, against about 4.6e18 for
    // 2^62. The tool has to refuse it, not draw a wrapped or cut shape.
    EXPECT_EQ(run.err, "error: A circle is too large to draw at this scale.\n");
    EXPECT_EQ(Files().count("far.png"), 0u);
}

// A link planted under a frame's name, as another user could in a shared
// folder, is refused, and the file it points to is left as it was.
TEST_F(Recording, FramesRefuseALinkPlantedUnderAFramesName) {
    Write("kept", "not a frame");
    // Tries the link at the very first frame and at one that follows a frame without a link.
    for (const int planted : {1, 2}) {
        SCOPED_TRACE(planted);
        // Clears what the round before left, or mkdir would fail. The file "kept" lies outside
        // this folder.
        QDir(folder.filePath("out")).removeRecursively();
        ASSERT_TRUE(QDir(folder.path()).mkdir("out"));
        const std::string link = "out/" + FrameName(planted);
        ASSERT_EQ(::symlink(Path("kept").c_str(), Path(link).c_str()), 0);
        const BatchRun run = RunOnScene("go\nframes out 3\n");
        // The message has to name the planted frame, whichever of the two it is.
        EXPECT_EQ(run.err, "error: Cannot create file \"" + link + "\". It is a symbolic link.\n");
        EXPECT_EQ(run.status, 0);
        std::ifstream kept(Path("kept"));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "not a frame");
        // The link must still be a link: it is neither followed nor replaced by a picture.
        EXPECT_TRUE(QFileInfo(QString::fromStdString(Path(link))).isSymLink());
    }
}

struct BadArguments {
    // Becomes part of the test's name, which allows letters, digits and underscores only.
    const char* name;
    std::string line;
    // The text without the "error: " before it and the line end after it, which the test adds.
    std::string error;
};

std::ostream& operator<<(std::ostream& out, const BadArguments& c) { return out << c.name; }

// Recording is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in testing::Test a second time.
class BadRecordingArguments : public Recording, public testing::WithParamInterface<BadArguments> {};

TEST_P(BadRecordingArguments, SayWhyAndWriteNothing) {
    Write("scene.kro", SceneText(kTurning));
    Write("plain", "a file, not a folder");
    // Taken after the scene and the plain file are written, so that whatever is new afterwards
    // comes from the run.
    const std::set<std::string> before = Files();
    const BatchRun run = RunScript("load scene.kro\ngo\n" + GetParam().line + "\n");
    // The whole of stderr is compared: the lines before the bad one must run without complaint,
    // and the bad one may give one message only.
    EXPECT_EQ(run.err, "error: " + GetParam().error + "\n");
    EXPECT_EQ(run.status, 0);
    std::set<std::string> after = Files();
    // RunScript makes these two itself, so they say nothing about what the bad line wrote.
    after.erase("script");
    after.erase("runtime");
    std::set<std::string> expected = before;
    expected.erase("runtime");
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadRecordingArguments,
    testing::Values(
        BadArguments{"frames_count_zero", "frames . 0", "the frame count must be a whole number from 1 to 99999, not '0'."},
        BadArguments{"frames_count_negative", "frames . -3",
                     "the frame count must be a whole number from 1 to 99999, not '-3'."},
        BadArguments{"frames_count_too_large", "frames . 100000",
                     "the frame count must be a whole number from 1 to 99999, not '100000'."},
        BadArguments{"frames_without_count", "frames .", "'frames' needs DIR N, not '.'."},
        BadArguments{"frames_folder_missing", "frames missing 3",
                     "Cannot create file \"missing/frame-00001.png\". No such file or directory."},
        BadArguments{"frames_folder_is_a_file", "frames plain 3",
                     "Cannot create file \"plain/frame-00001.png\". Not a directory."},
        BadArguments{"gif_count_zero", "gif a.gif 0", "the frame count must be a whole number from 1 to 99999, not '0'."},
        BadArguments{"gif_delay_too_long", "gif a.gif 3 65536",
                     "the delay must be a whole number of hundredths of a second up to 65535, not '65536'."},
        BadArguments{"gif_folder_missing", "gif missing/a.gif 3",
                     "Cannot create file \"missing/a.gif\". No such file or directory."},
        BadArguments{"svg_folder_missing", "svg missing/a.svg",
                     "Cannot create file \"missing/a.svg\". No such file or directory."},
        BadArguments{"render_size_zero", "render a.png 0x100",
                     "the size must be WxH in pixels, at most 16384 a side and 100000000 in all, not '0x100'."},
        BadArguments{"render_side_too_long", "render a.png 16385x100",
                     "the size must be WxH in pixels, at most 16384 a side and 100000000 in all, not '16385x100'."},
        BadArguments{"render_area_too_large", "render a.svg 16384x16384",
                     "the size must be WxH in pixels, at most 16384 a side and 100000000 in all, not '16384x16384'."},
        BadArguments{"render_rectangle_flat", "render a.png 100x100 10 20 30 20",
                     "the rectangle must have an area, RIGHT above LEFT and BOTTOM above TOP, not '10 20 30 20'."},
        BadArguments{"render_rectangle_reversed", "render a.png 100x100 30 20 10 40",
                     "the rectangle must have an area, RIGHT above LEFT and BOTTOM above TOP, not '30 20 10 40'."},
        BadArguments{"render_rectangle_width_overflows", "render a.png 100x100 -1e308 0 1e308 10",
                     "the rectangle is too large: RIGHT - LEFT and BOTTOM - TOP must be at most "
                     "1.7976931348623157e308, not '-1e308 0 1e308 10'."},
        BadArguments{"render_rectangle_height_overflows", "render a.svg 100x100 0 -1e308 10 1e308",
                     "the rectangle is too large: RIGHT - LEFT and BOTTOM - TOP must be at most "
                     "1.7976931348623157e308, not '0 -1e308 10 1e308'."},
        BadArguments{"render_png_rectangle_beyond_every_scale", "render a.png 100x100 0 0 1e-320 1e-320",
                     "A circle is too large to draw at this scale."},
        BadArguments{"render_svg_rectangle_beyond_every_scale", "render a.svg 100x100 0 0 1e-320 1e-320",
                     "A circle is too large to draw at this scale."},
        BadArguments{"render_svg_view_box_beyond_every_double", "render a.svg 100x50 0 0 1e308 1e308",
                     "The rectangle is too large to draw at this scale."},
        BadArguments{"render_rectangle_word", "render a.png 100x100 0 0 ten 10",
                     "the rectangle must be four numbers LEFT TOP RIGHT BOTTOM, not '0 0 ten 10'."},
        BadArguments{"render_other_format", "render a.jpg 100x100",
                     "the picture must be a .png or .svg file, not 'a.jpg'."},
        BadArguments{"render_folder_missing", "render missing/a.png 100x100",
                     "Cannot create file \"missing/a.png\". No such file or directory."}),
    [](const testing::TestParamInfo<BadArguments>& info) { return std::string(info.param.name); });

TEST_F(Recording, AFramesRecordingThatFailsTakesAwayTheFramesItWrote) {
    // The third frame's name is taken by a folder: its file cannot be made.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromStdString(FrameName(3))));
    const BatchRun run = RunOnScene("go\nframes . 6\n");
    // Only the start of the message is compared; the reason that follows is left open.
    EXPECT_EQ(run.err.rfind("error: Cannot create file \"./" + FrameName(3) + "\"", 0), 0u) << run.err;
    EXPECT_EQ(run.status, 0);
    // Frames 1 and 2 come before the failure and 4 to 6 after it. Neither those already written
    // nor any in work at the time may remain.
    for (const int frame : {1, 2, 4, 5, 6})
        EXPECT_EQ(Files().count(FrameName(frame)), 0u) << FrameName(frame);
    // The folder was there before the recording, so the clean-up must leave it.
    EXPECT_EQ(Files().count(FrameName(3)), 1u);
}

// The sanitizers' run-times reserve far more address space than a limit
// leaves, and start threads of their own.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Clang reports sanitizers through __has_feature, GCC through the macros above. The inner #if is
// separate because a preprocessor without __has_feature could not parse its call within the #elif.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// In the tool's process before it starts: a limit, as ulimit sets it.
std::function<void()> Limit(int resource, rlim_t value) {
    return [resource, value] {
        // Setting the hard limit as well keeps an unprivileged tool from raising the soft one
        // again.
        const rlimit limit{value, value};
        if (setrlimit(resource, &limit) != 0)
            _exit(120);
    };
}

// At most `threads` processes and threads of the user. Root is not held to
// this limit, so as root the tool runs as nobody.
std::function<void()> ProcessLimit(rlim_t threads) {
    return [threads] {
        Limit(RLIMIT_NPROC, threads)();
        // The groups have to go before the user: once setuid has given up root, setgroups and
        // setgid would be refused.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(121);
    };
}

struct LimitRow {
    const char* name;
    // The value for --threads, as text. It is far above what the limit lets start, so that some
    // threads must fail.
    const char* threads;
    std::function<void()> limit;
};

std::ostream& operator<<(std::ostream& out, const LimitRow& row) { return out << row.name; }

// The first of the folder holding `path` and those above it that other
// users cannot enter; empty when they reach it.
QString FolderClosedToOthers(const QString& path) {
    for (QDir folder(QFileInfo(path).absolutePath());; folder.cdUp()) {
        if (!(QFileInfo(folder.path()).permissions() & QFileDevice::ExeOther))
            return folder.path();
        if (folder.isRoot())
            return {};
    }
}

class RecordingUnderLimits : public Recording, public testing::WithParamInterface<LimitRow> {
protected:
    // Nobody (the tool under a process limit) runs a copy of the tool from
    // the test's own folder, whatever folder the build lives in, and writes
    // there too. The tool links only the system's shared libraries.
    void SetUp() override {
        Recording::SetUp();
        const QString closed = FolderClosedToOthers(folder.path());
        if (!closed.isEmpty())
            GTEST_SKIP() << "other users cannot enter " << closed.toStdString()
                         << ", which holds the temporary folder (TMPDIR)";
        const QString copy = folder.filePath("orbivane-batch");
        ASSERT_TRUE(QFile::copy(tool, copy));
        tool = copy;
        const auto everyone = QFileDevice::Permissions(0x7777);
        ASSERT_TRUE(QFile::setPermissions(folder.path(), everyone));
        ASSERT_TRUE(QFile::setPermissions(copy, everyone & ~(QFileDevice::WriteGroup | QFileDevice::WriteOther)));
    }
};

TEST_P(RecordingUnderLimits, ThreadsThatCannotStartLeaveTheSameFrames) {
    if (kSanitized)
        GTEST_SKIP() << "no limits under a sanitizer";
    const std::string lines = "go\ngif turning.gif 6\nframes . 3\n";
    const BatchRun free = RunOnScene(lines);
    ASSERT_EQ(free.err, "");
    const std::string gif = Bytes("turning.gif");
    const std::string frame = Bytes(FrameName(3));
    ASSERT_TRUE(QFile::remove(folder.filePath("turning.gif")));

    const BatchRun limited = RunOnScene(lines, kTurning, {"--threads", GetParam().threads}, GetParam().limit);
    EXPECT_EQ(limited.err, "");
    EXPECT_EQ(limited.status, 0);
    EXPECT_EQ(Bytes("turning.gif"), gif);
    EXPECT_EQ(Bytes(FrameName(3)), frame);
}

// Six processes or threads stand against 64 asked for. The other row leaves 409,600,000 bytes of
// address space, while 200 threads with a common stack reservation of 8 MiB each would take 1600
// MiB.
INSTANTIATE_TEST_SUITE_P(Limits, RecordingUnderLimits,
                         testing::Values(LimitRow{"sixProcesses", "64", ProcessLimit(6)},
                                         LimitRow{"addressSpace400000KiB", "200", Limit(RLIMIT_AS, 400000 * 1024ull)}),
                         [](const testing::TestParamInfo<LimitRow>& info) { return std::string(info.param.name); });

TEST_F(Recording, ARecordingShortOfMemorySaysSoAndWritesNothing) {
    if (kSanitized)
        GTEST_SKIP() << "no limits under a sanitizer";
    // The window's two pictures of 6000 by 6000 pixels fit beside the
    // libraries (the video codecs' among them take about 220 MB of address
    // space before anything is drawn); three frames more do not.
    const BatchRun run = RunOnScene("go\ngif big.gif 3\nframes . 3\n", kTurning, {"--size", "6000x6000"},
                                    Limit(RLIMIT_AS, 600000 * 1024ull));
    EXPECT_EQ(run.err, "error: Out of memory.\nerror: Out of memory.\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Files().count("big.gif"), 0u);
    EXPECT_EQ(Files().count(FrameName(1)), 0u);
}

// A window larger than memory allows: the tool says so before anything is
// painted and exits, whatever the script.
struct WindowSizeRow {
    const char* name;
    const char* size;
    rlim_t kibibytes;
};

std::ostream& operator<<(std::ostream& out, const WindowSizeRow& row) { return out << row.name; }

class WindowShortOfMemory : public Recording, public testing::WithParamInterface<WindowSizeRow> {};

TEST_P(WindowShortOfMemory, SaysSoAndExits) {
    if (kSanitized)
        GTEST_SKIP() << "no limits under a sanitizer";
    const BatchRun run = RunScript("repaint\npng never.png\n", {"--size", GetParam().size},
                                   Limit(RLIMIT_AS, GetParam().kibibytes * 1024));
    EXPECT_EQ(run.err, "error: Out of memory.\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Files().count("never.png"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Limits, WindowShortOfMemory,
                         // 400 MB a picture of 10000 by 10000 pixels, beside the
                         // 220-250 MB the tool maps to start (its libraries): at the
                         // first limit the surface does not fit, at the second it
                         // does but Qt's backing store beside it does not.
                         testing::Values(WindowSizeRow{"surfaceAt450000KiB", "10000x10000", 450000},
                                         WindowSizeRow{"backingStoreAt900000KiB", "10000x10000", 900000},
                                         WindowSizeRow{"side8000At400000KiB", "8000x8000", 400000}),
                         [](const testing::TestParamInfo<WindowSizeRow>& info) { return std::string(info.param.name); });

// --scale F runs the window on a screen of F device pixels to a logical
// pixel: the pictures of the window have the device pixels, the rest keeps
// the window's logical ones.
struct ScaleRow {
    std::string name;
    QStringList options;
    // The size in device pixels that pictures of the window must have: the logical 240 x 160 times
    // the scale.
    QSize surface;
};
void PrintTo(const ScaleRow& row, std::ostream* out) { *out << row.name; }

// Writes a size as WxH, the form the render command takes.
std::string SizeText(const QSize& size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }

class RecordingAtScale : public Recording, public testing::WithParamInterface<ScaleRow> {};

TEST_P(RecordingAtScale, PicturesOfTheWindowHaveTheScreensDevicePixels) {
    const std::string surface = SizeText(GetParam().surface);
    // Each picture of the window is paired with a render of the same rectangle at the device size:
    // first the whole drawing area, then the view 40 45 131 96, whose shape differs from the
    // window's and so also tests how it is fitted in.
    const BatchRun run = RunOnScene("repaint\npng window.png\nrender rendered.png " + surface + " 0 0 240 160\n" +
                                        "svg scene.svg\nview 40 45 131 96\npng zoomed.png\nrender zoomedRender.png " +
                                        surface + " 40 45 131 96\ngo\ngif turning.gif 2\n",
                                    kTurning, GetParam().options);
    ASSERT_EQ(run.err, "");
    ASSERT_EQ(run.status, 0);
    const QImage window = Picture("window.png");
    EXPECT_EQ(window.size(), GetParam().surface);
    // At actual size the window shows what render draws of the drawing area
    // at the picture's size; under a view, what it draws of the rectangle.
    EXPECT_EQ(FirstDifference(window, Picture("rendered.png")), "same");
    EXPECT_EQ(FirstDifference(Picture("zoomed.png"), Picture("zoomedRender.png")), "same");
    const GifAnimation gif = ReadGif(Path("turning.gif"));
    // The recording has device pixels as well, not only the single picture.
    EXPECT_EQ(QSize(gif.width, gif.height), GetParam().surface);

    // The vectors are the window's logical size at any scale.
    const std::string svg = Bytes("scene.svg");
    // This run writes over scene.svg, so the scaled run's bytes had to be read before it. Without
    // options it has the usual scale, and the two files must agree byte for byte.
    const BatchRun common = RunOnScene("svg scene.svg\n");
    ASSERT_EQ(common.err, "");
    EXPECT_EQ(svg, Bytes("scene.svg"));
}

// The swatch colours of the dumps, in order, as the picture's pixels.
std::vector<QRgb> SwatchPixels(const std::string& dumps) {
    std::vector<QRgb> pixels;
    std::istringstream lines(dumps);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("swatch ", 0) == 0) {
            // Skips the seven characters of "swatch " and reads the number behind them, whose low
            // byte is red: 255 becomes qRgb(255, 0, 0).
            const unsigned long colour = std::stoul(line.substr(7));
            pixels.push_back(qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        }
    return pixels;
}

TEST_P(RecordingAtScale, AClickAtALogicalPointPicksTheDevicePixelThere) {
    // Across the blue ring about (50, 60) of radius 9, one device pixel wide.
    std::string clicks;
    // The ring meets the row y = 60 at x = 41 and x = 59, so the clicks start outside it, cross it
    // twice and end outside. Each is followed by a dump that tells the colour picked.
    for (int x = 38; x <= 62; ++x)
        clicks += "click " + std::to_string(x) + " 60\ndump\n";
    const BatchRun run = RunOnScene("repaint\npng window.png\n" + clicks, kTurning, GetParam().options);
    ASSERT_EQ(run.err, "");
    const QImage window = Picture("window.png");
    // Taken from the picture itself, so the same test serves the rows with and without a --scale
    // option.
    const double scale = double(window.width()) / kWidth;
    const std::vector<QRgb> swatches = SwatchPixels(run.out);
    // One swatch for each click from 38 to 62, both included; the index x - 38 below relies on it.
    ASSERT_EQ(swatches.size(), 25u);
    bool ringHit = false;
    for (int x = 38; x <= 62; ++x) {
        SCOPED_TRACE(x);
        // A logical point falls on the device pixel at its scaled position rounded down: at 1.5
        // the click at (41, 60) looks at 61.5 and 90, so at pixel (61, 90).
        const QRgb shown = window.pixel(int(std::floor(scale * x)), int(std::floor(scale * 60)));
        EXPECT_EQ(swatches[x - 38], shown);
        ringHit = ringHit || shown == qRgb(0, 0, 255);
    }
    // Without a hit on blue, clicks that found nothing but background would pass all the
    // comparisons.
    EXPECT_TRUE(ringHit) << "no click fell on the ring";
}

// The first two rows expect the same size, so leaving --scale out must equal a scale of 1. The
// last row has a fractional scale, where 240 x 160 becomes 360 x 240 and rounding matters.
INSTANTIATE_TEST_SUITE_P(Scales, RecordingAtScale,
                         testing::Values(ScaleRow{"Default", {}, QSize(kWidth, kHeight)},
                                         ScaleRow{"One", {"--scale", "1"}, QSize(kWidth, kHeight)},
                                         ScaleRow{"Two", {"--scale", "2"}, QSize(2 * kWidth, 2 * kHeight)},
                                         ScaleRow{"OneAndAHalf", {"--scale", "1.5"}, QSize(360, 240)}),
                         [](const testing::TestParamInfo<ScaleRow>& info) { return info.param.name; });

TEST_F(Recording, TheScaleIsTheCommandLinesAloneWhateverQtScaleFactorSays) {
    const auto twice = [] { setenv("QT_SCALE_FACTOR", "2", 1); };
    ASSERT_EQ(RunOnScene("repaint\npng common.png\n", kTurning, {}, twice).err, "");
    EXPECT_EQ(Picture("common.png").size(), QSize(kWidth, kHeight));
    ASSERT_EQ(RunOnScene("repaint\npng scaled.png\n", kTurning, {"--scale", "1.5"}, twice).err, "");
    EXPECT_EQ(Picture("scaled.png").size(), QSize(360, 240));
}

}  // namespace
