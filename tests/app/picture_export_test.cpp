// "Export picture..." from the drawing area's menu: the view as shown, at
// the drawing area's size or the size typed, written as the batch tool's
// render writes a still of the same rectangle, through a replacing write.

#include "threads/worker_pool.h"
#include "support/window_fixture.h"

#include "support/context_menu.h"
#include "support/file_size_limit.h"
#include "support/image_difference.h"
#include "support/test_folder.h"

#include "export/png_encoding.h"
#include "export/scene_view.h"
#include "export/still_rendering.h"
#include "export/svg_writing.h"
#include "raster/view_transform.h"
#include "scene/scene_writing.h"
#include "support/file_bytes.h"
#include "text/conversions.h"

#include <QProcess>
#include <QImage>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// Runs the export command end to end and checks the file it leaves. A right press opens the menu,
// the answers preset in `dialogs` stand in for the size and file dialogs, and the result lands in
// a folder of the test's own. Answers have to be set before ExportFromTheMenu, because the dialogs
// open inside that call. The expected bytes come from the rendering functions called directly,
// from the batch program, or from the window's own canvas. Other tests cover cancelled dialogs,
// failed writes and the animation held meanwhile.
class PictureExportTest : public WindowTest {
protected:
    // The base SetUp has to come first, since SetScene and form() need the window. The third
    // circle spans x from -130 to 50, so at actual size it is cut by the left edge; the ring has a
    // fractional radius.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(folder.IsValid());
        circle disc(100, 100, 20);
        disc.colour = clRed;
        disc.fill = true;
        circle ring(300, 120, 60.5);
        ring.colour = clBlue;
        SetScene({disc, ring, circle(-40, 400, 90)});
        // Draws the new scene at once: the pixel comparison reads the canvas's surface without
        // asking for a repaint.
        form().Refresh();
    }

    std::string InFolder(const std::string& name) const { return folder.Path(name); }
    std::vector<std::string> FolderEntries() const { return folder.Entries(); }
    int AreaWidth() { return form().ClientWidth(); }
    // The drawing area ends where the tool bar begins, so the client height would be too much.
    int AreaHeight() { return form().ToolBar1->Top(); }
    // The scene rectangle the drawing area shows: its corners under the view.
    SceneRect Shown() {
        // Reads the view at the time of the call, so a test calls this after SetView. The far
        // corner is taken at the full width and height, not at the last pixel, so the rectangle
        // covers whole pixels.
        const ViewTransform& view = form().View();
        return {view.SceneX(0), view.SceneY(0), view.SceneX(AreaWidth()), view.SceneY(AreaHeight())};
    }
    // A failed assertion here leaves only this helper; the calling test goes on to its own checks.
    void ExportFromTheMenu() {
        QMenu* menu = RightPress(form().Widget(), QPoint(5, 5));
        ASSERT_NE(menu, nullptr);
        Choose(menu, "Export picture...");
    }

    TestFolder folder;
};

// `answer` and `written` differ where the export adds the extension: "plain" is written as
// "plain.png". `svg` picks the encoder for the expected bytes.
struct ExportRow {
    std::string name;
    ViewTransform view;
    std::optional<PictureSize> typed;  // nothing: the size the dialog opens with
    std::string answer;                // the name given to the file dialog
    std::string written;               // the file that holds the picture
    bool svg = false;
};

// GoogleTest finds this through the row's namespace and prints the name instead of the row's raw
// bytes.
void PrintTo(const ExportRow& row, std::ostream* out) { *out << row.name; }

class ExportTest : public PictureExportTest, public ::testing::WithParamInterface<ExportRow> {};

TEST_P(ExportTest, WritesWhatRenderWritesOfTheRectangleShown) {
    const ExportRow& row = GetParam();
    form().SetView(row.view);
    dialogs.pictureSizeAnswer = row.typed.value_or(PictureSize{AreaWidth(), AreaHeight()});
    dialogs.fileAnswers = {InFolder(row.answer)};
    ExportFromTheMenu();

    EXPECT_EQ(dialogs.pictureSizeRequests, (std::vector<PictureSize>{{AreaWidth(), AreaHeight()}}))
        << "the size dialog opens with the drawing area's size";
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(dialogs.fileRequests[0].forSaving);
    EXPECT_EQ(dialogs.fileRequests[0].filter, "PNG picture|*.png|SVG picture|*.svg");
    EXPECT_TRUE(dialogs.fileRequests[0].options & ofOverwritePrompt);
    EXPECT_EQ(dialogs.errorBoxes, std::vector<ErrorBox>{});
    // One entry exactly: the replacing write leaves no temporary file beside the picture.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{row.written});

    const PictureSize size = *dialogs.pictureSizeAnswer;
    const ViewFit fit = FitView(Shown(), size.width, size.height);
    // Carrying the scene as Save writes it.
    const std::string scene = SceneText(form().scene, DecimalSeparator(), WorkerPool::Shared());
    // Built with the same functions as the export, so this checks which circles, colour,
    // rectangle, size and scene text reach them, not how the circles look.
    const std::string expected =
        row.svg ? SceneSvg(form().scene.circles, form().Color(), fit, size.width, size.height, scene)
                : EncodePng(RenderStill(form().scene.circles, form().Color(), fit, size.width, size.height,
                                        WorkerPool::Shared()),
                            scene);
    EXPECT_TRUE(FileBytes(InFolder(row.written)) == expected) << "the bytes differ from render's";
}

