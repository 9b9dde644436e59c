/*
 * Plays script actions on the main form, mostly by pressing its controls. Perform calls the method
 * that the action's table row points to, clears any dialog answers left over and then lets Qt
 * deliver pending events, so the next action meets a settled window. Actions that open a file or
 * colour dialog must store its answer before the click. The form, the about box, the dialogs and
 * the streams are held by reference and must outlive this object.
 */
#include "tools/batch_actions.h"

#include "app/Unit1.h"
#include "app/Unit3.h"
#include "app/drawing_area.h"
#include "templates/template_words.h"
#include "ui/application.h"
#include "text/exceptions.h"
#include "ui/mouse_press.h"
#include "tools/action_table.h"
#include "tools/state_dump.h"

#include <QCoreApplication>
#include <QPoint>
#include <QTimer>
#include <QWidget>

BatchActions::BatchActions(TForm1& form, TFormAbout& about, ScriptedDialogs& dialogs, std::ostream& out,
                           std::ostream& errors, bool showProgress)
    : form_(form), about_(about), dialogs_(dialogs), out_(out), errors_(errors), showProgress_(showProgress) {}

void BatchActions::Perform(const ScriptAction& action) {
    // The refusal is tested first, so a refused action's row is not touched; without a refusal the
    // row must not be null.
    if (action.refusal)
        Application->HandleEvent([&] { throw Exception(*action.refusal); });
    else
        (this->*action.row->perform)(action);
    // An answer the action did not use must not answer a later dialog.
    dialogs_.AnswerNextFileDialog(std::nullopt);
    dialogs_.AnswerNextColourDialog(std::nullopt);
    HandlePending();
}

void BatchActions::HandlePending() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void BatchActions::Load(const ScriptAction& action) {
    // Without a PATH the empty optional is passed on, which stands for cancelling the dialog.
    dialogs_.AnswerNextFileDialog(action.text);
    form_.ToolButton4->Click();
}

void BatchActions::Save(const ScriptAction& action) {
    dialogs_.AnswerNextFileDialog(action.text);
    form_.Button5->Click();
}

void BatchActions::Template(const ScriptAction& action) {
    Application->HandleEvent([&] {
        const DrawingArea area = DrawingAreaOf(form_);
        // The current circles are an argument as well, since a template can take its mirrors from
        // them; they are read before ShowTemplate replaces the scene.
        form_.ShowTemplate(TemplateFromWords(action.row->name, action.text.value_or(""),
                                             {static_cast<double>(area.width), static_cast<double>(area.height)},
                                             form_.scene.circles));
    });
}

void BatchActions::Go(const ScriptAction&) { form_.ToolButton1->Click(); }
void BatchActions::Reverse(const ScriptAction&) { form_.ToolButton2->Click(); }
void BatchActions::Stop(const ScriptAction&) { form_.ToolButton3->Click(); }
void BatchActions::Brush(const ScriptAction&) { form_.Button4->Click(); }
void BatchActions::Path(const ScriptAction&) { form_.Button3->Click(); }
void BatchActions::Unfill(const ScriptAction&) { form_.Button1->Click(); }

void BatchActions::About(const ScriptAction&) {
    // The box runs a nested message loop; "OK" is pressed from inside it once
    // the box is up.
    QTimer okPresser;
    okPresser.setInterval(0);
    QObject::connect(&okPresser, &QTimer::timeout, [this, &okPresser] {
        // A zero interval fires on each pass of the event loop, so a timeout that comes before the
        // box is up just waits for the next.
        if (!about_.Visible()) return;
        okPresser.stop();
        about_.Button1->Click();
    });
    // Must come before the click below, which does not return until the box is closed.
    okPresser.start();
    form_.ToolButton6->Click();
}

void BatchActions::Interval(const ScriptAction& action) {
    form_.Edit1->SetText(action.text.value_or(""));
    form_.Edit1->DblClick();
}

void BatchActions::Tick(const ScriptAction& action) { LetTimerPeriodsPass(action.count); }

void BatchActions::Click(const ScriptAction& action) {
    // The control under the point gets the press, as a person's click would.
    ClickAt(form_.Widget(), QPoint(action.x, action.y));
}

void BatchActions::To(const ScriptAction& action) {
    dialogs_.AnswerNextColourDialog(action.colour);
    form_.Button2->Click();
}

void BatchActions::Repaint(const ScriptAction&) { form_.RepaintFromWindowSystem(); }

void BatchActions::View(const ScriptAction& action) {
    ViewTransform view;
    if (action.region) {
        // Render's fit of the rectangle, as render maps it, fitted into the
        // surface as png writes it, so that the two pictures agree; the
        // window's view is in its logical pixels.
        const QImage& shown = Shown();
        const double ratio = shown.devicePixelRatio();
        const ViewTransform fitted = ViewTransformOf(FitView(*action.region, shown.width(), shown.height()));
        // The fit was made in device pixels, so scale and offsets are all divided: at a ratio of
        // 2, a scale of 3 becomes 1.5 and an offset of 100 becomes 50.
        view.scale = fitted.scale / ratio;
        view.offsetX = fitted.offsetX / ratio;
        view.offsetY = fitted.offsetY / ratio;
    }
    form_.SetView(view);
}

void BatchActions::Dump(const ScriptAction&) { DumpState(form_, out_); }

void BatchActions::LetTimerPeriodsPass(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) {
        form_.Timer1->DeliverTick();
        // Handled after each tick, so that a repaint it posted is done before the next one.
        HandlePending();
    }
}
