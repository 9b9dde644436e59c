/*
 * Runs one script from start-up to teardown and turns a failure on the way into an exit status.
 * The process-wide settings come first, then the application object, the forms and the script.
 * Teardown follows the catch, so it also happens after a start-up that raised Exception.
 */
#include "tools/batch_session.h"

#include "app/Unit1.h"
#include "app/Unit3.h"
#include "ui/application.h"
#include "text/conversions.h"
#include "text/exceptions.h"
#include "threads/worker_pool.h"
#include "tools/batch_actions.h"
#include "tools/frozen_time.h"
#include "tools/script_runner.h"
#include "tools/scripted_dialogs.h"

int RunBatchSession(const BatchOptions& options, std::istream& script, std::ostream& out, std::ostream& errors,
                    bool showProgress) {
    if (options.separator) SetDecimalSeparator(*options.separator);
    if (options.threads) WorkerPool::Shared().SetThreads(*options.threads);

    ScriptedDialogs dialogs(errors);
    InstallDialogSeam(&dialogs);
    TApplication application;
    int status = 0;
    try {
        Application->Initialize();
        Application->SetTitle("Orbivane");
        Application->CreateForm(Form1);
        Application->CreateForm(FormAbout);
        // Only the width is tested before both are read, so the two must be set together.
        if (options.clientWidth) Form1->SetClientSize(*options.clientWidth, *options.clientHeight);
        // Its scope is the try block, so the filter is gone before the forms are destroyed.
        const FrozenTime frozen(Form1->Timer1->QtTimer());
        Form1->Show();
        BatchActions actions(*Form1, *FormAbout, dialogs, out, errors, showProgress);
        actions.HandlePending();
        status = RunScript(script, actions, errors);
    } catch (const Exception& e) {
        Application->ShowException(e);
        status = 1;
    }
    Application->DestroyForms();
    // The seam holds a pointer to a local, so it is cleared before that local dies.
    InstallDialogSeam(nullptr);
    return status;
}