// Fractional scale and offsets, so that rounding the view to whole units on the way can show in
// the bytes.
ViewTransform ZoomedView() {
    ViewTransform view;
    view.scale = 3.7;
    view.offsetX = -212.25;
    view.offsetY = -151.5;
    return view;
}

INSTANTIATE_TEST_SUITE_P(
    Views, ExportTest,
    ::testing::Values(ExportRow{"ActualSizePng", {}, std::nullopt, "a.png", "a.png", false},
                      ExportRow{"ActualSizeSvg", {}, std::nullopt, "a.svg", "a.svg", true},
                      ExportRow{"ZoomedPng", ZoomedView(), std::nullopt, "z.png", "z.png", false},
                      ExportRow{"ZoomedSvgAtATypedSize", ZoomedView(), PictureSize{1000, 333}, "z.svg", "z.svg", true},
                      ExportRow{"ZoomedOutPngTallerThanTheWindow", Panned(ZoomedAbout({}, 0.1, 0, 0), 30, 20),
                                PictureSize{120, 700}, "out.png", "out.png", false},
                      ExportRow{"NoExtensionTakesPng", ZoomedView(), std::nullopt, "plain", "plain.png", false},
                      ExportRow{"UpperCaseSvg", {}, PictureSize{64, 48}, "A.SVG", "A.SVG", true}),
    [](const ::testing::TestParamInfo<ExportRow>& info) { return info.param.name; });

// The view is still the fixture's, and the canvas holds what SetUp drew.
TEST_F(PictureExportTest, AtActualSizeThePngIsTheDrawingAreaPixelForPixel) {
    dialogs.pictureSizeAnswer = PictureSize{AreaWidth(), AreaHeight()};
    dialogs.fileAnswers = {InFolder("shown.png")};
    ExportFromTheMenu();
    QImage written(QString::fromStdString(InFolder("shown.png")));
    ASSERT_FALSE(written.isNull());
    const QImage shown = form().Canvas()->Surface()->copy(0, 0, AreaWidth(), AreaHeight());
    EXPECT_EQ(written.size(), shown.size());
    // The loaded PNG may come in another pixel format, so it is converted first and only colours
    // are compared.
    EXPECT_EQ(FirstDifference(written.convertToFormat(QImage::Format_RGB32), shown), "same");
}

// A number as the batch tool reads it back exactly.
std::string Exactly(double value) {
    // Seventeen significant digits bring any finite double back unchanged; 0.1 becomes
    // 0.10000000000000001. The longest result has 24 characters, so 40 is enough.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

TEST_F(PictureExportTest, TheBatchToolRendersTheSameBytesOfTheSameRectangle) {
    const std::string scene = InFolder("scene.kro");
    // The window and the batch program load this same file, so both start from the same numbers.
    // The last circle, of radius 3000000 about x = -2999500, has its right edge at x = 500 and
    // looks almost straight there.
    std::ofstream(scene, std::ios::binary) << "KIRO C++v.1\nglobal\n12632256\nglobal\n1\nglobal\n2\n"
                                              "circle:\n20\n100\n100\n255\n-1\n"
                                              "circle:\n60.5\n300.25\n120\n16711680\n0\n"
                                              "circle:\n3000000\n-2999500\n200\n32768\n0\n";
    dialogs.fileAnswers = {scene};
    form().ToolButton4->Click();  // "load"
    ASSERT_EQ(form().scene.circles.size(), 3u);
    form().SetView(ZoomedView());
    const std::vector<std::pair<std::string, PictureSize>> pictures = {
        {"window.png", {AreaWidth(), AreaHeight()}}, {"window.svg", {AreaWidth(), AreaHeight()}},
        {"typed.png", {333, 777}}, {"typed.svg", {1200, 90}}};
    std::string script = "load " + scene + "\n";
    for (const auto& [name, size] : pictures) {
        dialogs.pictureSizeAnswer = size;
        dialogs.fileAnswers = {InFolder(name)};
        ExportFromTheMenu();
        const SceneRect shown = Shown();
        // One line for each picture: path, size as 333x777, then left, top, right and bottom. The
        // "batch-" prefix keeps the window's own export from being overwritten.
        script += "render " + InFolder("batch-" + name) + " " + std::to_string(size.width) + "x" +
                  std::to_string(size.height) + " " + Exactly(shown.left) + " " + Exactly(shown.top) + " " +
                  Exactly(shown.right) + " " + Exactly(shown.bottom) + "\n";
    }
    ASSERT_EQ(dialogs.errorBoxes, std::vector<ErrorBox>{});

    QProcess batch;
    batch.start(QStringLiteral(ORBIVANE_BATCH), {});
    ASSERT_TRUE(batch.waitForStarted());
    batch.write(script.c_str());
    // Marks the end of the script; without it a program reading to the end of its input would go
    // on waiting.
    batch.closeWriteChannel();
    ASSERT_TRUE(batch.waitForFinished(60000));
    ASSERT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.first);
        const std::string exported = FileBytes(InFolder(picture.first));
        // Two empty results would compare equal, so emptiness is ruled out first.
        EXPECT_FALSE(exported.empty());
        EXPECT_TRUE(exported == FileBytes(InFolder("batch-" + picture.first))) << "the bytes differ from render's";
    }
}

