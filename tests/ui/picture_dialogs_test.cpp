// The recording dialog: how many ticks it takes, what it says of them and
// what it answers.

#include "ui/picture_dialogs.h"

#include "ui/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace {

// One case for the length note. The GIF length is ticks times delay in hundredths of a second, the
// video length is ticks divided by framesPerSecond, and a refused tick count has the refusal as
// its note.
struct NoteRow {
    const char* name;
    long long ticks;
    int delay;
    int framesPerSecond;
    std::string note;
};

// GoogleTest prints a failing parameter through this operator, so a failure shows the row's name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const NoteRow& row) { return out << row.name; }

class RecordingLengthNoteTest : public testing::TestWithParam<NoteRow> {};

TEST_P(RecordingLengthNoteTest, SaysTheLengthInSecondsOrWhyTheTicksAreRefused) {
    EXPECT_EQ(RecordingLengthNote(GetParam().ticks, GetParam().delay, GetParam().framesPerSecond), GetParam().note);
}

// For example, 250 ticks with delay 5 make 1250 hundredths, so 12.50 seconds as a GIF, and at 25
// frames per second 10.00 as a video. The rows 1000000 and 1000001 pin both sides of the limit.
// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lengths, RecordingLengthNoteTest,
    testing::Values(NoteRow{"oneTickWithoutDelay", 1, 0, 25, "Length: 0.00 seconds as a GIF, 0.04 as a video."},
                    NoteRow{"hundredthsOnly", 7, 1, 100, "Length: 0.07 seconds as a GIF, 0.07 as a video."},
                    NoteRow{"wholeSeconds", 300, 2, 50, "Length: 6.00 seconds as a GIF, 6.00 as a video."},
                    NoteRow{"secondsAndHundredths", 250, 5, 25, "Length: 12.50 seconds as a GIF, 10.00 as a video."},
                    // A video's length to the nearest hundredth: 1/3 second.
                    NoteRow{"videoRounded", 1, 4, 3, "Length: 0.04 seconds as a GIF, 0.33 as a video."},
                    NoteRow{"mostTicksLongestDelay", 1000000, 65535, 1,
                            "Length: 655350000.00 seconds as a GIF, 1000000.00 as a video."},
                    NoteRow{"oneTickTooMany", 1000001, 2, 25, "At most 1000000 ticks."},
                    NoteRow{"farTooMany", 999999999, 65535, 25, "At most 1000000 ticks."}),
    [](const testing::TestParamInfo<NoteRow>& info) { return std::string(info.param.name); });

// The real dialog, answered once it is up: the ticks typed into its box.
struct TypedRow {
    const char* name;
    const char* typed;
    std::string note;
    bool okEnabled;
};

std::ostream& operator<<(std::ostream& out, const TypedRow& row) { return out << row.name; }

class RecordingDialogTest : public testing::TestWithParam<TypedRow> {
protected:
    void SetUp() override {
        application.Initialize();
        // These tests work on actual widgets, so a seam installed earlier must not answer in the
        // dialog's place.
        InstallPictureDialogSeam(nullptr);
    }

    // Runs `answer` on the dialog once it is the modal window.
    static void AnswerWhenShown(std::function<void(QDialog*)> answer) {
        // ChooseRecording blocks while the dialog is open, so the answer has to be scheduled
        // before that call. The timer lives on the heap and the lambda copies its captures because
        // both outlast this function.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, answer] {
            // With no modal dialog up yet the cast gives null, and the next timeout tries again.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                // Stopped before answering, so one dialog gets one answer; deleteLater because the
                // timer is still emitting its own signal.
                poll->stop();
                poll->deleteLater();
                answer(dialog);
            }
        });
        poll->start(5);
    }

    TApplication application;
};

TEST_P(RecordingDialogTest, TakesTicksUpToAMillionAndShowsTheLength) {
    const TypedRow& row = GetParam();
    std::string note;
    bool okEnabled = false;
    // Capturing by reference holds because this frame waits in ChooseRecording while the lambda
    // runs.
    AnswerWhenShown([&](QDialog* dialog) {
        QSpinBox* ticks = dialog->findChildren<QSpinBox*>().at(0);
        // The typed digits must replace the 300 shown at opening, not join it.
        ticks->selectAll();
        QTest::keyClicks(ticks, row.typed);
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text().startsWith("Length") || label->text().startsWith("At most"))
                note = label->text().toStdString();
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        okEnabled = ok->isEnabled();
        // Clicking a disabled button does nothing, so a refused count is rejected instead;
        // otherwise the dialog would stay open and ChooseRecording would not return.
        if (okEnabled)
            ok->click();
        else
            dialog->reject();
    });
    // No rate is given here; the expected video lengths rest on 25 frames per second, as 200000
    // ticks make 8000.00 seconds.
    const std::optional<RecordingChoice> chosen = CurrentPictureDialogSeam().ChooseRecording({300, 2});
    EXPECT_EQ(note, row.note);
    EXPECT_EQ(okEnabled, row.okEnabled);
    if (row.okEnabled) {
        // Ends the test on an empty result, before the lines below dereference it.
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->ticks, std::stoi(row.typed));
        EXPECT_EQ(chosen->delay, 2);
    } else {
        EXPECT_FALSE(chosen.has_value());
    }
}

// The video's rate and size open as last chosen, and come back as set.
TEST_F(RecordingDialogTest, OpensWithTheVideosRateAndSizeAndGivesThemBack) {
    // Both start at values the dialog is not expected to show, so an answer that never ran fails
    // the checks.
    int shownRate = 0;
    int shownSize = -1;
    AnswerWhenShown([&](QDialog* dialog) {
        // Found by position: the ticks box is at 0 and the rate at 2, so reordering the spin boxes
        // breaks these tests.
        QSpinBox* rate = dialog->findChildren<QSpinBox*>().at(2);
        QComboBox* size = dialog->findChild<QComboBox*>();
        shownRate = rate->value();
        shownSize = size->currentIndex();
        rate->setValue(60);
        size->setCurrentIndex(0);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    const std::optional<RecordingChoice> chosen =
        CurrentPictureDialogSeam().ChooseRecording(RecordingChoice{10, 4, 30, true});
    EXPECT_EQ(shownRate, 30);
    EXPECT_EQ(shownSize, 1);
    // Ticks and delay return untouched, and index 0 comes back as false where index 1 stood for
    // true. An empty result compares unequal. The outer parentheses keep the commas from splitting
    // the macro's arguments.
    EXPECT_EQ(chosen, (RecordingChoice{10, 4, 60, false}));
}

// Each length follows from the delay of 2 the dialog opens with: 5 ticks make 10 hundredths, so
// 0.10 seconds.
INSTANTIATE_TEST_SUITE_P(
    Ticks, RecordingDialogTest,
    testing::Values(
        TypedRow{"twoHundredThousand", "200000", "Length: 4000.00 seconds as a GIF, 8000.00 as a video.", true},
        TypedRow{"aMillion", "1000000", "Length: 20000.00 seconds as a GIF, 40000.00 as a video.", true},
        TypedRow{"twoMillion", "2000000", "At most 1000000 ticks.", false},
        TypedRow{"five", "5", "Length: 0.10 seconds as a GIF, 0.20 as a video.", true}),
    [](const testing::TestParamInfo<TypedRow>& info) { return std::string(info.param.name); });

}  // namespace
