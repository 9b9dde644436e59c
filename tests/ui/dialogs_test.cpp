/*
 * Tests the open, save and colour dialogs and the error box in two ways. DialogTest puts a fake
 * seam in place of the dialogs: a test queues the user's answers in it, calls Execute, and then
 * reads back which requests and overwrite questions arrived. RealDialogTest removes the seam, so
 * Qt dialogs open and block inside Execute; a timer started beforehand finds the modal window,
 * reads it and closes it. What a dialog does with an answer is therefore tested with the fake, and
 * what the user sees with the real ones.
 */
#include "ui/dialogs.h"

#include "ui/application.h"
#include "support/fake_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The filter is a list of descriptions and patterns in turn, separated by bars; each pair becomes
// one Qt name filter.
struct FilterCase {
    const char* name;
    std::string filter;
    std::vector<std::string> nameFilters;
};
// A failing row prints its name.
void PrintTo(const FilterCase& row, std::ostream* out) { *out << row.name; }

class NameFilterTest : public ::testing::TestWithParam<FilterCase> {};

// The space before the bar in "*.kro |*.kro" is dropped from the description. A description
// without a pattern, as in DescriptionOnly, gives no filter at all.
TEST_P(NameFilterTest, EachDescriptionWithItsPattern) {
    EXPECT_EQ(FileDialogNameFilters(GetParam().filter), GetParam().nameFilters);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, NameFilterTest,
    ::testing::Values(FilterCase{"Scene", "*.kro |*.kro", {"*.kro (*.kro)"}},
                      FilterCase{"Two", "Scenes|*.kro|All files|*.*", {"Scenes (*.kro)", "All files (*.*)"}},
                      FilterCase{"Empty", "", {}},
                      FilterCase{"DescriptionOnly", "Scenes", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives each test a new temporary folder and a new fake. The fake is the current seam as soon as
// the fixture is built, with no call here to install it.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(folder.isValid());
        application.Initialize();
    }

    std::string PathOf(const std::string& name) const { return folder.path().toStdString() + "/" + name; }

    // Leaves an empty file behind, since the overwrite question depends on a name existing and not
    // on contents. The ASSERT returns from this helper only; the calling test carries on.
    void CreateFile(const std::string& name) const {
        std::ofstream file(PathOf(name));
        ASSERT_TRUE(file.good());
    }

    QTemporaryDir folder;
    TApplication application;
    FakeDialogs seam;
};

// The length 14 is needed because a string built from the bare literal would end at the NUL. EF BF
// BD is the UTF-8 form of U+FFFD, the replacement character. The second line shows that valid
// UTF-8 passes through unchanged.
TEST(ErrorBoxQTextTest, ShowsANulAsTheReplacementCharacterAndKeepsWhatFollows) {
    EXPECT_EQ(ErrorBoxQText(std::string("'1.\0x' is bad.", 14)), QString::fromUtf8("'1.\xEF\xBF\xBDx' is bad."));
    EXPECT_EQ(ErrorBoxQText("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9"));
}

// With no answer queued, the fake behaves like a user who cancels.
TEST_F(DialogTest, ACancelledOpenLeavesTheFileName) {
    TOpenDialog dialog(&application);
    dialog.SetFileName("before.kro");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "before.kro");
    // One element means exactly one request, and false means it was for opening.
    EXPECT_EQ(seam.FileRequestsForSaving(), std::vector<bool>{false});
}

// The default extension and the overwrite prompt are both set, and the chosen file exists, to show
// that opening applies neither: the name stays "scene" and no question is asked.
TEST_F(DialogTest, AnOpenTakesTheChosenNameAsItStands) {
    TOpenDialog dialog(&application);
    dialog.SetDefaultExt("kro");
    dialog.SetOptions(dialog.Options() | ofOverwritePrompt);
    CreateFile("scene");
    seam.fileAnswers = {PathOf("scene")};
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), PathOf("scene"));
    EXPECT_TRUE(seam.overwriteQuestions.empty());
}

