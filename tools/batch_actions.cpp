#include "tools/batch_actions.h"

#include "app/Unit1.h"
#include "app/Unit3.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/mouse_press.h"
#include "platform/replacing_file.h"
#include "tools/state_dump.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

BatchActions::BatchActions(TForm1& form, TFormAbout& about, ScriptedDialogs& dialogs, std::ostream& out)
    : form_(form), about_(about), dialogs_(dialogs), out_(out) {}

void BatchActions::Perform(const ScriptAction& action) {
    switch (action.kind) {
    case ActionKind::Load:
        dialogs_.AnswerNextFileDialog(action.text);
        form_.ToolButton4->Click();
        break;
    case ActionKind::Save:
        dialogs_.AnswerNextFileDialog(action.text);
        form_.Button5->Click();
        break;
    case ActionKind::Go: form_.ToolButton1->Click(); break;
    case ActionKind::Reverse: form_.ToolButton2->Click(); break;
    case ActionKind::Stop: form_.ToolButton3->Click(); break;
    case ActionKind::Brush: form_.Button4->Click(); break;
    case ActionKind::Path: form_.Button3->Click(); break;
    case ActionKind::Unfill: form_.Button1->Click(); break;
    case ActionKind::About: PressAboutAndOk(); break;
    case ActionKind::Interval:
        form_.Edit1->SetText(action.text.value_or(""));
        form_.Edit1->DblClick();
        break;
    case ActionKind::Tick: LetTimerPeriodsPass(action.ticks); break;
    case ActionKind::Click: PressMouse(action.x, action.y); break;
    case ActionKind::To:
        dialogs_.AnswerNextColourDialog(action.colour);
        form_.Button2->Click();
        break;
    case ActionKind::Repaint: form_.RepaintFromWindowSystem(); break;
    case ActionKind::Png: WritePng(action.text.value_or("")); break;
    case ActionKind::Dump: DumpState(form_, out_); break;
    }
    // An answer the action did not use must not answer a later dialog.
    dialogs_.AnswerNextFileDialog(std::nullopt);
    dialogs_.AnswerNextColourDialog(std::nullopt);
    HandlePending();
}

void BatchActions::HandlePending() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void BatchActions::PressAboutAndOk() {
    // The box runs a nested message loop; "OK" is pressed from inside it once
    // the box is up.
    QTimer okPresser;
    okPresser.setInterval(0);
    QObject::connect(&okPresser, &QTimer::timeout, [this, &okPresser] {
        if (!about_.Visible()) return;
        okPresser.stop();
        about_.Button1->Click();
    });
    okPresser.start();
    form_.ToolButton6->Click();
}

void BatchActions::PressMouse(int x, int y) {
    // The control under the point gets the press, as a person's click would.
    ClickAt(form_.Widget(), QPoint(x, y));
}

void BatchActions::LetTimerPeriodsPass(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) {
        form_.Timer1->DeliverTick();
        HandlePending();
    }
}

void BatchActions::WritePng(const std::string& path) {
    // A failure is reported as the viewer reports one, in its error box.
    Application->HandleEvent([&] {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ReplacingFile file(path);
        if (!form_.Canvas()->Surface()->save(&buffer, "PNG"))
            file.Fail("The picture could not be encoded");
        file.Create();
        file.Append(png.constData(), static_cast<std::size_t>(png.size()));
        file.Commit();
    });
}
