/*
 * Asks the user for a picture's size or a recording's settings, shows the progress of a long task,
 * and words the note on a recording's length. Callers reach the dialogs through
 * CurrentPictureDialogSeam, which gives the installed object if there is one and the Qt dialogs
 * otherwise. Both questions use one dialog of two numbers, whose OK button is switched on and off
 * as the values change; cancelling gives an empty result.
 */
#include "ui/picture_dialogs.h"

#include "ui/qt_values.h"

#include <QCoreApplication>
#include <QDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Still fits the int in which a QSpinBox keeps its value.
constexpr int kTicksTheBoxTakes = 999999999;

// A modal dialog of two whole numbers with OK and Cancel.
class TwoNumbersDialog {
public:
    TwoNumbersDialog(const QString& title, const QString& firstLabel, const QString& secondLabel) {
        dialog_.setWindowTitle(title);
        auto* form = new QFormLayout(&dialog_);
        form->addRow(firstLabel, &first_);
        form->addRow(secondLabel, &second_);
        form_ = form;
        note_.hide();
        // The note and the buttons must stay the last two rows, since AddRow inserts at rowCount()
        // - 2. With four rows the first added one lands at index 2, the next at 3, so added rows
        // keep the order of the calls.
        form->addRow(&note_);
        buttons_.setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        form->addRow(&buttons_);
        QObject::connect(&buttons_, &QDialogButtonBox::accepted, &dialog_, &QDialog::accept);
        QObject::connect(&buttons_, &QDialogButtonBox::rejected, &dialog_, &QDialog::reject);
    }

    // A row of the caller's under the two boxes, owned by the dialog.
    void AddRow(const QString& label, QWidget* field) { form_->insertRow(form_->rowCount() - 2, label, field); }
    QSpinBox& First() { return first_; }
    QSpinBox& Second() { return second_; }
    QPushButton& Ok() { return *buttons_.button(QDialogButtonBox::Ok); }
    // A line under the boxes, shown once it has a text.
    QLabel& Note() {
        note_.show();
        return note_;
    }
    bool Execute() {
        // With the first number selected, typing replaces it.
        first_.selectAll();
        return dialog_.exec() == QDialog::Accepted;
    }

private:
    // The children are members, destroyed before the dialog that holds them.
    QDialog dialog_;
    // Members are destroyed in reverse order, so dialog_ has to be declared before the widgets.
    // Each then leaves its parent on destruction; a dialog destroyed first would try to delete
    // them as heap objects.
    QFormLayout* form_ = nullptr;
    QSpinBox first_;
    QSpinBox second_;
    QLabel note_;
    QDialogButtonBox buttons_;
};

class QtProgress : public TaskProgress {
public:
    QtProgress(const std::string& label, int steps)
        : dialog_(FromLatin1(label), QStringLiteral("Cancel"), 0, steps) {
        dialog_.setWindowTitle(QStringLiteral("Orbivane"));
        dialog_.setWindowModality(Qt::ApplicationModal);
        // Shows the box without Qt's usual wait of some seconds.
        dialog_.setMinimumDuration(0);
        // Without these two the box would reset and hide itself on reaching the last step; it now
        // stays until this object is destroyed.
        dialog_.setAutoReset(false);
        dialog_.setAutoClose(false);
        dialog_.setValue(0);
    }

    bool Advance(int done) override {
        dialog_.setValue(done);
        // Lets the box repaint and a click on Cancel arrive while the caller is busy. Timers and
        // queued calls run here too, so the caller must be ready for them between steps.
        QCoreApplication::processEvents();
        return !dialog_.wasCanceled();
    }

private:
    QProgressDialog dialog_;
};

class QtPictureDialogs : public PictureDialogSeam {
public:
    std::optional<PictureSize> ChoosePictureSize(PictureSize initial) override {
        TwoNumbersDialog dialog(QStringLiteral("Picture size"), QStringLiteral("Width:"), QStringLiteral("Height:"));
        for (QSpinBox* side : {&dialog.First(), &dialog.Second()}) {
            // The range comes before the value, because setValue cuts to the range in force: under
            // the default of 0 to 99, a width of 800 would become 99.
            side->setRange(1, kLongestPictureSide);
            side->setSuffix(QStringLiteral(" px"));
        }
        dialog.First().setValue(initial.width);
        dialog.Second().setValue(initial.height);
        // OK only for a picture the encoders can hold.
        const auto checkArea = [&dialog] {
            // Widened before multiplying: 50000 by 50000 is 2500000000, more than an int holds.
            dialog.Ok().setEnabled(static_cast<long long>(dialog.First().value()) * dialog.Second().value() <=
                                   kLargestPictureArea);
        };
        QObject::connect(&dialog.First(), qOverload<int>(&QSpinBox::valueChanged), checkArea);
        QObject::connect(&dialog.Second(), qOverload<int>(&QSpinBox::valueChanged), checkArea);
        // The signals come only with a change, so the initial values are checked by hand.
        checkArea();
        if (!dialog.Execute())
            return std::nullopt;
        return PictureSize{dialog.First().value(), dialog.Second().value()};
    }

