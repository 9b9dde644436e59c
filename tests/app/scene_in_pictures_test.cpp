// The window and the scene its pictures carry: a picture it exported or
// recorded loads back, dropped or named, as the scene itself; a picture
// without a scene says so and keeps the scene; "Record animation..." writes
// MP4 and WebM by the name's ending, read back by ffprobe.

#include "support/window_fixture.h"

#include "support/context_menu.h"
#include "support/file_drop.h"
#include "support/test_folder.h"

#include "export/scene_in_picture.h"
#include "scene/scene_writing.h"
#include "support/file_bytes.h"
#include "support/outside_programs.h"
#include "text/conversions.h"
#include "threads/worker_pool.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

class SceneInPicturesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(folder.IsValid());
        form().LoadSceneFile(std::string(ORBIVANE_EXAMPLES) + "/path-words.kro");
        // No tick from real time: the test delivers them.
        form().Edit1->SetText("100000");
        form().Edit1->DblClick();
    }
    void TearDown() override {
        form().Timer1->SetEnabled(false);
        WindowTest::TearDown();
    }

    void FromTheMenu(const std::string& command) {
        QMenu* menu = RightPress(form().Widget(), QPoint(5, 5));
        ASSERT_NE(menu, nullptr);
        Choose(menu, command);
    }

    std::string Bytes(const std::string& name) const { return FileBytes(folder.Path(name)); }

    std::string Saved() { return SceneText(form().scene, DecimalSeparator(), WorkerPool::Shared()); }

    TestFolder folder;
};

class ExportedPictureTest : public SceneInPicturesTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The scene written to `name` as the parameter's kind of picture, from
    // the drawing area's menu: a recording for a GIF, else an exported picture.
    void Export(const std::string& name) {
        dialogs.fileAnswers = {name};
        if (std::string(GetParam()) == "gif") {
            dialogs.recordingAnswer = RecordingChoice{2, 4};
            FromTheMenu("Record animation...");
        } else {
            dialogs.pictureSizeAnswer = PictureSize{64, 48};
            FromTheMenu("Export picture...");
        }
    }
};

TEST_P(ExportedPictureTest, DroppedOnTheWindowItLoadsAsTheScene) {
    const Scene exported = form().scene;
    const std::string name = folder.Path(std::string("picture.") + GetParam());
    Export(name);
    ASSERT_EQ(SceneInPicture(Bytes(std::string("picture.") + GetParam()), 1 << 30), Saved());

    form().LoadSceneFile(std::string(ORBIVANE_EXAMPLES) + "/rings.kro");
    const DropAnswer answer =
        DragAndDrop(form().Widget(), {QUrl::fromLocalFile(QString::fromStdString(name))}, Qt::CopyAction);
    EXPECT_TRUE(answer.dropTaken);
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
    EXPECT_EQ(FirstDifferentField(form().scene, exported), "");
}

// A scene read out of a picture is as it was opened, named by the picture;
// Save asks for a scene file, offering the picture's name as one beside it,
// and never writes the picture over.
TEST_P(ExportedPictureTest, LoadedItIsNamedByThePictureAndSaveAsksForASceneFile) {
    const std::string picture = std::string("picture.") + GetParam();
    const std::string name = folder.Path(picture);
    Export(name);
    const std::string pictureBytes = Bytes(picture);
    form().LoadSceneFile(name);
    ASSERT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
    EXPECT_EQ(form().Caption(), picture + " \u2014 Orbivane");
    EXPECT_FALSE(form().history.Unsaved());

    dialogs.fileRequests.clear();
    form().Button5->Click();
    ASSERT_EQ(dialogs.FileRequestsForSaving(), std::vector<bool>{true}) << "Save asks for a name";
    EXPECT_EQ(dialogs.fileRequests[0].fileName, folder.Path("picture.kro"));
    EXPECT_EQ(dialogs.fileRequests[0].defaultExt, "kro");
    EXPECT_EQ(Bytes(picture), pictureBytes);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{picture}) << "cancelled, it writes nothing";
    EXPECT_EQ(form().Caption(), picture + " \u2014 Orbivane");

    // An edit is asked about under the picture's name; saved, the scene is
    // in its own file.
    form().Button1->Click();
    EXPECT_EQ(form().Caption(), picture + "* \u2014 Orbivane");
    dialogs.unsavedAnswer = UnsavedAnswer::Save;
    dialogs.fileAnswers = {folder.Path("picture.kro")};
    form().ToolButton4->Click();
    EXPECT_EQ(dialogs.unsavedQuestions, std::vector<std::string>{picture});
    EXPECT_EQ(Bytes("picture.kro"), Saved());
    EXPECT_EQ(Bytes(picture), pictureBytes);
    EXPECT_EQ(form().Caption(), "picture.kro \u2014 Orbivane");
}