// One save: the name the user picks, the dialog's settings, and what must come of it.
struct SaveCase {
    const char* name;
    std::string chosen;
    std::string defaultExt;
    TOpenOptions options;
    bool exists;  // whether the final name exists beforehand
    bool replace;  // the answer to the overwrite question
    bool executed;
    std::string fileName;  // relative to the folder; empty: unchanged
    bool asked;
};
void PrintTo(const SaveCase& row, std::ostream* out) { *out << row.name; }

// Adds the parameter through WithParamInterface because DialogTest already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class SaveDialogTest : public DialogTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveDialogTest, AppliesTheDefaultExtensionAndTheOverwriteQuestion) {
    const SaveCase& row = GetParam();
    TSaveDialog dialog(&application);
    dialog.SetDefaultExt(row.defaultExt);
    dialog.SetOptions(row.options);
    dialog.SetFileName("unchanged");
    // ADotInTheFolderIsNoExtension saves into this folder. The temporary folder is new for each
    // row, so mkdir cannot meet an existing one.
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub.d"));
    // The file gets the final name, not the chosen one: for ReplaceConfirmed the user picks "old"
    // while "old.kro" exists. A check made before the extension is added would miss it.
    if (row.exists)
        CreateFile(row.fileName);
    seam.fileAnswers = {PathOf(row.chosen)};
    seam.overwriteAnswer = row.replace;

    EXPECT_EQ(dialog.Execute(), row.executed);
    EXPECT_EQ(dialog.FileName(), row.executed ? PathOf(row.fileName) : "unchanged");
    // The question names the full path with its extension and is put at most once.
    EXPECT_EQ(seam.overwriteQuestions,
              row.asked ? std::vector<std::string>{PathOf(row.fileName)} : std::vector<std::string>{});
    EXPECT_EQ(seam.FileRequestsForSaving(), std::vector<bool>{true});
}

constexpr TOpenOptions kPrompt = ofOverwritePrompt | ofHideReadOnly;

// An extension counts only in the part after the last slash, so "sub.d/scene" becomes
// "sub.d/scene.kro". For "scene.kro/" that part is empty and nothing is added. In
// ReplaceWithoutThePrompt the prepared answer is No, yet the save succeeds because nobody is
// asked.
INSTANTIATE_TEST_SUITE_P(
    Saves, SaveDialogTest,
    ::testing::Values(
        SaveCase{"AddsTheDefaultExtension", "scene", "kro", 0, false, false, true, "scene.kro", false},
        SaveCase{"KeepsAGivenExtension", "scene.txt", "kro", 0, false, false, true, "scene.txt", false},
        SaveCase{"ADotInTheFolderIsNoExtension", "sub.d/scene", "kro", 0, false, false, true, "sub.d/scene.kro", false},
        SaveCase{"NoDefaultExtension", "scene", "", 0, false, false, true, "scene", false},
        SaveCase{"ANameEndingInASlashGetsNoExtension", "scene.kro/", "kro", 0, false, false, true, "scene.kro/", false},
        SaveCase{"NewFileIsNotAsked", "new.kro", "kro", kPrompt, false, false, true, "new.kro", false},
        SaveCase{"ReplaceConfirmed", "old", "kro", kPrompt, true, true, true, "old.kro", true},
        SaveCase{"ReplaceWithoutThePrompt", "old.kro", "kro", 0, true, false, true, "old.kro", false}),
    [](const auto& info) { return std::string(info.param.name); });