// `fileDialogs` is the number of file dialogs expected: none once the size dialog is cancelled,
// one if a size was chosen.
struct CancelRow {
    std::string name;
    bool sizeChosen;
    std::size_t fileDialogs;
};

class CancelledExportTest : public PictureExportTest, public ::testing::WithParamInterface<CancelRow> {};

TEST_P(CancelledExportTest, WritesNothing) {
    if (GetParam().sizeChosen)
        dialogs.pictureSizeAnswer = PictureSize{50, 50};
    dialogs.fileAnswers = {};  // the file dialog is cancelled
    ExportFromTheMenu();
    EXPECT_EQ(dialogs.fileRequests.size(), GetParam().fileDialogs);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{});
    EXPECT_EQ(dialogs.errorBoxes, std::vector<ErrorBox>{});
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CancelledExportTest,
                         ::testing::Values(CancelRow{"InTheSizeDialog", false, 0}, CancelRow{"InTheFileDialog", true, 1}),
                         [](const ::testing::TestParamInfo<CancelRow>& info) { return info.param.name; });

// The export does not create the missing folder; it shows a single box naming the full path.
TEST_F(PictureExportTest, AFolderThatDoesNotExistShowsTheErrorAndWritesNothing) {
    dialogs.pictureSizeAnswer = PictureSize{50, 50};
    const std::string path = InFolder("missing/picture.png");
    dialogs.fileAnswers = {path};
    ExportFromTheMenu();
    EXPECT_EQ(dialogs.errorBoxes,
              (std::vector<ErrorBox>{{"Orbivane", "Cannot create file \"" + path + "\". No such file or directory."}}));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{});
}

TEST_F(PictureExportTest, AWriteThatFailsKeepsTheFileItWouldReplace) {
    const std::string path = InFolder("old.png");
    std::ofstream(path, std::ios::binary) << "the picture before";
    dialogs.pictureSizeAnswer = PictureSize{400, 300};
    dialogs.fileAnswers = {path};
    {
        // The write stops inside the PNG's first chunk.
        FileSizeLimit limit(24);
        // A PNG starts with 8 bytes of signature, 4 of length and 4 of chunk type, so a limit of
        // 24 lets through 8 of the header's 13 data bytes.
        ExportFromTheMenu();
    }
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{"Cannot create file \"" + path + "\". File too large."});
    // The unfinished new file is gone as well, not just kept apart from the old one.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"old.png"});
    EXPECT_EQ(FileBytes(path), "the picture before");
}

// Either command holds the animation while its dialog is open, and lets it
// go on once the dialog is cancelled.
class HeldAnimationTest : public PictureExportTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(HeldAnimationTest, WhileTheDialogIsOpen) {
    form().ToolButton1->Click();  // "go"
    ASSERT_TRUE(form().Timer1->Enabled());
    std::vector<bool> enabledWhileAsked;
    // Called while a dialog is open, inside Choose, so it sees the timer as the command has set
    // it.
    dialogs.whileAsked = [&] { enabledWhileAsked.push_back(form().Timer1->Enabled()); };
    QMenu* menu = RightPress(form().Widget(), QPoint(5, 5));
    ASSERT_NE(menu, nullptr);
    Choose(menu, GetParam());
    // A single entry: with no answers preset the first dialog is cancelled and no second one
    // follows.
    EXPECT_EQ(enabledWhileAsked, std::vector<bool>{false});
    EXPECT_TRUE(form().Timer1->Enabled());
    EXPECT_TRUE(form().running);
}

INSTANTIATE_TEST_SUITE_P(Commands, HeldAnimationTest, ::testing::Values("Export picture...", "Record animation..."),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Test names can't hold spaces or dots, so the first word serves:
                             // "Export picture..." gives "Export". A command added here needs a
                             // different first word.
                             return info.param.substr(0, info.param.find(' '));
                         });

}  // namespace