INSTANTIATE_TEST_SUITE_P(Pictures, ExportedPictureTest, ::testing::Values("png", "svg", "gif"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(SceneInPicturesTest, APictureWithoutASceneSaysSoAndKeepsTheScene) {
    const Scene before = form().scene;
    QImage plain(8, 8, QImage::Format_RGB32);
    plain.fill(0xFF00FF00u);
    const std::string name = folder.Path("plain.png");
    ASSERT_TRUE(plain.save(QString::fromStdString(name)));
    DragAndDrop(form().Widget(), {QUrl::fromLocalFile(QString::fromStdString(name))}, Qt::CopyAction);
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{name + " holds no Orbivane scene."});
    EXPECT_EQ(FirstDifferentField(form().scene, before), "");
}

// A video's format, by the name's ending, at a size chosen in the dialog.
struct VideoChoice {
    const char* name;
    const char* ending;
    bool doubled;
};

std::ostream& operator<<(std::ostream& out, const VideoChoice& video) { return out << video.name; }

class RecordedVideoTest : public SceneInPicturesTest, public ::testing::WithParamInterface<VideoChoice> {};

// The frame rate and the size as chosen in the dialog; the GIF's delay plays
// no part.
TEST_P(RecordedVideoTest, TheNameChoosesTheFormatAndTheDialogTheRateAndTheSize) {
    if (!Installed("ffprobe"))
        GTEST_SKIP() << "ffprobe is not installed";
    form().ToolButton1->Click();
    const Scene before = form().scene;
    dialogs.recordingAnswer = RecordingChoice{6, 5, 20, GetParam().doubled};
    const std::string name = folder.Path(std::string("moving.") + GetParam().ending);
    dialogs.fileAnswers = {name};
    FromTheMenu("Record animation...");
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
    const int scale = GetParam().doubled ? 2 : 1;
    const QSize area(form().ClientWidth(), form().ToolBar1->Top());
    EXPECT_EQ(Output("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                     "stream=codec_name,width,height,avg_frame_rate,nb_read_frames -of default=nw=1 '" +
                     name + "'"),
              std::string("codec_name=") + (std::string(GetParam().ending) == "mp4" ? "h264" : "vp9") +
                  "\nwidth=" + std::to_string(scale * area.width()) +
                  "\nheight=" + std::to_string(scale * area.height()) + "\navg_frame_rate=20/1\nnb_read_frames=6\n");
    EXPECT_EQ(FirstDifferentField(form().scene, before), "") << "the window keeps its scene";
}

TEST_P(RecordedVideoTest, CancelledItLeavesNoFile) {
    form().ToolButton1->Click();
    dialogs.cancelAt = 2;
    dialogs.recordingAnswer = RecordingChoice{50, 4};
    dialogs.fileAnswers = {folder.Path(std::string("cancelled.") + GetParam().ending)};
    FromTheMenu("Record animation...");
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Formats, RecordedVideoTest,
                         ::testing::Values(VideoChoice{"mp4", "mp4", false}, VideoChoice{"webm", "webm", false},
                                           VideoChoice{"mp4_doubled", "mp4", true},
                                           VideoChoice{"webm_doubled", "webm", true}),
                         [](const ::testing::TestParamInfo<VideoChoice>& info) { return std::string(info.param.name); });

}  // namespace
