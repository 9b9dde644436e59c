/*
 * Checks how the application object turns errors into error boxes, creates and destroys its forms,
 * and runs until the main window closes. Tests on the ApplicationTest fixture initialise an
 * application, and a FakeDialogs member collects each error box as a title and text pair they can
 * compare. Errors travel from a throwing handler through HandleEvent, or from a simulated click,
 * to that list. Form creation is followed through a static log that outlives the forms, so it can
 * still be read after they are destroyed.
 */
#include "threads/worker_pool.h"
#include "ui/application.h"

#include "ui/controls.h"
#include "text/exceptions.h"
#include "ui/forms.h"
#include "support/fake_dialogs.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct ErrorBoxTextCase {
    const char* name;
    std::string message;
    // The whole text expected in the box, with any added full stop.
    std::string shown;
};
// A failing row prints its name.
void PrintTo(const ErrorBoxTextCase& row, std::ostream* out) { *out << row.name; }

class ErrorBoxTextTest : public ::testing::TestWithParam<ErrorBoxTextCase> {};

TEST_P(ErrorBoxTextTest, AddsAFullStopUnlessEmptyOrAlreadyThere) {
    EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

// The last character alone decides. "1.5 is bad" gets a stop despite the one inside it, while
// "end. " ends in a blank and so becomes "end. .". An empty message stays empty, but a single
// blank counts as text and becomes " .".
INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxTextTest,
                         ::testing::Values(ErrorBoxTextCase{"Empty", "", ""},
                                           ErrorBoxTextCase{"Plain", "deque", "deque."},
                                           ErrorBoxTextCase{"EndsWithStop", "Done.", "Done."},
                                           ErrorBoxTextCase{"StopInside", "1.5 is bad", "1.5 is bad."},
                                           ErrorBoxTextCase{"Ellipsis", "wait...", "wait..."},
                                           ErrorBoxTextCase{"Blank", " ", " ."},
                                           ErrorBoxTextCase{"TrailingBlank", "end. ", "end. ."}),
                         [](const auto& info) { return std::string(info.param.name); });

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { application.Initialize(); }

    // Declared before the seam, so the seam is destroyed first and the application last.
    TApplication application;
    FakeDialogs seam;
};

struct ThrownCase {
    const char* name;
    // A plain function pointer: the rows can pass lambdas because those capture nothing.
    void (*raise)();
    std::string shown;
};
void PrintTo(const ThrownCase& row, std::ostream* out) { *out << row.name; }

class HandleEventTest : public ApplicationTest, public ::testing::WithParamInterface<ThrownCase> {};

TEST_P(HandleEventTest, ShowsTheErrorAndSkipsTheRestOfTheHandler) {
    bool rest = false;
    application.HandleEvent([&] {
        GetParam().raise();
        rest = true;
    });
    // The assignment after the throw must not have run, yet control came back here, so HandleEvent
    // swallowed the exception and showed exactly one box.
    EXPECT_FALSE(rest);
    EXPECT_EQ(seam.errorBoxes, (std::vector<ErrorBox>{{"Orbivane", GetParam().shown}}));
}

