#include "support/window_fixture.h"

#include "editing/circle_edits.h"
#include "support/file_drop.h"
#include "support/test_folder.h"

#include <QApplication>
#include <QFile>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

// The question a scene with edits not saved asks before load, a drop, New
// or the end of the program replaces it: Save saves first (and a cancelled
// save dialog cancels), Discard goes on, Cancel leaves everything as it was.
namespace {

const std::string kRings = ORBIVANE_EXAMPLES "/rings.kro";

struct Command {
    const char* name;
    // Gives the file dialogs what the command asks after the question.
    std::function<void(FakeDialogs&)> answers;
    std::function<void(TForm1&)> run;
    // Whether the command went on: the scene it leaves, or the window closed.
    std::function<bool(TForm1&)> wentOn;
};

struct Answer {
    const char* name;
    UnsavedAnswer answer;
    // The path the save dialog gives (empty: the dialog is cancelled).
    bool saveDialogAnswered;
    bool goesOn;
};

using Row = std::tuple<Command, Answer>;

bool LoadedRings(TForm1& form) { return form.sceneName == kRings; }

const Command kCommands[] = {
    {"Load", [](FakeDialogs& d) { d.fileAnswers.push_back(kRings); }, [](TForm1& f) { f.ToolButton4->Click(); },
     LoadedRings},
    {"Drop", [](FakeDialogs&) {},
     [](TForm1& f) { DropUrls(f.Widget(), {QUrl::fromLocalFile(QString::fromStdString(kRings))}); }, LoadedRings},
    {"New", [](FakeDialogs&) {}, [](TForm1& f) { f.NewScene(nullptr); },
     [](TForm1& f) { return f.scene.circles.size() == 2; }},
    {"Quit", [](FakeDialogs&) {}, [](TForm1& f) { f.Close(); }, [](TForm1& f) { return !f.Visible(); }},
};

const Answer kAnswers[] = {
    {"Discard", UnsavedAnswer::Discard, false, true},
    {"Cancel", UnsavedAnswer::Cancel, false, false},
    {"Save", UnsavedAnswer::Save, true, true},
    {"SaveCancelled", UnsavedAnswer::Save, false, false},
};

class UnsavedChangesTest : public WindowTest, public ::testing::WithParamInterface<Row> {};

TEST_P(UnsavedChangesTest, AsksAndDoesWhatTheAnswerSays) {
    const auto& [command, answer] = GetParam();
    TestFolder folder;
    ASSERT_TRUE(folder.IsValid());
    SetScene({circle(100, 100, 40), circle(300, 120, 10), circle(500, 120, 20)});
    form().EditCircles(MoveCircles(form().scene, {2}, 5, 0));
    ASSERT_TRUE(form().history.Unsaved());
    const std::string saved = folder.Path("edited.kro");
    dialogs.unsavedAnswer = answer.answer;
    if (answer.answer == UnsavedAnswer::Save)
        dialogs.fileAnswers.push_back(answer.saveDialogAnswered ? std::optional<std::string>(saved) : std::nullopt);
    command.answers(dialogs);
    // The repaint the edit asked for, which leaves the working circle set.
    QApplication::processEvents();
    const Scene before = form().scene;

    command.run(form());
    QApplication::processEvents();

    EXPECT_EQ(dialogs.unsavedQuestions, std::vector<std::string>{"Untitled"});
    EXPECT_EQ(QFile::exists(QString::fromStdString(saved)), answer.saveDialogAnswered);
    EXPECT_EQ(command.wentOn(form()), answer.goesOn);
    if (!answer.goesOn) {
        EXPECT_EQ(FirstDifferentField(form().scene, before), "");
        EXPECT_TRUE(form().Visible());
    }
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Commands, UnsavedChangesTest,
                         ::testing::Combine(::testing::ValuesIn(kCommands), ::testing::ValuesIn(kAnswers)),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

class NothingToAskTest : public WindowTest {};

TEST_F(NothingToAskTest, ASavedSceneOrAnAnimationRunAloneAsksNothing) {
    SetScene({circle(100, 100, 40), circle(300, 120, 10), circle(500, 120, 20)});
    form().ToolButton1->Click();
    form().Timer1->DeliverTick();
    form().ToolButton3->Click();
    form().NewScene(nullptr);
    EXPECT_EQ(dialogs.unsavedQuestions, std::vector<std::string>{});
    form().EditCircles(MoveCircles(form().scene, {0}, 1, 0));
    form().KeepSceneName("/tmp/elsewhere/made.kro");
    dialogs.unsavedAnswer = UnsavedAnswer::Cancel;
    form().NewScene(nullptr);
    EXPECT_EQ(dialogs.unsavedQuestions, std::vector<std::string>{"made.kro"});
}

}  // namespace