// As every desktop save dialog does: "No" to the question is not a cancel
// but a return to the dialog, which still holds the refused name.
TEST_F(DialogTest, RefusingToReplaceGoesBackToTheDialog) {
    // Created once for both cases, since a refused save leaves it in place.
    CreateFile("old.kro");
    struct Case {
        const char* name;
        std::deque<std::optional<std::string>> answers;
        bool executed;
        std::string fileName;
    };
    // Both cases first choose "old", which becomes "old.kro" and is refused. In the first case
    // "new.kro" does not exist, so it passes without a second question although the prepared
    // answer is still No.
    const std::vector<Case> cases = {
        {"another name then", {PathOf("old"), PathOf("new")}, true, PathOf("new.kro")},
        {"a cancel then", {PathOf("old"), std::nullopt}, false, "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSaveDialog dialog(&application);
        dialog.SetDefaultExt("kro");
        dialog.SetOptions(kPrompt);
        dialog.SetFileName("unchanged");
        // The fake is shared by the cases and its lists grow, so the records of the case before
        // have to go first.
        seam.fileRequests.clear();
        seam.overwriteQuestions.clear();
        seam.fileAnswers = c.answers;
        seam.overwriteAnswer = false;

        EXPECT_EQ(dialog.Execute(), c.executed);
        EXPECT_EQ(dialog.FileName(), c.fileName);
        EXPECT_EQ(seam.overwriteQuestions, std::vector<std::string>{PathOf("old.kro")});
        // Has to be an ASSERT, because the next two lines index both requests.
        ASSERT_EQ(seam.FileRequestsForSaving(), (std::vector<bool>{true, true}));
        EXPECT_EQ(seam.fileRequests[0].fileName, "unchanged");
        // The refused name is offered again with its extension, but it reaches FileName only if
        // the dialog is finally accepted; the cancelled case still reports "unchanged".
        EXPECT_EQ(seam.fileRequests[1].fileName, PathOf("old.kro"));
    }
}

TEST_F(DialogTest, ACancelledSaveAsksNothingMore) {
    TSaveDialog dialog(&application);
    dialog.SetOptions(kPrompt);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "");
    EXPECT_TRUE(seam.overwriteQuestions.empty());
}

// The colour requests record what each showing started from: black, black again after the cancel,
// then 0x336699 after the choice. The last cancel leaves the chosen colour alone.
TEST_F(DialogTest, TheColourDialogOpensWithTheColourChosenBefore) {
    TColorDialog dialog(&application);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Color(), clBlack);
    seam.colourAnswer = 0x336699;
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Color(), 0x336699);
    // Without a colour the fake answers with a cancel.
    seam.colourAnswer.reset();
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Color(), 0x336699);
    EXPECT_EQ(seam.colourRequests, (std::vector<TColor>{clBlack, clBlack, 0x336699}));
}

// Installing null selects the real dialogs, which RealDialogTest relies on.
TEST_F(DialogTest, RemovingTheSeamRestoresTheRealDialogs) {
    EXPECT_EQ(&CurrentDialogSeam(), &seam);
    InstallDialogSeam(nullptr);
    EXPECT_NE(&CurrentDialogSeam(), &seam);
    // Puts the fake back, so that the fixture ends in the state it started in.
    InstallDialogSeam(&seam);
}

// The real dialogs, answered by finding the modal window once it is up.
class RealDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        application.Initialize();
        InstallDialogSeam(nullptr);
    }

    // Has to be called before the dialog opens, because Execute does not return until the dialog
    // closes; the timer fires inside the dialog's own event loop. A modal window of another type
    // fails the cast and the timer goes on waiting, so answers for different types can be nested.
    // The answer has to close the dialog, or Execute never returns.
    template <typename Dialog>
    void AnswerWhenShown(std::function<void(Dialog*)> answer) {
        auto* poll = new QTimer;
        // Captures by value, since this function has returned by the time the timer fires.
        QObject::connect(poll, &QTimer::timeout, [poll, answer] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                // Stopped before the answer runs: an answer can start another event loop, in which
                // the timer would fire again and answer twice.
                poll->stop();
                // The timer is still emitting its signal here, so it may not be deleted directly.
                poll->deleteLater();
                answer(dialog);
            }
        });
        poll->start(5);
    }

    TApplication application;
};

TEST_F(RealDialogTest, TheFileDialogShowsTheFilterAndTheDefaultExtension) {
    TSaveDialog dialog(&application);
    dialog.SetFilter("*.kro |*.kro");
    dialog.SetDefaultExt("kro");
    QStringList filters;
    QString suffix;
    // Starts with the opposite of the expected value, so the check fails if the dialog never
    // appears.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    AnswerWhenShown<QFileDialog>([&](QFileDialog* chooser) {
        filters = chooser->nameFilters();
        suffix = chooser->defaultSuffix();
        mode = chooser->acceptMode();
        chooser->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    // The real dialog adds the "All files" entry after those of the filter.
    EXPECT_EQ(filters, (QStringList{QStringLiteral("*.kro (*.kro)"), QStringLiteral("All files (*)")}));
    EXPECT_EQ(suffix, QStringLiteral("kro"));
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
}