    std::optional<RecordingChoice> ChooseRecording(RecordingChoice initial) override {
        TwoNumbersDialog dialog(QStringLiteral("Record animation"), QStringLiteral("Ticks:"),
                                QStringLiteral("Delay between frames:"));
        // The box takes more digits than a recording may have ticks, so that
        // a count too large is refused with the reason, not cut short.
        dialog.First().setRange(1, kTicksTheBoxTakes);
        dialog.Second().setRange(0, kLongestFrameDelay);
        dialog.Second().setSuffix(QStringLiteral(" hundredths of a second (GIF)"));
        dialog.First().setValue(initial.ticks);
        dialog.Second().setValue(initial.delay);
        // Adding a row makes the dialog the parent of this box and of the size list below, and it
        // deletes them.
        auto* rate = new QSpinBox;
        rate->setRange(1, kMostFramesPerSecond);
        rate->setSuffix(QStringLiteral(" frames a second"));
        rate->setValue(initial.framesPerSecond);
        dialog.AddRow(QStringLiteral("Video frame rate:"), rate);
        auto* size = new QComboBox;
        size->addItem(QStringLiteral("The drawing area's pixels, each with its colour"));
        size->addItem(QStringLiteral("Every pixel doubled, for phones too"));
        // Index 1 stands for doubled here and in the result below, so the order of the two items
        // matters.
        size->setCurrentIndex(initial.doubled ? 1 : 0);
        dialog.AddRow(QStringLiteral("Video size:"), size);
        const auto showLength = [&dialog, rate] {
            const int ticks = dialog.First().value();
            dialog.Note().setText(FromLatin1(RecordingLengthNote(ticks, dialog.Second().value(), rate->value())));
            // The same limit as in RecordingLengthNote: whenever OK is greyed out, the note gives
            // the reason.
            dialog.Ok().setEnabled(ticks <= kMostRecordedTicks);
        };
        QObject::connect(&dialog.First(), qOverload<int>(&QSpinBox::valueChanged), showLength);
        QObject::connect(&dialog.Second(), qOverload<int>(&QSpinBox::valueChanged), showLength);
        QObject::connect(rate, qOverload<int>(&QSpinBox::valueChanged), showLength);
        showLength();
        if (!dialog.Execute())
            return std::nullopt;
        return RecordingChoice{dialog.First().value(), dialog.Second().value(), rate->value(),
                               size->currentIndex() == 1};
    }

    std::unique_ptr<TaskProgress> ShowProgress(const std::string& label, int steps) override {
        return std::make_unique<QtProgress>(label, steps);
    }
};

// Not owned; null means the Qt dialogs.
PictureDialogSeam* installedSeam = nullptr;

}  // namespace

namespace {

// Seconds with two decimals, from hundredths.
std::string Seconds(long long hundredths) {
    std::string fraction = std::to_string(hundredths % 100);
    // Pads to two digits: 1205 hundredths give "12" and "05", so "12.05" and not "12.5". The value
    // must not be negative.
    if (fraction.size() < 2)
        fraction.insert(0, "0");
    return std::to_string(hundredths / 100) + "." + fraction;
}

}  // namespace

std::string RecordingLengthNote(long long ticks, int delay, int framesPerSecond) {
    if (ticks > kMostRecordedTicks)
        return "At most " + std::to_string(kMostRecordedTicks) + " ticks.";
    // Adding half the divisor rounds to the nearest hundredth: 50 ticks at 30 frames a second give
    // 5015 / 30 = 167, shown as 1.67. The rate must not be zero; the dialog's box starts at 1.
    const long long videoHundredths = (ticks * 100 + framesPerSecond / 2) / framesPerSecond;
    // The delay is already in hundredths, so 50 ticks of 4 make 200, shown as 2.00.
    return "Length: " + Seconds(ticks * delay) + " seconds as a GIF, " + Seconds(videoHundredths) + " as a video.";
}

// The caller keeps the object alive while it is installed, and passes null to return to the Qt
// dialogs.
void InstallPictureDialogSeam(PictureDialogSeam* seam) { installedSeam = seam; }

PictureDialogSeam& CurrentPictureDialogSeam() {
    static QtPictureDialogs realDialogs;
    return installedSeam ? *installedSeam : realDialogs;
}