// The text with a NUL inside is built with an explicit length, 42 characters in and 43 shown,
// because a plain literal would end at the NUL. The thrown int has no message, yet a box with
// empty text still appears.
INSTANTIATE_TEST_SUITE_P(
    Errors, HandleEventTest,
    ::testing::Values(
        ThrownCase{"LayerException", [] { throw EConvertError("'x' is not a valid integer value"); },
                   "'x' is not a valid integer value."},
        ThrownCase{"NulInsideTheText",
                   [] { throw EConvertError(std::string("'1.\0x' is not a valid floating point value", 42)); },
                   std::string("'1.\0x' is not a valid floating point value.", 43)},
        ThrownCase{"ListError", [] { throw EListError(3); }, "List index out of bounds (3)."},
        ThrownCase{"MathError", [] { throw EZeroDivide(); }, "Floating point division by zero."},
        ThrownCase{"StandardException", [] { throw std::out_of_range("deque"); }, "deque."},
        ThrownCase{"NotAnException", [] { throw 42; }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationTest, AHandlerThatReturnsShowsNoBox) {
    int runs = 0;
    application.HandleEvent([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(seam.errorBoxes.empty());
}

TEST_F(ApplicationTest, TheBoxIsTitledWithTheApplicationsTitle) {
    EXPECT_EQ(application.Title(), "Orbivane");
    application.SetTitle("Scenes");
    application.ShowException(Exception("bad"));
    EXPECT_EQ(seam.errorBoxes, (std::vector<ErrorBox>{{"Scenes", "bad."}}));
}

TEST_F(ApplicationTest, TheProgramGoesOnAfterAnErrorInAClick) {
    TForm form(&application, WorkerPool::Shared());
    TButton button(&form, form.Widget());
    button.SetBounds(0, 0, 40, 20);
    int clicks = 0;
    std::vector<int> completed;
    button.SetOnClick([&](TObject*) {
        ++clicks;
        // Throws before the click is recorded, so completed holds just the 2 of the second click
        // while clicks counts both.
        if (clicks == 1)
            throw EListError(0);
        completed.push_back(clicks);
    });
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(completed, std::vector<int>{2});
    EXPECT_EQ(seam.errorBoxes, (std::vector<ErrorBox>{{"Orbivane", "List index out of bounds (0)."}}));
}

// Logs its life: whether the create event came after the constructor, and
// when it is destroyed.
class LoggingForm : public TForm {
public:
    explicit LoggingForm(TComponent* owner) : TForm(owner, WorkerPool::Shared()) {
        // The handler reads name and constructed when the event fires, not when it is set. An
        // event fired before this constructor ends would log " early"; one fired before the
        // derived constructor's body has run would log "form" instead of "main" or "about".
        SetOnCreate([this](TObject* sender) {
            Log().push_back(name + " created" + (sender == this && constructed ? "" : " early"));
        });
        constructed = true;
    }
    ~LoggingForm() override { Log().push_back(name + " destroyed"); }

    // One log shared by all instances and kept for the life of the process, so a test clears it
    // before creating forms.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }

    std::string name = "form";
    bool constructed = false;
};

class MainForm : public LoggingForm {
public:
    explicit MainForm(TComponent* owner) : LoggingForm(owner) { name = "main"; }
};

class AboutForm : public LoggingForm {
public:
    explicit AboutForm(TComponent* owner) : LoggingForm(owner) { name = "about"; }
};

TEST_F(ApplicationTest, CreateFormFiresCreateOnceAndTheFirstFormIsTheMainWindow) {
    LoggingForm::Log().clear();
    MainForm* main = nullptr;
    AboutForm* about = nullptr;
    application.CreateForm(main);
    application.CreateForm(about);
    EXPECT_EQ(application.MainForm(), main);
    EXPECT_EQ(main->Owner(), &application);
    EXPECT_FALSE(about->Visible());
    // Destroys the forms in reverse order of creation. Both local pointers dangle from here on, so
    // the checks below use the log and MainForm() alone.
    application.DestroyForms();
    EXPECT_EQ(LoggingForm::Log(),
              (std::vector<std::string>{"main created", "about created", "about destroyed", "main destroyed"}));
    EXPECT_EQ(application.MainForm(), nullptr);
}

class FailingCreateForm : public TForm {
public:
    explicit FailingCreateForm(TComponent* owner) : TForm(owner, WorkerPool::Shared()) {
        SetOnCreate([](TObject*) { throw Exception("cannot create"); });
    }
};

// Start-up errors are the entry function's to show: CreateForm lets them pass,
// and the application still owns (and later destroys) the form.
TEST_F(ApplicationTest, AnErrorInTheCreateEventLeavesCreateForm) {
    // CreateForm sets this pointer and registers the form before the create event fires, which is
    // why the form can be compared with MainForm() after the throw.
    FailingCreateForm* form = nullptr;
    try {
        application.CreateForm(form);
        FAIL() << "the create event's error did not leave CreateForm";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "cannot create");
    }
    EXPECT_EQ(application.MainForm(), form);
    EXPECT_TRUE(seam.errorBoxes.empty());
}

// A form with nothing of its own, as the application creates one.
class PlainForm : public TForm {
public:
    explicit PlainForm(TComponent* owner) : TForm(owner, WorkerPool::Shared()) {}
};

TEST_F(ApplicationTest, RunShowsTheMainWindowAndEndsWhenItCloses) {
    PlainForm* main = nullptr;
    PlainForm* other = nullptr;
    application.CreateForm(main);
    application.CreateForm(other);
    std::vector<std::string> seen;
    // Queued before Run, this fires once Run's loop is turning. Without the Close in it, Run would
    // not return.
    QTimer::singleShot(0, [&] {
        other->Show();
        seen.push_back(std::string("main visible ") + (main->Visible() ? "yes" : "no"));
        main->Close();
    });
    application.Run();
    seen.push_back(std::string("after run, main visible ") + (main->Visible() ? "yes" : "no"));
    EXPECT_EQ(seen, (std::vector<std::string>{"main visible yes", "after run, main visible no"}));
    // The second form is still open, so it was the main window's closing that ended Run.
    EXPECT_TRUE(other->Visible());
}

TEST_F(ApplicationTest, TheConstructorSetsTheGlobalAndTheDestructorClearsIt) {
    EXPECT_EQ(Application, &application);
    {
        // A second application takes over the global. Its destructor sets the global to null and
        // does not put the outer application back, though that one is still alive.
        TApplication nested;
        EXPECT_EQ(Application, &nested);
    }
    EXPECT_EQ(Application, nullptr);
}

}  // namespace