// A name typed without an extension takes that of the filter chosen, and the
// default one again under all files.
TEST_F(RealDialogTest, TheDefaultExtensionFollowsTheFilterChosen) {
    TSaveDialog dialog(&application);
    dialog.SetFilter("PNG picture|*.png|SVG picture|*.svg");
    dialog.SetDefaultExt("png");
    std::vector<std::string> suffixes;
    AnswerWhenShown<QFileDialog>([&](QFileDialog* chooser) {
        for (const QString& filter : {QStringLiteral("SVG picture (*.svg)"), QStringLiteral("All files (*)"),
                                      QStringLiteral("SVG picture (*.svg)")}) {
            // Selecting a filter in code is not a user's choice, so the signal that goes with one
            // is sent by hand. SVG comes twice to show that the extension also changes again after
            // falling back to "png".
            chooser->selectNameFilter(filter);
            emit chooser->filterSelected(filter);
            suffixes.push_back(chooser->defaultSuffix().toStdString());
        }
        chooser->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(suffixes, (std::vector<std::string>{"svg", "png", "svg"}));
}

// The dialog opens in its initial folder, unless its file name has a folder
// of its own.
TEST_F(RealDialogTest, TheFileDialogOpensInItsInitialFolderOrTheFileNamesFolder) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    struct Case {
        const char* name;
        std::string initialDir;
        std::string fileName;
        QString expected;
    };
    // Both cases set the same initial folder; the second one's file name lies in another folder,
    // which has to win.
    for (const Case& c : {Case{"initial folder", first.path().toStdString(), "", first.path()},
                          Case{"a name with a folder", first.path().toStdString(),
                               second.path().toStdString() + "/scene.kro", second.path()}}) {
        SCOPED_TRACE(c.name);
        TOpenDialog dialog(&application);
        dialog.SetInitialDir(c.initialDir);
        dialog.SetFileName(c.fileName);
        QString shown;
        AnswerWhenShown<QFileDialog>([&](QFileDialog* chooser) {
            shown = chooser->directory().absolutePath();
            chooser->reject();
        });
        EXPECT_FALSE(dialog.Execute());
        // Both sides go through QDir::absolutePath, so that the two spellings can be compared.
        EXPECT_EQ(shown, QDir(c.expected).absolutePath());
    }
}

// The dialog is no larger than the screen, whatever its scale factor.
TEST_F(RealDialogTest, TheFileDialogOpensInsideTheScreen) {
    QRect frame;
    QSize size;
    AnswerWhenShown<QFileDialog>([&](QFileDialog* chooser) {
        // The frame geometry includes the title bar and borders, which have to fit on the screen
        // as well; size is the dialog without them.
        frame = chooser->frameGeometry();
        size = chooser->size();
        chooser->reject();
    });
    TOpenDialog dialog(&application);
    EXPECT_FALSE(dialog.Execute());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                           << frame.height() << " on " << available.width() << "x"
                                           << available.height();
    // The dialog keeps its size of 880 by 500 when the screen also has room for a frame of 16 by
    // 39, that is from 896 by 539 on.
    if (available.width() >= 880 + 16 && available.height() >= 500 + 39) {
        EXPECT_EQ(size, QSize(880, 500)) << "room enough: its own size";
    }
}

// The reference library's default titles, not the application's.
TEST_F(RealDialogTest, TheDialogsCarryTheirOwnTitles) {
    TOpenDialog open(&application);
    TSaveDialog save(&application);
    TColorDialog colour(&application);
    const std::vector<std::pair<QString, std::function<bool()>>> dialogs = {
        {QStringLiteral("Open"), [&] { return open.Execute(); }},
        {QStringLiteral("Save As"), [&] { return save.Execute(); }},
        {QStringLiteral("Color"), [&] { return colour.Execute(); }},
    };
    for (const auto& [title, execute] : dialogs) {
        QString shown;
        // File and colour dialogs both derive from QDialog, so one answer serves all three.
        AnswerWhenShown<QDialog>([&shown](QDialog* dialog) {
            shown = dialog->windowTitle();
            dialog->reject();
        });
        EXPECT_FALSE(execute());
        EXPECT_EQ(shown, title);
    }
}

TEST_F(RealDialogTest, TheFileDialogShowsItsFourColumnsUnclipped) {
    // On a smaller screen the dialog shrinks and its columns may scroll.
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    if (room.width() < 880 + 16 || room.height() < 500 + 39)
        GTEST_SKIP() << "a screen of " << room.width() << "x" << room.height() << " has no room for 880x500";
    QStringList columns;
    int rightEdgeOfTheLast = 0;
    int viewWidth = 0;
    std::vector<std::pair<int, int>> widthsAndHints;
    AnswerWhenShown<QFileDialog>([&](QFileDialog* chooser) {
        auto* view = chooser->findChild<QTreeView*>();
        // Without a tree view the column list stays empty and the comparison after Execute fails,
        // rather than the test crashing here.
        if (view != nullptr) {
            const QHeaderView* header = view->header();
            for (int i = 0; i < header->count(); ++i) {
                // A hidden section takes no room and must not count as the last column.
                if (header->isSectionHidden(i))
                    continue;
                columns << view->model()->headerData(i, Qt::Horizontal).toString();
                widthsAndHints.emplace_back(header->sectionSize(i), header->sectionSizeHint(i));
                rightEdgeOfTheLast = header->sectionViewportPosition(i) + header->sectionSize(i);
            }
            viewWidth = view->viewport()->width();
        }
        chooser->reject();
    });
    TOpenDialog dialog(&application);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(columns, (QStringList{"Name", "Size", "Type", "Date Modified"}));
    EXPECT_LE(rightEdgeOfTheLast, viewWidth);
    // A section at least as wide as its size hint has room for its heading.
    for (const auto& [width, hint] : widthsAndHints)
        EXPECT_GE(width, hint);
}

// "No" to the question goes back to the dialog.
TEST_F(RealDialogTest, TheReplaceQuestionBelongsToTheSaveDialog) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString existing = folder.filePath(QStringLiteral("old.kro"));
    // Opening for writing creates the file; the temporary QFile closes it again at the end of the
    // statement.
    ASSERT_TRUE(QFile(existing).open(QIODevice::WriteOnly));
    QString questionTitle;
    bool shownAgain = false;
    AnswerWhenShown<QFileDialog>([&](QFileDialog* chooser) {
        AnswerWhenShown<QMessageBox>([&](QMessageBox* box) {
            questionTitle = box->windowTitle();
            AnswerWhenShown<QFileDialog>([&](QFileDialog* again) {
                shownAgain = true;
                again->reject();
            });
            box->button(QMessageBox::No)->click();
        });
        chooser->selectFile(existing);
        // The dialog's own accept, which QFileDialog keeps protected.
        static_cast<QDialog*>(chooser)->accept();
    });
    TSaveDialog dialog(&application);
    dialog.SetOptions(ofOverwritePrompt);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(questionTitle, QStringLiteral("Confirm Save As"));
    EXPECT_TRUE(shownAgain);
}

// Accepting without a change has to give back 0x336699, so the conversion is tested both into
// QColor and back.
TEST_F(RealDialogTest, TheColourDialogStartsFromTheDialogsColour) {
    TColorDialog dialog(&application);
    dialog.SetColor(0x336699);  // red 0x99, green 0x66, blue 0x33
    QColor shown;
    AnswerWhenShown<QColorDialog>([&](QColorDialog* chooser) {
        shown = chooser->currentColor();
        chooser->accept();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(shown, QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(dialog.Color(), 0x336699);
}

TEST_F(RealDialogTest, TheErrorBoxIsACriticalMessageWithTheTitle) {
    QString title;
    QString text;
    // Starts without an icon, so Critical can only come from the box itself.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    AnswerWhenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    // Does not return until the box is closed, so the answer is prepared first. The message
    // "deque" is shown with a full stop added.
    application.ShowException(std::runtime_error("deque"));
    EXPECT_EQ(title, QStringLiteral("Orbivane"));
    EXPECT_EQ(text, QStringLiteral("deque."));
    EXPECT_EQ(icon, QMessageBox::Critical);
}

}  // namespace
